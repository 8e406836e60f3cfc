/*
 * Turns mouse and wheel gestures on a parameter control into requested values, and shows the
 * values that come back. A gesture is worked out by the plain functions in VirContRules, then
 * passes through SendWish and Send_Change, which limit it and hand it to the parameter sender
 * without touching xValue; the shown value moves when setValue is called. A click on a two-way
 * label is the exception, as ToggleValue shows and sends in one go. A control needs its definition
 * first, because SetDerived computes the Range that the knob and slider rules use. The objects
 * live in one static table, which answers only after BuildParObjects.
 */
#include "core/params/VirContLogic.h"

#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueTexts.h"

#include <array>
#include <cmath>
#include <utility>

namespace vez3 {

namespace VirContRules {

namespace {
// Built on first use, so a reader can be registered even while other static objects are still
// being set up.
PrefReader &Reader() {
    static PrefReader reader;
    return reader;
}
} // namespace

void SetPrefReader(PrefReader reader) { Reader() = std::move(reader); }

int Pref(int index) {
    if (Reader())
        return Reader()(index);
    return 1; // wheel step 1, vertical drag
}

int Limit(int value, int min, int max) {
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

int StepPixels(int max) { return max < 15 ? 15 : 1; }

// Scales v's distance from min to 0-290 degrees and divides by 5.3 degrees per frame, dropping the
// fraction. With min 0 and range 127, value 64 gives about 146.1 degrees and frame 27; value 127
// gives 290 degrees, 54.7, so frame 54. The clamps keep values outside the range on an existing
// frame.
int KnobFrame(int v, int min, int range) {
    if (range <= 0)
        return 0;
    const float n = static_cast<float>(v - min);
    const float s = kKnobTravel / static_cast<float>(range);
    const float turn = kKnobTravel - (static_cast<float>(range) - n) * s;
    float frame = turn / 5.3f;
    if (frame > static_cast<float>(kKnobFrames - 1))
        frame = static_cast<float>(kKnobFrames - 1);
    if (frame < 0.f)
        frame = 0.f;
    return static_cast<int>(frame);
}

double MouseAngle(int x, int y, int c) {
    const int dx = x - c;
    const int dy = y - c;
    // The two axes are answered first: dy of 0 would divide by zero below, and the quadrant cases
    // rely on both differences being non-zero.
    if (dx == 0)
        return dy < 0 ? 180.0 : 0.0;
    if (dy == 0)
        return dx < 0 ? 90.0 : 270.0;
    // The arctangent only gives -90 to 90 degrees, so each quadrant adds its own offset. Up and
    // left by 10 pixels each gives a0 = 45 and the result 135, halfway between left (90) and up
    // (180).
    const double a0 = std::atan(static_cast<double>(dx) / static_cast<double>(dy)) * 57.295828;
    if (dx < 0 && dy > 0)
        return -a0;
    if (dx < 0)
        return 90.0 - a0 + 90.0;
    if (dy < 0)
        return 180.0 - a0;
    return 90.0 - a0 + 270.0;
}

// The result is an offset that still needs min added, as KnobDrag does. Angles below 35 degrees
// clamp to the minimum end and those above 325 to the maximum end. For 0 to 127, pointing straight
// up is 180 - 35 = 145 degrees, 63.5 steps, cut to 63.
int KnobTurn(int x, int y, int c, int min, int max) {
    float turn = static_cast<float>(MouseAngle(x, y, c)) - kTravelStart;
    if (turn > kKnobTravel)
        turn = kKnobTravel;
    if (turn < 0.f)
        turn = 0.f;
    const float perDegree = static_cast<float>(max - min) / kKnobTravel;
    return static_cast<int>(perDegree * turn);
}

// Works from the total movement since the press, so rounding never adds up over a drag. Screen y
// grows downwards, hence the subtraction. With max 6 a step takes 15 pixels: from value 2, dy =
// -30 asks for 4, while dy = -14 still asks for 2. The result may lie outside the range;
// Send_Change limits it.
int LinearDrag(int bValue, int dx, int dy, int max, int style) {
    const int d = StepPixels(max);
    int v = bValue - dy / d;
    if (style == 2)
        v += dx / d;
    return v;
}

bool CircularAccepts(int current, int f, int min, int max) {
    if (f == current)
        return false;
    // For 0 to 127 the middle is 63.5: a knob at 127 refuses 63 but accepts 64, and a knob at 0
    // refuses 64 but accepts 63.
    const double m = (static_cast<double>(max) + min) / 2.0;
    if (current == max && f < m)
        return false;
    if (current == min && f > m)
        return false;
    return true;
}

std::optional<int> KnobDrag(int style, int x, int y, int dx, int dy, int width, int bValue,
                            int current, int min, int max) {
    if (style == 1 || style == 2)
        return LinearDrag(bValue, dx, dy, max, style);
    if (style == 0) {
        // Half the width serves as the centre for both x and y, so the angle is right only for a
        // knob drawn in a square.
        const int f = Limit(KnobTurn(x, y, width / 2, min, max) + min, min, max);
        if (CircularAccepts(current, f, min, max))
            return f;
    }
    return std::nullopt;
}

int SliderRange(int min, int max) { return (max - min) / 61; }

// For 0 to 127 the range is 127 / 61 = 2, so value 127 puts the thumb at 1 and value 0 at 64. The
// test also keeps a zero range from being divided by.
int ThumbAt(int v, int max, int range) { return range > 0 ? (max - v) / range + 1 : 1; }

// Centres the thumb on the pointer by taking off half its height. With max 127 and range 2, y = 20
// gives 4.5, cut to 4, and the value 119.
int SliderValue(int y, int max, int range) {
    return max - static_cast<int>(y - kThumbSize / 2.0) * range;
}

RotaryClick RotaryAt(int x, int y) {
    if (y < 23) {
        int v = 4;
        if (x < 10)
            v = 0;
        else if (x < 36)
            v = 1;
        else if (x < 52)
            v = 2;
        else if (x < 68)
            v = 3;
        return {v, true};
    }
    if (x < 17)
        return {0, false};
    if (x > 65)
        return {4, true};
    // Below the top strip, x from 17 to 65 chooses nothing, so MouseDown goes on to start a drag.
    return {};
}

} // namespace VirContRules

using namespace VirContRules;

// Must run after the ParamDef fields are set, as everything here is derived from them. It also
// puts xValue back to 0, so a value to be kept has to be stored afterwards.
void VirContLogic::SetDerived() {
    mLeft = static_cast<float>(Left);
    mTop = static_cast<float>(Top);
    mWidth = static_cast<float>(Width);
    mHeight = static_cast<float>(Height);
    xValue = 0;
    if (CntType == CntKind::Knob) {
        KnobIndex = 0;
        Range = Max - Min;
    } else if (CntType == CntKind::Slider) {
        THUMBSize = kThumbSize;
        SliderZone = Height;
        // Range comes before MoveSlider, which divides by it.
        Range = SliderRange(Min, Max);
        MoveSlider(Min);
    }
    NewPicture();
}

void VirContLogic::InitializeMe(int xIndex_, int Group_, std::string Caption_, int Left_, int Top_,
                                int Width_, int Height_, int Min_, int Max_, int CntType_,
                                int Param_, int NRPN_) {
    ParamDef::InitializeMe(xIndex_, Group_, std::move(Caption_), Left_, Top_, Width_, Height_, Min_,
                           Max_, CntType_, Param_, NRPN_);
    SetDerived();
}

void VirContLogic::Reserved(int xIndex_, int Group_, std::string Caption_, int Min_, int Max_) {
    ParamDef::Reserved(xIndex_, Group_, std::move(Caption_), Min_, Max_);
    xValue = 0;
}

void VirContLogic::InitializeVir(const VirContLogic &source, int Group_, int Left_, int Top_,
                                 int Width_, int Height_) {
    // The source's definition, then this host's rectangle without the
    // catalogue's 16-pixel shift.
    ParamDef::InitializeMe(source.xIndex, Group_, source.Caption, Left_, Top_, Width_, Height_,
                           source.Min, source.Max, source.CntType, source.Param, source.NRPN);
    // Set before SetDerived copies Top into mTop; the other way round, ScaleMe would bring back
    // the shifted position.
    Top = Top_;
    SetDerived();
}

void VirContLogic::Adopt(const ParamDef &def) {
    // Assigns only the ParamDef part; the drag state and the rest of this object stay as they are.
    static_cast<ParamDef &>(*this) = def;
    SetDerived();
}

int VirContLogic::GetValueK(int v) const { return KnobFrame(v, Min, Range); }

void VirContLogic::setValue(int v, bool send) {
    xValue = Limit(v, Min, Max);
    auto &sender = Declaration_Module::services().SendParamChange;
    if (Group == ParGroup::SeqSteps) {
        // Step bytes are sent as they come, numbered by their offset.
        if (send && sender)
            sender(1, xIndex, Param, xIndex, v, true);
        return;
    }
    if (CntType == CntKind::Knob)
        KnobIndex = GetValueK(xValue);
    else if (CntType == CntKind::Slider)
        MoveSlider(xValue);
    xCaption = Zaz_2_Module::SndValDes(Param, v);
    Paint();
    if (send && sender)
        sender(1, xIndex, Param, NRPN, xValue, true);
}

void VirContLogic::Send_Change() {
    chValue = Limit(chValue, Min, Max);
    // Compares with the shown value, not with the previous request, so the same request goes out
    // again until setValue has shown it.
    if (chValue == xValue)
        return;
    if (auto &sender = Declaration_Module::services().SendParamChange)
        sender(1, xIndex, Param, NRPN, chValue, true);
}

void VirContLogic::SendWish(int v) {
    chValue = v;
    Send_Change();
}

void VirContLogic::ToggleValue() { setValue(xValue == Min ? Max : Min, true); }

void VirContLogic::changeMinMax(int min, int max, int list) {
    Min = min;
    Max = max;
    Param = list;
    // Lowered before setValue runs, because setValue takes the text from the value it is given,
    // not from the limited one.
    if (xValue > max)
        xValue = max;
    if (CntType == CntKind::Knob) {
        KnobIndex = 0;
        Range = Max - Min;
    } else if (CntType == CntKind::Slider) {
        // With the 31-pixel thumb set by SetDerived this divides by 61, the same as SliderRange.
        Range = (Max - Min) / (92 - THUMBSize);
        MoveSlider(Min);
    }
    setValue(xValue, false);
}

void VirContLogic::MoveSlider(int v) { ThumbPosition = ThumbAt(v, Max, Range); }

void VirContLogic::ScaleMe() {
    if (Group == ParGroup::SeqSteps)
        return;
    Left = static_cast<int>(mLeft);
    Top = static_cast<int>(mTop);
    Width = static_cast<int>(mWidth);
    Height = static_cast<int>(mHeight);
    NewPicture();
    Paint();
}

void VirContLogic::setCaption(const std::string &caption) {
    Caption = caption;
    if (Group != ParGroup::SeqSteps)
        Paint();
}

void VirContLogic::setVisible(bool visible) {
    if (Group == ParGroup::SeqSteps)
        return;
    Visible = visible;
    Paint();
}

bool VirContLogic::MouseDown(int x, int y) {
    X_onMouseDown = x;
    Y_onMouseDown = y;
    auto startDrag = [this] {
        DragOn = true;
        bValue = xValue;
        // The circular style compares with the value asked for last; a drag
        // starts from the value shown, whatever a program load changed.
        chValue = xValue;
        return true;
    };
    switch (CntType) {
    case CntKind::Label:
        if (y < 20) {
            DownOn = true;
            return true;
        }
        return false;
    case CntKind::Knob:
        // Clicks on two- and three-way knobs decide by the value shown, so
        // the first click after a program load always acts.
        if (Min == 0 && Max == 2) {
            SendWish(xValue == 0 ? 1 : xValue == 1 ? 2 : Min);
            return false;
        }
        if (Min == 0 && Max == 1) {
            SendWish(xValue == Min ? Max : Min);
            return false;
        }
        return startDrag();
    case CntKind::Rotary:
        if (RotValue(x, y))
            return false;
        return startDrag();
    case CntKind::Slider:
        return startDrag();
    case CntKind::Toggle:
        SendWish(xValue == 0 ? 1 : 0);
        return false;
    case CntKind::LedH:
        if (x < 25)
            SendWish(xValue != 0 ? Min : Max);
        return false;
    case CntKind::LedV: {
        // The lamp is 20 pixels wide and centred: in a control 60 wide it takes clicks from x = 21
        // to 39.
        const double left = (Width - 20) / 2.0;
        if (left < x && x < left + 20)
            SendWish(xValue == 0 ? 1 : 0);
        return false;
    }
    // Two spots share one value: the left one switches between 1 and 0, the right one between 2
    // and 0, so choosing one drops the other.
    case CntKind::ABM:
        if (y < 15 && 19 < x && x < 41)
            SendWish(xValue == 1 ? 0 : 1);
        else if (y < 15 && 63 < x && x < 85)
            SendWish(xValue == 2 ? 0 : 2);
        return false;
    default:
        return false;
    }
}

bool VirContLogic::RotValue(int x, int y) {
    const RotaryClick click = RotaryAt(x, y);
    if (click.value >= 0)
        SendWish(click.value);
    return click.handled;
}

void VirContLogic::MouseDrag(int x, int y) {
    if (!DragOn)
        return;
    const int dx = x - X_onMouseDown;
    const int dy = y - Y_onMouseDown;
    switch (CntType) {
    case CntKind::Knob:
        // The style is read at each event, so a changed preference takes effect even during a
        // drag.
        if (const auto v = KnobDrag(Pref(1), x, y, dx, dy, Width, bValue, chValue, Min, Max))
            SendWish(*v);
        break;
    case CntKind::Rotary:
        SendWish(LinearDrag(bValue, dx, dy, Max, 1));
        break;
    case CntKind::Slider:
        // Uses the pointer's height itself, not the distance from the press, so the thumb jumps to
        // the pointer at the first move.
        SendWish(GetValueV(y));
        break;
    default:
        break;
    }
}

void VirContLogic::MouseUp(int, int y) {
    // The release must also fall in the top 20 pixels; moving away before letting go cancels the
    // click.
    if (CntType == CntKind::Label && DownOn && y < 20) {
        if (Min == 0 && Max == 1) {
            ToggleValue();
        } else if (auto &sender = Declaration_Module::services().SendParamChange) {
            // Kind 99: the sender pops up the value menu and sends the choice.
            sender(99, xIndex, Param, NRPN, Max, true);
        }
    }
    DragOn = false;
    DownOn = false;
}

bool VirContLogic::MouseWheel(int delta) {
    if (delta == 0)
        return false;
    // A preference of -1 reverses the wheel. Steps past either end are limited in Send_Change, and
    // then nothing is sent if the end is already shown.
    const int step = Pref(0);
    SendWish(delta < 0 ? xValue - step : xValue + step);
    return false;
}

int VirContLogic::KnobImg_Turn(int x, int y, int c) const { return KnobTurn(x, y, c, Min, Max); }

int VirContLogic::GetValueV(int y) const { return SliderValue(y, Max, Range); }

namespace Zaz_2_Module {

namespace {
// An object is made when it is first asked for: a start shows a few hundred
// of the 4096, and making the rest would only cost memory and time. Values
// shown before an object is made wait for it.
struct Objects {
    std::array<std::unique_ptr<VirContLogic>, kProgramBytes> made;
    std::array<int, kProgramBytes> shown{};
    VirContMaker make;
    bool built = false;
};
Objects &State() {
    static Objects objects;
    return objects;
}
} // namespace

// Destroys the objects of an earlier build, so pointers obtained from ParObj before this call must
// not be used again.
void BuildParObjects(const VirContMaker &make) {
    Objects &s = State();
    for (auto &obj : s.made)
        obj.reset();
    s.shown.fill(0);
    s.make = make;
    s.built = true;
    // The edit buffer shows a stored value on its object, without sending.
    editorViews().ParamSetValue = [](int offset, std::int64_t value) {
        if (VirContLogic *obj = ParObj(offset))
            obj->setValue(static_cast<int>(value), false);
    };
}

VirContLogic *ParObj(int offset) {
    Objects &s = State();
    if (offset < 0 || offset >= kProgramBytes || !s.built)
        return nullptr;
    auto &slot = s.made[static_cast<std::size_t>(offset)];
    if (!slot) {
        // The maker must return an object, since the result is used without a check. The table
        // keeps ownership; callers get a plain pointer.
        auto obj = s.make ? s.make() : std::make_unique<VirContLogic>();
        if (const ParamDef *def = Par(offset))
            obj->Adopt(*def);
        else
            obj->xIndex = offset;
        // Stored after Adopt, which resets xValue to 0. It is a plain store: no limit, text or
        // knob frame is worked out until setValue runs.
        obj->xValue = s.shown[static_cast<std::size_t>(offset)];
        slot = std::move(obj);
    }
    return slot.get();
}

void ShowValue(int offset, int value) {
    Objects &s = State();
    if (offset < 0 || offset >= kProgramBytes || !s.built)
        return;
    // Sets the number alone, without text, picture or sending, and makes no object. Once an object
    // exists, its own xValue is the one kept up to date.
    if (VirContLogic *obj = s.made[static_cast<std::size_t>(offset)].get())
        obj->xValue = value;
    else
        s.shown[static_cast<std::size_t>(offset)] = value;
}

// The edit buffer's hook stays registered but does nothing from here on, as ParObj returns nullptr
// until the next build. The waiting values can stay too, since BuildParObjects clears them.
void ResetParObjects() {
    Objects &s = State();
    for (auto &obj : s.made)
        obj.reset();
    s.make = {};
    s.built = false;
}

} // namespace Zaz_2_Module

} // namespace vez3
