#pragma once
#include <memory>

class QScrollBar;

#include "core/midi/Add_MIDI_Module.h"
#include "platform/toolkit/Menus.h"
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"
#include "ui/editor/GeneratorPanel.h"
#include "ui/editor/Glob_Con.h"
#include "ui/editor/IntroCon.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/editor/TopFrame.h"
#include "ui/editor/panels/EditACon.h"
#include "ui/editor/Wood_Class.h"

namespace vez3::ui {

// The editor's main window. It exists from start-up until quit; closing it
// quits the application. Around the content area, which shows one view at a
// time, it holds the top strip and the two side panels; it runs the editor
// menu's commands and the timers that re-request the edit buffer, show the
// splash, end computer-keyboard notes and watch for requested dumps.
class EditXWindow : public Window {
  Q_OBJECT
public:
  // How long a requested dump may take before "Check connection.".
  static constexpr int kDumpWatchdogMs = Add_MIDI_Module::kDumpWatchdogMs;

  EditXWindow();
  ~EditXWindow() override;

  // True until the first activation, which requests nothing.
  bool Blocked = true;

  // ---- controls ----
  Timer &TimerREB() { return *timerREB_; }
  EditACon &EdP() { return *edP_; }
  TopFrame &DSPL() { return *dspl_; }
  // The bank, genetics and morpher views, hidden until chosen: each is made
  // once the window has been painted (the bank panel reads the bank stores),
  // or at its first use before that. Until it is made there is nothing to hide.
  PRBK_cont &PRBK();
  SndMutCont &SndMut();
  MorpherCont &Morpher();
  bool BankPanelMade() const { return prbk_ != nullptr; }
  bool BankPanelShown() const;
  bool GeneticsMade() const { return sndMut_ != nullptr; }
  bool MorpherMade() const { return morpher_ != nullptr; }
  Wood_Class &WoodL() { return *woodL_; }
  Wood_Class &WoodR() { return *woodR_; }
  Timer &TimerIntr() { return *timerIntr_; }
  // The splash and about panel: made once the window has been painted, or at
  // its first use before that.
  IntroCon &IntroPanel();
  bool IntroPanelMade() const { return intro_ != nullptr; }
  Glob_Con &GlbC();
  bool GlobalsMade() const { return glbC_ != nullptr; }
  Timer &PArMIDITimer() { return *parMIDITimer_; }
  Timer &TimerNote() { return *timerNote_; }
  Timer &TimerED() { return *timerED_; }
  // The content area's scroll bars, shown while the view is larger than it.
  QScrollBar &ContentScrollX() { return *scrollX_; }
  QScrollBar &ContentScrollY() { return *scrollY_; }

  // ---- control handlers ----
  void TimerREB_Action();
  void WoodR_Open() { woodR_->woodType = 1; }
  void TimerIntr_Action();
  void PArMIDITimer_Action();
  void TimerNote_Action();
  void TimerED_Action();

  // ---- menu ----
  MenuHandlers &menuHandlers() { return handlers_; }
  // The bar shown: the editor bar (ui::MenuEdit()) unless another was installed.
  MenuBar &MenuEdit() { return *menuEdit_; }
  // Shows the bar; the window's handlers serve its items by name.
  void InstallMenuEdit(MenuBar &bar);
  // Replaces the menu bar with one built from a table (kept by the window).
  void InstallMenuEdit(const std::vector<MenuSpec> &table);
  void AddMenuHandlers();

  // ---- events ----
  bool Event_KeyDown(const QString &key) override;
  void Event_Open() override;
  void Event_Resized() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Resizing() override;
  bool Event_CancelClose(bool quitting) override;
  void Event_Close() override;
  void Event_Activate() override;
  // Esc in the main window, whichever of its parts has the keyboard: in full
  // screen it only leaves full screen; outside it, it stops a command that
  // waits for the synthesizer's answers. False when it did neither.
  bool Escape();

  // ---- menu handlers ----
  void _EditCopyProgram_Action();
  void _EditPasteProgram_Action();
  void _EditRenameProgram_Action();
  void _EditInitializeProgram_Action();
  void _EditWriteProgram_Action();
  void _ProgramSaveSingleProgram_Action();
  void _ProgramLoadSingleProgram_Action();
  void _MIDIReceiveCurrentProgram_Action();
  void _MIDITransmitCurrentProgram_Action();
  void _SnapShotAddSnapshot_Action();
  void _EditCopyArp_Action();
  void _EditPasteArp_Action();
  void _EditCopySequencer_Action();
  void _EditPasteSequencer_Action();
  void _FileProgramBanks_Action();
  void _OptionsMorpher_Action();
  void _OptionsProgramGenetics_Action();
  void _mueMainSet_Action();
  void _ParametersOscillators_Action();
  void _ParametersEnvelopes_Action();
  void _ParametersEffect_Action();
  void _ParametersLFO_Action();
  void _ParametersMods116_Action();
  void _ParametersMods1732_Action();
  void _ParametersTheLasyChanged_Action();
  void _ParametersSequencer_Action();
  void _FileZav308BankManagerLibrarian_Action();
  void _FilePhantomBanks_Action();
  void _SnapShotViewSnapShots_Action();
  void _FileProgramBankNames_Action();
  void _EditSearch_Action();
  void _FileSequencerTemplates_Action();
  void _FileFilterTemplates_Action();
  void _SoundGeneratorsPatchMaker_Action();
  void _OptionsVPiano_Action();
  void _OptionsXYPad_Action();
  void _meuMIDISet_Action();
  void _FilePreferences_Action();
  void _AppleAbout_Action();
  void _HelpHelpOnLine_Action();
  // Receive types 1-8 (U1 ... F8) and 10 (all banks).
  void ReceiveBank(int type);
  // Bank 0-7; the factory banks ask first.
  void TransmitBank(int bank);
  void _TransmitBankAllBanks_Action();
  void _FileLoadAllVez3Data_Action();
  void _FileSaveAllVez3Data_Action();
  void _FileLoadSysexFile_Action();
  void _FileSaveAllDataasSysexfile_Action();
  void _LoadProgramBankTo_Action(int index);
  void _SaveProgramBankFrom_Action(int index);
  void _DisplayFullScreen_Action();
  void _FileQuit_Action();

  void setBounds(int left, int top, int width, int height);
  void setSize(int width, int height);
  // The undo history's captions; the undo and redo items keep theirs.
  void SetMenu_Redo(const QString &) {}
  void SetMenu_Undo(const QString &) {}

  // Registers what the window serves for the rest of the program: its timers,
  // the parameter area's views, the lamps, the program display, messages.
  void ConnectServices();

private:
  template <class Panel> Panel &MadeView(Panel *&panel);

  MenuHandlers handlers_;
  MenuBar *menuEdit_ = nullptr;
  std::unique_ptr<MenuBar> ownBar_;
  Timer *timerREB_;
  EditACon *edP_;
  TopFrame *dspl_;
  PRBK_cont *prbk_ = nullptr;
  SndMutCont *sndMut_ = nullptr;
  MorpherCont *morpher_ = nullptr;
  Wood_Class *woodL_;
  Wood_Class *woodR_;
  Timer *timerIntr_;
  IntroCon *intro_ = nullptr;
  Glob_Con *glbC_ = nullptr;
  Timer *parMIDITimer_;
  Timer *timerNote_;
  Timer *timerED_;
  QScrollBar *scrollX_ = nullptr;
  QScrollBar *scrollY_ = nullptr;
};

// The accessor: creates the window on first use.
EditXWindow &EditX();

} // namespace vez3::ui
