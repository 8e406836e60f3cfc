/*
 * Defines the program model's shared state with its load-time values, and the helpers that fetch
 * slots, keep offspring and format labels. Other code uses the variables directly, while calls to
 * other parts of the program go through services(), which holds defaults until those parts
 * register their own. Reset repeats the initial values one by one, so a variable added or changed
 * here has to be matched there.
 */
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"

#include "core/app/Hooks.h"

namespace vez3::Declaration_Module {

ProgramRef EVL_EDIT;
std::array<std::array<ProgramRef, kBankSlots>, kBanks> P3_PROG;
std::array<ProgramRef, kKidSlots> MW_Kid;
std::array<ProgramRef, kTopKidSlots> TopKids;
std::int64_t TopKidsCount = 0;
ProgramRef SEQ_COPY;
ProgramRef FLT_COPY;
Bytes MIDIOutXBuffer;
bool LIVEEDIT = false;
std::int64_t OKSelect = 0;
std::int64_t TimeIntRP = 0;
std::int64_t Win_GENE = 0;
std::int64_t Win_Open_SN = 0;
bool MousePad_ON = false;
std::int64_t Wood_Width = 22;
std::int64_t EditTop = 0;
bool EditResize = false;

namespace {

Services DefaultServices() {
  Services s;
  s.CategoryLabel = [](std::int64_t c) -> std::string {
    const auto &labels = DefaultCategoryLabels();
    return (c >= 0 && c < static_cast<std::int64_t>(labels.size())) ? labels[c] : "";
  };
  s.ShowMessage = [](const std::string &) {};
  s.ShowNotice = [](const std::string &) {};
  s.SendParamChange = [](std::int64_t, std::int64_t offset, std::int64_t, std::int64_t,
                         std::int64_t value, bool) {
    // EVL_EDIT is looked up at each call, so this works for a buffer created after the services; a
    // change with no buffer, or outside it, is dropped.
    if (EVL_EDIT && offset >= 0 && static_cast<std::size_t>(offset) < EVL_EDIT->Size())
      EVL_EDIT->SetByte(offset, value);
  };
  return s;
}

Services gServices = DefaultServices();

} // namespace

Services &services() { return gServices; }
VEZ3_REGISTER_HOOKS("Declaration_Module::Services", services());

const std::array<std::string, 26> &DefaultCategoryLabels() {
  static const std::array<std::string, 26> labels = {
      "- Not Assigned -", "Keys",        "Organs",    "Strings",    "Soft Lead", "Bright Lead",
      "Res Lead",         "Sync",        "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass",
      "Brass",            "Instruments", "Evolution", "Motion",     "Synth",     "Vox",
      "Bells",            "Harmonics",   "Sequence",  "Percussion", "Noise",     "Sound FX",
      "Pads",             "Arpeggiator"};
  return labels;
}

bool KeepTopKid(const P3_program &child) {
  // A negative count would turn into a huge index in the cast below.
  if (TopKidsCount < 0) TopKidsCount = 0;
  if (TopKidsCount >= kTopKidSlots) {
    services().ShowMessage(kTopKidsFull);
    return false;
  }
  // The copy is made before the count goes up, so a failed allocation leaves the list as it was.
  TopKids[static_cast<std::size_t>(TopKidsCount)] = std::make_shared<P3_program>(child);
  ++TopKidsCount;
  return true;
}

// Only the count goes back: the old programs stay in memory until KeepTopKid overwrites their
// entries or Reset empties them.
void ClearTopKids() { TopKidsCount = 0; }

// The caller shares ownership, so a program it has fetched lives on when the slot is given a new
// one.
ProgramRef Slot(std::int64_t bank, std::int64_t program) {
  if (bank < 0 || bank >= kBanks || program < 0 || program >= kBankSlots) return nullptr;
  return P3_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)];
}

std::string FormatPrg(std::int64_t bank, std::int64_t program) {
  static constexpr const char *kPrefix[] = {"U1 P ", "U2 P ", "U3 P ", "U4 P ",
                                            "F5 P ", "F6 P ", "F7 P ", "F8 P "};
  if (bank < 0 || bank > 7) return "";
  // Programs are stored from 0 but shown from 1: in bank 0, program 8 gives "U1 P 09" and program
  // -3 gives "U1 P -02".
  const std::int64_t n = program + 1;
  const std::int64_t magnitude = n < 0 ? -n : n;
  // Built by appending only: the number at least two digits wide, a sign before it.
  std::string label = kPrefix[bank];
  if (n < 0) label += '-';
  if (magnitude < 10) label += '0';
  label += std::to_string(magnitude);
  return label;
}

std::string FormatBank(std::int64_t bank) {
  if (bank >= 0 && bank <= 3) return "USER " + std::to_string(bank + 1);
  if (bank >= 4 && bank <= 7) return "FACTORY " + std::to_string(bank + 1);
  return "";
}

std::string AssertString(const std::string &text, std::int64_t n) {
  if (n <= 0) return "";
  std::size_t len = static_cast<std::size_t>(n);
  if (text.size() > len) return text.substr(0, len);
  return text + std::string(len - text.size(), ' ');
}

// Unlike std::clamp, this is defined for low > high: with low 10 and high 3, value 5 gives 10 and
// value 12 gives 3.
std::int64_t AssertSize(std::int64_t value, std::int64_t low, std::int64_t high) {
  if (value < low) return low;
  if (high < value) return high;
  return value;
}

std::string Data_User_File_Name() { return "VEZ_3_user.dat"; }
std::string Data_Factory_File_Name() { return "VEZ_3_factory.dat"; }
std::string WAVE_File_Name() { return "vez3wave.nam"; }

void Reset() {
  EVL_EDIT.reset();
  for (auto &bank : P3_PROG) bank.fill(nullptr);
  ZZZZZ::ForgetWrites();
  MW_Kid.fill(nullptr);
  TopKids.fill(nullptr);
  TopKidsCount = 0;
  SEQ_COPY.reset();
  FLT_COPY.reset();
  MIDIOutXBuffer.clear();
  LIVEEDIT = false;
  OKSelect = 0;
  TimeIntRP = 0;
  Win_GENE = 0;
  Win_Open_SN = 0;
  MousePad_ON = false;
  Wood_Width = 22;
  EditTop = 0;
  EditResize = false;
  // Assigned in place, so references that services() gave out stay valid and now reach the
  // defaults.
  gServices = DefaultServices();
}

} // namespace vez3::Declaration_Module
