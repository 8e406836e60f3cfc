#pragma once
#include <QDialog>
#include <QMainWindow>
#include <QRegion>
#include <QString>
#include <QWidget>

#include "platform/toolkit/KeyText.h"

class QPainter;

namespace vez3 {

// The events a window, dialog or drawn control handles, with the default
// answers that apply when a class does not handle one.
class EventSink {
public:
  virtual ~EventSink() = default;

  virtual void Event_Open() {}
  virtual void Event_Activate() {}
  virtual void Event_Deactivate() {}
  virtual void Event_Paint(QPainter &g, const QRegion &areas) {}
  // True keeps the mouse: the drag and the release follow. False lets none follow.
  virtual bool Event_MouseDown(int x, int y) { return false; }
  virtual void Event_MouseDrag(int x, int y) {}
  virtual void Event_MouseUp(int x, int y) {}
  virtual void Event_MouseMove(int x, int y) {}
  virtual void Event_MouseEnter() {}
  virtual void Event_MouseExit() {}
  // dy > 0 scrolls down. True consumes the wheel.
  virtual bool Event_MouseWheel(int x, int y, int dx, int dy) { return false; }
  // The key as text (see KeyTextFor). True consumes the key.
  virtual bool Event_KeyDown(const QString &key) { return false; }
  virtual bool Event_KeyUp(const QString &key) { return false; }
  virtual void Event_Resizing() {}
  virtual void Event_Resized() {}
  // True cancels the close. `quitting` tells whether the application quits.
  virtual bool Event_CancelClose(bool quitting) { return false; }
  virtual void Event_Close() {}

  // The press being handled was a contextual click (secondary button).
  bool IsContextualClick() const { return contextual_; }

private:
  friend class EventTranslator;
  bool tracking_ = false;
  bool contextual_ = false;
  bool opened_ = false;
  WheelAccumulator wheelX_, wheelY_;
};

// Turns Qt's events on `widget` into the sink's Event_ calls.
class EventTranslator {
public:
  static bool translate(EventSink &sink, QWidget &widget, QEvent *event);
};

// A drawn control or embedded panel.
class Canvas : public QWidget, public EventSink {
  Q_OBJECT
public:
  explicit Canvas(QWidget *parent = nullptr);
  void Refresh() { repaint(); }
  void Invalidate() { update(); }
  void Invalidate(const QRect &r) { update(r); }

protected:
  bool event(QEvent *e) override;
};

// A top-level window with its own menu bar; its content area is a surface
// whose paint, mouse, wheel, key and resize events reach the window's Event_
// methods in content coordinates.
class Window : public QMainWindow, public EventSink {
  Q_OBJECT
public:
  explicit Window(QWidget *parent = nullptr);
  QWidget *content() const { return content_; }
  void Refresh();
  void Invalidate();
  // A window that hides instead of closing (until the application quits).
  void setHidesOnClose(bool on) { hidesOnClose_ = on; }
  bool hidesOnClose() const { return hidesOnClose_; }
  void setVisible(bool visible) override;

protected:
  bool event(QEvent *e) override;
  void closeEvent(QCloseEvent *e) override;

private:
  QWidget *content_;
  bool hidesOnClose_ = false;
};

// A dialog; modal dialogs return from exec() when they close.
class Dialog : public QDialog, public EventSink {
  Q_OBJECT
public:
  explicit Dialog(QWidget *parent = nullptr);
  void Refresh() { repaint(); }
  void Invalidate() { update(); }
  void setVisible(bool visible) override;

protected:
  bool event(QEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
};

// Windows that exist once: created on first use by their accessor.
template <class T> class Single {
public:
  static T &Get() {
    if (!instance()) instance() = new T;
    return *instance();
  }
  static bool Exists() { return instance() != nullptr; }
  static void Destroy() {
    delete instance();
    instance() = nullptr;
  }

private:
  static T *&instance() {
    static T *p = nullptr;
    return p;
  }
};

} // namespace vez3
