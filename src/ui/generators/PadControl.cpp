/*
 * Turns mouse drags on a square pad into parameter changes of the current preset. A drag stores
 * its clamped position in Logic and either applies it at once or, with the LED lit, leaves it to a
 * repeating timer that applies the latest one. Preset and axis choices from pop-up menus, the
 * wheel or a loaded record end in the same setters, which keep the preset, the button tags and the
 * captions in step. The pad repaints its cross-hair only when Logic reports that something was
 * sent.
 */
#include "ui/generators/PadControl.h"

#include <QCursor>
#include <QPainter>

#include "core/midi/Declarations.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

const char *const PadControl::kTimedResetTip =
    "This option should be enabled if the Vez 3 causes a drop in USB communication while processing "
    "commands, specially with the clock set to Master Out. A drag on the pad can send many parameter "
    "changes at once.";

namespace {
QvmBut *Button(QWidget *parent, int left, int top, int width) {
  auto *b = new QvmBut(parent);
  b->setBounds(left, top, width, 18);
  b->SetMe(QString(), QvmBut::kRaiseChanged, QvmBut::kSkinned18);
  return b;
}
} // namespace

// The child controls are made in the initializer list, so they all exist when the body binds their
// handlers and selects preset 0, which writes to five of the buttons.
PadControl::PadControl(QWidget *parent)
    : Canvas(parent), Presets(Button(this, 14, 201, 160)), Pad_X_assign_A(Button(this, 34, 234, 140)),
      Pad_X_assign_B(Button(this, 34, 258, 140)), Pad_Y_assign_A(Button(this, 34, 288, 140)),
      Pad_Y_assign_B(Button(this, 34, 312, 140)), P_A_D(new PadArea(this)), ResetB(new LedCheckClass(this)),
      TimePar(new Timer(this, kTick, Timer::Off)) {
  resize(kWidth, kHeight);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  Presets->Changed = [this] { Presets_Changed(); };
  Presets->MouseWheel = [this](int x, int y, int dx, int dy) { return Presets_MouseWheel(x, y, dx, dy); };
  AxisButton(Pad_X_assign_A, &PadControl::Set_PadX_A);
  AxisButton(Pad_X_assign_B, &PadControl::Set_PadX_B);
  AxisButton(Pad_Y_assign_A, &PadControl::Set_PadY_A);
  AxisButton(Pad_Y_assign_B, &PadControl::Set_PadY_B);
  P_A_D->Paint = [this](QPainter &g) { P_A_D_Paint(g); };
  P_A_D->MouseDown = [this](int x, int y) { return P_A_D_MouseDown(x, y); };
  P_A_D->MouseDrag = [this](int x, int y) { P_A_D_MouseDrag(x, y); };
  P_A_D->MouseUp = [this](int x, int y) { P_A_D_MouseUp(x, y); };
  ResetB->move(34, 342);
  ResetB->resize(30, 12);
  ResetB->setToolTip(QString::fromLatin1(kTimedResetTip));
  TimePar->Action = [this] { TimePar_Action(); };
  // Opening: the pad in the middle of the panel, preset 0, and timed mode on
  // on every system but macOS (there the synthesizer's USB connection may drop
  // under a drag's many parameter changes). The operating system decides, not
  // the MIDI back end's flag, which Linux sets as macOS does.
  P_A_D->setGeometry(static_cast<int>((width() - 170) / 2.0), 4, 170, 170);
  Set_Preset(0);
  if (!Declarations::SystemIsMacOS) ResetB->Value = true;
}

// Gives an axis button its two ways of choosing a row, the pop-up menu and the wheel. Both end in
// the setter passed in, so the four buttons differ only in that member pointer.
void PadControl::AxisButton(QvmBut *button, Setter setter) {
  button->Changed = [this, setter] {
    const std::int64_t row = Get_PadPop();
    // A result above 999 is no row and leaves the assignment as it was.
    if (row <= 999) (this->*setter)(row);
  };
  // The wheel counts on from the button's tag, which SetAxis keeps equal to the row stored in the
  // preset.
  button->MouseWheel = [this, button, setter](int, int, int, int dy) {
    if (dy == 0) return false; // sideways scrolling chooses nothing
    (this->*setter)(Logic.WheelRow(button->tag, dy));
    return false;
  };
}

