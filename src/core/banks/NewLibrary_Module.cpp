/*
 * Serves the bank browser: it names slots, selects a program in the editor and on the synthesizer,
 * and prepares writes of several programs. Windows are reached through hooks, so most bank
 * commands check their bank and pass the call on. The multi-program writes share one queue: Begin
 * empties it, QueueSlot adds a dump and a kept copy for each accepted slot, and Finish shows the
 * window. The bank store changes later, when Transmit_Stop_Prg files the kept copies. Helpers that
 * describe and collect program ranges come last.
 */
#include "core/banks/NewLibrary_Module.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/app/Hooks.h"
#include "core/app/ShippedData.h"
#include "core/banks/Bank_Module.h"
#include "core/banks/PlayListClass.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"

namespace vez3 {
namespace NewLibrary_Module {

bool Win_Lib_prg = false;
std::int64_t RowsHeight = 48;

namespace {
BankViews gViews;
bool IsBank(std::int64_t bank) { return bank >= 0 && bank <= 7; }
bool IsProgram(std::int64_t program) { return program >= 0 && program <= 127; }
std::string Num(std::int64_t n) { return std::to_string(n); }
void Message(const std::string &text) { Call(Declaration_Module::services().ShowMessage, text); }
} // namespace

BankViews &bankViews() { return gViews; }
VEZ3_REGISTER_HOOKS("NewLibrary_Module::BankViews", bankViews());

LibraryBuffers &libraryBuffers() {
  static LibraryBuffers buffers;
  return buffers;
}
VEZ3_REGISTER_HOOKS("NewLibrary_Module::LibraryBuffers", libraryBuffers());

// ---- labels ---------------------------------------------------------------------

std::string Bank_Name_Buttons(std::int64_t bank) {
  if (!IsBank(bank)) return {};
  // The number runs on across both groups: bank 3 gives "U-4" and bank 4 gives "F-5", not "F-1".
  return (bank < 4 ? "U-" : "F-") + Num(bank + 1);
}

std::string Format_BankProg(std::int64_t bank, std::int64_t program) {
  return Bank_Name_Short(bank) + " Prog " + Num(program + 1);
}

std::string OneSlotQuestion(std::int64_t bank, std::int64_t program) {
  const auto slot = Declaration_Module::Slot(bank, program);
  return Format_BankProg(bank, program) + " " + (slot ? P3_program::NameText(slot->trimName()) : std::string()) +
         " in the Bank?";
}

std::string Bank_Prog_Name_Short(std::int64_t bank, std::int64_t program) {
  char digits[32];
  // The index is not raised by one here: program 5 reads "005", while Format_BankProg shows it as
  // "Prog 6".
  std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(program));
  return Bank_Name_Short(bank) + ": " + digits;
}

std::string Default_Category(std::int64_t number) {
  // The range is checked before the cast, since a negative number would turn into a huge index.
  if (number < 0 || number > 25) return {};
  return Declaration_Module::DefaultCategoryLabels()[static_cast<std::size_t>(number)];
}

// ---- selection and refresh ------------------------------------------------------------

void SelectBankProgram(std::int64_t bank, std::int64_t program, bool send) {
  if (program == -1) return;
  if (!IsBank(bank) || !IsProgram(program)) return;
  Program_Module::Cur_SBn = bank;
  Program_Module::Cur_SPr = program;
  const auto slot = Declaration_Module::Slot(bank, program);
  auto &edit = Declaration_Module::EVL_EDIT;
  // An empty slot still becomes the current one, but the edit buffer and the display keep the
  // program they had.
  if (slot && slot->HasBlock() && edit) {
    edit->CopyFrom(*slot);
    Display_Sound(*edit);
  }
  Call(gViews.MarkSlot, static_cast<int>(bank), static_cast<int>(program));
  // Everything above concerns the editor alone; from here on the synthesizer is told.
  if (Declarations::GONOT || !send) return;
  // The mask keeps the channel in the low four bits, so the sum stays a valid status byte: channel
  // value 2 gives 0xB2 and 0xC2.
  const int channel = Key_Piano_Module::MIDI_CH & 0x0F;
  // Bank select has to precede the program change, because a receiver applies the chosen bank when
  // the program change arrives.
  MIDI_Module::Send_CC(0xB0 + channel, 32, static_cast<int>(bank));
  MIDI_Module::Send_PR(0xC0 + channel, static_cast<int>(program));
  // The synthesizer answers one request at a time: an answer for the slot
  // already on its way serves this choice too.
  if (!SlotAnswers::JoinAwaited(bank, program)) VOD_MIDI_Module::Dump_Request(5, bank, program);
}

void UpdateProgramBanks(std::int64_t bank) {
  if (IsBank(bank) && Call(gViews.BankPanelVisible)) Call(gViews.RefreshBankList, static_cast<int>(bank));
  if (Win_Lib_prg) Call(gViews.LibrarianRefresh);
}

std::int64_t RowHeightOfMode(std::int64_t mode) { return mode == 0 ? 48 : mode == 1 ? 20 : 32; }

void Change_List_View_Mode(std::int64_t mode) {
  // The height is stored before the views are called, so that a view reading RowsHeight during its
  // call finds the new value.
  RowsHeight = RowHeightOfMode(mode);
  Call(gViews.ApplyViewMode, static_cast<int>(mode));
  if (Win_Lib_prg) Call(gViews.LibrarianViewMode, RowsHeight);
}

// ---- bank commands ------------------------------------------------------------------------

void ProgLib_Transmit_Bank(std::int64_t bank) {
  if (IsBank(bank)) Call(gViews.TransmitBank, static_cast<int>(bank));
}

void ProgLib_Receive_Bank(std::int64_t bank) {
  if (IsBank(bank)) Call(gViews.ReceiveBank, static_cast<int>(bank + 1));
}

std::string SaveBankName(std::int64_t bank) { return SYNTH_NAME + " Bank " + Bank_Name_Short(bank); }

void ProgLib_Save_Bank(std::int64_t bank) {
  if (IsBank(bank)) File_Manager::Save_Single_Bank_As(static_cast<int>(bank), SaveBankName(bank));
}

void ProgLib_Load_Bank(std::int64_t bank) {
  if (IsBank(bank)) File_Manager::Load_Single_Bank_As(static_cast<int>(bank), "");
}

void ProgLib_Load_ALL_Data() { File_Manager::App_Load_ALL_UserData(); }
void ProgLib_Save_All_Data() { File_Manager::App_Save_ALL_UserData(); }

void ProgLib_Load_Factory_Presets() {
  const std::string &shipped = _x_VEZ_3_factory::VEZ_3_factory();
  // The shipped text is copied byte for byte, then cut down to the part between the two markers.
  // If the file could not be read, the copy is empty and the calls below still run.
  const Bytes file(shipped.begin(), shipped.end());
  const Bytes section = VOD_FileL_Module::GET_DATA_FROM_FILE(VOD_FileL_Module::Marker(VOD_FileL_Module::kDataOpen),
                                                             VOD_FileL_Module::Marker(VOD_FileL_Module::kDataClose),
                                                             file);
  Call(fileServices().Load_BanksToBanks, section, std::string(kFactoryPresetsTitle), 4);
}

// ---- multi-program writes ------------------------------------------------------------------

namespace {
bool Whole(const P3_program &p) { return p.Size() == 4096; }

// Passes over a bad bank, a bad slot or a program that is not whole without a message, so the
// queue can end up shorter than the range asked for.
void QueueSlot(WinPrgSendQueue &q, const P3_program &program, std::int64_t bank, std::int64_t slot) {
  if (!IsBank(bank) || !IsProgram(slot) || !Whole(program)) return;
  const std::string text =
      "Transmitting... " + Bank_Prog_Name_Short(bank, slot) + "  " + P3_program::NameText(program.trimName());
  // Make_Write_Program does two jobs: it files the kept copy under the slot and returns the dump
  // that is queued with the text.
  q.Queue(text, q.Make_Write_Program(program, bank, slot));
}

// The queue is one shared object, so the leavings of the previous write must go first. A kept copy
// left in BCKP would otherwise be filed into the bank along with the new programs.
WinPrgSendQueue &Begin(const std::string &title, const std::string &question) {
  auto &q = WinPrgSend();
  q.set_Boxes(title, question);
  q.DATA_COUNT = 0;
  q.DATA_NAM.clear();
  q.DATA_DAT.clear();
  q.reset_BCKP();
  q.NamedBank = q.NamedSlot = -1;
  return q;
}

// One program written: the question names its slot.
void Name(WinPrgSendQueue &q, std::int64_t bank, std::int64_t slot) {
  q.NamedBank = bank;
  q.NamedSlot = slot;
}

void Finish(WinPrgSendQueue &q) {
  // Must be set before the call below, which shows the window modally and returns only after it
  // has closed.
  q.PushOK = true;
  Call(gViews.ShowSendWindow);
}
} // namespace

void EXE_Initialize_Programs_In_Bank(std::int64_t bank, const std::string &title, const std::string &question,
                                     const std::vector<std::int64_t> &programs) {
  P3_program initial;
  initial.INITIALIZE();
  // Checked before Begin, so a failure leaves the queue as it was and opens no window.
  if (!Whole(initial)) {
    Message(kNoInitialProgram);
    return;
  }
  auto &q = Begin(title, question);
  for (const auto slot : programs) QueueSlot(q, initial, bank, slot);
  if (programs.size() == 1) Name(q, bank, programs.front());
  Finish(q);
}

void EXE_PasteToProgramBank(std::int64_t first, std::int64_t last, const std::string &title,
                            const std::string &question) {
  auto &q = Begin(title, question);
  const std::int64_t bank = Program_Module::Cur_SBn;
  std::int64_t k = 0;
  // k moves on with the slot even when a source is skipped, which keeps the spacing of the copy
  // buffer. With first 10, last 12 and copy 1 missing, slots 10 and 12 are queued and slot 11 is
  // left alone.
  for (std::int64_t slot = first; slot <= last; ++slot, ++k) {
    const P3_program *source = Call(gViews.CopyProgram, k);
    if (!source || !source->HasBlock()) continue;
    P3_program working;
    working.CopyFrom(*source);
    QueueSlot(q, working, bank, slot);
  }
  if (first == last) Name(q, bank, first);
  Finish(q);
}

void EXE_WriteProgramsFromLib(std::int64_t first, std::int64_t last, std::int64_t category,
                              const std::string &title, const std::string &question,
                              const std::vector<std::int64_t> &records) {
  auto &q = Begin(title, question);
  const std::int64_t bank = Program_Module::Cur_SBn;
  std::size_t k = 0;
  // Stops at whichever ends first, the range or the records: slots 5 to 9 with three records fill
  // 5, 6 and 7. The test on k also guards records[k] below.
  for (std::int64_t slot = first; slot <= last && k < records.size(); ++slot, ++k) {
    P3_program working;
    // A missing record arrives as an empty block; QueueSlot takes only programs of 4096 bytes.
    working.SetData(Call(gViews.LibraryItem, records[k], category));
    QueueSlot(q, working, bank, slot);
  }
  if (first == last) Name(q, bank, first);
  Finish(q);
}

void Install() {
  editorViews().UpdateProgramBanks = [](int bank) { UpdateProgramBanks(bank); };
  GridExchange::Set(&bankModule());
  PlayLists::Install();
}

void Reset() {
  Win_Lib_prg = false;
  RowsHeight = 48;
  // This drops the registered views too, so the windows must register again before the routines
  // can reach them.
  gViews = BankViews{};
  libraryBuffers() = LibraryBuffers{};
  WinPrgSend() = WinPrgSendQueue{};
  bankModule().Reset();
}

} // namespace NewLibrary_Module

