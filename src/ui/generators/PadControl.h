#pragma once
#include <QString>
#include <cstdint>

#include "core/generators/engine/PadLogic.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/QvmBut.h"

namespace vez3 {

// The 170 x 170 pad area: the background picture and the cross-hair; its
// mouse goes to the pad panel.
class PadArea : public Canvas {
  Q_OBJECT
public:
  explicit PadArea(QWidget *parent = nullptr) : Canvas(parent) {}
  EventHook<void(QPainter &)> Paint;
  EventHook<bool(int, int)> MouseDown;
  EventHook<void(int, int)> MouseDrag;
  EventHook<void(int, int)> MouseUp;
  void Event_Paint(QPainter &g, const QRegion &) override { Paint(g); }
  bool Event_MouseDown(int x, int y) override { return MouseDown(x, y); }
  void Event_MouseDrag(int x, int y) override { MouseDrag(x, y); }
  void Event_MouseUp(int x, int y) override { MouseUp(x, y); }
};

// The X-Y pad: one drag on the pad moves up to four program parameters (A-X
// and B-X with the horizontal position, A-Y and B-Y with the vertical one) of
// the current preset; a preset button, four axis buttons and the "Timed
// reset" LED, which applies the position at most every 100 ms. Embedded in
// the breeding panels and in the "X-Y Pad" window, each with its own presets.
class PadControl : public Canvas {
  Q_OBJECT
public:
  static constexpr int kWidth = 184;
  static constexpr int kHeight = 373;
  static constexpr int kTick = 100;
  static const char *const kTimedResetTip;

  explicit PadControl(QWidget *parent = nullptr);

  // Position, gates and presets.
  PadLogic Logic;
  PadPresetClass &PadPC() { return Logic.PadPC; }

  QvmBut *Presets;
  QvmBut *Pad_X_assign_A;
  QvmBut *Pad_X_assign_B;
  QvmBut *Pad_Y_assign_A;
  QvmBut *Pad_Y_assign_B;
  PadArea *P_A_D;
  LedCheckClass *ResetB;
  Timer *TimePar;

  // Raised at every release after a press on the pad (pad pixels, unclamped).
  EventHook<void(int, int)> Pad_Mouse_Up;

  // Selects and shows preset n; a negative n or one beyond the list changes nothing.
  virtual void Set_Preset(std::int64_t n);
  // Appends the record's preset and selects it; a record under 100 bytes changes nothing.
  virtual void LoadPad(const Bytes &record);
  // The current preset as a 100-byte pad record.
  virtual Bytes SavePad();
  // The preset button's caption and the four rows of the current preset.
  virtual void SetMousePad(const std::string &name, std::int64_t xa, std::int64_t xb, std::int64_t ya,
                           std::int64_t yb);

  void Set_PadX_A(std::int64_t row);
  void Set_PadX_B(std::int64_t row);
  void Set_PadY_A(std::int64_t row);
  void Set_PadY_B(std::int64_t row);
  // Applies a pad position and redraws the cross-hair when something was sent.
  void Pad_Drag(std::int64_t x, std::int64_t y);
  std::int64_t Get_PadPop();

  // Handlers.
  void Presets_Changed();
  bool Presets_MouseWheel(int x, int y, int dx, int dy);
  bool P_A_D_MouseDown(int x, int y);
  void P_A_D_MouseDrag(int x, int y);
  void P_A_D_MouseUp(int x, int y);
  void P_A_D_Paint(QPainter &g);
  void TimePar_Action();

  void Event_Paint(QPainter &g, const QRegion &areas) override;

private:
  using Setter = void (PadControl::*)(std::int64_t);
  void AxisButton(QvmBut *button, Setter setter);
  void SetAxis(QvmBut *button, std::int64_t row, void (PadPresetClass::*store)(std::int64_t));
};

} // namespace vez3
