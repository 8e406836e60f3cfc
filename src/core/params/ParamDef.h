#pragma once
#include <string>

namespace vez3 {

// Control kinds of a parameter definition.
namespace CntKind {
inline constexpr int None = -1;     // no control: never drawn, never takes the mouse
inline constexpr int Label = 0;     // value text box; opens the value menu
inline constexpr int LedH = 1;      // LED switch, horizontal layout
inline constexpr int Knob = 3;      // knob turned by dragging
inline constexpr int Rotary = 9;    // rotary selector
inline constexpr int ABM = 11;      // A/B/M switch
inline constexpr int Split = 12;    // split
inline constexpr int LedV = 101;    // LED switch, vertical layout
} // namespace CntKind

// Group numbers of the reserved program bytes.
namespace ParGroup {
inline constexpr int Reserved = 0;
inline constexpr int SeqSettings = 17;
inline constexpr int SeqSteps = 18;
inline constexpr int NameChars = 100;
inline constexpr int Category = 204;
} // namespace ParGroup

// The definition of one program byte: what the parameter object draws and
// sends. A fresh definition has no control kind, empty caption and is hidden.
struct ParamDef {
    int xIndex = 0;
    int Group = 0;
    std::string Caption;
    int Left = 0;
    int Top = 0;     // kept 16 pixels above the value given to InitializeMe
    int Width = 0;
    int Height = 0;
    int Min = 0;
    int Max = 0;
    int CntType = CntKind::None;
    int Param = 0;   // value-text id
    int NRPN = 0;
    bool Visible = false;
    bool NoCap = false;

    // A full definition: stores the twelve values (Top 16 pixels higher) and shows the control.
    void InitializeMe(int xIndex, int Group, std::string Caption, int Left, int Top, int Width,
                      int Height, int Min, int Max, int CntType, int Param, int NRPN);
    // A byte without a control: keeps its kind, rectangle, value-text id and NRPN; hidden.
    void Reserved(int xIndex, int Group, std::string Caption, int Min, int Max);
    // The caption as shown in status lines; sequencer step bytes name themselves by offset.
    std::string getCaption() const;
};

} // namespace vez3
