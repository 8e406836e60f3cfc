/*
 * Turns mouse presses, drags and wheel steps on a global setting's control into a requested value,
 * and keeps the shown number, text and knob or slider position in step. Knob, switch, slider and
 * wheel gestures put their request in chValue, and Send_Change passes it on only when it differs
 * from xValue. No gesture writes xValue itself: SendGlobalChange has the value shown, by the
 * registered view or by setValue. InitializeMe has to come before any value, because knob frames
 * and thumb positions are computed from the Range it sets.
 */
#include "core/globals/VirMainCont.h"

#include "core/globals/Global_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/params/VirContLogic.h"

#include <utility>

namespace vez3 {

using namespace VirContRules;

namespace {
constexpr int kSelectorStrip = 18; // a selector's frame strip: y 0-17
constexpr int kSwitchLed = 25;     // a switch's LED: x 0-24
} // namespace

void VirMainCont::InitializeMe(int xIndex_, int Group_, std::string Caption_, int Left_, int Top_,
                               int Width_, int Height_, int Min_, int Max_, int CntType_,
                               int NRPN_) {
  MainDef::InitializeMe(xIndex_, Group_, std::move(Caption_), Left_, Top_, Width_, Height_, Min_,
                        Max_, CntType_, NRPN_);
  // The base class has stored its fields by now; with an empty size the Range, the thumb and the
  // picture are left as they were.
  if (Width_ <= 0 || Height_ <= 0) return;
  xValue = 0;
  mLeft = static_cast<float>(Left_);
  mTop = static_cast<float>(Top_);
  mWidth = static_cast<float>(Width_);
  mHeight = static_cast<float>(Height_);
  KnobIndex = 0;
  // Set before MoveSlider below, which reads it to place the thumb.
  Range = CntType == MainKind::Slider ? SliderRange(Min, Max) : Max - Min;
  if (CntType == MainKind::Slider) {
    THUMBSize = kThumbSize;
    SliderZone = Height;
    MoveSlider(Min);
  }
  NewPicture();
}

void VirMainCont::Reserved(int xIndex_, int Group_, std::string Caption_, int Min_, int Max_) {
  xIndex = xIndex_;
  Caption = std::move(Caption_);
  Group = Group_;
  Min = Min_;
  Max = Max_;
  xValue = 0;
  Visible = false;
}

void VirMainCont::ScaleMe() {
  Left = static_cast<int>(mLeft);
  Top = static_cast<int>(mTop);
  Width = static_cast<int>(mWidth);
  Height = static_cast<int>(mHeight);
  NewPicture();
  Paint();
}

void VirMainCont::setValue(int v, bool send) {
  xValue = Limit(v, Min, Max);
  xCaption = Global_Module::MainValDes(xIndex, v);
  if (CntType == MainKind::Knob)
    KnobIndex = GetValueK(xValue);
  else if (CntType == MainKind::Slider)
    MoveSlider(xValue);
  Paint();
  // The value sent is the one shown, never one outside the range.
  if (send) SendGlobalChange(1, xIndex, NRPN, xValue, true);
}

void VirMainCont::ValueChanging(int v, const std::string &text) {
  xValue = Limit(v, Min, Max);
  if (CntType == MainKind::Knob)
    KnobIndex = GetValueK(xValue);
  else if (CntType == MainKind::Slider)
    MoveSlider(xValue);
  xCaption = text;
}

void VirMainCont::ValueChanged(int v, const std::string &text) {
  // Compared after holding v to the range: with Max 100 already shown, a v of 120 is no change,
  // and a new text alone is dropped too.
  if (Limit(v, Min, Max) == xValue) return;
  ValueChanging(v, text);
  PaintCnt();
}

void VirMainCont::MoveSlider(int v) { ThumbPosition = ThumbAt(v, Max, Range); }

int VirMainCont::GetValueK(int v) const { return KnobFrame(v, Min, Range); }

int VirMainCont::GetValueV(int y) const { return SliderValue(y, Max, Range); }

void VirMainCont::SetCaption(const std::string &caption) {
  Caption = caption;
  SendGlobalChange(1, xIndex, NRPN, xValue, false);
}

void VirMainCont::Send_Change() {
  chValue = Limit(chValue, Min, Max);
  if (chValue == xValue) return;
  SendGlobalChange(1, xIndex, NRPN, chValue, true);
}

bool VirMainCont::MouseDown(int x, int y) {
  X_onMouseDown = x;
  Y_onMouseDown = y;
  switch (CntType) {
  case MainKind::Selector:
    if (y < kSelectorStrip) {
      DownOn = true;
      return true;
    }
    return false;
  case MainKind::Knob:
    DragOn = true;
    bValue = xValue;
    // The circular style compares with the value asked for last; a drag
    // starts from the value shown, whatever a dump changed meanwhile.
    chValue = xValue;
    return true;
  case MainKind::Switch:
    if (x < kSwitchLed) {
      chValue = xValue == 0 ? 1 : 0;
      Send_Change();
    }
    return false;
  case MainKind::Slider:
    DragOn = true;
    bValue = xValue;
    return false;
  default:
    return false;
  }
}

void VirMainCont::MouseDrag(int x, int y) {
  if (!DragOn) return;
  if (CntType == MainKind::Knob) {
    // The offsets count from the press point, which stays fixed through the drag like bValue,
    // while chValue moves along with each answer. An empty answer leaves the value alone.
    if (const auto v = KnobDrag(Pref(1), x, y, x - X_onMouseDown, y - Y_onMouseDown, Width, bValue,
                                chValue, Min, Max)) {
      chValue = *v;
      Send_Change();
    }
  } else if (CntType == MainKind::Slider) {
    chValue = GetValueV(y);
    Send_Change();
  }
}

void VirMainCont::MouseUp(int, int y) {
  // Press and release must both fall in the strip. The Max passed here is not sent: call type 99
  // replaces it with the menu's pick.
  if (CntType == MainKind::Selector && DownOn && y < kSelectorStrip)
    SendGlobalChange(99, xIndex, NRPN, Max, true);
  DragOn = false;
  DownOn = false;
}

bool VirMainCont::MouseWheel(int delta) {
  if (delta == 0) return false;
  const int d = Pref(0);
  // Counts from the shown value, and Send_Change cuts the overshoot: with Max 100, a step of 5
  // from 98 asks for 100, and once 100 is shown a further step sends nothing.
  chValue = delta < 0 ? xValue - d : xValue + d;
  Send_Change();
  return false;
}

int VirMainCont::KnobImg_Turn(int x, int y, int c) const { return KnobTurn(x, y, c, Min, Max); }

void VirMainCont::SendGlobalChange(int callType, int index, int nrpn, int value, bool send) {
  if (callType == 99) {
    const int pick = Global_Module::Main_Menu_Parameter(index, 0, 0);
    if (pick < 0) return;
    value = pick;
  }
  // Without a view the control is set directly. Its send flag must be false, because setValue with
  // true calls back into this method.
  if (auto &show = Global_Module::globalViews().Par_SetValue)
    show(index, value);
  else if (VirMainCont *c = Global_Module::Main(index))
    c->setValue(value, false);
  // Stops only the sending; the display has already taken the new value.
  if (Declarations::GONOT || DontChange || Global_Module::IsProtected(index) || !send) return;
  MIDI_Module::Send_NRPN(nrpn, value);
  // Follows the NRPN so that the message still leaves on the old channel. Settings 1-16 become
  // channels 0-15 (5 gives 4), and 0 gives channel 0 as well.
  if (index == Global_Module::kMidiChannel) MIDI_Module::set_MIDI_cH(value == 0 ? 0 : value - 1);
}

} // namespace vez3
