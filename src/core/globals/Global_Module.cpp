/*
 * Holds the synthesizer's global settings and supplies the texts, menus and layout data for the
 * panel that shows them. Main_Dump fills MAIN_PAR from a received message, rebuilds the eight-bit
 * values, passes on the MIDI channel and then asks the view to redraw. The view callbacks live in
 * one shared GlobalViews object. MainValDes turns a raw value into text, and the value menu is
 * built from those same texts.
 */
#include "core/globals/Global_Module.h"

#include "core/app/Hooks.h"
#include "core/globals/VirMainCont.h"
#include "core/midi/Call.h"
#include "core/midi/MIDI_Module.h"
#include "core/params/MenuTree.h"

#include <vector>

namespace vez3::Global_Module {

// Indexed by position in the dump after its four header bytes. The elements are int, and CV
// positions can hold values up to 255 once bit 7 is restored.
std::array<int, kMainSize> MAIN_PAR{};

namespace {

constexpr std::size_t kHeader = 4; // F0 01 31 0F
constexpr std::uint8_t kEox = 0xF7;
constexpr int kMenuLast = 101;     // the value menu offers at most 102 items

// The lead bytes of the CV groups and the positions whose bit 7 each carries:
// bit p - first of the lead byte belongs to position p.
struct LeadGroup {
  int lead, first, from, to;
};
// In the first group the bits count from 33 but the positions start at 34, so bit 0 of byte 32 is
// not used and position 34 takes bit 1. In the other two, the first position takes bit 0.
constexpr LeadGroup kLeadGroups[] = {{32, 33, 34, 39}, {40, 41, 41, 47}, {48, 49, 49, 51}};

std::string Number(int n) { return std::to_string(n); }

// The texts of a selector's values 0, 1, 2 ...; empty beyond them.
std::string Pick(const std::vector<const char *> &texts, int value) {
  if (value < 0 || value >= static_cast<int>(texts.size())) return {};
  return texts[static_cast<std::size_t>(value)];
}

// Setting 0, all channels, and setting 1 both give channel 0; setting 16 gives 15.
int ChannelOf(int setting) { return setting == 0 ? 0 : setting - 1; }

} // namespace

// The object is created on the first call, so it is ready even when another static initialiser
// asks for it.
GlobalViews &globalViews() {
  static GlobalViews views;
  return views;
}
VEZ3_REGISTER_HOOKS("Global_Module::GlobalViews", globalViews());

void Main_Dump(const Bytes &message) {
  if (message.size() <= kHeader) return;
  std::size_t count = message.size() - kHeader;
  if (message.back() == kEox) --count; // the closing F7 is no value
  // A longer dump is cut to the table; a shorter one leaves the later entries at their old values.
  if (count > MAIN_PAR.size()) count = MAIN_PAR.size();
  for (std::size_t i = 0; i < count; ++i) MAIN_PAR[i] = message[kHeader + i];
  const int reached = static_cast<int>(count);
  // This runs after the copy so that the lead bytes are current, and stops at reached so that old
  // entries are not altered. With 0x02 in byte 40, bit 1 belongs to position 42: a received 5
  // becomes 133, which MainValDes shows as 6.
  for (const LeadGroup &g : kLeadGroups)
    for (int p = g.from; p <= g.to && p < reached; ++p)
      if (MAIN_PAR[static_cast<std::size_t>(g.lead)] & (1 << (p - g.first)))
        MAIN_PAR[static_cast<std::size_t>(p)] |= 0x80;
  if (reached > kMidiChannel) {
    const int setting = MAIN_PAR[kMidiChannel];
    MIDI_Module::set_MIDI_cH(ChannelOf(setting));
    // The setup view gets the raw setting, where 0 means all channels, while the MIDI module gets
    // the zero-based channel.
    if (MIDI_Module::Win_MIDI_IO == 1) Call(globalViews().SetSetupChannel, setting);
  }
  Call(globalViews().Display_Main);
}

// The synthesizer receives the raw setting and the MIDI module the converted channel. MAIN_PAR is
// not updated here.
void SetMidiChan(int channel) {
  MIDI_Module::Send_NRPN(kMidiChannelNrpn, channel);
  MIDI_Module::set_MIDI_cH(ChannelOf(channel));
}

std::string MasterScale(int number) {
  static const std::vector<const char *> kNames = {
      "Equal Temperam.", "HrmA1-60",    "HrmA-12T",    "Meantone",   "1/4 Tone Equal Temp.",
      "19 Tone Equal Temp.", "31 Tone Equal Temp.", "Pythagorean C", "JI A7/5D", "3-5 Latt A",
      "3-7 Latt A",      "7 Lim Blk C", "Pel Slen B",  "JI Maj Yam", "JI Min Yam",
      "Partch 11",       "Arabian C"};
  return Pick(kNames, number);
}

// An empty result means that the value does not exist for this setting, and Main_Menu_Parameter
// relies on it to end its list. The plain number cases have no upper bound.
std::string MainValDes(int index, int n) {
  switch (index) {
  case 1: return Number(n - 12);
  case 2: return Number(n - 50);
  case 3:
    if (n == 0) return "All Channels";
    if (n >= 1 && n <= 16) return "Channel " + Number(n);
    return {};
  case 4: return Pick({"OFF", "Out Master", "Slave", "Slave Thru", "Slave No S/S"}, n);
  case 5: return Pick({"MIDI port", "USB"}, n);
  case 6: return Pick({"MIDI 1 port", "MIDI 2 port", "USB", "MIDI ALL", "ALL"}, n);
  case 7:
  case 9: return Pick({"OFF", "CC", "NRPN"}, n);
  case 12: return Pick({"MIDI", "USB"}, n);
  case 13: return Pick({"OFF", "MIDI 1", "MIDI 2", "USB", "MIDI ALL", "ALL"}, n);
  case 18: return Pick({"All Off", "ON", "ON"}, n);
  case 19: return Pick({"Stereo", "Mono"}, n);
  case 20: return Pick({"Relative", "PassThru", "Jump"}, n);
  case 21: return Pick({"Breath CC2", "Foot CC4", "Exp CC11", "Volume", "LPF Full", "LPF Half"}, n);
  case 22:
  case 25: return Pick({"Normal", "Reversed"}, n);
  case 26: return Pick({"Sustain", "Arp Hold", "Arp Hold Mom", "Gate+Trigger"}, n);
  case 27: return MasterScale(n);
  case 29: return n >= 0 && n <= 3 ? "Curve " + Number(n + 1) : std::string();
  case 30: return n >= 0 && n <= 7 ? "Curve " + Number(n + 1) : std::string();
  case 33: return Pick({"Off", "Quantize"}, n);
  case 34: case 35: case 36: case 37: case 38: case 39:
  case 41: case 42: case 43: case 44: case 45: case 46: case 47:
  case 49: case 50: case 51:
    return Number(n - 127);
  default: return {}; // the switches and positions without a setting
  }
}

int Main_Menu_Parameter(int index, int x0, int) {
  MenuNode root;
  for (int v = 0; v <= kMenuLast; ++v) {
    std::string t = MainValDes(index, v);
    // The first empty text ends the menu, so valid values must run from 0 without gaps. Number
    // settings never give one and stop at kMenuLast.
    if (t.empty()) break;
    root.children.push_back(MenuNode::Item(std::move(t), v));
  }
  PopupPlace place;
  place.shiftX = x0;
  return Declaration_Module::PopUp(std::move(root), place);
}

std::vector<int> PanelControls() {
  std::vector<int> list;
  for (int i = 0; i <= 70; ++i)
    if (const VirMainCont *c = Main(i); c && c->Group == kGlobalGroup) list.push_back(i);
  return list;
}

int FindControl(const std::vector<int> &cntNo, int x, int y) {
  for (int i : cntNo) {
    const VirMainCont *c = Main(i);
    // The edges do not count as hits: with Left 10 and Width 20, x must be 11 to 29. Where
    // controls overlap, the first in cntNo wins.
    if (c && x > c->Left && x < c->Left + c->Width && y > c->Top && y < c->Top + c->Height) return i;
  }
  return -1;
}

std::vector<Section> Sections() {
  auto c = [](int i) -> const VirMainCont & {
    // Stands in for a control that Main does not have, so the layout sums below need no null
    // checks.
    static const VirMainCont none;
    const VirMainCont *p = Main(i);
    return p ? *p : none;
  };
  // A section starts 2 to the left of its first control, and the extra 4 leaves 2 on the right as
  // well. With control 1 at 10 and control 2 at 60, 40 wide, the width is 94 and the section spans
  // 8 to 102.
  const int tuningWidth = c(2).Left + c(2).Width - c(1).Left + 4;
  const int inWidth = c(37).Left + c(37).Width - c(34).Left + 4;
  const int outWidth = c(46).Left + c(46).Width - c(43).Left + 4;
  // The scale sections reuse the left edge and width of the offset sections above them, and CV OUT
  // takes its tops from the CV IN controls, which keeps columns and rows aligned.
  return {{"MASTER TUNING", c(1).Left - 2, c(1).Top - 16, tuningWidth},
          {"CV IN OFFSET", c(34).Left - 2, c(34).Top - 16, inWidth},
          {"CV IN SCALE", c(34).Left - 2, c(38).Top - 16, inWidth},
          {"CV OUT OFFSET", c(43).Left - 2, c(34).Top - 16, outWidth},
          {"CV OUT SCALE", c(43).Left - 2, c(38).Top - 16, outWidth}};
}

std::string ProtectedMessage(const std::string &caption) {
  return "Changing " + caption + " may affect operation of the editor. Change this settting manually.";
}

bool IsProtected(int index) {
  const VirMainCont *c = Main(index);
  return c && c->DontChange;
}

// This also drops the registered view callbacks, so they must be set again before a dump can reach
// a view.
void Reset() {
  MAIN_PAR.fill(0);
  globalViews() = {};
}

} // namespace vez3::Global_Module
