#include "platform/toolkit/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace vez3 {

QKeySequence ParseShortcut(const QString &text) {
  if (text.trimmed().isEmpty()) return {};
  const QStringList parts = text.split(QLatin1Char('+'));
  int mods = 0;
  QString key;
  for (int i = 0; i < parts.size(); ++i) {
    const QString p = parts[i].trimmed();
    const QString lp = p.toLower();
    const bool last = i == parts.size() - 1;
    if (!last && lp == QLatin1String("cmd")) mods |= Qt::CTRL;
    else if (!last && lp == QLatin1String("shift")) mods |= Qt::SHIFT;
    else if (!last && lp == QLatin1String("option")) mods |= Qt::ALT;
    else if (!last && lp == QLatin1String("control")) mods |= Qt::META;
    else if (last) key = p.isEmpty() ? QStringLiteral("+") : p;
    else return {}; // an unknown modifier: no shortcut rather than a wrong one
  }
  if (key.size() != 1) {
    const QKeySequence named(key);
    if (named.isEmpty()) return {};
    return QKeySequence(named[0].key() | mods);
  }
  const QChar c = key.at(0).toUpper();
  int qtKey;
  if (c == QLatin1Char('\'')) qtKey = Qt::Key_Apostrophe;
  else qtKey = c.unicode();
  return QKeySequence(qtKey | mods);
}

bool MenuHandlers::call(const QString &name, int index) const {
  auto it = handlers_.constFind(name.toLower());
  if (it == handlers_.constEnd() || !it.value()) return false;
  return it.value()(index);
}

MenuHandlers &AppMenuHandlers() {
  static MenuHandlers handlers;
  return handlers;
}

MenuBar::MenuBar(const std::vector<MenuSpec> &table, MenuHandlers *windowHandlers, QWidget *parent)
    : bar_(new QMenuBar(parent)), handlers_(windowHandlers) {
  for (const MenuSpec &row : table) {
    if (row.parent.isEmpty()) {
      QMenu *m = bar_->addMenu(row.caption);
      m->setObjectName(row.name);
      menus_.insert(row.name.toLower(), m);
      QObject::connect(m, &QMenu::aboutToShow, [this] { refreshEnabled(); });
      continue;
    }
    QMenu *parentMenu = menus_.value(row.parent.toLower());
    if (!parentMenu) continue;
    if (row.caption == QLatin1String("-")) {
      parentMenu->addSeparator();
      continue;
    }
    // A row that other rows name as their parent is a submenu.
    const bool isSubmenu = std::any_of(table.begin(), table.end(), [&](const MenuSpec &r) {
      return r.parent.compare(row.name, Qt::CaseInsensitive) == 0;
    });
    if (isSubmenu) {
      QMenu *sub = parentMenu->addMenu(row.caption);
      sub->setObjectName(row.name);
      menus_.insert(row.name.toLower(), sub);
      QObject::connect(sub, &QMenu::aboutToShow, [this] { refreshEnabled(); });
      continue;
    }
    QAction *a = parentMenu->addAction(row.caption);
    a->setObjectName(row.index >= 0 ? row.name + QString::number(row.index) : row.name);
    a->setShortcut(ParseShortcut(row.shortcut));
    a->setVisible(row.visible);
    a->setMenuRole(QAction::NoRole);
    const QString name = row.name;
    const int index = row.index;
    QObject::connect(a, &QAction::triggered, [this, name, index] { trigger(name, index); });
    items_.push_back({row.name.toLower(), row.index, a});
  }
  refreshEnabled();
}

QAction *MenuBar::item(const QString &name, int index) const {
  const QString key = name.toLower();
  for (const Item &it : items_)
    if (it.name == key && (index < 0 || it.index == index)) return it.action;
  return nullptr;
}

QMenu *MenuBar::menu(const QString &name) const { return menus_.value(name.toLower()); }

void MenuBar::refreshEnabled() {
  for (const Item &it : items_)
    it.action->setEnabled((handlers_ && handlers_->has(it.name)) || AppMenuHandlers().has(it.name));
}

bool MenuBar::trigger(const QString &name, int index) const {
  if (handlers_ && handlers_->has(name) && handlers_->call(name, index)) return true;
  return AppMenuHandlers().call(name, index);
}

} // namespace vez3
