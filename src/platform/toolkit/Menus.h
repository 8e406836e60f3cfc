#pragma once
#include <QHash>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QMenuBar;
class QMenu;
class QAction;
class QWidget;

namespace vez3 {

// One row of a menu-bar table. A row whose parent is empty is a menu of the
// bar; other rows are items of the menu (or submenu) named by `parent`. A
// caption "-" is a separator. `index` >= 0 marks one member of an item array
// (one handler receives the index).
struct MenuSpec {
  QString parent;
  QString name;
  QString caption;  // "&" marks the access key
  QString shortcut; // "Cmd+Shift+Option+L"
  int index = -1;
  bool visible = true;
};

// "Cmd", "Shift", "Option", "Control" then one character; Cmd is Ctrl here,
// Option is Alt and Control is Meta.
QKeySequence ParseShortcut(const QString &text);

// Menu handlers bound by item name, without regard to case.
class MenuHandlers {
public:
  using Handler = std::function<bool(int index)>;
  void bind(const QString &name, Handler handler) { handlers_.insert(name.toLower(), std::move(handler)); }
  void unbind(const QString &name) { handlers_.remove(name.toLower()); }
  bool has(const QString &name) const { return handlers_.contains(name.toLower()); }
  // Runs the handler; false when there is none or it declines.
  bool call(const QString &name, int index) const;

private:
  QHash<QString, Handler> handlers_;
};

// The application's handlers: items that the window does not handle fall to them.
MenuHandlers &AppMenuHandlers();

// A menu bar built from a table. Each item looks for its handler first in the
// window's handlers, then in the application's; items with a handler are
// enabled, the others disabled (refreshed each time a menu opens).
class MenuBar {
public:
  MenuBar(const std::vector<MenuSpec> &table, MenuHandlers *windowHandlers, QWidget *parent = nullptr);
  QMenuBar *bar() const { return bar_; }
  // The item by name (and index for arrays), or null.
  QAction *item(const QString &name, int index = -1) const;
  QMenu *menu(const QString &name) const;
  void refreshEnabled();
  // Runs an item as if chosen; false when no handler took it.
  bool trigger(const QString &name, int index = -1) const;

private:
  QMenuBar *bar_;
  MenuHandlers *handlers_;
  QHash<QString, QMenu *> menus_;
  struct Item {
    QString name; // lower case
    int index;
    QAction *action;
  };
  std::vector<Item> items_;
};

} // namespace vez3
