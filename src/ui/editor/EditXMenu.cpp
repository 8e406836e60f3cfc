/*
 * Ties the main window's menu items to its commands and carries those commands out. A menu bar is
 * installed with the address of the window's handler table, AddMenuHandlers fills that table by
 * item name, and a choice then runs the member function or closure bound to its name. Many
 * handlers do little themselves: they pass a code, a word or a bank index to a function held in
 * editXServices() or midiServices(), which are filled elsewhere. Others act directly on the
 * parameter area, the edit program or the window state. Each binding also fixes what the menu is
 * told about whether the choice was handled.
 */
#include <QMenuBar>

#include "core/editor/ContentViews.h"
#include "core/app/Hooks.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/model/Declaration_Module.h"
#include "core/model/GroupCopy.h"
#include "core/model/ReceiveDumps.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/P3_FunctionsModule.h"

namespace vez3::ui {

// The one shared table, built at the first call, so code that registers a service may run in
// whatever order it likes.
EditXServices &editXServices() {
  static EditXServices s;
  return s;
}
VEZ3_REGISTER_HOOKS("EditXServices", editXServices());

// Assigns a fresh table over the old one instead of replacing the object, so references taken
// earlier stay valid but see the default entries. What InstallCommands and the like registered has
// to be registered again afterwards.
void ResetEditXServices() { editXServices() = EditXServices(); }

namespace {

EditXServices &S() { return editXServices(); }
// A borrowed pointer that can be null when there is no edit program; callers test it before
// dereferencing.
P3_program *Edit() { return Declaration_Module::EVL_EDIT.get(); }
void Words(const char *name) { Call(midiServices().EditorsListMenu, std::string(name)); }
void Access(int code) { Call(midiServices().AccessPRO, code); }
// A window registered for the commands, else the main window's own entry.
void ShowNamed(const char *name) { Windows::ShowWindow(name); }
// Bank and program of the current slot, counted from 0: banks 0 to 3 are the user banks, 4 to 7
// the factory banks.
std::int64_t Bank() { return Program_Module::Cur_SBn; }
std::int64_t Prog() { return Program_Module::Cur_SPr; }

} // namespace

// The bar is kept by pointer only, so the caller must keep it alive while it is installed. It gets
// the address of handlers_, which is why the constructor can install the bar first and bind the
// handlers afterwards.
void EditXWindow::InstallMenuEdit(MenuBar &bar) {
  // Read before the install, while menuEdit_ still tells a first install from a replacement. The
  // first bar is shown; a later one takes over the present state, so swapping bars in full screen
  // doesn't bring the hidden menu back.
  const bool shown = !menuEdit_ || menuBar()->isVisible();
  bar.install(this, &handlers_);
  menuEdit_ = &bar;
  menuBar()->setVisible(shown);
}

void EditXWindow::InstallMenuEdit(const std::vector<MenuSpec> &table) {
  auto bar = std::make_unique<MenuBar>(table);
  InstallMenuEdit(*bar);
  // Ownership moves only after the new bar is installed. Assigning earlier would destroy the
  // previous owned bar while menuEdit_ still pointed to it. The move leaves the bar at the same
  // address, so menuEdit_ stays valid.
  ownBar_ = std::move(bar); // the bar it replaces goes with its widgets
}

void EditXWindow::AddMenuHandlers() {
  // Each handler answers whether it handled the choice; those that answer
  // false leave it to an application handler of the same name.
  auto bind = [this](const char *name, void (EditXWindow::*handler)(), bool handled = true) {
    // The item index is dropped here; commands that need it are bound directly on handlers_ below.
    // The answer is the constant given at binding, so a handler that returns early still reports
    // the same value.
    handlers_.bind(QString::fromLatin1(name), [this, handler, handled](int) {
      (this->*handler)();
      return handled;
    });
  };
  // The same for closures and composed names, which the bank loops need because their actions
  // carry an argument.
  auto bindCall = [this](const QString &name, std::function<void()> action, bool handled = true) {
    handlers_.bind(name, [action, handled](int) {
      action();
      return handled;
    });
  };
  // The text is the key by which a menu item finds its handler. It need not match the method's
  // name: FileLoadAllvez3Data runs _FileLoadAllVez3Data_Action.
  bind("EditCopyProgram", &EditXWindow::_EditCopyProgram_Action);
  bind("EditPasteProgram", &EditXWindow::_EditPasteProgram_Action, false);
  bind("EditRenameProgram", &EditXWindow::_EditRenameProgram_Action);
  bind("EditInitializeProgram", &EditXWindow::_EditInitializeProgram_Action);
  bind("EditWriteProgram", &EditXWindow::_EditWriteProgram_Action);
  bind("ProgramSaveSingleProgram", &EditXWindow::_ProgramSaveSingleProgram_Action);
  bind("ProgramLoadSingleProgram", &EditXWindow::_ProgramLoadSingleProgram_Action);
  bind("MIDIReceiveCurrentProgram", &EditXWindow::_MIDIReceiveCurrentProgram_Action, false);
  bind("MIDITransmitCurrentProgram", &EditXWindow::_MIDITransmitCurrentProgram_Action, false);
  bind("SnapShotAddSnapshot", &EditXWindow::_SnapShotAddSnapshot_Action, false);
  bind("EditCopyArp", &EditXWindow::_EditCopyArp_Action);
  bind("EditPasteArp", &EditXWindow::_EditPasteArp_Action);
  bind("EditCopySequencer", &EditXWindow::_EditCopySequencer_Action);
  handlers_.bind(QStringLiteral("EditPasteSequencer"), [this](int) {
    // Looked up before the paste runs, so the answer tells whether a copied sequencer was there
    // when the item was chosen. With none, the choice is left to an application handler.
    const bool pasted = Declaration_Module::SEQ_COPY != nullptr;
    _EditPasteSequencer_Action();
    return pasted;
  });
  bind("FileProgramBanks", &EditXWindow::_FileProgramBanks_Action, false);
  bind("OptionsMorpher", &EditXWindow::_OptionsMorpher_Action, false);
  bind("OptionsProgramGenetics", &EditXWindow::_OptionsProgramGenetics_Action, false);
  bind("mueMainSet", &EditXWindow::_mueMainSet_Action, false);
  bind("ParametersOscillators", &EditXWindow::_ParametersOscillators_Action);
  bind("ParametersEnvelopes", &EditXWindow::_ParametersEnvelopes_Action);
  bind("ParametersEffect", &EditXWindow::_ParametersEffect_Action);
  bind("ParametersLFO", &EditXWindow::_ParametersLFO_Action);
  bind("ParametersMods116", &EditXWindow::_ParametersMods116_Action);
  bind("ParametersMods1732", &EditXWindow::_ParametersMods1732_Action);
  bind("ParametersTheLasyChanged", &EditXWindow::_ParametersTheLasyChanged_Action);
  bind("ParametersSequencer", &EditXWindow::_ParametersSequencer_Action);
  bind("FileZav308BankManagerLibrarian", &EditXWindow::_FileZav308BankManagerLibrarian_Action);
  bind("FilePhantomBanks", &EditXWindow::_FilePhantomBanks_Action);
  bind("SnapShotViewSnapShots", &EditXWindow::_SnapShotViewSnapShots_Action, false);
  bind("FileProgramBankNames", &EditXWindow::_FileProgramBankNames_Action);
  bind("EditSearch", &EditXWindow::_EditSearch_Action);
  bind("FileSequencerTemplates", &EditXWindow::_FileSequencerTemplates_Action);
  bind("FileFilterTemplates", &EditXWindow::_FileFilterTemplates_Action);
  bind("SoundGeneratorsPatchMaker", &EditXWindow::_SoundGeneratorsPatchMaker_Action);
  bind("OptionsVPiano", &EditXWindow::_OptionsVPiano_Action, false);
  bind("OptionsXYPad", &EditXWindow::_OptionsXYPad_Action);
  bind("meuMIDISet", &EditXWindow::_meuMIDISet_Action, false);
  bind("FilePreferences", &EditXWindow::_FilePreferences_Action);
  bind("AppleAbout", &EditXWindow::_AppleAbout_Action);
  bind("HelpHelpOnLine", &EditXWindow::_HelpHelpOnLine_Action, false);
  const char *receive[] = {"U1", "U2", "U3", "U4", "F1", "F2", "F3", "F4"};
  // Receive types count from 1, while the transmit loop below passes banks counted from 0: item U3
  // has i = 2 and calls ReceiveBank(3), but TransmitBank(2).
  for (int i = 0; i < 8; ++i)
    bindCall(QStringLiteral("ReceiveBankProgramBank") + receive[i], [this, i] { ReceiveBank(i + 1); });
  bindCall(QStringLiteral("ReceiveBankAllBanks"), [this] { ReceiveBank(10); }, false);
  const char *transmit[] = {"U1", "U2", "U3", "U4", "F5", "F6", "F7", "F8"};
  for (int i = 0; i < 8; ++i)
    bindCall(QStringLiteral("TransmitBankProgramBank") + transmit[i], [this, i] { TransmitBank(i); });
  bind("TransmitBankAllBanks", &EditXWindow::_TransmitBankAllBanks_Action, false);
  bind("FileLoadAllvez3Data", &EditXWindow::_FileLoadAllVez3Data_Action);
  bind("FileSaveAllvez3Data", &EditXWindow::_FileSaveAllVez3Data_Action);
  bind("FileLoadSysexFile", &EditXWindow::_FileLoadSysexFile_Action);
  bind("FileSaveAllDataasSysexfile", &EditXWindow::_FileSaveAllDataasSysexfile_Action);
  // One name serves a whole list of banks here, and the index of the chosen item tells which one.
  handlers_.bind(QStringLiteral("LoadProgramBankTo"), [this](int i) {
    _LoadProgramBankTo_Action(i);
    return true;
  });
  handlers_.bind(QStringLiteral("SaveProgramBankFrom"), [this](int i) {
    _SaveProgramBankFrom_Action(i);
    return true;
  });
  bind("DisplayFullScreen", &EditXWindow::_DisplayFullScreen_Action);
  bind("FileQuit", &EditXWindow::_FileQuit_Action, false);
}

// ---- the three commands that follow the bank panel ----
// (a bank panel not made yet, in the moment after the start, is not shown)

void EditXWindow::_EditCopyProgram_Action() {
  // With the bank panel shown the command works on the current slot; otherwise it passes zeros for
  // bank and program. The panel decides the operation number as well, not just the slot.
  if (BankPanelShown()) Call(S().ProgramListMenu, 1, Bank(), Prog());
  else Call(S().ProgramListMenu, 2, std::int64_t{0}, std::int64_t{0});
}

void EditXWindow::_EditPasteProgram_Action() {
  // The numbers run the other way round from copy: 4 with the bank panel shown, 3 without it.
  // Don't align the two pairs.
  if (BankPanelShown()) Call(S().ProgramListMenu, 4, Bank(), Prog());
  else Call(S().ProgramListMenu, 3, std::int64_t{0}, std::int64_t{0});
}

void EditXWindow::_EditRenameProgram_Action() {
  if (BankPanelShown()) {
    // Leaves without a message, and the choice still counts as handled, so no application handler
    // gets to rename the slot instead.
    if (Bank() >= 4) return; // factory banks keep their names
    Call(S().ProgramListMenu, 9, Bank(), Prog());
  } else if (Edit()) {
    Call(S().Set_Rename, *Edit(), std::int64_t{0}, std::int64_t{0}, std::string("ED"));
  }
}

// ---- the edit buffer ----

void EditXWindow::_EditInitializeProgram_Action() { Call(S().ProgramListMenu, 8, std::int64_t{0}, std::int64_t{0}); }
void EditXWindow::_EditWriteProgram_Action() { Add_MIDI_Module::req_DUMP_toWRITE(); }
void EditXWindow::_ProgramSaveSingleProgram_Action() {
  Call(S().ProgramListMenu, 12, std::int64_t{0}, std::int64_t{0});
}
void EditXWindow::_ProgramLoadSingleProgram_Action() {
  Call(S().ProgramListMenu, 15, std::int64_t{0}, std::int64_t{0});
}
void EditXWindow::_MIDIReceiveCurrentProgram_Action() { Words("Receive"); }
void EditXWindow::_MIDITransmitCurrentProgram_Action() { Words("Send"); }
void EditXWindow::_SnapShotAddSnapshot_Action() { Access(800); }

void EditXWindow::_EditCopyArp_Action() {
  if (Edit()) Copy_Fun_Group(*Edit(), 15);
}

// Pastes the arpeggiator group copied last, as the arpeggiator panel's own paste does.
void EditXWindow::_EditPasteArp_Action() {
  if (Edit()) Paste_Arp(*Edit(), true, true);
}

void EditXWindow::_EditCopySequencer_Action() {
  if (Edit()) Copy_Sequencer_Data(*Edit());
}

void EditXWindow::_EditPasteSequencer_Action() {
  auto source = Declaration_Module::SEQ_COPY;
  // Needs both a copied sequencer and an edit program; without either nothing is changed.
  if (source && Edit()) Paste_Sequencer(*Edit(), *source, false, true, true);
}

// ---- views ----

void EditXWindow::_FileProgramBanks_Action() { P3_FunctionsModule::OrganizeEdit(ContentViews::kBank); }
void EditXWindow::_OptionsMorpher_Action() { Access(505); }
void EditXWindow::_OptionsProgramGenetics_Action() { Access(503); }
void EditXWindow::_mueMainSet_Action() { Words("Global"); }
// The number picks the page of the parameter area, 0 to 5 in the order of these handlers.
// Event_Open also arranges page 0, so the oscillators are what the window starts with.
void EditXWindow::_ParametersOscillators_Action() { edP_->ArrangeMe(0); }
void EditXWindow::_ParametersEnvelopes_Action() { edP_->ArrangeMe(1); }
void EditXWindow::_ParametersEffect_Action() { edP_->ArrangeMe(2); }
void EditXWindow::_ParametersLFO_Action() { edP_->ArrangeMe(3); }
void EditXWindow::_ParametersMods116_Action() { edP_->ArrangeMe(4); }
void EditXWindow::_ParametersMods1732_Action() { edP_->ArrangeMe(5); }
void EditXWindow::_ParametersTheLasyChanged_Action() { edP_->LastChanged(); }
void EditXWindow::_ParametersSequencer_Action() { P3_FunctionsModule::ShowSequencer(); }

// ---- windows ----

void EditXWindow::_FileZav308BankManagerLibrarian_Action() { Access(501); }
void EditXWindow::_FilePhantomBanks_Action() { Access(508); }
void EditXWindow::_SnapShotViewSnapShots_Action() { Access(506); }
// The text must equal the name under which the window was registered.
void EditXWindow::_FileProgramBankNames_Action() { ShowNamed("BankPreview"); }
void EditXWindow::_EditSearch_Action() { ShowNamed("ProgSearch"); }
void EditXWindow::_FileSequencerTemplates_Action() { ShowNamed("Seq_Lib_Win"); }
void EditXWindow::_FileFilterTemplates_Action() { ShowNamed("Flt_Lib_Win"); }
void EditXWindow::_SoundGeneratorsPatchMaker_Action() { ShowNamed("PatchMaker"); }
void EditXWindow::_OptionsVPiano_Action() { Words("Piano"); }
void EditXWindow::_OptionsXYPad_Action() { Words("Pad"); }
void EditXWindow::_meuMIDISet_Action() { MIDI_Module::Show_MIDI_Setup(); }
void EditXWindow::_FilePreferences_Action() { ShowNamed("PrefWin"); }
void EditXWindow::_AppleAbout_Action() { Call(S().ShowAbout); }

void EditXWindow::_HelpHelpOnLine_Action() {
  // Without an address nothing opens. The binding answers false either way, so an application
  // handler of the same name can still act.
  if (!S().HelpAddress.empty()) OpenWebPage(QString::fromStdString(S().HelpAddress));
}

// ---- bank transfers ----

void EditXWindow::ReceiveBank(int type) { Call(S().ReceiveShowMe, type); }

void EditXWindow::TransmitBank(int bank) {
  // Banks 0 to 3 are sent without a question. From 4 on the user must agree first, and the
  // question counts from 1: bank 4 is announced as Factory Bank 5. Refusing sends nothing.
  if (bank >= 4 &&
      !YesNoBox(QStringLiteral("This will replace Factory Bank %1. Are you sure?").arg(bank + 1), this))
    return;
  Call(S().Write_Bank, bank);
}

void EditXWindow::_TransmitBankAllBanks_Action() { Call(S().Write_Banks_USER); }

// ---- files ----

void EditXWindow::_FileLoadAllVez3Data_Action() { Call(S().App_Load_ALL_UserData); }
void EditXWindow::_FileSaveAllVez3Data_Action() { Call(S().App_Save_ALL_UserData); }
void EditXWindow::_FileLoadSysexFile_Action() { Call(S().F_LOAD, 15, std::string(), 98, 0); }
void EditXWindow::_FileSaveAllDataasSysexfile_Action() { Call(S().F_SAVE, 15, std::string()); }

void EditXWindow::_LoadProgramBankTo_Action(int index) { Call(S().Load_Single_Bank_As, index, std::string()); }

void EditXWindow::_SaveProgramBankFrom_Action(int index) {
  // The suggested name counts from 1, so index 0 gives "Vez 3 Bank 1".
  Call(S().Save_Single_Bank_As, index, "Vez 3 Bank " + std::to_string(index + 1));
}

// ---- the window ----

// Only the full-screen state turns over: a maximized window comes back maximized.
void EditXWindow::_DisplayFullScreen_Action() {
  setWindowState(windowState() ^ Qt::WindowFullScreen);
  // Follows the state just set: the menu bar is hidden in full screen and comes back on leaving
  // it. Escape() leaves full screen by another path and shows the bar itself, so a change to this
  // rule belongs in both places.
  menuBar()->setVisible(!isFullScreen());
}

// Goes through closing the window instead of ending the application directly, so the question
// before quitting can still keep it open and Event_Close can store the window's bounds.
void EditXWindow::_FileQuit_Action() { close(); }

} // namespace vez3::ui
