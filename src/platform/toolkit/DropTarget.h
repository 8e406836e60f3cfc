#pragma once
#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>

class QMimeData;
class QWidget;

namespace vez3 {

class DragData;

// One way for the editor's drop targets to take what is dragged onto them,
// from its own lists or from another program (a file manager): the drag's
// entry and every move over the target ask whether it is taken there, which
// shows the drop as allowed or refused, and a drop that is taken is handed
// on. Handled in a filter on the target widget (a list's view area, where the
// toolkit delivers a list's drags), so nothing of the widget's own drag
// handling stands between. A drag not taken goes on to the widget's parents.
//
// A drop from another program is answered to it as soon as the drop handler
// returns: taken, or refused when the handler took nothing from it. What the
// handler has to say (the message boxes it asks for) is shown only after
// that, so the other program never waits on a box, and a program that
// deletes what it moved learns first that nothing was taken. Files another
// program offers and does not hand over when asked are refused by every
// target, and the user told they could not be taken.
class DropTarget : public QObject {
public:
  // A target's answer to a drag over it, decided before the drop from what
  // can be seen of the drag (for files: their kind, size and a few bytes).
  enum class Answer {
    Refuse, // not taken here
    Take,   // taken here: the drop goes to the drop handler
    // Not taken here, yet the target has something to tell of it (a file of
    // its kind that cannot be read, a bank collection where programs go):
    // when the drag ends over the target (the other program was answered
    // that nothing is taken), the drop handler is given it all the same,
    // once the drag is over, and says why in its own words.
    Tell,
  };
  struct Drag {
    const QMimeData *data = nullptr;
    QPoint at;                   // in the target's coordinates
    Qt::DropAction action = {}; // proposed while it moves; the drop's own on the drop
    // The widget of the editor where the drag began (none from another program).
    const QObject *source = nullptr;
    // Set by a drop handler that takes nothing from the drop: the program
    // that dropped it is answered so.
    mutable bool refused = false;
  };
  using Takes = std::function<Answer(const Drag &)>;
  using Act = std::function<void(const Drag &)>;

  // Makes `target` take the drags that `takes` answers Take; `over` (if any)
  // follows the pointer over it, `drop` gets the drop. Lives as long as the
  // target.
  static DropTarget &On(QWidget &target, Takes takes, Act drop, Act over = {});
  // A drop from another program taken here is answered as a copy, never as
  // a move, whatever that program proposes: the target only shows what it is
  // given (the bank loader), and takes nothing of it yet. A program that
  // offers only a move is refused.
  void CopiesOnly() { copiesOnly_ = true; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  DropTarget(QWidget &target, Takes takes, Act drop, Act over);
  QWidget &Target() const;
  // The drop handler given a drag the target answered Tell, once the event
  // loop turns again.
  void TellLater(const Drag &drag);
  Takes takes_;
  Act drop_, over_;
  bool copiesOnly_ = false;
  // The drag now over the target: what it carries, read as it came, and the
  // target's last answer to it.
  std::shared_ptr<DragData> read_;
  Answer answered_ = Answer::Refuse;
};

} // namespace vez3