// Opens the menu at the pointer's screen position, not at the button.
std::int64_t PadControl::Get_PadPop() {
  const QPoint at = QCursor::pos();
  return PadPC().GPC.Pad_Pop(at.x(), at.y());
}

void PadControl::Set_Preset(std::int64_t n) {
  // Size() itself is accepted: it is the index of the last preset, not a count, so a Size() of 2
  // allows 0, 1 and 2. LoadPad relies on this.
  if (n < 0 || n > PadPC().Size()) return;
  Presets->tag = n;
  // Must come before SetMousePad, whose setters store the rows back into the current preset; in
  // the other order they would overwrite the preset being left.
  PadPC().set_CurPad(n);
  PadPresetClass &p = PadPC();
  SetMousePad(p.get_Pad_Name(), p.get_Pad_XA(), p.get_Pad_XB(), p.get_Pad_YA(), p.get_Pad_YB());
}

void PadControl::LoadPad(const Bytes &record) {
  // Pad_Add's outcome is read from the list's growth. A record that was refused leaves Size() as
  // it was and the selection alone; an accepted one is selected at the new last index.
  const std::int64_t before = PadPC().Size();
  PadPC().Pad_Add(record);
  if (PadPC().Size() > before) Set_Preset(PadPC().Size());
}

Bytes PadControl::SavePad() { return PadPC().Pad_Collect(); }

