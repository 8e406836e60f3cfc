/*
 * Turns menu tables into menu bar widgets and routes each choice to a handler bound by name. A bar
 * checks its table when constructed, builds its widgets on first use, and builds them again from
 * the table if they have been deleted. A choice runs through trigger() to the installed handlers,
 * panels before their owner, and then to the application's. Binding, unbinding and attaching
 * refresh the live bars through a shared list, at once or when the outermost batch ends. The last
 * part lends one bar's shortcuts to windows without a bar, through an event filter on the
 * application.
 */
#include "platform/toolkit/Menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/toolkit/Surface.h"

namespace vez3 {

namespace {

// Our bars' widgets carry this property, so installing another bar on a
// window takes ours down instead of letting the window delete it.
const char *const kOurBar = "vez3MenuBar";

// Kept to the very end: bars held by statics leave it at exit.
std::vector<MenuBar *> &LiveBars() {
  static auto *bars = new std::vector<MenuBar *>;
  return *bars;
}

// The letter after the access-key ampersand of a caption, or 0.
QChar AccessKey(const QString &caption) {
  // Stops one short of the end, so a trailing ampersand marks nothing. A doubled ampersand is a
  // literal one and is skipped as a pair: "A && &b" gives B.
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return QChar();
}

QString WithoutAccessKey(QString caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    // Only the marking ampersand goes, and doubled ones stay: "R&&D &List" becomes "R&&D List".
    caption.remove(i, 1);
    break;
  }
  return caption;
}

} // namespace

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
  // A longer key such as "F5" is looked up by the toolkit's key names; only its key code is taken,
  // and the modifiers are added to it.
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

// ---------------------------------------------------------------- handlers

namespace {
// Shared by all handler sets: how many batches are alive, and whether a change came while one was.
int batchDepth = 0;
bool refreshWanted = false;
// The bars follow a change of handlers at once, or at the end of the batch.
void HandlersChanged() {
  if (batchDepth > 0)
    refreshWanted = true;
  else
    MenuBar::RefreshAll();
}
} // namespace

MenuHandlers::Batch::Batch() { ++batchDepth; }

MenuHandlers::Batch::~Batch() {
  // With nested batches the inner end takes the depth from 2 to 1 and returns, leaving the refresh
  // to the outer one. A batch in which nothing changed refreshes nothing.
  if (--batchDepth > 0 || !refreshWanted) return;
  refreshWanted = false;
  MenuBar::RefreshAll();
}

// Attachment is recorded on both sides, so both are undone here; otherwise a window or a panel
// would keep a pointer to a destroyed object. The bars are refreshed only if this set was attached
// somewhere, after the owners have let go of it, so the refresh no longer reaches it.
MenuHandlers::~MenuHandlers() {
  for (MenuHandlers *owner : owners_)
    owner->panels_.erase(std::remove(owner->panels_.begin(), owner->panels_.end(), this), owner->panels_.end());
  for (MenuHandlers *panel : panels_)
    panel->owners_.erase(std::remove(panel->owners_.begin(), panel->owners_.end(), this), panel->owners_.end());
  if (!owners_.empty()) HandlersChanged();
}

void MenuHandlers::bind(const QString &name, Handler handler) {
  // Names are kept in lower case, and each lookup lowers its name too. Binding a name again
  // replaces its handler.
  handlers_.insert(name.toLower(), std::move(handler));
  HandlersChanged();
}

void MenuHandlers::unbind(const QString &name) {
  handlers_.remove(name.toLower());
  HandlersChanged();
}

bool MenuHandlers::reaches(const QString &name) const {
  if (has(name)) return true;
  // Panels may have panels of their own, and the walk follows them all the way down. Attachments
  // must therefore form no loop.
  return std::any_of(panels_.begin(), panels_.end(), [&](const MenuHandlers *p) { return p->reaches(name); });
}

bool MenuHandlers::dispatch(const QString &name, int index) const {
  // A copy: a handler may attach or detach panels.
  const std::vector<MenuHandlers *> panels = panels_;
  for (const MenuHandlers *p : panels)
    if (p->dispatch(name, index)) return true;
  auto it = handlers_.constFind(name.toLower());
  // An empty function takes no choice; calling it would throw.
  if (it == handlers_.constEnd() || !it.value()) return false;
  const Handler handler = it.value(); // the handler may unbind itself
  return handler(index);
}

