// The librarian window's menu bar: its commands bound by item name.
#include "core/banks/NewLibrary_Module.h"
#include "core/files/Files_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/SendPrograms.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/editor/EditXServices.h"
#include "ui/librarian/P_BANK.h"

namespace vez3::ui {

namespace {
namespace NL = NewLibrary_Module;
namespace DM = Declaration_Module;
} // namespace

// Ties each menu item name to a member function through a table of pairs. The handlers return true
// to say the command was handled, even when a check stopped it from doing anything. A new command
// needs its method and a row here.
void P_BANKWindow::AddMenuHandlers() {
  using Action = bool (P_BANKWindow::*)();
  // The strings are the keys by which the menu finds its handler. The compiler cannot check them,
  // so a misspelt name still builds but binds no existing item.
  const std::pair<const char *, Action> bindings[] = {
      {"File_LoadAll", &P_BANKWindow::_File_LoadAll_Action},
      {"File_SaveAll", &P_BANKWindow::_File_SaveAll_Action},
      {"File_LoadSysexFile", &P_BANKWindow::_File_LoadSysexFile_Action},
      {"File_SaveAllBanksasSysexFile", &P_BANKWindow::_File_SaveAllBanksasSysexFile_Action},
      {"File_LoadFactoryPresets", &P_BANKWindow::_File_LoadFactoryPresets_Action},
      {"File_ProgramBanks", &P_BANKWindow::_File_ProgramBanks_Action},
      {"File_PhantomProgramBanks", &P_BANKWindow::_File_PhantomProgramBanks_Action},
      {"File_Quit", &P_BANKWindow::_File_Quit_Action},
      {"Bank_Copy", &P_BANKWindow::_Bank_Copy_Action},
      {"Bank_Paste", &P_BANKWindow::_Bank_Paste_Action},
      {"Bank_Rename", &P_BANKWindow::_Bank_Rename_Action},
      {"Bank_Initialize", &P_BANKWindow::_Bank_Initialize_Action},
      {"Bank_EditProgramFromBank", &P_BANKWindow::_Bank_EditProgramFromBank_Action},
      {"Bank_NewBank", &P_BANKWindow::_Bank_NewBank_Action},
      {"Bank_LoadUserBank", &P_BANKWindow::_Bank_LoadUserBank_Action},
      {"Bank_SaveUserBank", &P_BANKWindow::_Bank_SaveUserBank_Action},
      {"Bank_Search", &P_BANKWindow::_Bank_Search_Action},
      {"Librarian_Copy", &P_BANKWindow::_Librarian_Copy_Action},
      {"Librarian_Paste", &P_BANKWindow::_Librarian_Paste_Action},
      {"Librarian_Cut", &P_BANKWindow::_Librarian_Cut_Action},
      {"Librarian_Delete", &P_BANKWindow::_Librarian_Delete_Action},
      {"Librarian_EditProgramFromLib", &P_BANKWindow::_Librarian_EditProgramFromLib_Action},
      {"Librarian_Rename", &P_BANKWindow::_Librarian_Rename_Action},
      {"Librarian_New", &P_BANKWindow::_Librarian_New_Action},
      {"Librarian_ClearCategory", &P_BANKWindow::_Librarian_ClearCategory_Action},
      {"Librarian_LoadFile", &P_BANKWindow::_Librarian_LoadFile_Action},
      {"Librarian_Save", &P_BANKWindow::_Librarian_Save_Action},
      {"Librarian_LoadSingleProgram", &P_BANKWindow::_Librarian_LoadSingleProgram_Action},
      {"Librarian_LoadFromUserBank", &P_BANKWindow::_Librarian_LoadFromUserBank_Action},
      {"Librarian_AddTopOffspring", &P_BANKWindow::_Librarian_AddTopOffspring_Action},
      {"MIDI_MidiSetup", &P_BANKWindow::_MIDI_MidiSetup_Action},
      {"MIDI_GlobalSettings", &P_BANKWindow::_MIDI_GlobalSettings_Action},
      {"MIDI_ReceiveUserBank", &P_BANKWindow::_MIDI_ReceiveUserBank_Action},
      {"MIDI_TransmitUserBank", &P_BANKWindow::_MIDI_TransmitUserBank_Action},
      {"Generator_Genetics", &P_BANKWindow::_Generator_Genetics_Action},
      {"Generator_Morpher", &P_BANKWindow::_Generator_Morpher_Action},
      {"Options_Piano", &P_BANKWindow::_Options_Piano_Action},
      {"Options_XYPad", &P_BANKWindow::_Options_XYPad_Action},
      {"ViewExpanded", &P_BANKWindow::_ViewExpanded_Action},
      {"ViewNameOnly", &P_BANKWindow::_ViewNameOnly_Action},
      {"ViewNamesandCategory", &P_BANKWindow::_ViewNamesandCategory_Action},
      {"Help_About", &P_BANKWindow::_Help_About_Action},
      {"Help_HelpOnLine", &P_BANKWindow::_Help_HelpOnLine_Action},
      {"Help_OSUpdate", &P_BANKWindow::_Help_OSUpdate_Action},
  };
  // The init-capture copies the member pointer out of the structured binding, so the handler does
  // not depend on the loop variable or the local table. The handler's int argument is not used.
  for (const auto &[name, action] : bindings)
    handlers_.bind(QString::fromLatin1(name), [this, action = action](int) { return (this->*action)(); });
  // Runs after the loop, so the menu bars are refreshed with all the bindings in place.
  MenuBar::RefreshAll();
}

// ---- File ----

bool P_BANKWindow::_File_LoadAll_Action() {
  // Modal returns true even when it ignores the call because another window is open, so the menu
  // still counts the command as handled.
  return Modal([] { NL::ProgLib_Load_ALL_Data(); });
}
bool P_BANKWindow::_File_SaveAll_Action() {
  return Modal([] { NL::ProgLib_Save_All_Data(); });
}
bool P_BANKWindow::_File_LoadSysexFile_Action() {
  return Modal([] { Files_Module::F_LOAD(15, std::string(), 98, 0); });
}
bool P_BANKWindow::_File_SaveAllBanksasSysexFile_Action() {
  return Modal([] { Files_Module::F_SAVE(15, std::string(), 98, std::string()); });
}
bool P_BANKWindow::_File_LoadFactoryPresets_Action() {
  NL::ProgLib_Load_Factory_Presets();
  return true;
}
bool P_BANKWindow::_File_ProgramBanks_Action() {
  // One service answers three commands of this menu, told apart by its number: 1 here, 6 for the
  // global settings and 3 for the morpher.
  Call(modPopServices().OrganizeEdit, 1);
  return true;
}
bool P_BANKWindow::_File_PhantomProgramBanks_Action() {
  // AccessPRO picks its target by command number: 508 here and 503 for the genetics command.
  ModPop::AccessPRO(508, 0, 0);
  return true;
}
// Asks the window to close, which hides it.
bool P_BANKWindow::_File_Quit_Action() {
  close();
  return true;
}

// ---- Bank ----

bool P_BANKWindow::_Bank_Copy_Action() {
  prgGrid_->EXE_CopyFromBank();
  return true;
}
bool P_BANKWindow::_Bank_Paste_Action() {
  // Pasting goes through Modal and copying does not, so a paste asked for while a modal window is
  // open is ignored.
  return Modal([this] { prgGrid_->EXE_PasteToBank(); });
}
bool P_BANKWindow::_Bank_Rename_Action() {
  // With no usable selection there is nothing to rename, but the command still counts as handled.
  if (!prgGrid_->assert_()) return true;
  // The first number picks the action on the given bank and slot: 9 renames here, and 11 edits in
  // _Bank_EditProgramFromBank_Action.
  return Modal([] { ModPop::ProgramListMenu(9, Program_Module::Cur_SBn, Program_Module::Cur_SPr); });
}

// The initial program into slot Cur_SPr of the current bank, in the bank
// store and on the synthesizer, without a question.
bool P_BANKWindow::_Bank_Initialize_Action() {
  // Bank and slot are copied once, so the values checked on the next line are the ones written at
  // the end.
  const std::int64_t b = Program_Module::Cur_SBn, s = Program_Module::Cur_SPr;
  // There are 8 banks of 128 slots: bank 7, slot 127 is the last one accepted, while bank 8 or
  // slot 128 ends the command without a message.
  if (b < 0 || b > 7 || s < 0 || s > 127) return true;
  // The slot takes the initial program only by way of the synthesizer.
  if (!Module_MIDI::OutputOpenOrSay()) return true;
  P3_program initial;
  // The result is judged by its size below: a program that did not come out at kSize is treated as
  // missing.
  initial.INITIALIZE();
  // Without the initial program the slot keeps what it holds.
  if (initial.Size() != P3_program::kSize) {
    MsgBox(QString::fromLatin1(NL::kNoInitialProgram), this);
    return true;
  }
  // Reached only once the range, the MIDI output and the initial program have all been checked, so
  // a refusal writes nothing.
  ZZZZZ::Send_Write_Program(initial, b, s, true);
  return true;
}

bool P_BANKWindow::_Bank_EditProgramFromBank_Action() {
  ModPop::ProgramListMenu(11, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
  return true;
}

bool P_BANKWindow::_Bank_NewBank_Action() {
  return Modal([this] {
    // The question comes before Bank_Warning, which acts on the answer and says whether the bank
    // may be cleared.
    ZZZZZ::MOKBox("Would you like to save changes to the  " + NL::SYNTH_NAME + "  Bank?", true, true, true);
    if (!Bank_Warning()) return;
    // The bank is read after the question is settled, so the one cleared is the bank that is
    // current at that point.
    const std::int64_t b = Program_Module::Cur_SBn;
    if (b < 0 || b > 7) return;
    P3_program initial;
    initial.INITIALIZE();
    // Checked before the loop, so a missing initial program leaves all 128 slots as they were
    // instead of clearing some of them.
    if (initial.Size() != P3_program::kSize) {
      MsgBox(QString::fromLatin1(NL::kNoInitialProgram), this);
      return;
    }
    for (std::size_t s = 0; s < 128; ++s) {
      // Taken by reference, so a program made for an empty slot is stored in the bank table itself
      // and not in a local copy.
      auto &slot = DM::P3_PROG[static_cast<std::size_t>(b)][s];
      if (!slot) slot = std::make_shared<P3_program>();
      // The contents are copied into the slot's own object. Sharing one program between the slots
      // would make an edit to one show up in all 128.
      slot->CopyFrom(initial);
    }
    // Shown once, after the last slot is filled. The loop writes to the bank table and, unlike
    // _Bank_Initialize_Action, does not call Send_Write_Program.
    DISPLAY_BANK();
  });
}

bool P_BANKWindow::_Bank_LoadUserBank_Action() {
  // The menu uses the button's handler, so both ways of loading a bank behave alike.
  but_Bank_LOAD_Changed();
  return true;
}
bool P_BANKWindow::_Bank_SaveUserBank_Action() {
  but_Bank_SAVE_Changed();
  return true;
}
bool P_BANKWindow::_Bank_Search_Action() {
  Windows::ShowWindow("ProgSearch");
  return true;
}

// ---- MIDI ----

bool P_BANKWindow::_MIDI_MidiSetup_Action() {
  MIDI_Module::Show_MIDI_Setup();
  return true;
}
bool P_BANKWindow::_MIDI_GlobalSettings_Action() {
  Call(modPopServices().OrganizeEdit, 6);
  return true;
}
bool P_BANKWindow::_MIDI_ReceiveUserBank_Action() {
  but_Bank_REC_Changed();
  return true;
}
bool P_BANKWindow::_MIDI_TransmitUserBank_Action() {
  but_Bank_TRAN_Changed();
  return true;
}

// ---- Sound Generators, Options, View ----

bool P_BANKWindow::_Generator_Genetics_Action() {
  ModPop::AccessPRO(503, 0, 0);
  return true;
}
bool P_BANKWindow::_Generator_Morpher_Action() {
  Call(modPopServices().OrganizeEdit, 3);
  return true;
}
bool P_BANKWindow::_Options_Piano_Action() {
  // The editors are opened by name, so this text must match the one EditorsListMenu knows.
  ModPop::EditorsListMenu("Piano");
  return true;
}
bool P_BANKWindow::_Options_XYPad_Action() {
  ModPop::EditorsListMenu("Pad");
  return true;
}
bool P_BANKWindow::_ViewExpanded_Action() {
  // The three view commands differ only in this mode: 0 is expanded, 1 shows names only and 2
  // shows names with their category. The change goes through the library module, not directly to
  // this window's lists.
  NL::Change_List_View_Mode(0);
  return true;
}
bool P_BANKWindow::_ViewNameOnly_Action() {
  NL::Change_List_View_Mode(1);
  return true;
}
bool P_BANKWindow::_ViewNamesandCategory_Action() {
  NL::Change_List_View_Mode(2);
  return true;
}

// ---- Help ----

bool P_BANKWindow::_Help_About_Action() {
  Call(editXServices().ShowAbout);
  return true;
}
bool P_BANKWindow::_Help_HelpOnLine_Action() {
  const std::string &address = editXServices().HelpAddress;
  // With no help address set, nothing is opened and the command still counts as handled.
  if (!address.empty()) OpenWebPage(QString::fromStdString(address));
  return true;
}
bool P_BANKWindow::_Help_OSUpdate_Action() {
  // Runs in Modal, so the updater cannot be started a second time from here while it is still
  // open.
  return Modal([] { VOD_FileL_Module::OSUPDATER(); });
}

} // namespace vez3::ui
