#include "core/model/SendPrograms.h"

#include "core/app/AndList.h"
#include "core/midi/Call.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/UndoClass.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

namespace vez3 {

namespace DM = Declaration_Module;

namespace {

// The edit buffer becomes a copy of the program and is shown.
void ShowInEditBuffer(const P3_program &program) {
  auto &edit = DM::EVL_EDIT;
  if (!edit) return;
  edit->CopyFrom(program);
  Display_Sound(*edit);
}

void SendBuffer() { MIDI_Module::Send_sysex(DM::MIDIOutXBuffer); }

} // namespace

namespace ZZZZZ {

namespace {
// A program written into a slot: the mark of its dump and what the slot held
// before, and whether the user wrote it on its own (else a bank transmit did,
// which tells its own losses). The latest writes are kept, as many as a bank
// transmit makes.
struct Written {
  std::int64_t bank, number;
  std::uint64_t mark;
  DM::ProgramRef before;
  bool own;
};
constexpr std::size_t kWritesKept = 256;
std::deque<Written> &Writes() {
  static std::deque<Written> writes;
  return writes;
}
std::int64_t takenBack = 0; // bank transmits' writes taken back in the run
} // namespace

void ForgetWrites() { Writes().clear(); }

std::string UnsentWritesText(const std::vector<std::string> &slots) {
  if (slots.empty()) return {};
  const std::string names = AndList(slots);
  return slots.size() == 1 ? "The MIDI output is gone: the program for " + names +
                                 " was not sent, and the slot keeps what it held."
                           : "The MIDI output is gone: the programs for " + names +
                                 " were not sent, and their slots keep what they held.";
}

std::int64_t WritesTakenBack() { return takenBack; }

void TakeBackUnsentWrites() {
  std::deque<Written> writes;
  writes.swap(Writes());
  std::set<std::int64_t> banks;
  std::vector<std::pair<std::int64_t, std::int64_t>> own; // the user's writes put back, latest first
  // Dumps leave in the order they were handed over: from the last one back,
  // until one that left.
  while (!writes.empty() && !MIDI_Module::OutputLeft(writes.back().mark)) {
    Written &w = writes.back();
    DM::P3_PROG[static_cast<std::size_t>(w.bank)][static_cast<std::size_t>(w.number)] = std::move(w.before);
    // The write never reached the synthesizer: what it holds there is not known.
    SlotAnswers::Forget(w.bank, w.number);
    banks.insert(w.bank);
    if (w.own) own.emplace_back(w.bank, w.number);
    else ++takenBack;
    writes.pop_back();
  }
  for (std::int64_t bank : banks) Call(editorViews().UpdateProgramBanks, static_cast<int>(bank));
  // The slots the user wrote that changed back are named once, in the order written.
  std::vector<std::string> slots;
  for (auto it = own.rbegin(); it != own.rend(); ++it) {
    std::string name = DM::FormatPrg(it->first, it->second);
    if (std::find(slots.begin(), slots.end(), name) == slots.end()) slots.push_back(std::move(name));
  }
  if (!slots.empty()) Call(DM::services().ShowMessage, UnsentWritesText(slots));
}

bool Send_Write_Program(const P3_program &program, std::int64_t bank, std::int64_t number,
                        bool refresh) {
  if (bank < 0 || bank > 7 || number < 0 || number > 127) return false;
  Bytes message = Format_P3_program(program, bank, number);
  if (message.empty()) return false; // not a complete program: nothing is stored or sent
  // The bank store mirrors what the synthesizer was sent: without an output,
  // or when the dump does not go out, the slot keeps what it holds.
  if (!Module_MIDI::OutputIsOpen()) return false;
  DM::MIDIOutXBuffer = std::move(message);
  DM::ProgramRef before = DM::Slot(bank, number);
  if (!MIDI_Module::Send_sysex(DM::MIDIOutXBuffer)) return false;
  Writes().push_back({bank, number, MIDI_Module::OutputMark(), std::move(before), refresh});
  if (Writes().size() > kWritesKept) Writes().pop_front();
  PUSHpr(program, bank, number);
  if (refresh) Call(editorViews().UpdateProgramBanks, static_cast<int>(bank));
  return true;
}

void Send_Edit_Program(const P3_program &program, bool show) {
  DM::MIDIOutXBuffer = Format_P3_program_Edit(program);
  if (show && program.HasBlock()) ShowInEditBuffer(program);
  SendBuffer();
}

void PUSHpr(const P3_program &program, std::int64_t bank, std::int64_t number) {
  if (bank < 0 || bank >= DM::kBanks || number < 0 || number > 127) return;
  auto entering = std::make_shared<P3_program>(program);
  entering->RepairCategory();
  DM::P3_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(number)] = std::move(entering);
}

} // namespace ZZZZZ

void Send_Edit_Program(P3_program &, const P3_program &source, bool show) {
  DM::MIDIOutXBuffer = ZZZZZ::Format_P3_program_Edit(source);
  if (auto &undo = newUpdateModule::UNDO_PARAM) undo->ResetTotal();
  if (show && source.HasBlock()) ShowInEditBuffer(source);
  SendBuffer();
}

void Send_Edit(P3_program &self, const std::string &caption) {
  DM::MIDIOutXBuffer = ZZZZZ::Format_P3_program_Edit(self);
  if (!caption.empty())
    if (auto &undo = newUpdateModule::UNDO_PARAM) undo->Add_Data(caption);
  Display_Sound(self);
  SendBuffer();
}

void Send_UNDO(P3_program &self, const Bytes &data) {
  self.SetData(data);
  DM::MIDIOutXBuffer = ZZZZZ::Format_P3_program_Edit(self);
  Display_Sound(self);
  SendBuffer();
}

void TurnOn_Seq(P3_program &self) {
  self.SetByte(P3_program::kSeqOn, 1);
  self.SetByte(P3_program::kArpOn, 0);
}

void TurnOn_Arp(P3_program &self) {
  self.SetByte(P3_program::kSeqOn, 0);
  self.SetByte(P3_program::kArpOn, 1);
}

} // namespace vez3