void MenuHandlers::attachPanel(MenuHandlers *panel) {
  // Refusing a panel already in the list keeps it from being asked twice for one choice.
  if (!panel || panel == this || std::find(panels_.begin(), panels_.end(), panel) != panels_.end()) return;
  panels_.push_back(panel);
  panel->owners_.push_back(this);
  HandlersChanged();
}

void MenuHandlers::detachPanel(MenuHandlers *panel) {
  auto it = std::find(panels_.begin(), panels_.end(), panel);
  if (it == panels_.end()) return;
  panels_.erase(it);
  panel->owners_.erase(std::remove(panel->owners_.begin(), panel->owners_.end(), this), panel->owners_.end());
  HandlersChanged();
}

MenuHandlers &AppMenuHandlers() {
  static MenuHandlers handlers;
  return handlers;
}

// ---------------------------------------------------------------- the bar

// The widgets are built when the bar is first shown or looked into, so a bar
// that no window shows holds none.
MenuBar::MenuBar(std::vector<MenuSpec> table) : table_(std::move(table)) {
  QSet<QString> earlier;
  for (const MenuSpec &r : table_) {
    // A parent must stand in an earlier row, because build() makes the menus in one pass, in table
    // order. Here any earlier row will do; whether it really is a menu is found out in build().
    if (!r.parent.isEmpty() && !earlier.contains(r.parent.toLower()))
      throw std::runtime_error("menu bar: no menu \"" + r.parent.toStdString() + "\" for \"" +
                               r.name.toStdString() + "\"");
    earlier.insert(r.name.toLower());
  }
  LiveBars().push_back(this);
}

MenuBar::~MenuBar() {
  auto &live = LiveBars();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // The pointer is already null if a window deleted the widget. Without an application object the
  // widget is left alone, since widgets must not outlive or be deleted without it.
  if (bar_ && QCoreApplication::instance()) delete bar_.data();
}

// Makes the whole bar in local variables and hands it to the members only at the end. If a row
// throws, deleting the bar takes the menus and items made so far with it, and the members stay as
// they were.
void MenuBar::build() {
  auto *bar = new QMenuBar;
  bar->setProperty(kOurBar, true);
  std::vector<QAction *> actions(table_.size(), nullptr);
  QHash<QString, QMenu *> menus;
  // Option+letter shortcuts of the bar: a title with that access key loses it.
  QSet<QKeySequence> optionKeys;
  for (const MenuSpec &r : table_) {
    const QKeySequence k = ParseShortcut(r.shortcut);
    if (!k.isEmpty() && k[0].keyboardModifiers() == Qt::AltModifier) optionKeys.insert(k);
  }
  QSet<QKeySequence> taken;
  // The rows that other rows name as their menu.
  QSet<QString> parents;
  // Collected beforehand, because a submenu's own row comes before the rows that name it.
  for (const MenuSpec &r : table_)
    if (!r.parent.isEmpty()) parents.insert(r.parent.toLower());
  try {
    for (std::size_t i = 0; i < table_.size(); ++i) {
      const MenuSpec &r = table_[i];
      QAction *a = nullptr;
      if (r.parent.isEmpty()) {
        QString title = r.caption;
        const QChar key = AccessKey(title);
        // For example, with the title "&File" and some row's shortcut "Option+F", the key F makes
        // Alt+F, which is in the set, so the title is shown as "File".
        if (!key.isNull() && optionKeys.contains(QKeySequence(Qt::ALT | key.unicode())))
          title = WithoutAccessKey(title);
        QMenu *m = bar->addMenu(title);
        m->setObjectName(r.name);
        menus.insert(r.name.toLower(), m);
        // The bar is the context of the connection, so the connection ends with the widgets.
        QObject::connect(m, &QMenu::aboutToShow, bar, [this] { refreshEnabled(); });
        a = m->menuAction();
      } else {
        QMenu *parent = menus.value(r.parent.toLower());
        if (!parent) throw std::runtime_error("menu bar: \"" + r.parent.toStdString() + "\" is not a menu");
        const bool submenu = parents.contains(r.name.toLower());
        if (r.caption == QLatin1String("-")) {
          a = parent->addSeparator();
        } else if (submenu) {
          QMenu *sub = parent->addMenu(r.caption);
          sub->setObjectName(r.name);
          menus.insert(r.name.toLower(), sub);
          QObject::connect(sub, &QMenu::aboutToShow, bar, [this] { refreshEnabled(); });
          a = sub->menuAction();
        } else {
          a = parent->addAction(r.caption);
          const QKeySequence key = ParseShortcut(r.shortcut);
          if (!key.isEmpty() && !taken.contains(key)) {
            a->setShortcut(key);
            taken.insert(key);
          }
          a->setMenuRole(QAction::NoRole);
          const QString name = r.name;
          const int index = r.index;
          // Name and index are copied into the function, so it depends on no reference into the
          // table.
          QObject::connect(a, &QAction::triggered, bar, [this, name, index] { trigger(name, index); });
        }
      }
      // Members of an item array get distinct object names: name "Recent" with index 2 becomes
      // "Recent2".
      a->setObjectName(r.index >= 0 ? r.name + QString::number(r.index) : r.name);
      a->setVisible(r.visible);
      actions[i] = a;
    }
  } catch (...) {
    delete bar;
    throw;
  }
  bar_ = bar;
  actions_ = std::move(actions);
  menus_ = std::move(menus);
  refreshEnabled();
}