// ---- the Send window's queue -------------------------------------------------------------

void WinPrgSendQueue::set_Boxes(const std::string &title, const std::string &question) {
  Title = title;
  Question = question;
}

void WinPrgSendQueue::reset_BCKP() {
  for (auto &p : BCKP) p.reset();
}

Bytes WinPrgSendQueue::Make_Write_Program(const P3_program &program, std::int64_t bank, std::int64_t slot) {
  // A slot queued twice keeps only its later program here, although both dumps stay in the queue.
  // A slot outside 0-127 gets a dump but no kept copy.
  if (slot >= 0 && slot <= 127) BCKP[static_cast<std::size_t>(slot)] = std::make_shared<P3_program>(program);
  return ZZZZZ::Format_P3_program(program, bank, slot);
}

// DATA_COUNT, not the vector sizes, marks the next free entry. The vectors grow only when that
// index lies past their end: with a count of 0 and empty vectors both become one long, and the
// count becomes 1.
void WinPrgSendQueue::Queue(const std::string &text, const Bytes &message) {
  const auto i = static_cast<std::size_t>(DATA_COUNT);
  if (DATA_NAM.size() <= i) DATA_NAM.resize(i + 1);
  if (DATA_DAT.size() <= i) DATA_DAT.resize(i + 1);
  DATA_NAM[i] = text;
  DATA_DAT[i] = message;
  ++DATA_COUNT;
}

