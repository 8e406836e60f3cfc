#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/app/Hooks.h"
#include "core/model/Bytes.h"

// The synthesizer's global settings: the values of the last global dump, the
// texts of every value, the value menu and the MIDI channel coupling.
namespace vez3::Global_Module {

inline constexpr int kMainSize = 101;    // positions 0-100 of the value and control tables
inline constexpr int kMidiChannel = 3;   // the synthesizer's MIDI channel setting
inline constexpr int kMidiChannelNrpn = 4098;
inline constexpr int kFirstNrpn = 4096;  // global NRPN numbers: MSB 32, LSB number - 4096

// Data byte i of the last global dump (after F0 01 31 0F), bit 7 restored at
// the CV positions. Only Main_Dump writes it; 0 at start.
extern std::array<int, kMainSize> MAIN_PAR;

// What the global settings reach outside the core. The editor's global panel
// and the MIDI set-up window register these; every unset entry does nothing
// (an unset Par_SetValue lets the control of the index show the value itself).
#define VEZ3_GLOBAL_VIEWS(HOOK)                                                   \
  /* The panel shows every global control at its value in MAIN_PAR. */            \
  HOOK(Display_Main, std::function<void()>)                                       \
  /* The control of the index shows the value (held to its range) and redraws. */ \
  HOOK(Par_SetValue, std::function<void(int index, int value)>)                   \
  /* The MIDI set-up window's channel selector shows 0 "All Channels" or 1-16. */ \
  HOOK(SetSetupChannel, std::function<void(int channel)>)
struct GlobalViews {
  VEZ3_HOOKS(VEZ3_GLOBAL_VIEWS)
};
GlobalViews &globalViews();

// Decodes a global dump (F0 01 31 0F, data, F7) into MAIN_PAR, sets the
// editor's channel from position 3 when the dump reaches it, updates the MIDI
// set-up window's channel while it is open, and shows the values. The closing
// F7 is not stored; positions the dump does not reach keep their values; data
// past position 100 is left out.
void Main_Dump(const Bytes &message);

// A channel picked in the MIDI set-up window (0 all channels, 1-16): NRPN 4098
// with that value on the current channel, then the editor's channel follows.
void SetMidiChan(int channel);

// The text of a value of the global setting with that table index; empty for
// switches and for values a selector does not have.
std::string MainValDes(int index, int value);
// The name of alternative tuning 0-16; empty otherwise.
std::string MasterScale(int number);
// The value menu of a global setting at the mouse, moved left by x0: one item
// per value from 0 up to the first value without text. The value picked, or -1.
int Main_Menu_Parameter(int index, int x0, int unused);

// True for the settings the editor never changes (the control is marked DontChange).
bool IsProtected(int index);

// ---- the global settings panel's layout ----
// The indices 0-70 whose control is a global setting (group 77), ascending.
std::vector<int> PanelControls();
// The first of the listed controls whose rectangle holds (x, y) strictly
// inside its edges; -1 for none.
int FindControl(const std::vector<int> &cntNo, int x, int y);
// A framed section of the panel: caption, frame left, top and width (86 high).
struct Section {
  const char *caption;
  int left, top, width;
};
// "MASTER TUNING", "CV IN OFFSET", "CV IN SCALE", "CV OUT OFFSET", "CV OUT
// SCALE", placed by their controls.
std::vector<Section> Sections();
inline constexpr int kSectionHeight = 86;
// The status message of a press or wheel step on a protected setting.
std::string ProtectedMessage(const std::string &caption);

// MAIN_PAR zeros and every view unset (tests).
void Reset();

} // namespace vez3::Global_Module
