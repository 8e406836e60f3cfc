#pragma once
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <memory>

class QAbstractScrollArea;

// One rule for the mouse in every list of the editor: the right button opens
// a list's menu; Ctrl with the left button adds a row to the selection or
// takes it out in a list that selects several rows, and is a plain click in
// a list that selects one row. And one rule for keys: a list keeps the keys
// that move in it and hands every other key on to what holds it, where the
// computer keyboard plays notes.
namespace vez3::ListGestures {

// The click that opens a list's menu: the right button.
bool IsMenuClick(const QMouseEvent *e);

// For a mouse event with Ctrl held that goes to a list selecting one row (the
// view area of an item view in single selection): the same event without
// Ctrl. Null for every other event.
std::unique_ptr<QMouseEvent> WithoutCtrl(const QObject *receiver, const QEvent *event);

// The keys that move in a list: the up and down arrows, page up and down,
// home and end.
bool MovesInList(const QKeyEvent *e);

// A list that ignores the mouse while shut, as a disabled list does, and
// still takes drops: the toolkit hands no drag to a disabled widget, and a
// file dragged from another program comes while that program's window is the
// active one. While shut, the presses, releases, moves, double clicks, wheel
// turns and context menus of the list's view area and scroll bars go nowhere.
class MouseGate : public QObject {
public:
  explicit MouseGate(QAbstractScrollArea &list);
  bool Open() const { return open_; }
  void SetOpen(bool open) { open_ = open; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool open_ = true;
};

} // namespace vez3::ListGestures
