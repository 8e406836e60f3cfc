#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/app/Hooks.h"
#include "core/params/MenuTree.h"

namespace vez3 {

class P3_program;

// The command layer through which menus, drawn buttons and list context menus
// act: program commands 1-15 on a bank slot, the edit buffer or the copy
// buffer; window commands 501-800; named commands; the bank-row context menu;
// the category pop-up. It keeps no state. What other parts of the program
// carry out stands behind ModPopServices; an unset entry does nothing.
namespace ModPop {

// Program commands (code 1-15; bank 0-7, program 0-127). Codes not listed
// (0, 10, 13, 14, above 15) do nothing. Copy (1), save (5) and rename (9) act
// on the slot's program of the moment.
void ProgramListMenu(int code, std::int64_t bank, std::int64_t program);
// Window commands 501, 503, 505, 506, 508, 800; the other two arguments are not read.
void AccessPRO(int code, std::int64_t = 0, std::int64_t = 0);
// Named commands: "Receive", "Send", "Snap", "Write", "Layer A", "Controls",
// "Global", "Piano", "Pad", "MIDI", "Save All", "Load All", "Morpher",
// "Genetics", "Banks"; any other name does nothing.
void EditorsListMenu(const std::string &name);

// The context menu of a program row of a bank list (label: the program's
// name as shown), built afresh each time; its tags are those of table 4.
MenuNode BankRowMenu(const std::string &label);
// Shows BankRowMenu at the mouse and runs the chosen item's program command on
// the bank and program. The captions name the slot's program (else `label`)
// and follow the slot while the menu is open, as a reading of it from the
// synthesizer can land meanwhile; the command takes the slot's program as it
// is when the item is chosen. A dismissed menu runs nothing.
void ProgBankMenu(const std::string &label, std::int64_t bank, std::int64_t program);
// The 26 categories at the mouse: the chosen one (0-25) or -1 when dismissed.
int SetCategory();

// The copy buffer's description: empty for an empty buffer; with full false
// the first program's trimmed name as shown (P3_program::NameText); with full
// true that name for one program, "A and B" for two, "A ... C" (first and
// last) for more.
std::string Copy_RangeString(bool full);

} // namespace ModPop

// What the commands reach in other parts of the program.
#define VEZ3_MODPOP_SERVICES(HOOK)                                                                     \
  /* ---- the program library's copy buffer (COPY, COPY_COUNT) ---- */                                 \
  /* Number of programs in the copy buffer. */                                                         \
  HOOK(COPY_COUNT, std::function<std::int64_t()>)                                                      \
  /* The name bytes of copy-buffer program i (0 .. COPY_COUNT - 1). */                                 \
  HOOK(CopyName, std::function<std::string(std::int64_t)>)                                             \
  /* Empties the buffer (when the flag is set) and adds a copy of the program. */                      \
  HOOK(copy_Add_OneProgram, std::function<void(const P3_program &, bool emptyFirst)>)                  \
  /* The first copied program becomes the edit buffer, is shown and sent. */                           \
  HOOK(copy_PasteToEdit, std::function<void()>)                                                        \
  /* The copied programs offered for the slots from (bank, program) on. */                             \
  HOOK(copy_PasteToBank, std::function<void(std::int64_t bank, std::int64_t program)>)                 \
  /* ---- dialogs and files ---- */                                                                    \
  /* The rename dialog for a program: bank, program number, target code. */                            \
  HOOK(Set_Rename, std::function<void(P3_program &, std::int64_t, std::int64_t, const std::string &)>) \
  /* The "Load Vez 3 Program" open dialog into the edit buffer (name, 0, 0). */                        \
  HOOK(Load_RAM_Program_As, std::function<void(const std::string &, std::int64_t, std::int64_t)>)      \
  HOOK(App_Save_ALL_UserData, std::function<void()>)                                                   \
  HOOK(App_Load_ALL_UserData, std::function<void()>)                                                   \
  /* ---- what the rename dialog renames besides bank programs and the edit buffer ---- */             \
  /* The library record's 20 name bytes (category, index) and its new name. */                         \
  HOOK(get_Name, std::function<std::string(std::int64_t, std::int64_t)>)                               \
  HOOK(set_Name, std::function<void(std::int64_t, std::int64_t, const std::string &)>)                 \
  /* The librarian window shows the library's current category again. */                               \
  HOOK(DISPLAY_CATS, std::function<void()>)                                                            \
  /* The snapshot at an index (null when there is none) and the redraw of its row. */                  \
  HOOK(SnapPrg, std::function<P3_program *(std::int64_t)>)                                             \
  HOOK(SnapList, std::function<void(std::int64_t)>)                                                    \
  /* The program in a slot of the current Phantom bank (null when there is none). */                   \
  HOOK(PhantomSlot, std::function<P3_program *(std::int64_t)>)                                         \
  /* ---- the main window and the snapshots ---- */                                                    \
  /* The main window's content area: 1 banks, 3 morpher, 4 genetics, 6 globals. */                     \
  HOOK(OrganizeEdit, std::function<void(int view)>)                                                    \
  /* Appends a copy of the program to the snapshots. */                                                \
  HOOK(AddSnapShot, std::function<void(const P3_program &)>)
struct ModPopServices {
  VEZ3_HOOKS(VEZ3_MODPOP_SERVICES)
};

ModPopServices &modPopServices();
void ResetModPopServices();

// The windows that commands bring to the front, by their accessors' names
// ("EditX", "P_BANK", "SNAP", "PhanSnd", "VPiano", "MousePad", "WaveMan",
// "BankPreview", "ProgSearch", "Seq_Lib_Win", "Flt_Lib_Win", "PatchMaker",
// "PrefWin"). Each window's owner registers its entry: it creates the window
// on first use and shows it in front, centred on the main screen when asked.
namespace Windows {
using Show = std::function<void(bool centre)>;
std::map<std::string, Show> &registry();
// Shows the named window; false when none is registered under that name.
bool ShowWindow(const std::string &name, bool centre = false);
} // namespace Windows

} // namespace vez3
