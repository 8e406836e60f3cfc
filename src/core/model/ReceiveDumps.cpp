#include "core/model/ReceiveDumps.h"

#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/midi/EditBufferAnswers.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/transfer/BankReceive.h"

namespace vez3::Program_Module {

std::int64_t Cur_SBn = 0;
std::int64_t Cur_SPr = 0;
bool Receive_ON = false;
std::int64_t Req_Bank = -1;
std::int64_t Req_Prog = -1;

namespace DM = Declaration_Module;
namespace AM = Add_MIDI_Module;

namespace {

bool gShortBoxOpen = false;

// A message of at most 15 bytes that came in place of a dump is shown as a
// notice, which never holds received MIDI up; only one such box is open at a
// time (the notice keeps to one box, and a notice that would come back here
// while it is being shown opens nothing).
bool ReportShort(const Bytes &message) {
  if (message.size() > 15) return false;
  if (gShortBoxOpen) return true;
  auto &show = DM::services().ShowNotice;
  if (!show) return true;
  gShortBoxOpen = true;
  struct Closed {
    ~Closed() { gShortBoxOpen = false; }
  } closed;
  show(kShortDump + std::to_string(message.size()) + ") " + VOD_MIDI_Module::Display_Excl(message));
  return true;
}

void ReceiveNext(std::int64_t bank, std::int64_t program, const P3_program &stored) {
  auto &v = editorViews();
  BankReceive *receive = BankReceive::Active();
  int b = static_cast<int>(bank), p = static_cast<int>(program);
  if (receive) {
    receive->view().set_PBar(p + 1);
    receive->view().set_Stat("Receiving Program: " + DM::FormatPrg(bank, program) + " " +
                             P3_program::NameText(stored.trimName()));
  }
  int type = MIDI_Module::Receive_TYPE;
  bool oneBank = type >= 1 && type <= 8;
  if (!oneBank && type != 10) return;
  if (program < 127) {
    if (receive) receive->Fire_Req(5, b, p + 1);
    return;
  }
  Call(v.UpdateProgramBanks, b);
  if (type == 10 && bank < 7) {
    if (receive) receive->Fire_Req(5, b + 1, 0);
    return;
  }
  if (!receive) return;
  if (type == 10) receive->view().set_Stat(std::string(kBankReceived));
  receive->view().Close();
}

} // namespace

void Sound_Dump(const Bytes &message) {
  if (ReportShort(message)) return;
  if (message.size() != kProgramDumpSize) return;
  std::int64_t bank = message[4], program = message[5];
  if (bank > 7 || program > 127) return;
  // During a bank receive only the answer to the outstanding request counts,
  // and the answer to one of the editor's own readings of a slot.
  const bool received = Receive_ON && bank == Req_Bank && program == Req_Prog;
  if (Receive_ON && !received && !SlotAnswers::StateOf(bank, program).answersReading) return;

  P3_program image;
  image.SetData(VOD_Zip::UnPackData(message));
  image.RepairCategory();
  // An answer the synthesizer made before a write to the slot reached it
  // still shows what its program change loaded, but the slot keeps the write.
  const SlotAnswers::Answer answer = SlotAnswers::Answered(bank, program, message);
  if (received) {
    ZZZZZ::PUSHpr(image, bank, program);
    SlotEdits::AnswerLanded(bank, program);
    ReceiveNext(bank, program, image);
    return;
  }
  // A program that may be older than a write or newer than it: the slot is
  // read once more.
  if (answer.readAgain) {
    SlotEdits::AnswerInDoubt(bank, program);
    return;
  }
  // The editor's own reading of a slot changed no program on the
  // synthesizer, and the answer to a slot chosen before the latest choice no
  // longer stands for its edit buffer: such answers go into the bank store
  // only.
  if (answer.editBuffer) {
    Cur_SBn = bank;
    Cur_SPr = program;
    if (auto &edit = DM::EVL_EDIT) edit->CopyFrom(image);
  }
  if (answer.store) {
    ZZZZZ::PUSHpr(image, bank, program);
    Call(editorViews().UpdateProgramBanks, static_cast<int>(bank));
  }
  if (answer.editBuffer)
    if (auto &edit = DM::EVL_EDIT) Display_Sound(*edit);
  // A copy, a save, a drag or a partial write that waited for this answer.
  SlotEdits::AnswerLanded(bank, program);
}

void Panel_Dump(const Bytes &message) {
  if (ReportShort(message)) return;
  if (message.size() != kEditBufferDumpSize) return;
  // The answer to a request the editor made itself, come after a program the
  // editor sent: the synthesizer holds the program sent, and so does the editor.
  if (!EditBufferAnswers::Take()) return;
  auto &edit = DM::EVL_EDIT;
  if (!edit) return;
  edit->SetData(VOD_Zip::UnPackData(message));
  edit->RepairCategory();

  auto &v = editorViews();
  if (AM::WRITE_ADD_toLIB) {
    AM::WRITE_ADD_toLIB = false;
    Call(v.AddToLibrary, edit->GetData(), edit->Cat());
  }
  if (AM::WRITE_ADD_toPHAN) {
    AM::WRITE_ADD_toPHAN = false;
    Call(v.PhantomAddCurrentProg, edit->Name(), edit->Cat(), true);
  }
  if (AM::WRITE_ADD_toWRITE) {
    AM::WRITE_ADD_toWRITE = false;
    Call(v.ShowWriteDialog);
  }
  if (AM::WRITE_ADD_toCOPY) {
    AM::WRITE_ADD_toCOPY = false;
    Call(v.CopyToLibraryClipboard, *edit);
  }
  if (AM::WRITE_ADD_toSAVE) {
    AM::WRITE_ADD_toSAVE = false;
    Call(v.SaveSingleProgramAs, ZZZZZ::Format_P3_program_Edit(*edit), P3_program::NameText(edit->trimName()));
  }
  Display_Sound(*edit);
}

std::int64_t ProgBankLen() { return 524288; }

void Reset() {
  Cur_SBn = Cur_SPr = 0;
  Receive_ON = false;
  Req_Bank = Req_Prog = -1;
  gShortBoxOpen = false;
  SlotEdits::Reset();
}

} // namespace vez3::Program_Module
