#pragma once
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;
class QMenu;
class QAction;
class QMainWindow;
class QWidget;

namespace vez3 {

// What kind of item a row builds. On macOS the application-menu items and the
// quit item move to the application menu; here, without a screen menu bar,
// they stay in the menus they are built in.
enum class MenuKind { Plain, AppMenu, Quit };

// One row of a menu-bar table, in the order the bar shows it. A row whose
// parent is empty is a menu of the bar; other rows are items of the menu (or
// submenu) named by `parent`; a row that other rows name as their parent is a
// submenu. A caption "-" is a separator. `index` >= 0 marks one member of an
// item array (one handler receives the index).
struct MenuSpec {
  QString parent;
  QString name;
  QString caption;  // "&" marks the access key
  QString shortcut; // "Cmd+Shift+Option+L"; empty for none
  int index = -1;
  bool visible = true;
  MenuKind kind = MenuKind::Plain;
};

// "Cmd", "Shift", "Option", "Control" then one character; Cmd is Ctrl here,
// Option is Alt and Control is Meta.
QKeySequence ParseShortcut(const QString &text);

// Menu handlers bound by item name, without regard to case. A window's
// handlers may have panels embedded in the window attached: a choice goes to
// the panels' handlers first, in the order they were attached, then to the
// window's own; a handler that returns false passes the choice on.
class MenuHandlers {
public:
  using Handler = std::function<bool(int index)>;
  MenuHandlers() = default;
  MenuHandlers(const MenuHandlers &) = delete;
  MenuHandlers &operator=(const MenuHandlers &) = delete;
  ~MenuHandlers();

  void bind(const QString &name, Handler handler);
  void unbind(const QString &name);
  // Bound here (not counting the panels).
  bool has(const QString &name) const { return handlers_.contains(name.toLower()); }
  // Bound here or by an attached panel.
  bool reaches(const QString &name) const;
  // Runs the panels' handlers, then this one's, until one returns true.
  bool dispatch(const QString &name, int index) const;

  void attachPanel(MenuHandlers *panel);
  void detachPanel(MenuHandlers *panel);

  // While one lives, binding and unbinding leave the bars as they are; the
  // last to end refreshes them once (a window binding its hundred handlers
  // refreshes its bars once, not a hundred times).
  class Batch {
  public:
    Batch();
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;
  };

private:
  QHash<QString, Handler> handlers_;
  std::vector<MenuHandlers *> panels_;
  std::vector<MenuHandlers *> owners_; // the windows this panel is attached to
};

// The application's handlers: items that the front window does not handle fall to them.
MenuHandlers &AppMenuHandlers();

// A menu bar built from a table. The table is the bar's model: captions and
// visibility changed at run time are kept in it, and the widgets are built
// from it (again, when the window that showed them is gone). Installed on a
// window with that window's handlers, each item looks for its handler in the
// window's panels, the window, then the application; items with a handler are
// enabled, the others disabled (refreshed when the bar is installed, when a
// handler is bound anywhere and each time a menu opens).
//
// A shortcut already taken by an earlier item of the bar is not bound again
// (two items on one key would make the toolkit fire neither), and a menu title
// whose access key is also an item's Option+key shortcut is shown without
// its access key (the toolkit would fire neither).
class MenuBar {
public:
  // Throws std::runtime_error when a row names a parent not built before it.
  explicit MenuBar(std::vector<MenuSpec> table);
  ~MenuBar();
  MenuBar(const MenuBar &) = delete;
  MenuBar &operator=(const MenuBar &) = delete;

  const std::vector<MenuSpec> &table() const { return table_; }
  // The row by name (and index for arrays), or null.
  const MenuSpec *entry(const QString &name, int index = -1) const;

  // Installs the bar on the window; the window's handlers serve its items.
  void install(QMainWindow *window, MenuHandlers *handlers);
  // The bar's widget (built on first use).
  QMenuBar *bar();
  // The item by name (and index for arrays), or null; separators included.
  QAction *item(const QString &name, int index = -1);
  QMenu *menu(const QString &name);
  // The items that have a shortcut.
  QList<QAction *> keyItems();

  // Run-time changes: the caption of an item (every member of an array when
  // index is -1), and the visibility of an item, separator or submenu.
  void setCaption(const QString &name, int index, const QString &caption);
  void setVisible(const QString &name, bool visible);

  void refreshEnabled();
  // True when a choice of the item would find a handler.
  bool handled(const QString &name) const;
  // Runs an item as if chosen; false when no handler took it.
  bool trigger(const QString &name, int index = -1) const;

  // Every live bar refreshes its enabling (a handler was bound or unbound).
  static void RefreshAll();

private:
  void build();
  int row(const QString &name, int index) const;

  std::vector<MenuSpec> table_;
  MenuHandlers *handlers_ = nullptr;
  QPointer<QMenuBar> bar_;
  std::vector<QAction *> actions_; // per row: the item, separator or submenu action
  QHash<QString, QMenu *> menus_;
};

// Where a bar's single instance is kept (a static beside the window that
// shows it). The bar lives no longer than the application object: it ends,
// with its widgets, at reset() or as the application ends
// (EndSingleMenuBars); the slot's own end, at the process's exit, touches
// nothing of the toolkit (an exit that never ends the application object
// leaves the bar as it is).
class MenuBarSlot {
public:
  MenuBarSlot() = default;
  // Leaves the bar as it is (a slot that is not static resets itself first).
  ~MenuBarSlot();
  MenuBarSlot(const MenuBarSlot &) = delete;
  MenuBarSlot &operator=(const MenuBarSlot &) = delete;

  MenuBar *get() const { return bar_; }
  explicit operator bool() const { return bar_ != nullptr; }
  void reset();

private:
  friend MenuBar &SingleMenuBar(MenuBarSlot &slot, const std::function<std::vector<MenuSpec>()> &table);
  MenuBar *bar_ = nullptr;
};

// A bar's single instance: built by `table` on the first call and kept; a
// build that fails keeps no instance and passes the error on, so the next
// call builds anew.
MenuBar &SingleMenuBar(MenuBarSlot &slot, const std::function<std::vector<MenuSpec>()> &table);
// Ends every bar kept in a slot, with its widgets. The application object
// calls it as it ends, while the toolkit is whole.
void EndSingleMenuBars();

// Windows of ours (vez3::Window) that have no bar of their own take the keys
// of the bar that `bar` returns (null: none): while such a window is in front,
// a shortcut of that bar chooses its item as it does in the window that shows
// the bar. No bar is added to them, so each keeps its own size. An empty
// function switches this off.
void SetKeysOfWindowsWithoutABar(std::function<MenuBar *()> bar);

} // namespace vez3
