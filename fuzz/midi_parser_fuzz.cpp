// Received MIDI: any bytes, cut into blocks of any size, go through the input
// parser and the dispatcher of system-exclusive messages into the edit buffer,
// the bank store and a bank receive, and received NRPNs into the edit buffer's
// sequence by its byte map. Nothing may crash, read outside a message, leave
// the busy flag set, echo anything to the synthesizer, or leave the sequence
// model's tie and rest flags differing from the edit buffer's bytes (checked
// after every block).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/Catalogue.h"
#include "core/sequencer/model/SeqPolyClass.h"

namespace {

// The tie and rest flags a sequence model made now reads from the edit buffer.
// They follow from the edit buffer's bytes alone, so they are read again only
// when those bytes changed since the last time (a block seldom changes them).
const vez3::SeqPolyClass &FreshFlags() {
  using namespace vez3;
  static std::optional<SeqPolyClass> fresh;
  static Bytes readFrom;
  static bool readWithout = false; // read while there was no whole edit buffer
  const auto &edit = Declaration_Module::EVL_EDIT;
  const bool whole = edit && edit->Size() == P3_program::kSize;
  const bool same = fresh && (whole ? !readWithout && edit->Block() == readFrom : readWithout);
  if (!same) {
    fresh.emplace();
    fresh->ReloadFlags();
    readWithout = !whole;
    readFrom = whole ? edit->Block() : Bytes{};
  }
  return *fresh;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  static bool built = [] {
    Zaz_2_Module::Load_P12_Parameters();
    return true;
  }();
  (void)built;
  Transport::ResetAll();
  Declaration_Module::Reset();
  Declarations::BuildHeader();
  Declarations::MACX = true;
  auto edit = std::make_shared<P3_program>();
  edit->SetData(Bytes(P3_program::kSize, 0));
  Declaration_Module::EVL_EDIT = edit;
  Declaration_Module::EVL_SEQ.reset();
  Declaration_Module::MakeSequenceModel();
  bool echoed = false;
  midiServices().Output = [&](const Bytes &) {
    echoed = true;
    return true;
  };
  if (size == 0) return 0;
  // The first byte chooses a bank receive; the rest are blocks, each led by its length.
  Program_Module::Receive_ON = data[0] & 1;
  MIDI_Module::Receive_TYPE = (data[0] >> 1) % 12;
  Program_Module::Req_Bank = (data[0] >> 4) & 7;
  Program_Module::Req_Prog = 0;
  size_t i = 1;
  while (i < size) {
    size_t n = data[i++];
    if (n > size - i) n = size - i;
    MIDI_Module::SysexFilter(Bytes(data + i, data + i + n));
    i += n;
    if (n == 0) continue; // an empty block changes nothing: what held after the last one still holds
    if (Declarations::GONOT) std::abort();
    if (MIDI_Module::sMIDIMes && MIDI_Module::sMIDIMes->size() > MIDI_Module::kMaxSysex) std::abort();
    if (edit->Size() != P3_program::kSize) std::abort();
    if (Program_Module::Cur_SBn < 0 || Program_Module::Cur_SBn > 7) std::abort();
    const SeqPolyClass &fresh = FreshFlags();
    if (fresh.TITS != Declaration_Module::EVL_SEQ->TITS || fresh.RSTS != Declaration_Module::EVL_SEQ->RSTS)
      std::abort();
  }
  if (echoed) std::abort();
  return 0;
}
