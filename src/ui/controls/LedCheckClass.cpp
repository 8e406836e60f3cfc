/*
 * Draws three on/off switches as a lit or unlit LED picture and flips them when pressed. A press
 * goes from Event_MouseDown through FlipOnPress to the class's SetValue, which stores the state
 * and asks for a repaint, and then to Clicked. The captioned variant overrides painting and
 * opening only; it inherits its press handling and its state.
 */
#include "ui/controls/LedCheckClass.h"

#include <QPainter>

#include "core/controls/ControlGeometry.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

namespace {
QImage Led(bool on) { return on ? _x_LED_Ch1::LED_Ch1() : _x_LED_Ch0::LED_Ch0(); }

// Every box flips on a press, raises Clicked after storing, and keeps no mouse.
template <class Box> bool FlipOnPress(Box &box, bool current) {
  // SetValue comes first so that a Clicked handler reads the new state. SetValue itself raises no
  // Clicked, so a handler may call it without starting a loop.
  box.SetValue(!current);
  box.Clicked();
  return false;
}
} // namespace

// ---- LedCheckClass ----------------------------------------------------------

LedCheckClass::LedCheckClass(QWidget *parent) : Canvas(parent) {}

void LedCheckClass::Event_Paint(QPainter &g, const QRegion &) { DrawPicture(g, Led(Value), 0, 0); }
bool LedCheckClass::Event_MouseDown(int, int) { return FlipOnPress(*this, Value); }

void LedCheckClass::Event_Open() {
  resize(30, 12);
  // The size is set before OpenMe, so a holder can still change it there.
  OpenMe();
}

void LedCheckClass::SetValue(bool state) {
  Value = state;
  reDraw(false);
}

void LedCheckClass::reDraw(bool) { Invalidate(); }

// ---- LedCheckClassLb --------------------------------------------------------

LedCheckClassLb::LedCheckClassLb(QWidget *parent) : LedCheckClass(parent) {}

void LedCheckClassLb::Event_Paint(QPainter &g, const QRegion &) { PaintMe(g); }
void LedCheckClassLb::Event_Open() { OpenMe(); }

void LedCheckClassLb::PaintMe(QPainter &g) {
  // meColor counts only while hasOwnColor is true; otherwise the ground is dark grey.
  g.fillRect(0, 0, width(), height(), hasOwnColor ? meColor : QColor(0x28, 0x28, 0x28));
  const QImage led = Led(Value);
  if (Caption.isEmpty()) {
    DrawPicture(g, led, 0, 0);
    return;
  }
  const int top = ControlGeometry::LedCaptionTop(height());
  DrawPicture(g, led, 0, top);
  g.setPen(fcolor);
  g.setFont(MakeFont(QStringLiteral("System"), static_cast<int>(tSize)));
  DrawText(g, Caption, 24, top + static_cast<int>(tSize));
}

// ---- msCheckClass -----------------------------------------------------------

msCheckClass::msCheckClass(QWidget *parent) : Canvas(parent) {}

void msCheckClass::Event_Paint(QPainter &g, const QRegion &) {
  const QImage led = Led(mValue);
  if (led.isNull()) return;
  const ControlGeometry::PointF at = ControlGeometry::CentredPicture(width(), height(), led.width(), led.height());
  g.drawImage(QPointF(at.x, at.y), led);
}

bool msCheckClass::Event_MouseDown(int, int) { return FlipOnPress(*this, mValue); }
void msCheckClass::Event_Open() { resize(20, 20); }

void msCheckClass::SetValue(bool state) {
  mValue = state;
  reDraw(false);
}

void msCheckClass::reDraw(bool) { Invalidate(); }

} // namespace vez3
