/*
 * Turns positions on the X-Y pad into parameter values and passes them to a replaceable sink. A
 * drag asks the preset list which parameters the current preset drives, scales x and the inverted
 * y to each range, and compares the results with the last applied values before sending. The wheel
 * methods only compute a new row or preset and store nothing.
 */
#include "core/generators/engine/PadLogic.h"

#include "core/params/Catalogue.h"
#include "core/params/VirContLogic.h"

namespace vez3 {

PadParameterSink LiveParameters() {
  PadParameterSink sink;
  sink.Max = [](std::int64_t n) -> std::int64_t {
    const ParamDef *def = Zaz_2_Module::Par(static_cast<int>(n));
    return def ? def->Max : 0;
  };
  sink.SetValue = [](std::int64_t n, std::int64_t v) {
    if (VirContLogic *p = Zaz_2_Module::ParObj(static_cast<int>(n))) p->setValue(static_cast<int>(v), true);
  };
  return sink;
}

float PadLogic::Factor(std::int64_t parameter, std::int64_t max) {
  return parameter >= 0 ? static_cast<float>(max / 170.0) : -1.0f;
}

// Rounding to float has to come before the truncation. With a maximum of 127 the factor lies
// slightly below 127/170, so position 170 gives just under 127; float rounds that to 127, while a
// direct cast would cut it to 126.
std::int64_t PadLogic::AxisValue(std::int64_t position, float factor) {
  return static_cast<std::int64_t>(static_cast<float>(double(position) * double(factor)));
}

bool PadLogic::Pad_Drag(std::int64_t x, std::int64_t y) {
  Pad_X = x;
  Pad_Y = y;
  const std::int64_t nXA = PadPC.Par_Pad_XA(), nXB = PadPC.Par_Pad_XB();
  const std::int64_t nYA = PadPC.Par_Pad_YA(), nYB = PadPC.Par_Pad_YB();
  auto factor = [this](std::int64_t n) { return Factor(n, n >= 0 && Sink.Max ? Sink.Max(n) : 0); };
  const std::int64_t vXA = AxisValue(x, factor(nXA));
  const std::int64_t vXB = AxisValue(x, factor(nXB));
  // y is inverted: 0 gives the full range and 170 gives 0.
  const std::int64_t vYA = AxisValue(kPadSize - y, factor(nYA));
  const std::int64_t vYB = AxisValue(kPadSize - y, factor(nYB));
  Pad_ValueX = vXA;
  Pad_ValueY = vYA;
  auto send = [this](std::int64_t n, std::int64_t v) {
    if (n >= 0 && Sink.SetValue) Sink.SetValue(n, v);
  };
  // An unassigned A axis has factor -1, so its value is -x and still changes with the position,
  // which lets an assigned B axis through the gate.
  const bool xChanged = Pad_ValueX != m_Pad_ValueX;
  if (xChanged) send(nXA, vXA), send(nXB, vXB);
  const bool yChanged = Pad_ValueY != m_Pad_ValueY;
  if (yChanged) send(nYA, vYA), send(nYB, vYB);
  if (!xChanged && !yChanged) return false;
  m_Pad_ValueX = Pad_ValueX;
  m_Pad_ValueY = Pad_ValueY;
  return true;
}

std::string PadLogic::Get_ParDescription(std::int64_t row) const {
  if (!PadPC.GPC.IsRow(row)) return "NONE";
  return PadPC.GPC.GenPar_Desc[static_cast<std::size_t>(row)];
}

std::int64_t PadLogic::Get_GenPar_Inx(std::int64_t row) const { return PadPC.ParameterOfRow(row); }

std::int64_t PadLogic::ClampPad(std::int64_t v) { return v < 0 ? 0 : v > kPadSize ? kPadSize : v; }

std::int64_t PadLogic::WheelRow(std::int64_t tag, int dy) const {
  return Declaration_Module::AssertSize(dy < 0 ? tag - 1 : tag + 1, -1, PadPC.GPC.GenUsablePar_Count);
}

std::int64_t PadLogic::WheelPreset(std::int64_t tag, int dy) const {
  return Declaration_Module::AssertSize(dy < 0 ? tag - 1 : tag + 1, -1, PadPC.Size());
}

} // namespace vez3
