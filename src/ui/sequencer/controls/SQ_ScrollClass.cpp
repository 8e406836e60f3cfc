/*
 * Keeps one integer, Value, between 0 and Max and shows it as a scroll bar drawn into the picture
 * PIC. ScrollMath sorts a press into arrow, page or thumb; arrows, paging, the wheel and the
 * repeat timer move through Increase, a thumb drag through SetPosition, where both paths meet. A
 * real change there raises Changed and rebuilds PIC with Paint_Me, which Event_Paint copies to the
 * screen. Arrow repeat runs outside the bar: a press raises Arrow_Start, and Scroll_Timer calls
 * Increase once per period until stopped.
 */
#include "ui/sequencer/controls/SQ_ScrollClass.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "core/sequencer/controls/ScrollMath.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/SkinPictures.h"

namespace vez3::ui {

namespace SM = ScrollMath;

namespace {
const QColor kTrack(128, 128, 128);
const QColor kOutline(56, 56, 56);
const QColor kLabel(87, 87, 87);

QImage Pic(const char *name) { return SkinPictures::Get(QString::fromLatin1(name)); }

// The released (0) or pressed (1) 18 x 18 cell of an arrow picture.
void DrawArrow(QPainter &p, const char *name, int pressed, int x, int y) {
  const QImage arrows = Pic(name);
  if (!arrows.isNull()) p.drawImage(QPoint(x, y), arrows, QRect(pressed * 18, 0, 18, 18));
}
} // namespace

SQ_ScrollClass::SQ_ScrollClass(QWidget *parent, const QString &name) : Canvas(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int SQ_ScrollClass::CalculateTop() const { return SM::ThumbTop(Value, Length(), Max); }

// Value is stored before Changed is raised, so handlers read the new position, and the picture is
// built after them, so a caption they alter is drawn up to date.
void SQ_ScrollClass::SetPosition(int position, bool notify) {
  if (position == Value) return;
  position = std::max(0, std::min(position, Max));
  // Tested again after clamping: with Value and Max both 100, a request for 120 becomes 100 and
  // ends here without raising Changed.
  if (position == Value) return;
  Value = position;
  if (notify) Changed();
  Paint_Me();
}

void SQ_ScrollClass::Increase(int step) {
  if (Max < 1) return;
  SetPosition(SM::Increased(Value, step, Max), true);
}

void SQ_ScrollClass::setSize(int length) {
  length = std::max(0, length);
  if (length == Length()) return;
  if (Orient == 1)
    resize(length, height());
  else
    resize(width(), length);
  Paint_Me();
}

void SQ_ScrollClass::reDraw(bool) { update(); }

QImage SQ_ScrollClass::f_Scroll_Ver() {
  // The 36 pixels are the two 18-pixel arrows. At least one pixel remains on a short bar, because
  // a painter cannot open an empty image.
  QImage track(18, std::max(1, height() - 36), QImage::Format_RGB32);
  track.fill(kTrack);
  QPainter p(&track);
  const QImage thumb = Pic("Thumb_Ver.bmp");
  // CalculateTop counts from the start of the whole bar, the track picture starts after the first
  // arrow; a top of 18 is therefore drawn at 0.
  if (!thumb.isNull()) p.drawImage(QRect(0, CalculateTop() - 18, 18, SM::kThumb), thumb);
  return track;
}

QImage SQ_ScrollClass::f_Scroll_Hor() {
  QImage track(std::max(1, width() - 36), 18, QImage::Format_RGB32);
  track.fill(kTrack);
  QPainter p(&track);
  p.setPen(kOutline);
  p.drawRect(0, 0, track.width() - 1, track.height() - 1);
  const int o = CalculateTop() - 18;
  const QImage thumb = Pic("Thumb_Hor.bmp");
  if (!thumb.isNull()) p.drawImage(QRect(o, 0, SM::kThumb, 18), thumb);
  const QString text = GetCaption();
  if (text.isEmpty()) return track;
  // The label plate is centred on the 60-pixel thumb: 15 pixels free, 30 of plate, 15 free.
  p.fillRect(o + 15, 2, 30, 11, kLabel);
  const QFont font = MakeFont(QStringLiteral("Arial"), 11, true);
  p.setFont(font);
  p.setPen(Qt::white);
  const int w = QFontMetrics(font).horizontalAdvance(text);
  p.drawText(o + (SM::kThumb - w) / 2, 12, text);
  return track;
}

void SQ_ScrollClass::Paint_Me() {
  if (width() < 1 || height() < 1) return;
  PIC = QImage(size(), QImage::Format_RGB32);
  PIC.fill(kTrack);
  QPainter p(&PIC);
  if (Orient == 1) {
    DrawArrow(p, "Scroll_Slv_HL.png", Down_DEC, 0, 0);
    DrawArrow(p, "Scroll_Slv_HR.png", Down_INC, width() - 18, 0);
    p.drawImage(QPoint(18, 0), f_Scroll_Hor());
  } else {
    DrawArrow(p, "Scroll_Slv_VT.png", Down_DEC, 0, 0);
    DrawArrow(p, "Scroll_Slv_VB.png", Down_INC, 0, height() - 18);
    p.drawImage(QPoint(0, 18), f_Scroll_Ver());
  }
  p.end();
  reDraw(false);
}

void SQ_ScrollClass::Event_Open() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  Paint_Me();
}

void SQ_ScrollClass::Event_Paint(QPainter &g, const QRegion &) {
  // Catches resizes that did not come through setSize, so the picture always fits before it is
  // copied.
  if (PIC.size() != size()) Paint_Me();
  g.drawImage(QPoint(0, 0), PIC);
}

bool SQ_ScrollClass::event(QEvent *e) {
  // Event_MouseDown receives coordinates alone, so the Ctrl state is kept here before the base
  // class handles the event. Qt sends a double click in place of the second press, hence both
  // types.
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
    ctrlPress_ = (static_cast<QMouseEvent *>(e)->modifiers() & Qt::ControlModifier) != 0;
  return Canvas::event(e);
}

bool SQ_ScrollClass::Event_MouseDown(int x, int y) {
  DragON = false;
  Down_DEC = 0;
  Down_INC = 0;
  if (IsContextualClick() || ctrlPress_) {
    Pop_up(x, y);
    return false;
  }
  On_mouseDown();
  const int c = Orient == 1 ? x : y;
  switch (SM::ZoneAt(c, Length(), CalculateTop())) {
  case SM::Zone::Decrement:
    Down_DEC = 1;
    Arrow_Start(-1);
    // Painted explicitly because at either end of the range Increase changes nothing and
    // SetPosition returns before painting; the arrow would then not look pressed.
    Paint_Me();
    Increase(-1);
    return true;
  case SM::Zone::Increment:
    Down_INC = 1;
    Arrow_Start(1);
    Paint_Me();
    Increase(1);
    return true;
  case SM::Zone::PageBack: Increase(-LargeChange); return false;
  case SM::Zone::PageForward: Increase(LargeChange); return false;
  case SM::Zone::Thumb: DragON = true; return true;
  }
  return false;
}

void SQ_ScrollClass::Event_MouseDrag(int x, int y) {
  if (!DragON || Max < 1) return;
  // The position follows from where the pointer is along the bar, not from how far it moved since
  // the press.
  const int v = SM::DragPosition(Orient == 1 ? x : y, Length(), Max);
  if (v == gDrag) return;
  gDrag = v;
  SetPosition(v, true);
}

void SQ_ScrollClass::Event_MouseUp(int, int) {
  if (DragON) return;
  On_mouseUp();
  Down_DEC = 0;
  Down_INC = 0;
  Arrow_Stop();
  Paint_Me();
}

bool SQ_ScrollClass::Event_MouseWheel(int, int, int, int dy) {
  On_mouseWheel();
  // The sign of dy alone counts, so a large wheel delta still moves by one step.
  if (dy < 0) Increase(1);
  if (dy > 0) Increase(-1);
  return false;
}

Scroll_Timer::Scroll_Timer(QObject *parent) : Timer(parent, 1000, Timer::Off) {
  // Both fields are read at every tick, so a new step or slider applies from the next one. The
  // slider is a plain pointer and must outlive the running timer.
  Action = [this] {
    if (Scroll) Scroll->Increase(tm_Command);
  };
}

void Scroll_Timer::Start(SQ_ScrollClass *slider, int periodMs, int step) {
  Scroll = slider;
  tm_Command = step;
  setPeriod(periodMs);
  // Switched on last, after target, step and period are in place for the first tick.
  setMode(Timer::Multiple);
}

void Scroll_Timer::Stop() {
  if (mode() != Timer::Off) setMode(Timer::Off);
}

} // namespace vez3::ui
