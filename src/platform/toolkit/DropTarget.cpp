#include "platform/toolkit/DropTarget.h"

#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "platform/toolkit/Dialogs.h"

namespace vez3 {

namespace {
// What the user is told of files let go over a target by another program
// that never handed them over: there is nothing to take.
const char *kNothingToTake =
    "The dropped file could not be taken: the program it was dragged from did not hand it over.";
} // namespace

// What a drag carries, read once. A drag from another program (a file
// manager) is read from that program through the X server at every ask: a
// program slow to answer (a busy machine) leaves an ask with nothing, and one
// that has gone (it ended as it dropped) leaves the asker waiting for an
// answer that never comes. So its files are read once, as the drag comes
// over a target, and that reading is what every later look and the drop
// take. The editor's own drags hand over their data as it is.
class DragData {
public:
  explicit DragData(const QDropEvent &event) : data_(event.mimeData()) {
    if (!data_ || event.source() || !data_->hasUrls()) return;
    foreign_ = true;
    copy_.setUrls(data_->urls());
    data_ = &copy_;
  }
  // Files from another program that were never read: none.
  DragData() : data_(&copy_), foreign_(true) {}
  DragData(const DragData &) = delete;
  DragData &operator=(const DragData &) = delete;
  const QMimeData *Get() const { return data_; }
  // From another program: its files, as read.
  bool Foreign() const { return foreign_; }
  // From another program, which handed over no file.
  bool Nothing() const { return foreign_ && copy_.urls().isEmpty(); }

private:
  QMimeData copy_;
  const QMimeData *data_ = nullptr;
  bool foreign_ = false;
};

DropTarget::DropTarget(QWidget &target, Takes takes, Act drop, Act over)
    : QObject(&target), takes_(std::move(takes)), drop_(std::move(drop)), over_(std::move(over)) {
  target.setAcceptDrops(true);
  target.installEventFilter(this);
}

QWidget &DropTarget::Target() const { return *static_cast<QWidget *>(parent()); }

DropTarget &DropTarget::On(QWidget &target, Takes takes, Act drop, Act over) {
  return *new DropTarget(target, std::move(takes), std::move(drop), std::move(over));
}

void DropTarget::TellLater(const Drag &drag) {
  if (!read_ || !read_->Foreign()) return;
  // The reading goes with it: the next drag reads anew.
  QTimer::singleShot(0, this, [this, read = read_, at = drag.at] {
    const DialogOwnerScope owner(&Target());
    if (read->Nothing()) MsgBox(QString::fromLatin1(kNothingToTake));
    else if (drop_) drop_({read->Get(), at, Qt::IgnoreAction});
  });
}

bool DropTarget::eventFilter(QObject *watched, QEvent *event) {
  const auto type = event->type();
  if (type == QEvent::DragLeave) {
    // A drag this target has something to tell of that ends over it: the
    // other program has let go of it here (it was answered that nothing is
    // taken), and the user learns why. The toolkit hands a refused target
    // no leave of its own: the window's is watched while it is owed one.
    if (answered_ == Answer::Tell && Target().isVisible()) {
      // Told by the target the drag was over, not by one around it that was
      // asked after it.
      const QPoint at = Target().mapFromGlobal(QCursor::pos());
      QWidget *under = Target().childAt(at);
      while (under && under != &Target() && !under->acceptDrops()) under = under->parentWidget();
      if (Target().rect().contains(at) && (!under || under == &Target()))
        TellLater({read_ ? read_->Get() : nullptr, at});
    }
    read_.reset();
    answered_ = Answer::Refuse;
    if (watched != &Target()) watched->removeEventFilter(this);
    return false;
  }
  if (watched != &Target()) return false;
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto *e = static_cast<QDropEvent *>(event);
  if (type == QEvent::DragEnter) read_.reset();
  if (!read_) {
    // Read as the drag comes over the target; never asked of another
    // program at the drop, which it may have left as it let go.
    const bool late = type == QEvent::Drop && !e->source() && e->mimeData() && e->mimeData()->hasUrls();
    read_ = late ? std::make_shared<DragData>() : std::make_shared<DragData>(*e);
  }
  const std::shared_ptr<DragData> read = read_;
  Drag drag{read->Get(), e->position().toPoint(), e->proposedAction(), e->source()};
  // Files another program did not hand over: there is nothing to take, and
  // the user is told so.
  answered_ = read->Nothing() ? Answer::Tell : takes_ ? takes_(drag) : Answer::Refuse;
  Qt::DropAction action = e->proposedAction();
  if (answered_ == Answer::Take && copiesOnly_ && read->Foreign() && action != Qt::CopyAction) {
    if (e->possibleActions() & Qt::CopyAction) action = Qt::CopyAction;
    else answered_ = Answer::Refuse;
  }
  if (answered_ != Answer::Take) {
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
    if (answered_ == Answer::Tell && type != QEvent::Drop)
      if (QWindow *window = Target().window()->windowHandle()) window->installEventFilter(this);
    if (type == QEvent::Drop) {
      if (answered_ == Answer::Tell) TellLater(drag);
      read_.reset();
      answered_ = Answer::Refuse;
    }
    return true;
  }
  e->setDropAction(action);
  e->accept();
  if (type != QEvent::Drop) {
    if (over_) over_(drag);
    return true;
  }
  read_.reset();
  answered_ = Answer::Refuse;
  if (!drop_) return true;
  drag.action = action;
  {
    // What the drop has to say stands over the window that took it, and,
    // for a drop from another program, waits until it has been answered.
    const DialogOwnerScope owner(&Target());
    std::optional<MessagesAfter> later;
    if (read->Foreign()) later.emplace();
    drop_(drag);
  }
  if (drag.refused) {
    e->setDropAction(Qt::IgnoreAction);
    e->ignore();
  }
  return true;
}

} // namespace vez3
