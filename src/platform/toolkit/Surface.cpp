#include "platform/toolkit/Surface.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QWheelEvent>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/X11Windows.h"

namespace vez3 {

bool EventTranslator::translate(EventSink &sink, QWidget &widget, QEvent *event) {
  switch (event->type()) {
  case QEvent::Show:
    if (!sink.opened_) {
      sink.opened_ = true;
      sink.Event_Open();
    }
    return false;
  case QEvent::WindowActivate:
    sink.Event_Activate();
    return false;
  case QEvent::WindowDeactivate:
    sink.Event_Deactivate();
    return false;
  case QEvent::Paint: {
    auto *pe = static_cast<QPaintEvent *>(event);
    QPainter g(&widget);
    sink.Event_Paint(g, pe->region());
    return true;
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    auto *me = static_cast<QMouseEvent *>(event);
    const QPoint p = me->position().toPoint();
    sink.contextual_ = me->button() == Qt::RightButton;
    // The press may end the window (a menu or a box it opens waits while
    // the window goes): nothing of it is touched after that.
    const QPointer<QWidget> alive(&widget);
    const bool tracking = sink.Event_MouseDown(p.x(), p.y());
    if (alive) sink.tracking_ = tracking;
    return true;
  }
  case QEvent::MouseMove: {
    auto *me = static_cast<QMouseEvent *>(event);
    const QPoint p = me->position().toPoint();
    if (me->buttons() != Qt::NoButton) {
      if (sink.tracking_) sink.Event_MouseDrag(p.x(), p.y());
    } else {
      sink.Event_MouseMove(p.x(), p.y());
    }
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto *me = static_cast<QMouseEvent *>(event);
    const QPoint p = me->position().toPoint();
    if (sink.tracking_) {
      sink.tracking_ = false;
      sink.Event_MouseUp(p.x(), p.y());
    }
    return true;
  }
  case QEvent::Enter:
    sink.Event_MouseEnter();
    return false;
  case QEvent::Leave:
    sink.Event_MouseExit();
    return false;
  case QEvent::Wheel: {
    auto *we = static_cast<QWheelEvent *>(event);
    const QPoint p = we->position().toPoint();
    const int dy = sink.wheelY_.add(we->angleDelta().y());
    const int dx = sink.wheelX_.add(we->angleDelta().x());
    if (dx == 0 && dy == 0) return true;
    const bool used = sink.Event_MouseWheel(p.x(), p.y(), dx, dy);
    we->setAccepted(used);
    return used;
  }
  case QEvent::KeyPress: {
    auto *ke = static_cast<QKeyEvent *>(event);
    const bool used = sink.Event_KeyDown(KeyTextFor(*ke));
    ke->setAccepted(used);
    return used;
  }
  case QEvent::KeyRelease: {
    auto *ke = static_cast<QKeyEvent *>(event);
    if (ke->isAutoRepeat()) return false;
    const bool used = sink.Event_KeyUp(KeyTextFor(*ke));
    ke->setAccepted(used);
    return used;
  }
  case QEvent::Resize:
    sink.Event_Resizing();
    sink.Event_Resized();
    return false;
  default:
    return false;
  }
}

Canvas::Canvas(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

bool Canvas::event(QEvent *e) {
  if (EventTranslator::translate(*this, *this, e)) return true;
  return QWidget::event(e);
}

namespace {
// The content area of a window: hands its events to the window.
class ContentSurface : public QWidget {
public:
  ContentSurface(Window *owner) : QWidget(owner), owner_(owner) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  bool event(QEvent *e) override {
    switch (e->type()) {
    case QEvent::Show: case QEvent::WindowActivate: case QEvent::WindowDeactivate:
      break; // the window raises these itself
    default:
      if (EventTranslator::translate(*owner_, *this, e)) return true;
    }
    return QWidget::event(e);
  }

private:
  Window *owner_;
};
} // namespace

Window::Window(QWidget *parent) : QMainWindow(parent), content_(new ContentSurface(this)) {
  setCentralWidget(content_);
}

// A tool window made without a parent floats above the whole application:
// the window manager keeps it in front of every window of ours, whichever is
// active, and not in front of other programs' windows. Where the platform
// knows no such thing it belongs to the main window instead.
void Window::setVisible(bool visible) {
  const bool floating = visible && !parentWidget() && !isVisible() && windowType() == Qt::Tool;
  if (floating) SetOwner(this, MainWindow());
  QMainWindow::setVisible(visible);
  if (floating) X11Windows::KeepAboveApplication(this);
}

void Window::Refresh() { content_->repaint(); }
void Window::Invalidate() { content_->update(); }

bool Window::event(QEvent *e) {
  switch (e->type()) {
  // Resizing is raised by the content area: it also changes size without the
  // window when the menu bar is hidden or shown.
  case QEvent::Show: case QEvent::WindowActivate: case QEvent::WindowDeactivate:
    EventTranslator::translate(*this, *this, e);
    break;
  default:
    break;
  }
  return QMainWindow::event(e);
}

namespace {
// Shared close logic: Event_CancelClose decides; a window that hides on
// close hides while the application is not quitting.
bool AcceptClose(EventSink &sink, QWidget &w, bool hidesOnClose) {
  const bool quitting = Application::Quitting();
  if (sink.Event_CancelClose(quitting)) return false;
  if (hidesOnClose && !quitting) {
    w.hide();
    return false;
  }
  sink.Event_Close();
  return true;
}
} // namespace

void Window::closeEvent(QCloseEvent *e) {
  if (AcceptClose(*this, *this, hidesOnClose_)) e->accept(); else e->ignore();
}

Dialog::Dialog(QWidget *parent) : QDialog(parent) { setMouseTracking(true); }

// A dialog made without a parent belongs to the window in front when it is
// shown: it opens in front of that window and, unless placed, centred on it.
// The window does not own it (some dialogs outlive the window they served).
void Dialog::setVisible(bool visible) {
  if (visible && !parentWidget() && !isVisible()) SetOwner(this, DialogOwner());
  QDialog::setVisible(visible);
}

bool Dialog::event(QEvent *e) {
  if (EventTranslator::translate(*this, *this, e)) return true;
  return QDialog::event(e);
}

void Dialog::closeEvent(QCloseEvent *e) {
  if (AcceptClose(*this, *this, false)) e->accept(); else e->ignore();
}

} // namespace vez3
