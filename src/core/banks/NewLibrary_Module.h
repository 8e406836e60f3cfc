#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/app/Hooks.h"
#include "core/menus/BankNames.h"
#include "core/model/Bytes.h"
#include "core/model/Declaration_Module.h"

namespace vez3 {

class P3_program;

// The bank browser's shared routines: the labels of banks and programs, the
// selection of a bank program in the editor and on the synthesizer, the
// refresh of a bank's views, the list view modes, the whole-bank commands and
// the writes of several programs through the Send window's queue.
namespace NewLibrary_Module {

// True once the librarian window has opened (its lists then follow refreshes
// and view modes as well).
extern bool Win_Lib_prg;
// The row height of every program list, which is the view mode: 48 expanded,
// 20 names only, 32 names and categories. 48 at every start.
extern std::int64_t RowsHeight;

// ---- labels (SYNTH_NAME, Bank_Name_Short and Bank_Name_Long: BankNames.h) ------
// "U-1" .. "F-8"; empty outside 0-7.
std::string Bank_Name_Buttons(std::int64_t bank);
// "U1 Prog 1": the program counted from 1.
std::string Format_BankProg(std::int64_t bank, std::int64_t program);
// The Send window's question for one slot: "U1 Prog 1 <its program's name> in the Bank?".
std::string OneSlotQuestion(std::int64_t bank, std::int64_t program);
// "U1: 000": the stored index itself, three digits at least.
std::string Bank_Prog_Name_Short(std::int64_t bank, std::int64_t program);
// The default name of category 0-25, empty for any other number.
std::string Default_Category(std::int64_t number);

// ---- the views the routines reach ------------------------------------------------
// The windows register these; every unset entry does nothing (a query answers
// "no"), so the routines run and are tested without them.
#define VEZ3_BANK_VIEWS(HOOK)                                                        \
  /* The main window's bank panel is shown. */                                       \
  HOOK(BankPanelVisible, std::function<bool()>)                                      \
  /* Repaints the main window's list of the bank. */                                 \
  HOOK(RefreshBankList, std::function<void(int bank)>)                               \
  /* The main window's lists mark the slot: the list of the bank selects the */      \
  /* row (raising nothing), every other list loses its selection. */                 \
  HOOK(MarkSlot, std::function<void(int bank, int program)>)                         \
  /* The main window's eight lists and the category list take the view mode. */      \
  HOOK(ApplyViewMode, std::function<void(int mode)>)                                 \
  /* The librarian window's bank list repaints; its lists take the row height */     \
  /* and the library's current category is shown again. */                           \
  HOOK(LibrarianRefresh, std::function<void()>)                                      \
  HOOK(LibrarianViewMode, std::function<void(std::int64_t rowsHeight)>)              \
  /* The Transmit window for one bank (waiting for the user's start), with */        \
  /* the bank's 128 programs as they are now. */                                     \
  HOOK(TransmitBank, std::function<void(int bank)>)                                  \
  /* The Receive window with its receive type (1-8: banks 0-7). */                   \
  HOOK(ReceiveBank, std::function<void(int type)>)                                   \
  /* The Send window shown modally; returns when it has closed. */                   \
  HOOK(ShowSendWindow, std::function<void()>)                                        \
  /* The program library: copy-buffer program k (null when there is none) and */     \
  /* record `index` of a category as a 4096-byte block (empty when missing). */      \
  HOOK(CopyProgram, std::function<const P3_program *(std::int64_t)>)                 \
  HOOK(LibraryItem, std::function<Bytes(std::int64_t index, std::int64_t category)>)
struct BankViews {
  VEZ3_HOOKS(VEZ3_BANK_VIEWS)
};
BankViews &bankViews();

// What the librarian's bank list needs of the program library beyond its
// copy buffer (ModPopServices): the drag buffer and the drop of a drag on a
// bank. The library registers these; unset, a drag finds an empty buffer.
#define VEZ3_LIBRARY_BUFFERS(HOOK)                                                                                \
  /* COPY_COUNT := 0. */                                                                                          \
  HOOK(copy_Clear, std::function<void()>)                                                                         \
  /* DRAG_COUNT := 0; a copy of a program appended; the count. */                                                 \
  HOOK(drag_Clear, std::function<void()>)                                                                         \
  HOOK(drag_Add_Program, std::function<void(const P3_program &)>)                                                 \
  /* A bank slot's program appended, remembered as taken from the slot. */                                        \
  HOOK(drag_Add_Slot, std::function<void(std::int64_t bank, std::int64_t program)>)                               \
  HOOK(DRAG_COUNT, std::function<std::int64_t()>)                                                                 \
  /* The drag buffer written into the bank from the program on, after the */                                      \
  /* "Replace: " question, for a drag of "Obj_Program" or "Obj_Library". */                                       \
  HOOK(drag_ToBankProgram, std::function<void(const std::string &text, std::int64_t bank, std::int64_t program)>)
struct LibraryBuffers {
  VEZ3_HOOKS(VEZ3_LIBRARY_BUFFERS)
};
LibraryBuffers &libraryBuffers();

// ---- selection and refresh ---------------------------------------------------------
// Makes the slot the current program: edit buffer, display, list marks; with
// send (and while nothing is being shown) the synthesizer gets bank select
// (controller 32 = bank), the program change and the request F0 01 31 05 bank
// program F7 on the editor's channel. Program -1, a bank outside 0-7 or a
// program outside 0-127 changes nothing.
void SelectBankProgram(std::int64_t bank, std::int64_t program, bool send);
// Repaints the views of the bank: the main window's list while the bank panel
// is shown, the librarian's bank list once that window has opened.
void UpdateProgramBanks(std::int64_t bank);
// Mode 0 expanded (48), 1 names only (20), any other names and categories (32).
void Change_List_View_Mode(std::int64_t mode);
// The row height of a view mode.
std::int64_t RowHeightOfMode(std::int64_t mode);

// ---- bank commands ----------------------------------------------------------------------
void ProgLib_Transmit_Bank(std::int64_t bank);
void ProgLib_Receive_Bank(std::int64_t bank);
void ProgLib_Save_Bank(std::int64_t bank);
void ProgLib_Load_Bank(std::int64_t bank);
void ProgLib_Load_ALL_Data();
void ProgLib_Save_All_Data();
void ProgLib_Load_Factory_Presets();
// "VEZ 3 Bank U1": the name suggested for saving a bank.
std::string SaveBankName(std::int64_t bank);
inline constexpr const char *kFactoryPresetsTitle = "Factory Presets - 1st Release";

// ---- multi-program writes ------------------------------------------------------------
// Each fills the Send window's queue (one program dump and one status text per
// slot), makes its OK button visible and shows the window modally. Only whole
// 4096-byte programs are queued; nothing reaches the bank store here.
void EXE_Initialize_Programs_In_Bank(std::int64_t bank, const std::string &title, const std::string &question,
                                     const std::vector<std::int64_t> &programs);
void EXE_PasteToProgramBank(std::int64_t first, std::int64_t last, const std::string &title,
                            const std::string &question);
void EXE_WriteProgramsFromLib(std::int64_t first, std::int64_t last, std::int64_t category,
                              const std::string &title, const std::string &question,
                              const std::vector<std::int64_t> &records);
inline constexpr const char *kNoInitialProgram = "The initial program \"Basic Program.vez3p\" could not be read.";

// Registers the routines with the program model (bank refresh) and the
// exchange with the program grids.
void Install();
// Back to the state at start (tests).
void Reset();

} // namespace NewLibrary_Module

// The Send window's queue: what the multi-program writes hand over, and what
// the window files into the bank store when its transfer has run to its end.
struct WinPrgSendQueue {
  std::string Title;    // first information line
  std::string Question; // second information line
  std::vector<std::string> DATA_NAM;
  std::vector<Bytes> DATA_DAT;
  std::int64_t DATA_COUNT = 0;
  // A kept copy of every program queued for a slot (0-127), else null.
  std::array<Declaration_Module::ProgramRef, 128> BCKP{};
  bool PushOK = false;
  // The slot the question names when one program is written (else -1): the
  // window's question follows the synthesizer's answer for it.
  std::int64_t NamedBank = -1;
  std::int64_t NamedSlot = -1;

  void set_Boxes(const std::string &title, const std::string &question);
  void reset_BCKP();
  // Keeps a copy of the program at the slot and returns its program dump (4695 bytes).
  Bytes Make_Write_Program(const P3_program &program, std::int64_t bank, std::int64_t slot);
  // Queues a status text and a dump.
  void Queue(const std::string &text, const Bytes &message);
  // The transfer ran to its end: every kept program goes into its slot of
  // the current bank, whose views refresh.
  void Transmit_Stop_Prg();
};
WinPrgSendQueue &WinPrgSend();

namespace WinSend_supportModule {
// The caption of a program range: "U1 P 06  Name" for one program, the first
// and last joined by " and " when the last follows the first, else by "... to ".
// Banks are held to 0-7 and programs to 0-127.
std::string String_ProgramRange(std::int64_t b1, std::int64_t p1, std::int64_t b2, std::int64_t p2);
// The selected rows of a list as numbers: their indexes for a column below 0,
// else each row's cell text read as a number (0 when it is none).
std::vector<std::int64_t> Get_ProgramRange(const std::vector<std::int64_t> &selectedRows,
                                           const std::function<std::string(std::int64_t row)> &cellText,
                                           std::int64_t column);
} // namespace WinSend_supportModule

} // namespace vez3
