/*
 * Sorts the mouse and key events of lists and holds some of them back. Two tests classify a click
 * or a key, one function makes a copy of a mouse event with Ctrl taken off, and an event filter
 * swallows mouse input while its gate is shut. The functions keep no state; the gate reads its one
 * flag anew at each event.
 */
#include "platform/toolkit/ListGestures.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace vez3::ListGestures {

bool IsMenuClick(const QMouseEvent *e) { return e && e->button() == Qt::RightButton; }

bool MovesInList(const QKeyEvent *e) {
  switch (e ? e->key() : 0) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Home:
  case Qt::Key_End: return true;
  default: return false;
  }
}

std::unique_ptr<QMouseEvent> WithoutCtrl(const QObject *receiver, const QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove: break;
  default: return nullptr;
  }
  const auto *me = static_cast<const QMouseEvent *>(event);
  if (!(me->modifiers() & Qt::ControlModifier) || !receiver || !receiver->isWidgetType()) return nullptr;
  const auto *view = qobject_cast<const QAbstractItemView *>(receiver->parent());
  // Comparing the viewport rules out the view's other child widgets.
  if (!view || view->viewport() != receiver || view->selectionMode() != QAbstractItemView::SingleSelection)
    return nullptr;
  std::unique_ptr<QMouseEvent> plain(me->clone());
  // Only the Ctrl bit goes: Ctrl+Shift becomes Shift.
  plain->setModifiers(me->modifiers() & ~Qt::ControlModifier);
  return plain;
}

MouseGate::MouseGate(QAbstractScrollArea &list) : QObject(&list) {
  for (QObject *part : {static_cast<QObject *>(list.viewport()), static_cast<QObject *>(list.verticalScrollBar()),
                        static_cast<QObject *>(list.horizontalScrollBar())})
    part->installEventFilter(this);
}

bool MouseGate::eventFilter(QObject *, QEvent *event) {
  // False lets the event go on to the widget; true ends it here.
  if (open_) return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
  case QEvent::ContextMenu: return true;
  default: return false;
  }
}

} // namespace vez3::ListGestures
