#pragma once
// Drags with the mouse on the test's X server, as a user makes them: from
// another program (the drag source, x11_drag_source, in the role of a file
// manager) or inside the application, the drop reaching its target through
// the X server's drag and drop protocol (XDND).
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <string>

#include "x11/XKeyboard.h"

class QWidget;
class QWindow;

namespace vez3::xtest {

// What the drag source's drag offers: move proposed instead of copy; the
// program gone as soon as the drop has gone out; files offered but never
// handed over.
struct DragOffer {
  bool move = false;
  bool endAtDrop = false;
  bool withhold = false;
};

// The drag source program, started with files: what it says, as it says it.
class DragSource {
public:
  ~DragSource();
  // Starts it (the program named by VEZ3_DRAG_SOURCE) with its window asked
  // for at `at` and waits (20 s at most) until it shows; false with the
  // reason otherwise.
  bool Start(const QStringList &files, QPoint at, std::string &error, const DragOffer &offer = {});
  // The middle of its window on the screen, where a press starts the drag.
  QPoint Middle() const { return middle_; }
  bool Dragging() const { return lines_.contains(QStringLiteral("dragging")); }
  // The target's last answer while the pointer was over it: "1 copy" (it
  // would take the drop, as a copy), "0 none" (it would not) ...; empty
  // before any.
  QString Status() const { return Last(QStringLiteral("status ")); }
  // The action the drag ended with (0: refused by the target), -1 before.
  int Dropped() const;
  // The target's answer once it has handled the drop (1: taken, 0: refused),
  // -1 before.
  int Finished() const;
  // The whole of that answer: "1 copy", "0 none" ...; empty before.
  QString FinishedAnswer() const { return Last(QStringLiteral("finished ")); }
  // What it said, for messages.
  QString Said() const { return lines_.join(QStringLiteral(" | ")); }

private:
  void Read();
  // What follows `key` on the last line that begins with it.
  QString Last(const QString &key) const;
  QProcess process_;
  QStringList lines_;
  QString partial_;
  QPoint middle_;
};

// Where the X server's drags have reached the application's windows: the
// last drag position each window took (watched on the application).
class DragWatch : public QObject {
public:
  DragWatch();
  ~DragWatch() override;
  // True once a drag has moved over `target` at `at` (its own coordinates),
  // give or take two pixels.
  bool Reached(const QWidget *target, QPoint at) const;
  // True once a drop has been handed to a window of the application (after
  // its handler had the dropped data).
  bool Dropped() const { return dropped_; }
  // The last drag position taken, for messages.
  std::string Last() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QPointer<QWindow> window_;
  QPoint at_;
  bool dropped_ = false;
};

// What a mouse drag waits for on its way: the press taken (before the
// pointer moves), and the drag over the target at its end (before the
// button is let go). Either may be empty (nothing to wait for).
struct DragSteps {
  std::function<bool()> pressed;
  std::function<bool()> arrived;
};

// The left button pressed at `from`, the pointer moved to `to` in steps,
// held there until the target has taken the drag, and let go. Every wait has
// a deadline (20 s); false with the step that missed it. The steps run from
// the event loop's timers, so they go on inside the nested event loop of a
// drag that the application starts itself.
bool DragWithMouse(Keyboard &x, QPoint from, QPoint to, const DragSteps &steps, std::string &error);

} // namespace vez3::xtest
