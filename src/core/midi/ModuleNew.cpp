/*
 * Carries a parameter edit into the edit buffer and out over MIDI, and turns button codes into
 * hook calls. Edits go through Store before Send_NRPN; GONOT stops the sending but not the edited
 * value's store. The exclusion of 347 and 357 uses the same two steps for the other parameter.
 */
#include "core/midi/ModuleNew.h"

#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/model/ApplyChange.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"

namespace vez3::ModuleNew {

int CurParNo = 0;

namespace {

constexpr int kArp = 347;
constexpr int kSeq = 357;

// Without an edit buffer of exactly kSize bytes the value is dropped silently, yet the callers
// still send their NRPN.
void Store(std::int64_t offset, std::int64_t value) {
  auto &edit = Declaration_Module::EVL_EDIT;
  if (edit && edit->Size() == P3_program::kSize) SetParamChange(*edit, offset, value);
}

// An offset without a catalogue entry serves as its own NRPN number.
int NrpnOf(int offset) {
  const ParamDef *def = Zaz_2_Module::Par(offset);
  return def ? def->NRPN : offset;
}

} // namespace

void SendParamChange(std::int64_t kind, std::int64_t offset, std::int64_t list, std::int64_t nrpn,
                     std::int64_t value, bool) {
  if (kind == 99) {
    auto &menu = midiServices().Menu_Parameter;
    int chosen = menu ? menu(static_cast<int>(list)) : -1;
    if (chosen < 0) return;
    value = chosen;
  }
  // Runs first, so switching on 357 stores and sends 0 for 347 before 357's own value goes out.
  if (offset == kArp || offset == kSeq) Exception_ArpSeq(offset, value);
  Store(offset, value);
  if (Declarations::GONOT) return;
  MIDI_Module::Send_NRPN(nrpn, value);
}

void Exception_ArpSeq(std::int64_t offset, std::int64_t value) {
  if (Declarations::GONOT || value <= 0) return;
  int other = offset == kArp ? kSeq : offset == kSeq ? kArp : -1;
  if (other < 0) return;
  Store(other, 0);
  MIDI_Module::Send_NRPN(NrpnOf(other), 0);
}

void SendCommandMessage(std::int64_t, std::int64_t code, std::int64_t, std::int64_t) {
  auto &svc = midiServices();
  auto words = [&](const char *w) { Call(svc.EditorsListMenu, std::string(w)); };
  switch (code) {
  case 67: Call(svc.ShowSequencer); return;
  case 70: words("Send"); return;
  case 71: words("Receive"); return;
  case 99: words("Banks"); return;
  case 104: words("Write"); return;
  case 106: words("Global"); return;
  case 200: words("Piano"); return;
  case 503:
  case 505:
  case 508:
  case 800: Call(svc.AccessPRO, static_cast<int>(code)); return;
  case 776: Call(svc.LastChanged); return;
  case 1061: MIDI_Module::Show_MIDI_Setup(); return;
  default: break;
  }
  // The code's distance from 1000 is the argument: 1005 calls ArrangeMe(5).
  if (code >= 1000 && code <= 1020) Call(svc.ArrangeMe, static_cast<int>(code - 1000));
}

void Reset() { CurParNo = 0; }

} // namespace vez3::ModuleNew
