/*
 * Keeps an envelope's values and the pixel positions derived from them in step, and turns mouse
 * drags into parameter changes. The setters store a value and rebuild the positions, so XX and YY
 * follow ValueX and ValueY. PressAt records where a drag starts, DragTo works from that record and
 * sends what changed, and ReleaseAt ends it. Values from outside come in through SetValue or
 * SetValueS, which repaint and send nothing back.
 */
#include "core/editor/EnvelopeModel.h"

#include <algorithm>
#include <cmath>

#include "core/model/Declaration_Module.h"

namespace vez3 {

namespace EnvelopeParams {

int Index(int group) {
  switch (group) {
  case 7: return 0;
  case 6: return 1;
  case 8: return 2;
  case 9: return 3;
  default: return -1;
  }
}

std::array<int, 4> Stages(int group) {
  const int k = Index(group);
  if (k < 0) return {0, 0, 0, 0};
  // The stages are interleaved by envelope: four attacks, four decays, four sustains, four
  // releases. Group 8 has index 2 and so gets 140, 144, 148 and 152.
  return {138 + k, 142 + k, 146 + k, 150 + k};
}

int GroupOf(int offset) {
  if (offset < 138 || offset > 153) return 0;
  // Same order as Index, so the two must change together. Offset 145 gives 7 % 4 = 3, which is
  // group 9, whose decay is 142 + 3.
  static constexpr int kGroups[] = {7, 6, 8, 9};
  return kGroups[(offset - 138) % 4];
}

} // namespace EnvelopeParams

namespace {

// Pixel positions are kept far inside the integer range whatever value an
// outside caller stores, so the truncation below is always defined.
constexpr double kPixelLimit = 1.0e9;

std::int64_t Truncate(double v) {
  return static_cast<std::int64_t>(std::clamp(v, -kPixelLimit, kPixelLimit));
}

// No mouse coordinate is ever this far out: a press makes the next drag step
// handle both axes.
constexpr std::int64_t kNoPosition = INT64_MIN;

} // namespace

void EnvelopeModel::Initialize(std::int64_t left, std::int64_t top, std::int64_t width,
                               std::int64_t height, std::int64_t /*count*/, bool hasBackground,
                               bool hasGrid) {
  ScaleWN = 1.0f;
  Eleft = left;
  ETop = top;
  EWidth = std::max<std::int64_t>(width, 0);
  EHeight = std::max<std::int64_t>(height, 0);
  HasGrid = hasGrid;
  NumberOfLines = 3;
  HasBk = hasBackground;
  // Points 1 and 4 can be dragged sideways only, which holds them at full level and at 0. Point 3
  // has no box, so it cannot be taken at all.
  SkipY[1] = SkipY[3] = SkipY[4] = true;
  Box[1] = Box[2] = Box[4] = true;
  MaxX = 127;
  MinY = 0;
  MaxY = 127;
  // The 6 pixels are a margin of 3 above and 3 below: level 0 lies at EHeight - 3 and level 127
  // about 3 pixels from the top.
  Scale = static_cast<float>(static_cast<double>(EHeight - 6) / 127.0);
  // These calls come last because SetValueY checks against MinY and MaxY, and both setters compute
  // positions with Scale.
  SetValueY(1, 127);
  SetValueX(3, 80);
}

void EnvelopeModel::Recalc() {
  const double scale = Scale;
  XX[0] = 0;
  // Each position builds on the truncated one before it. With a scale of 0.5, lengths 11 and 21
  // give 5 and then 15, not 16.
  for (int i = 1; i <= 10; ++i)
    XX[i] = Truncate(static_cast<double>(XX[i - 1]) + static_cast<double>(ValueX[i]) * scale);
  for (int i = 0; i <= 10; ++i)
    YY[i] = Truncate(static_cast<double>(EHeight - 3) - static_cast<double>(ValueY[i]) * scale);
}

void EnvelopeModel::SetValueX(std::int64_t point, std::int64_t value) {
  if (point <= 0 || point >= kValues) return;
  ValueX[point] = value;
  Recalc();
}

void EnvelopeModel::SetValueY(std::int64_t point, std::int64_t value) {
  if (point < 0 || point >= kValues) return;
  if (value < MinY || value > MaxY) return;
  ValueY[point] = value;
  // The sustain stretch stays level because point 3 is overwritten on each accepted change, even
  // one aimed at point 3 itself.
  ValueY[3] = ValueY[2];
  Recalc();
}

void EnvelopeModel::Send(std::int64_t param, std::int64_t nrpn, std::int64_t value) const {
  // Without a registered sender the change stays in the model and goes nowhere else.
  if (auto &sender = Declaration_Module::services().SendParamChange)
    sender(1, param, -1, nrpn, value, true);
}

void EnvelopeModel::ValueChangedX(std::int64_t point, std::int64_t value) {
  switch (point) {
  case 1: Send(Par1, NRPN1, value); break;
  case 2: Send(Par2, NRPN2, value); break;
  case 4: Send(Par4, NRPN4, value); break;
  default: break;
  }
}

void EnvelopeModel::ValueChangedY(std::int64_t point, std::int64_t value) {
  if (point == 2) Send(Par3, NRPN3, value);
}

void EnvelopeModel::SetValue(std::int64_t kind, std::int64_t value) {
  switch (kind) {
  case 0: SetValueX(1, value); break;
  case 1: SetValueX(2, value); break;
  case 2: SetValueY(2, value); break;
  // Release belongs to point 4, since point 3 only ends the fixed stretch.
  case 3: SetValueX(4, value); break;
  default: break;
  }
  PaintMeP();
  reDraw(false);
}

void EnvelopeModel::SetValueS(std::int64_t attack, std::int64_t decay, std::int64_t sustain,
                              std::int64_t release) {
  SetValueX(1, attack);
  SetValueX(2, decay);
  SetValueY(2, sustain);
  SetValueX(4, release);
  PaintMeP();
  reDraw(false);
}

void EnvelopeModel::InitializePar(std::int64_t a, std::int64_t d, std::int64_t s, std::int64_t r) {
  Par1 = a;
  Par2 = d;
  Par3 = s;
  Par4 = r;
}

void EnvelopeModel::InitializeNR(std::int64_t a, std::int64_t d, std::int64_t s, std::int64_t r) {
  NRPN1 = a;
  NRPN2 = d;
  NRPN3 = s;
  NRPN4 = r;
}

int EnvelopeModel::HitTest(std::int64_t x, std::int64_t y) const {
  const double zoom = ScaleWN;
  const double px = static_cast<double>(x), py = static_cast<double>(y);
  // With three lines this covers points 0 to 4. Where handles overlap, the lower point wins.
  for (std::int64_t i = 0; i <= NumberOfLines + 1 && i < kBoxes; ++i) {
    if (!Box[i]) continue;
    const double cx = static_cast<double>(XX[i] + Eleft), cy = static_cast<double>(YY[i] + ETop);
    // The bounds are exclusive: at zoom 1 a handle centred on 50 answers from 45 to 55. Zoom
    // scales the centre and the reach together.
    if (px > (cx - 6) * zoom && px < (cx + 6) * zoom && py > (cy - 6) * zoom && py < (cy + 6) * zoom)
      return static_cast<int>(i);
  }
  return -1;
}

bool EnvelopeModel::PressAt(std::int64_t x, std::int64_t y) {
  // Cleared first, so a press that misses every handle also stops an earlier drag.
  DragOn = false;
  const int hit = HitTest(x, y);
  if (hit < 0) return false;
  DownIndex = hit;
  Down = true;
  CurrentY = y;
  CurrentX = x;
  DragOn = true;
  DValX = ValueX[hit];
  DvalY = ValueY[hit];
  xxx = kNoPosition;
  yyy = kNoPosition;
  return true;
}

void EnvelopeModel::DragTo(std::int64_t x, std::int64_t y) {
  if (!DragOn) return;
  const std::int64_t i = DownIndex;
  if (x != xxx) {
    xxx = x;
    // Counting from the press avoids drift. Pressed at x 200 with value 60, the pointer gives 50
    // at 190 and 127 at 400, and 50 again once back at 190.
    const std::int64_t v = std::clamp<std::int64_t>(DValX + (x - CurrentX), 0, MaxX);
    // Nothing is sent while the pointer moves beyond a limit and the clamped value stays the same.
    if (v != ValueX[i]) {
      SetValueX(i, v);
      ValueChangedX(i, ValueX[i]);
    }
  }
  if (y != yyy && !SkipY[i]) {
    yyy = y;
    // Screen y grows downwards, so the difference is reversed: moving up raises the level.
    const std::int64_t v = std::clamp<std::int64_t>(DvalY + (CurrentY - y), MinY, MaxY);
    if (v != ValueY[i]) {
      SetValueY(i, v);
      ValueChangedY(i, ValueY[i]);
    }
  }
}

void EnvelopeModel::ReleaseAt(std::int64_t, std::int64_t) {
  DragOn = false;
  // Cleared before painting, because the value text is drawn while Down is set.
  Down = false;
  if (HasBk)
    PaintMeP();
  else
    PaintMe();
  reDraw(false);
}

std::string EnvelopeModel::ValueText() const {
  // DownIndex is a public field, so it is clamped before it indexes the arrays.
  const std::int64_t i = std::clamp<std::int64_t>(DownIndex, 0, kValues - 1);
  return std::to_string(ValueX[i]) + " , " + std::to_string(ValueY[i]);
}

std::int64_t EnvelopeModel::ValueTextBaseline() const {
  const std::int64_t i = std::clamp<std::int64_t>(DownIndex, 0, kValues - 1);
  return std::max<std::int64_t>(YY[i], 15);
}

} // namespace vez3
