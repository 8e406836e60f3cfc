#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace vez3 {

// Which envelope a group panel shows and the edit-buffer bytes of its stages.
namespace EnvelopeParams {
// The envelope index of group 6-9 (0 filter, 1 amplifier, 2 aux 1, 3 aux 2),
// -1 for any other group.
int Index(int group);
// Attack, decay, sustain and release offsets of group 6-9 (also their NRPN
// numbers); all 0 for any other group.
std::array<int, 4> Stages(int group);
// The group (6-9) of an envelope stage offset 138-153, 0 for any other offset.
int GroupOf(int offset);
} // namespace EnvelopeParams

// One attack-decay-sustain-release envelope as a graph of five points, its
// handles, hit test and drag, without pictures. Point 1 ends the attack at
// full level, point 2 ends the decay at the sustain level, point 3 ends a
// fixed sustain stretch and point 4 ends the release at level 0; X values are
// segment lengths, so X positions add up from the left.
//
// A drag step only stores the value and hands it to the parameter sender
// (Declaration_Module's services().SendParamChange); the graph follows when
// the edit buffer shows the change back through SetValue. The drawing class
// overrides PaintMe, PaintMeP and reDraw.
class EnvelopeModel {
public:
  static constexpr int kValues = 13; // points 0-12; 5-12 stay 0
  static constexpr int kBoxes = 11;

  virtual ~EnvelopeModel() = default;

  // Geometry of the graph picture on the canvas (unzoomed pixels).
  std::int64_t Eleft = 0, ETop = 0, EWidth = 0, EHeight = 0;
  float ScaleWN = 1.0f; // zoom of the picture and the hit boxes
  float Scale = 0.0f;   // pixels per value unit, X and Y alike
  std::int64_t NumberOfLines = 3;
  std::int64_t MaxX = 127, MinY = 0, MaxY = 127;
  bool HasBk = false, HasGrid = false, HasMidGrid = false;

  std::array<std::int64_t, kValues> ValueX{}, ValueY{}, XX{}, YY{};
  std::array<bool, kBoxes> Box{};
  std::array<bool, kValues> SkipY{};

  std::int64_t Par1 = 0, Par2 = 0, Par3 = 0, Par4 = 0;
  std::int64_t NRPN1 = 0, NRPN2 = 0, NRPN3 = 0, NRPN4 = 0;

  bool Down = false;   // a handle is held; the value text is drawn
  bool DragOn = false; // drag events are processed
  std::int64_t DownIndex = 0;
  std::int64_t CurrentX = 0, CurrentY = 0; // mouse at the press
  std::int64_t DValX = 0, DvalY = 0;       // held point's values at the press
  std::int64_t xxx = 0, yyy = 0;           // last mouse x and y a drag step handled

  // Geometry, fixed points and limits; count is ignored (always three lines).
  virtual void Initialize(std::int64_t left, std::int64_t top, std::int64_t width,
                          std::int64_t height, std::int64_t count, bool hasBackground,
                          bool hasGrid);
  // Point 0 never changes; X values are stored unchecked.
  virtual void SetValueX(std::int64_t point, std::int64_t value);
  // Levels outside MinY..MaxY are ignored; point 3 follows point 2.
  virtual void SetValueY(std::int64_t point, std::int64_t value);
  // Send the parameter behind a point's X (1 attack, 2 decay, 4 release) or
  // Y (2 sustain); other points send nothing.
  virtual void ValueChangedX(std::int64_t point, std::int64_t value);
  virtual void ValueChangedY(std::int64_t point, std::int64_t value);
  // An incoming value: kind 0 attack, 1 decay, 2 sustain, 3 release; always
  // repaints. Sends nothing.
  virtual void SetValue(std::int64_t kind, std::int64_t value);
  virtual void SetValueS(std::int64_t attack, std::int64_t decay, std::int64_t sustain,
                         std::int64_t release);
  virtual void InitializePar(std::int64_t a, std::int64_t d, std::int64_t s, std::int64_t r);
  virtual void InitializeNR(std::int64_t a, std::int64_t d, std::int64_t s, std::int64_t r);

  // Redraw the graph picture (flat style, background style) and invalidate
  // the canvas; nothing here.
  virtual void PaintMe() {}
  virtual void PaintMeP() {}
  virtual void reDraw(bool eraseBackground) {}

  // The handle under canvas pixel (x, y), first in point order; -1 for none.
  int HitTest(std::int64_t x, std::int64_t y) const;
  // The press: true when a handle was taken (drag and release follow).
  bool PressAt(std::int64_t x, std::int64_t y);
  // One drag step, absolute from the press: one value unit per pixel.
  void DragTo(std::int64_t x, std::int64_t y);
  // The release: idle again and repainted.
  void ReleaseAt(std::int64_t x, std::int64_t y);

  // The text shown while a handle is held, "X , Y" of the held point, and the
  // baseline it is drawn on.
  std::string ValueText() const;
  std::int64_t ValueTextBaseline() const;

private:
  void Recalc();
  void Send(std::int64_t param, std::int64_t nrpn, std::int64_t value) const;
};

} // namespace vez3
