#include "platform/toolkit/DropTarget.h"

#include <QDropEvent>
#include <QWidget>

#include "platform/toolkit/Dialogs.h"

namespace vez3 {

DragData::DragData(const QDropEvent &event) : data_(event.mimeData()) {
  if (!data_ || event.source() || !data_->hasUrls()) return;
  copy_.setUrls(data_->urls());
  data_ = &copy_;
}

DropTarget::DropTarget(QWidget &target, Takes takes, Act drop, Act over)
    : QObject(&target), takes_(std::move(takes)), drop_(std::move(drop)), over_(std::move(over)) {
  target.setAcceptDrops(true);
  target.installEventFilter(this);
}

void DropTarget::On(QWidget &target, Takes takes, Act drop, Act over) {
  new DropTarget(target, std::move(takes), std::move(drop), std::move(over));
}

bool DropTarget::eventFilter(QObject *, QEvent *event) {
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto *e = static_cast<QDropEvent *>(event);
  const DragData data(*e);
  Drag drag{data.Get(), e->position().toPoint(), e->proposedAction()};
  if (!takes_ || !takes_(drag)) {
    e->ignore();
    return true;
  }
  e->acceptProposedAction();
  if (type != QEvent::Drop) {
    if (over_) over_(drag);
  } else if (drop_) {
    drag.action = e->dropAction();
    // What the drop has to say stands over the window that took it.
    const DialogOwnerScope owner(static_cast<QWidget *>(parent()));
    drop_(drag);
    if (drag.refused) {
      e->setDropAction(Qt::IgnoreAction);
      e->ignore();
    }
  }
  return true;
}

} // namespace vez3