void WinPrgSendQueue::Transmit_Stop_Prg() {
  const std::int64_t bank = Program_Module::Cur_SBn;
  // The position in BCKP is the slot number. Null entries are passed over, so slots that were
  // never queued keep their programs. The views refresh once, after the last program is in place.
  for (std::size_t s = 0; s < BCKP.size(); ++s)
    if (BCKP[s]) ZZZZZ::PUSHpr(*BCKP[s], bank, static_cast<std::int64_t>(s));
  NewLibrary_Module::UpdateProgramBanks(bank);
}

WinPrgSendQueue &WinPrgSend() {
  static WinPrgSendQueue queue;
  return queue;
}

// ---- program ranges --------------------------------------------------------------------------

namespace WinSend_supportModule {

namespace {
std::string Trim(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  // Text that is empty or all spaces has no first character to cut from. Otherwise "  ab " gives b
  // = 2 and a last position of 3, hence a length of 2.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
std::string Part(std::int64_t bank, std::int64_t program) {
  const auto p = Declaration_Module::Slot(bank, program);
  return Declaration_Module::FormatPrg(bank, program) + "  " + (p ? P3_program::NameText(p->trimName()) : std::string());
}
} // namespace

std::string String_ProgramRange(std::int64_t b1, std::int64_t p1, std::int64_t b2, std::int64_t p2) {
  // The limits are applied before Part looks up the slots, so bank 9 is captioned as bank 7.
  b1 = std::clamp<std::int64_t>(b1, 0, 7);
  b2 = std::clamp<std::int64_t>(b2, 0, 7);
  p1 = std::clamp<std::int64_t>(p1, 0, 127);
  p2 = std::clamp<std::int64_t>(p2, 0, 127);
  const std::string first = Part(b1, p1);
  if (b1 == b2 && p1 == p2) return first;
  const std::string last = Part(b2, p2);
  // Within one bank, programs 5 and 6 are joined by " and ", while 5 and 8 get "... to ". Trim
  // removes the two spaces that Part leaves behind when a slot has no name.
  if (p2 == p1 + 1) return Trim(first) + " and " + Trim(last);
  return Trim(first) + "... to " + Trim(last);
}

std::vector<std::int64_t> Get_ProgramRange(const std::vector<std::int64_t> &selectedRows,
                                           const std::function<std::string(std::int64_t row)> &cellText,
                                           std::int64_t column) {
  std::vector<std::int64_t> out;
  std::vector<std::int64_t> rows = selectedRows;
  // A copy is sorted, so the numbers follow the list from top to bottom whatever order the rows
  // were selected in. Duplicates are kept and negative rows are dropped.
  std::sort(rows.begin(), rows.end());
  for (const auto row : rows) {
    if (row < 0) continue;
    if (column < 0) {
      out.push_back(row);
      continue;
    }
    const std::string text = cellText ? cellText(row) : std::string();
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it finds no number, which gives 0, as do infinity and
    // NaN. "12.7" gives 12 and "-3.9" gives -3. The clamp comes before the cast because converting
    // a double too large for 64 bits is undefined.
    out.push_back(end == text.c_str() || !std::isfinite(v) ? 0 : static_cast<std::int64_t>(std::trunc(std::clamp(v, -1e15, 1e15))));
  }
  return out;
}

} // namespace WinSend_supportModule
} // namespace vez3
