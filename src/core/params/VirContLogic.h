#pragma once
#include "core/params/ParamDef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vez3 {

// Control kinds that only parameter objects made by hosts use (the catalogue's
// own definitions never do).
namespace CntKind {
inline constexpr int Slider = 4;    // vertical slider strip
inline constexpr int Toggle = 5;    // plain 0/1 toggle
} // namespace CntKind

// The rules of the parameter object's gestures and knob picture, as plain
// functions of numbers, so the drawing class and the tests share them.
namespace VirContRules {

inline constexpr int kKnobFrames = 55;      // film frames 0-54
inline constexpr float kKnobTravel = 290.f; // degrees from minimum to maximum
inline constexpr float kTravelStart = 35.f; // degrees clockwise from straight down
inline constexpr int kThumbSize = 31;       // slider thumb

// value limited to min..max, the maximum first (so min wins when min > max).
int Limit(int value, int min, int max);
// Pixels of mouse movement per value step of a linear drag.
int StepPixels(int max);
// The knob film frame (0-54) that shows value v of a knob with the given
// minimum and range, in single precision. A range of 0 or less shows frame 0.
int KnobFrame(int v, int min, int range);
// Angle of (x, y) around (c, c), clockwise from straight down, in degrees:
// down 0, left 90, up 180, right 270; the centre itself counts as 0.
double MouseAngle(int x, int y, int c);
// The value offset (0 to max - min) that the mouse angle around (c, c) points at.
int KnobTurn(int x, int y, int c, int min, int max);
// The wish of a linear drag that started at value bValue: up and (style 2)
// right raise it. style 1 is vertical, 2 vertical and horizontal.
int LinearDrag(int bValue, int dx, int dy, int max, int style);
// Whether the circular drag may move a knob asking for `current` to f: it
// never jumps across the gap between the ends of the travel.
bool CircularAccepts(int current, int f, int min, int max);
// The value a knob drag to (x, y), dx and dy from the press, asks for in the
// knob-motion style (0 circular around the centre of a knob `width` wide,
// 1 vertical, 2 vertical and horizontal); none when it asks for nothing (a
// circular move that does not pass CircularAccepts from `current`, or an
// unknown style).
std::optional<int> KnobDrag(int style, int x, int y, int dx, int dy, int width, int bValue,
                            int current, int min, int max);

// The vertical slider: value steps per pixel, the thumb position of a
// value (1 at the top; every value at 1 without a range), and the value at a
// pointer height.
int SliderRange(int min, int max);
int ThumbAt(int v, int max, int range);
int SliderValue(int y, int max, int range);

// A click on the five-position rotary selector.
struct RotaryClick {
    int value = -1;       // the position chosen, -1 for none
    bool handled = false; // true: the click is a selection and starts no drag
};
RotaryClick RotaryAt(int x, int y);

// The preferences the gestures read at every event: index 0 the wheel step
// and direction (1 or -1), index 1 the knob drag style (0 circular,
// 1 vertical, 2 vertical and horizontal). The application registers its
// preferences; until then the wheel steps by 1 and knobs drag vertically.
using PrefReader = std::function<int(int index)>;
void SetPrefReader(PrefReader reader);
int Pref(int index);

} // namespace VirContRules

// The parameter object without its picture: the definition of one program
// byte, the value it shows, and what its mouse and wheel gestures ask for.
// The drawing class derives from it and repaints in Paint(); every change the
// user makes leaves through Declaration_Module's parameter sender.
class VirContLogic : public ParamDef {
public:
    VirContLogic() = default;
    virtual ~VirContLogic() = default;
    VirContLogic(const VirContLogic &) = delete;
    VirContLogic &operator=(const VirContLogic &) = delete;

    // The rectangle as the definition set it; ScaleMe returns to it.
    float mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;

    int xValue = 0;         // shown value, within Min..Max after setValue
    std::string xCaption;   // text of the shown value
    int chValue = 0;        // value last asked for by this control's gestures
    int KnobIndex = 0;      // film frame to draw
    int Range = 0;          // knob: Max - Min; slider: (Max - Min) / 61

    int X_onMouseDown = 0, Y_onMouseDown = 0;
    int bValue = 0;         // xValue at the start of a drag
    bool DragOn = false;
    bool DownOn = false;

    int THUMBSize = 0, SliderZone = 0, ThumbPosition = 0;

    // --- definition ---------------------------------------------------------
    // A full definition (Top 16 pixels higher than given).
    virtual void InitializeMe(int xIndex, int Group, std::string Caption, int Left, int Top,
                              int Width, int Height, int Min, int Max, int CntType, int Param,
                              int NRPN);
    // A hidden byte without a control.
    virtual void Reserved(int xIndex, int Group, std::string Caption, int Min, int Max);
    // The definition of source on a rectangle of a host's own (Top as given).
    virtual void InitializeVir(const VirContLogic &source, int Group, int Left, int Top, int Width,
                               int Height);
    // Takes a definition made by the catalogue (Top already 16 pixels higher).
    void Adopt(const ParamDef &def);

    // --- value ---------------------------------------------------------------
    // Shows v (limited to the range; the text is that of v itself) and sends
    // the shown value when asked, even when it did not change.
    virtual void setValue(int v, bool send);
    // Switches between Min and Max and sends; a value between becomes Min.
    virtual void ToggleValue();
    virtual void changeMinMax(int min, int max, int list);
    virtual void MoveSlider(int v);
    virtual void ScaleMe();
    virtual void setCaption(const std::string &caption);
    virtual void setVisible(bool visible);
    std::string getCaption() const { return ParamDef::getCaption(); }
    // The knob frame of a value.
    int GetValueK(int v) const;

    // --- gestures (coordinates relative to the control) ---------------------
    // True when the drag and the mouse-up of this click should follow.
    virtual bool MouseDown(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseUp(int x, int y);
    // One step per event whatever the size of delta; never consumes the wheel.
    virtual bool MouseWheel(int delta);
    virtual void MouseEnter() {}
    virtual void MouseExit() {}
    // A click on the rotary selector; true when it chose a position.
    virtual bool RotValue(int x, int y);
    int KnobImg_Turn(int x, int y, int c) const;
    int GetValueV(int y) const;

protected:
    // The end of every gesture: chValue is limited and sent when it differs
    // from the shown value. The shown value follows through setValue when
    // the edit buffer displays the change.
    void Send_Change();
    // Repaints the object's picture; nothing here.
    virtual void Paint() {}
    // The rectangle changed: a new picture of Width x Height; nothing here.
    virtual void NewPicture() {}

private:
    void SetDerived();
    void SendWish(int v);
};

namespace Zaz_2_Module {

// The live parameter objects, one per program offset 0-4095, each holding the
// catalogue's definition of its offset (ParV). The user interface passes a
// maker of its drawing objects; without one they are plain value objects.
// The build also lets the edit buffer show its values on them
// (editorViews().ParamSetValue).
using VirContMaker = std::function<std::unique_ptr<VirContLogic>()>;
void BuildParObjects(const VirContMaker &make = {});
// The object of an offset, or nullptr outside 0-4095 or before the build.
// An object is made when first asked for.
VirContLogic *ParObj(int offset);
// The value an offset's object shows (its xValue), kept for the object until
// it is made.
void ShowValue(int offset, int value);
void ResetParObjects();

} // namespace Zaz_2_Module

} // namespace vez3