// A negative index matches the first row of that name, whatever its own index. The result also
// serves as the position in actions_, which runs parallel to the table.
int MenuBar::row(const QString &name, int index) const {
  for (std::size_t i = 0; i < table_.size(); ++i)
    if (table_[i].name.compare(name, Qt::CaseInsensitive) == 0 && (index < 0 || table_[i].index == index))
      return static_cast<int>(i);
  return -1;
}

const MenuSpec *MenuBar::entry(const QString &name, int index) const {
  const int r = row(name, index);
  return r < 0 ? nullptr : &table_[static_cast<std::size_t>(r)];
}

QMenuBar *MenuBar::bar() {
  // bar_ turns null when its widget is deleted elsewhere. The pointers in actions_ and menus_ die
  // with that widget, so they may be used only while bar_ is set, or after a call to this method.
  if (!bar_) build();
  return bar_;
}

void MenuBar::install(QMainWindow *window, MenuHandlers *handlers) {
  // Set before bar() is called, as a first build already refreshes the items against these
  // handlers. The pointer is kept, not the handlers. Installing again on the same window just
  // changes the handlers.
  handlers_ = handlers;
  QMenuBar *b = bar();
  QWidget *old = window->menuWidget();
  if (old != b) {
    if (old && old->property(kOurBar).toBool()) {
      // The other bar stays with its owner, to be shown again later.
      old->hide();
      old->setParent(nullptr);
    }
    window->setMenuBar(b);
  }
  refreshEnabled();
}

QAction *MenuBar::item(const QString &name, int index) {
  const int r = row(name, index);
  if (r < 0) return nullptr;
  bar();
  return actions_[static_cast<std::size_t>(r)];
}

QMenu *MenuBar::menu(const QString &name) {
  bar();
  return menus_.value(name.toLower());
}

void MenuBar::setCaption(const QString &name, int index, const QString &caption) {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    MenuSpec &r = table_[i];
    if (r.name.compare(name, Qt::CaseInsensitive) != 0 || (index >= 0 && r.index != index)) continue;
    // The table is changed first and in every case, so a change made before the widgets exist, or
    // after they are gone, shows up in the next build.
    r.caption = caption;
    if (bar_) actions_[i]->setText(caption);
  }
}

void MenuBar::setVisible(const QString &name, bool visible) {
  for (std::size_t i = 0; i < table_.size(); ++i) {
    MenuSpec &r = table_[i];
    if (r.name.compare(name, Qt::CaseInsensitive) != 0) continue;
    r.visible = visible;
    if (bar_) actions_[i]->setVisible(visible);
  }
}

