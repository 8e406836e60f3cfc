#pragma once
#include <QImage>
#include <functional>

#include "core/keyboard/GrandPianoKeys.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// The drawn vertical wheel of the V-Piano: CntType 30 the modulation wheel,
// 31 the pitch wheel. Dragging the thumb sets the value and raises
// ValueChanged; the button's release goes to MouseUp for the owner.
class ParameterP : public Canvas {
  Q_OBJECT
public:
  ParameterP(int cntType, QWidget *parent = nullptr);

  std::function<void()> ValueChanged;
  std::function<void()> MouseUp;

  int Value() const { return w_.Value; }
  const WheelValue &Wheel() const { return w_; }

  bool Event_KeyDown(const QString &) override { return false; }
  void Event_Open() override;
  void Event_MouseDrag(int x, int y) override;
  bool Event_MouseDown(int, int) override { return true; }
  void Event_MouseUp(int x, int y) override;
  bool Event_MouseWheel(int, int, int, int) override { return false; }
  void Event_Paint(QPainter &g, const QRegion &areas) override;

  void SetMinMax(int min, int max);
  void SetValue(int v);
  void Increment(int step);
  void PaintBUFF();
  void reDraw(bool erase);

private:
  WheelValue w_;
  QImage buff_;
};

// "SliderVBlue" (the slot, whose size the wheel takes) and "ThumbBlue".
QImage SliderVBlue();
QImage ThumbBlue();

} // namespace vez3
