#pragma once
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <functional>

class QDropEvent;
class QWidget;

namespace vez3 {

// What a drag carries, read once for one of its events. A drag from another
// program (a file manager) is read from that program through the X server at
// every ask, and a program slow to answer (a busy machine) leaves an ask
// with nothing: every handler of the event looks at the one reading, so the
// files it was told of are still there when it takes them. The editor's own
// drags hand over their data as it is.
class DragData {
public:
  explicit DragData(const QDropEvent &event);
  DragData(const DragData &) = delete;
  DragData &operator=(const DragData &) = delete;
  const QMimeData *Get() const { return data_; }

private:
  QMimeData copy_;
  const QMimeData *data_ = nullptr;
};

// One way for the editor's drop targets to take what is dragged onto them,
// from its own lists or from another program (a file manager): the drag's
// entry and every move over the target ask whether it is taken there, which
// shows the drop as allowed or refused, and a drop that is taken is handed
// on. Handled in a filter on the target widget (a list's view area, where the
// toolkit delivers a list's drags), so nothing of the widget's own drag
// handling stands between. A drag not taken goes on to the widget's parents.
class DropTarget : public QObject {
public:
  struct Drag {
    const QMimeData *data = nullptr;
    QPoint at;                   // in the target's coordinates
    Qt::DropAction action = {}; // proposed while it moves; the drop's own on the drop
    // Set by a drop handler that takes a drop only to tell why it takes
    // nothing from it: the program that dropped it is answered so.
    mutable bool refused = false;
  };
  using Takes = std::function<bool(const Drag &)>;
  using Act = std::function<void(const Drag &)>;

  // Makes `target` take the drags that `takes` accepts; `over` (if any)
  // follows the pointer over it, `drop` gets the drop. Lives as long as the
  // target.
  static void On(QWidget &target, Takes takes, Act drop, Act over = {});

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  DropTarget(QWidget &target, Takes takes, Act drop, Act over);
  Takes takes_;
  Act drop_, over_;
};

} // namespace vez3