void PadControl::SetMousePad(const std::string &name, std::int64_t xa, std::int64_t xb, std::int64_t ya,
                             std::int64_t yb) {
  Presets->SetCaption(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  Set_PadX_A(xa);
  Set_PadX_B(xb);
  Set_PadY_A(ya);
  Set_PadY_B(yb);
}

// The one place where an axis row changes: the preset, the tag the wheel starts from and the
// caption are set together. Setting one of them elsewhere would make the button show or step from
// a row that the preset does not hold.
void PadControl::SetAxis(QvmBut *button, std::int64_t row, void (PadPresetClass::*store)(std::int64_t)) {
  (PadPC().*store)(row);
  button->tag = row;
  button->SetCaption(QString::fromLatin1(Logic.Get_ParDescription(row).c_str()));
}

void PadControl::Set_PadX_A(std::int64_t row) { SetAxis(Pad_X_assign_A, row, &PadPresetClass::set_Pad_XA); }
void PadControl::Set_PadX_B(std::int64_t row) { SetAxis(Pad_X_assign_B, row, &PadPresetClass::set_Pad_XB); }
void PadControl::Set_PadY_A(std::int64_t row) { SetAxis(Pad_Y_assign_A, row, &PadPresetClass::set_Pad_YA); }
void PadControl::Set_PadY_B(std::int64_t row) { SetAxis(Pad_Y_assign_B, row, &PadPresetClass::set_Pad_YB); }

void PadControl::Presets_Changed() {
  const QPoint at = QCursor::pos();
  // The range check in Set_Preset also covers the menu's answer: a value outside 0 .. Size()
  // changes nothing.
  Set_Preset(PadPC().Select_Preset(at.x(), at.y()));
}

bool PadControl::Presets_MouseWheel(int, int, int, int dy) {
  if (dy == 0) return false;
  Set_Preset(Logic.WheelPreset(Presets->tag, dy));
  return false;
}

// ---------------------------------------------------------------- the pad

bool PadControl::P_A_D_MouseDown(int, int) {
  // A press only arms the pad; parameters start to move with the first drag.
  Logic.Pad_ON = true;
  return true;
}

void PadControl::P_A_D_MouseDrag(int x, int y) {
  if (!Logic.Pad_ON) return;
  // Kept in Logic, not just passed on, because the timer reads them later. In timed mode each move
  // overwrites the one before, so ten moves between two ticks lead to one Pad_Drag with the last
  // position.
  Logic.XXX = PadLogic::ClampPad(x);
  Logic.YYY = PadLogic::ClampPad(y);
  if (!ResetB->Value) {
    Pad_Drag(Logic.XXX, Logic.YYY);
  } else if (TimePar->mode() != Timer::Multiple || !TimePar->running()) {
    // Reached only when the timer is not already repeating, so the further moves of a drag leave a
    // running timer alone.
    TimePar->setMode(Timer::Multiple);
  }
}

// Runs at each tick while the button is held, also when the pointer rests; Logic then decides
// whether there is anything to send.
void PadControl::TimePar_Action() { Pad_Drag(Logic.XXX, Logic.YYY); }

void PadControl::P_A_D_MouseUp(int x, int y) {
  Pad_Mouse_Up(x, y);
  // Stopped whatever the LED says now, so a timer started in timed mode never
  // outlives its drag.
  TimePar->setMode(Timer::Off);
}

void PadControl::Pad_Drag(std::int64_t x, std::int64_t y) {
  if (Logic.Pad_Drag(x, y)) P_A_D->Invalidate();
}

void PadControl::P_A_D_Paint(QPainter &g) {
  const QImage &back = _x_morphpic::morphpic();
  if (!back.isNull()) DrawPicture(g, back, 0, 0, 170, 170, 0, 0, 170, 170);
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setPen(QColor(0xEE, 0xBB, 0x51));
  // The cross-hair uses Pad_X and Pad_Y, not the pointer position in XXX and YYY, so in timed mode
  // it can trail the pointer until the next tick.
  const int x = static_cast<int>(Logic.Pad_X), y = static_cast<int>(Logic.Pad_Y);
  g.drawLine(x, 0, x, 170);
  g.drawLine(0, y, 170, y);
}

// ---------------------------------------------------------------- the panel

void PadControl::Event_Paint(QPainter &g, const QRegion &) {
  g.setRenderHint(QPainter::Antialiasing, false);
  g.setFont(MakeFont(QStringLiteral("System"), 12));
  g.setPen(QColor(0xF4, 0xF4, 0xF4));
  // Labels are placed from the controls' own positions, so they follow a moved button: with the
  // preset button at 201 the text stands at 193.
  DrawText(g, QStringLiteral("Presets:"), 4, Presets->y() - 8);
  DrawText(g, QStringLiteral("A-X:"), 4, Pad_X_assign_A->y() + 12);
  DrawText(g, QStringLiteral("B-X:"), 4, Pad_X_assign_B->y() + 12);
  DrawText(g, QStringLiteral("A-Y:"), 4, Pad_Y_assign_A->y() + 12);
  DrawText(g, QStringLiteral("B-Y:"), 4, Pad_Y_assign_B->y() + 12);
  g.setPen(QColor(0x60, 0x60, 0x60));
  g.setBrush(Qt::NoBrush);
  const QRect pad = P_A_D->geometry();
  // An outline drawn by drawRect covers one pixel more than the given size, hence the - 1. The
  // frames lie 4 and 2 pixels outside the 170 pixel pad, which gives 170 + 8 = 178 and 170 + 4 =
  // 174.
  g.drawRect(pad.left() - 4, pad.top() - 4, 178 - 1, 178 - 1);
  g.drawRect(pad.left() - 2, pad.top() - 2, 174 - 1, 174 - 1);
  g.setPen(QColor(0xF7, 0xF7, 0xF7));
  g.setFont(MakeFont(QStringLiteral("Helvetical"), 11));
  DrawText(g, QStringLiteral("Timed reset"), ResetB->x() + 26, ResetB->y() + 10);
}

} // namespace vez3
