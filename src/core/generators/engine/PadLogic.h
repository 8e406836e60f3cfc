#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/generators/engine/PadPresetClass.h"

namespace vez3 {

// Where the X-Y pad's values go: the range top of a program parameter and
// its parameter object's setValue(v, true), which writes the edit buffer and
// sends the NRPN unless GONOT is set.
struct PadParameterSink {
  std::function<std::int64_t(std::int64_t parameter)> Max;
  std::function<void(std::int64_t parameter, std::int64_t value)> SetValue;
};
// The sink over the live parameter objects (Zaz_2_Module::ParObj).
PadParameterSink LiveParameters();

// What the X-Y pad does with numbers: the last applied position, the gate
// values, the preset list and the rules of the axis and preset wheels. The
// pad panel draws it and feeds it the mouse.
class PadLogic {
public:
  static constexpr int kPadSize = 170;

  std::int64_t Pad_X = 0;
  bool Pad_ON = false;
  std::int64_t Pad_ValueY = 0;
  std::int64_t m_Pad_ValueX = 0;
  std::int64_t m_Pad_ValueY = 0;
  std::int64_t Pad_Y = 0;
  std::int64_t Pad_ValueX = 0;
  PadPresetClass PadPC;
  std::int64_t XXX = 0;
  std::int64_t YYY = 0;

  PadParameterSink Sink = LiveParameters();

  // Applies a pad position (0-170 each): the four axes' values go to the sink,
  // each pair only when its A value changed since the last send. True when
  // something was sent, so the cross-hair is to be redrawn.
  bool Pad_Drag(std::int64_t x, std::int64_t y);

  // "NONE" for a row that is negative or beyond the table, else its name.
  std::string Get_ParDescription(std::int64_t row) const;
  // A negative row itself, -1 beyond the table, else the row's parameter.
  std::int64_t Get_GenPar_Inx(std::int64_t row) const;

  // A drag position held to the pad.
  static std::int64_t ClampPad(std::int64_t v);
  // The row an axis wheel notch gives: one up or down from tag by the sign of
  // dy, held to -1 .. GenUsablePar_Count.
  std::int64_t WheelRow(std::int64_t tag, int dy) const;
  // The preset a wheel notch gives: held to -1 .. Size.
  std::int64_t WheelPreset(std::int64_t tag, int dy) const;
  // The factor of an axis driving a parameter (-1 for none), in single precision.
  static float Factor(std::int64_t parameter, std::int64_t max);
  // One axis value: position x factor, rounded to single precision, truncated.
  static std::int64_t AxisValue(std::int64_t position, float factor);
};

} // namespace vez3
