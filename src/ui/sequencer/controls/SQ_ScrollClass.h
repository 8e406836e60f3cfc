#pragma once
#include <QImage>
#include <QString>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

namespace vez3::ui {

// The sequencer window's drawn scroll bar: arrows at both ends (one step per
// press, repeated while held through the note editor's timer), a track that
// pages by LargeChange, a 60-pixel thumb to drag and the wheel. Horizontal
// (Orient 1) or vertical (0); a horizontal one shows its container's caption
// on the thumb.
class SQ_ScrollClass : public Canvas {
  Q_OBJECT
public:
  SQ_ScrollClass(QWidget *parent, const QString &name);

  int Value = 0;
  int Max = 100;
  int Min = 0; // read by containers; the slider itself clamps to 0
  int LargeChange = 10;
  int Orient = 0;
  bool DragON = false;
  int gDrag = 0;

  EventHook<void()> Changed;
  EventHook<QString()> GetCaption;
  EventHook<void(int step)> Arrow_Start;
  EventHook<void()> Arrow_Stop;
  EventHook<void()> On_mouseDown;
  EventHook<void()> On_mouseUp;
  EventHook<void()> On_mouseWheel;
  EventHook<void(int x, int y)> Pop_up;

  // Moves to the position held to 0..Max; raises Changed when asked and the
  // position really changed.
  void SetPosition(int position, bool notify);
  void Increase(int step);
  // The length along the slider's direction.
  void setSize(int length);
  void reDraw(bool erase);
  int CalculateTop() const;
  void Paint_Me();
  const QImage &Picture() const { return PIC; }

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;

protected:
  bool event(QEvent *e) override;

private:
  int Length() const { return Orient == 1 ? width() : height(); }
  QImage f_Scroll_Ver();
  QImage f_Scroll_Hor();

  QImage PIC;
  int Down_DEC = 0;
  int Down_INC = 0;
  bool ctrlPress_ = false;
};

// The arrow repeat of the scroll sliders: once started, every period moves
// the slider by the step until stopped.
class Scroll_Timer : public Timer {
  Q_OBJECT
public:
  explicit Scroll_Timer(QObject *parent);
  int tm_Command = 0;
  void Start(SQ_ScrollClass *slider, int periodMs, int step);
  void Stop();
  SQ_ScrollClass *Slider() const { return Scroll; }

private:
  SQ_ScrollClass *Scroll = nullptr;
};

} // namespace vez3::ui