bool MenuBar::handled(const QString &name) const {
  return (handlers_ && handlers_->reaches(name)) || AppMenuHandlers().reaches(name);
}

void MenuBar::refreshEnabled() {
  if (!bar_) return;
  for (std::size_t i = 0; i < table_.size(); ++i) {
    QAction *a = actions_[i];
    // Titles, submenus and separators open or stand regardless.
    if (table_[i].parent.isEmpty() || a->isSeparator() || a->menu()) continue;
    // The test goes by name alone, so all members of an item array are enabled or disabled
    // together.
    a->setEnabled(handled(table_[i].name));
  }
}

bool MenuBar::trigger(const QString &name, int index) const {
  // A window handler that returns false lets the choice fall through to the application's
  // handlers.
  if (handlers_ && handlers_->dispatch(name, index)) return true;
  return AppMenuHandlers().dispatch(name, index);
}

void MenuBar::RefreshAll() {
  for (MenuBar *b : LiveBars()) b->refreshEnabled();
}

namespace {
// The slots that hold a bar; never destroyed, like the slots.
std::vector<MenuBarSlot *> &HeldSlots() {
  static auto *held = new std::vector<MenuBarSlot *>;
  return *held;
}
} // namespace

MenuBarSlot::~MenuBarSlot() {
  auto &held = HeldSlots();
  held.erase(std::remove(held.begin(), held.end(), this), held.end());
}

void MenuBarSlot::reset() {
  auto &held = HeldSlots();
  held.erase(std::remove(held.begin(), held.end(), this), held.end());
  // The slot is emptied before the bar is deleted, so it never points to a half-destroyed bar.
  delete std::exchange(bar_, nullptr);
}

MenuBar &SingleMenuBar(MenuBarSlot &slot, const std::function<std::vector<MenuSpec>()> &table) {
  // The slot joins the held list only along with a new bar, and reset() takes both away, so it is
  // listed at most once.
  if (!slot.bar_) {
    slot.bar_ = new MenuBar(table());
    HeldSlots().push_back(&slot);
  }
  return *slot.bar_;
}

// Goes from the newest slot to the oldest. Each reset() removes its slot from the list, which is
// what ends the loop.
void EndSingleMenuBars() {
  while (!HeldSlots().empty()) HeldSlots().back()->reset();
}

// ---------------------------------------------------------------- keys of windows without a bar

QList<QAction *> MenuBar::keyItems() {
  bar();
  QList<QAction *> keyed;
  for (QAction *a : actions_)
    if (a && !a->shortcut().isEmpty()) keyed << a;
  return keyed;
}

namespace {

// Sits on the application object and so sees the events of every widget; the cheap type test comes
// first. It never consumes an event, it only adds actions on the way.
class BarKeysFilter : public QObject {
public:
  std::function<MenuBar *()> bar;

  bool eventFilter(QObject *o, QEvent *e) override {
    if ((e->type() != QEvent::Show && e->type() != QEvent::WindowActivate) || !bar) return false;
    auto *w = qobject_cast<Window *>(o);
    // A window with a menu widget has its own keys and is passed over.
    if (!w || w->menuWidget()) return false;
    MenuBar *keys = bar();
    if (!keys) return false;
    // Taken again at each showing: the bar's items are made anew when the
    // window that showed them is gone.
    const QList<QAction *> held = w->actions();
    for (QAction *a : keys->keyItems())
      if (!held.contains(a)) w->addAction(a);
    return false;
  }
};

QPointer<BarKeysFilter> &Filter() {
  // Turns null when the application object deletes the filter, so a later call makes a new one.
  static QPointer<BarKeysFilter> filter; // goes with the application object
  return filter;
}

} // namespace

void SetKeysOfWindowsWithoutABar(std::function<MenuBar *()> bar) {
  QPointer<BarKeysFilter> &f = Filter();
  if (!f) {
    f = new BarKeysFilter;
    if (QCoreApplication *app = QCoreApplication::instance()) {
      f->setParent(app);
      app->installEventFilter(f);
    }
  }
  // While the filter lives, another call just swaps the function, and the new one counts from the
  // next showing or activation. Items already added to a window stay there.
  f->bar = std::move(bar);
}

} // namespace vez3
