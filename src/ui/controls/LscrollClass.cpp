/*
 * Draws and runs two scroll bars whose shared behaviour sits in DrawnScrollBar. Presses, thumb
 * drags and wheel turns are converted to a position and end in SetPosition, which clamps, stores,
 * repaints and reports it. Painting runs from Event_Paint to the subclass's PaintEnds and then to
 * Paint_Me, which builds track and thumb off-screen and places them between the ends.
 */
#include "ui/controls/LscrollClass.h"

#include <QPainter>

#include "core/controls/ControlGeometry.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/rev_Module.h"

namespace vez3 {

namespace G = ControlGeometry;

namespace {
const QColor kTrack(0x80, 0x80, 0x80);
const QColor kTrackOutline(0x61, 0x61, 0x61);
const QColor kCaption(0xFF, 0xFF, 0xFF);
// The strip of the 15-pixel button skin that the section bar stretches.
const QRect kSkinStrip(5, 0, 2, 15);
} // namespace

DrawnScrollBar::DrawnScrollBar(int thumb, int shortTrack, QWidget *parent)
    : Canvas(parent), thumb_(thumb), shortTrack_(shortTrack) {}

float DrawnScrollBar::StepSize() const { return G::StepSize(length(), thumb_, Max); }

int DrawnScrollBar::CalculateTop() const { return G::ThumbTop(Value, StepSize()); }

void DrawnScrollBar::SetPosition(std::int64_t n) {
  if (n == Value) return;
  if (n < 0) n = 0;
  if (n > Max) n = Max;
  // The second test catches a clamped request: with Value and Max both 100, 130 becomes 100 and
  // nothing is repainted or reported.
  if (n == Value) return;
  Value = n;
  reDraw(false);
  // Value is stored before Changed, so a handler reads the new position; a tied list scrolls only
  // after the handler returns.
  Changed();
  if (LSB) {
    SetMax();
    LSB->SetListScrollPosition(Value);
  }
}

void DrawnScrollBar::SetMax() {
  // A bar without a list keeps the Max its holder gave it; a tied one takes Max, visibility and
  // height from the list.
  if (LSB) {
    const G::ListFit fit = G::FitToList(LSB->ListRowCount(), LSB->ListHeight(), LSB->ListDefaultRowHeight());
    Max = fit.max;
    setVisible(fit.visible);
    resize(width(), LSB->ListHeight());
  }
  reDraw(false);
}

void DrawnScrollBar::Increase(std::int64_t delta) { SetPosition(G::ClampedStep(Value, delta, Max)); }

void DrawnScrollBar::reDraw(bool) { Invalidate(); }

bool DrawnScrollBar::Mouse_Down(int x, int y) {
  grabbed_ = false;
  // The list's rows may have changed since the last fit, and the thumb's place depends on Max, so
  // the fit comes before CalculateTop.
  if (LSB) SetMax();
  const int top = CalculateTop();
  const int m = vertical() ? y : x;
  const G::ScrollZone zone = G::HitZone(m, length(), breadth(), top, thumb_);
  if (zone == G::ScrollZone::Thumb) {
    grabbed_ = true;
    return true;
  }
  Increase(G::ZoneStep(zone, vertical(), LargeChange));
  return false;
}

void DrawnScrollBar::Mouse_Drag(int x, int y) {
  if (!grabbed_) return;
  SetPosition(G::DragPosition(vertical() ? y : x, thumb_, StepSize()));
}

bool DrawnScrollBar::Mouse_Wheel(int, int dy) {
  const std::int64_t step = G::WheelStep(dy);
  if (step != 0) Increase(step);
  return false;
}

bool DrawnScrollBar::Event_MouseDown(int x, int y) { return Mouse_Down(x, y); }
void DrawnScrollBar::Event_MouseDrag(int x, int y) { Mouse_Drag(x, y); }
bool DrawnScrollBar::Event_MouseWheel(int, int, int dx, int dy) { return Mouse_Wheel(dx, dy); }

void DrawnScrollBar::Event_Paint(QPainter &g, const QRegion &) {
  if (!PaintEnds(g)) return;
  Paint_Me(g);
}

void DrawnScrollBar::Paint_Me(QPainter &g) {
  const QImage track = vertical() ? f_Scroll_Ver() : f_Scroll_Hor();
  if (track.isNull()) return;
  if (vertical())
    rev_Module::draw_picture(&g, &track, 0, G::kScrollEnd);
  else
    rev_Module::draw_picture(&g, &track, G::kScrollEnd, 0);
}

QImage DrawnScrollBar::f_Scroll_Ver() {
  int t = height() - 2 * G::kScrollEnd;
  // A bar shorter than its two ends draws a track of shortTrack_ pixels, while one of exactly
  // their length has no track and gives a null image.
  if (t < 0) t = shortTrack_;
  const QImage thumb = _x_Thumb_Ver::Thumb_Ver();
  if (t == 0 || thumb.isNull()) return {};
  Picture track(16, t, kTrack);
  QPainter &p = track.Graphics();
  DrawPicture(p, thumb, 0, G::ThumbOffset(Value, StepSize()));
  track.EndDrawing();
  return track.image();
}

QImage DrawnScrollBar::f_Scroll_Hor() {
  int t = width() - 2 * G::kScrollEnd;
  if (t < 0) t = 1;
  const QImage thumb = HorizontalThumb();
  if (t == 0 || thumb.isNull()) return {};
  // Adding the ends back gives width(), except on a bar too short for them, where the step is
  // reckoned for the 1-pixel track.
  const int o = G::ThumbOffset(Value, G::StepSize(t + 2 * G::kScrollEnd, thumb_, Max));
  Picture track(t, 16, kTrack);
  QPainter &p = track.Graphics();
  p.setPen(kTrackOutline);
  p.drawRect(0, 0, t - 1, 15);
  DrawPicture(p, thumb, o, 0);
  const QString caption = GetCaption();
  if (!caption.isEmpty()) {
    const QFont font = MakeFont(QStringLiteral("System"), 11);
    p.setFont(font);
    p.setPen(kCaption);
    // Centres the caption on the thumb: at o = 20, a 30-pixel text on a 60-pixel thumb starts at
    // 20 + 15 = 35.
    DrawText(p, caption, o + (thumb_ - TextWidth(font, caption)) / 2, 12);
  }
  track.EndDrawing();
  return track.image();
}

LscrollClass::LscrollClass(QWidget *parent) : DrawnScrollBar(G::kThumbGeneral, 10, parent) {}

bool DrawnScrollBar::PaintArrowEnds(QPainter &g, const QImage &first, const QImage &last) {
  if (first.isNull()) return false;
  DrawPicture(g, first, 0, 0);
  if (last.isNull()) return false;
  if (vertical())
    DrawPicture(g, last, 0, height() - G::kScrollEnd);
  else
    DrawPicture(g, last, width() - G::kScrollEnd, 0);
  return true;
}

bool LscrollClass::PaintEnds(QPainter &g) {
  if (vertical()) return PaintArrowEnds(g, _x_Top_Ver::Top_Ver(), _x_Bottom_Ver::Bottom_Ver());
  return PaintArrowEnds(g, _x_Left_Hor::Left_Hor(), _x_right_Hor::right_Hor());
}

QImage LscrollClass::HorizontalThumb() { return _x_Thumb_Hor::Thumb_Hor(); }

HorScrollClass::HorScrollClass(QWidget *parent) : DrawnScrollBar(G::kThumbSectionBar, 1, parent) {}

bool HorScrollClass::PaintEnds(QPainter &g) {
  if (vertical()) return PaintArrowEnds(g, _x_Top_Ver::Top_Ver(), _x_Bottom_Ver::Bottom_Ver());
  const QImage skin = _x_ButtSlvL::ButtSlvL();
  if (skin.isNull()) return false;
  DrawPicture(g, skin, 0, 0, width(), 15, kSkinStrip.x(), kSkinStrip.y(), kSkinStrip.width(), kSkinStrip.height());
  return true;
}

QImage HorScrollClass::f_Thumb_H() {
  const QImage skin = _x_ButtSlvL::ButtSlvL();
  if (skin.isNull()) return {};
  // The 60 pixels must agree with the thumb length given to the constructor, by which presses and
  // the caption are placed.
  Picture thumb(60, 15);
  QPainter &p = thumb.Graphics();
  DrawPicture(p, skin, 0, 0, 60, 15, kSkinStrip.x(), kSkinStrip.y(), kSkinStrip.width(), kSkinStrip.height());
  p.setPen(kTrack);
  // Face and thumb come from the same strip of the skin; this grey line marks the thumb's left
  // edge.
  p.drawLine(0, 0, 0, 15);
  thumb.EndDrawing();
  return thumb.image();
}

} // namespace vez3
