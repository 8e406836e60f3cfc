/*
 * Builds the rows of the editor window's menu bar. Each statement opens one menu and chains its
 * entries onto the same MenuRows object, whose rows are returned at the end. An entry's first
 * argument names its parent, which is either a menu or an item that thereby gets a submenu. The
 * second is the entry's own name, separate from the caption the user reads. InstallAppMenus also
 * offers this bar's keys to windows without a bar, so a new shortcut has to be free across the
 * whole table.
 */
#include "ui/menus/MenuBars.h"
#include "ui/menus/MenuRows.h"

namespace vez3::ui {

// Ten menus; "Preferences" and "About" are application-menu items and "Quit"
// the quit item.
std::vector<MenuSpec> MenuEditTable() {
  // Collects the rows across the statements below, so their order matters: moving a statement
  // moves its menu on the bar.
  MenuRows t;
  // Two items here are parents themselves: "Load Program Bank To" and "Save Program Bank" each
  // carry an array of eight captions under one shared name, U1 to U4 and then F5 to F8. Each
  // parent item is listed just before its array.
  t.menu("FileMenu", "&File")
      .item("FileMenu", "FileLoadAllVez3Data", "Load All Vez 3 Data")
      .item("FileMenu", "FileSaveAllVez3Data", "Save All Vez 3 Data")
      .separator("FileMenu", "UntitledSeparator5")
      .item("FileMenu", "FileLoadSysexFile", "Load Sysex File")
      .item("FileMenu", "FileSaveAllDataasSysexfile", "Save All Data as Sysex file")
      .separator("FileMenu", "UntitledSeparator8")
      .item("FileMenu", "ProgramLoadSingleProgram", "Load Single Program", "Cmd+0")
      .item("FileMenu", "ProgramSaveSingleProgram", "Save Single Program", "Cmd+S")
      .separator("FileMenu", "UntitledSeparator")
      .item("FileMenu", "FileLoadProgramBankTo", "Load Program Bank To")
      .array("FileLoadProgramBankTo", "LoadProgramBankTo", 0,
             {"Program Bank U1", "Program Bank U2", "Program Bank U3", "Program Bank U4", "Program Bank F5",
              "Program Bank F6", "Program Bank F7", "Program Bank F8"})
      .item("FileMenu", "FileSaveProgramBank", "Save Program Bank")
      .array("FileSaveProgramBank", "SaveProgramBankFrom", 0,
             {"Program Bank U1", "Program Bank U2", "Program Bank U3", "Program Bank U4", "Program Bank F5",
              "Program Bank F6", "Program Bank F7", "Program Bank F8"})
      .separator("FileMenu", "UntitledSeparator3")
      .item("FileMenu", "FileProgramBanks", "Program Banks", "Cmd+B")
      .item("FileMenu", "FileZav308BankManagerLibrarian", "Vez 3 Bank Manager/Librarian", "Cmd+L")
      .item("FileMenu", "FilePhantomBanks", "Phantom Program Banks", "Cmd+Shift+Option+L")
      .item("FileMenu", "FileProgramBankNames", "Program Bank Names")
      .separator("FileMenu", "UntitledSeparator12")
      .item("FileMenu", "FilePreferences", "Preferences", "Cmd+'", MenuKind::AppMenu)
      .separator("FileMenu", "UntitledSeparator4")
      .item("FileMenu", "FileQuit", "Quit", "Cmd+Q", MenuKind::Quit);
  // Cmd+W writes the program here, so it is not free for closing a window.
  t.menu("EditMenu", "&Edit")
      .item("EditMenu", "EditPasteProgram", "Paste Program", "Cmd+V")
      .item("EditMenu", "EditCopyProgram", "Copy Program", "Cmd+C")
      .item("EditMenu", "EditWriteProgram", "Write Program", "Cmd+W")
      .separator("EditMenu", "UntitledSeparator6")
      .item("EditMenu", "EditCopyArp", "Copy Arp")
      .item("EditMenu", "EditPasteArp", "Paste Arp")
      .separator("EditMenu", "UntitledSeparator10")
      .item("EditMenu", "EditCopySequencer", "Copy Sequencer")
      .item("EditMenu", "EditPasteSequencer", "Paste Sequencer")
      .separator("EditMenu", "UntitledSeparator7")
      .item("EditMenu", "EditRenameProgram", "Rename Program", "Cmd+N")
      .item("EditMenu", "EditInitializeProgram", "Initialize Program", "Cmd+I")
      .separator("EditMenu", "UntitledSeparator13")
      .item("EditMenu", "EditSearch", "Search", "Cmd+F");
  // The bank submenus use separately named items, not arrays. In the Receive submenu the names end
  // in F1 to F4 while the captions read F5 to F8; in the Transmit submenu names and captions
  // agree. Use the names exactly as written when looking an item up. "All User Banks" stands
  // between the U banks and the F banks in both.
  t.menu("MIDImnu", "MIDI")
      .item("MIDImnu", "meuMIDISet", "MIDI Setup", "Cmd+M")
      .item("MIDImnu", "mueMainSet", "Global Settings", "Cmd+G")
      .separator("MIDImnu", "UntitledMenu14")
      .item("MIDImnu", "MIDIReceiveCurrentProgram", "Receive Current Program", "Cmd+R")
      .item("MIDImnu", "MIDITransmitCurrentProgram", "Transmit Current Program", "Cmd+T")
      .separator("MIDImnu", "UntitledMenu13")
      .item("MIDImnu", "MIDIReceiveBank", "Receive Bank")
      .item("MIDIReceiveBank", "ReceiveBankProgramBankU1", "Program Bank U1")
      .item("MIDIReceiveBank", "ReceiveBankProgramBankU2", "Program Bank U2")
      .item("MIDIReceiveBank", "ReceiveBankProgramBankU3", "Program Bank U3")
      .item("MIDIReceiveBank", "ReceiveBankProgramBankU4", "Program Bank U4")
      .separator("MIDIReceiveBank", "UntitledSeparator0")
      .item("MIDIReceiveBank", "ReceiveBankAllBanks", "All User Banks")
      .separator("MIDIReceiveBank", "UntitledSeparator9")
      .item("MIDIReceiveBank", "ReceiveBankProgramBankF1", "Program Bank F5")
      .item("MIDIReceiveBank", "ReceiveBankProgramBankF2", "Program Bank F6")
      .item("MIDIReceiveBank", "ReceiveBankProgramBankF3", "Program Bank F7")
      .item("MIDIReceiveBank", "ReceiveBankProgramBankF4", "Program Bank F8")
      .item("MIDImnu", "MIDITransmitBank", "Transmit Bank")
      .item("MIDITransmitBank", "TransmitBankProgramBankU1", "Program Bank U1")
      .item("MIDITransmitBank", "TransmitBankProgramBankU2", "Program Bank U2")
      .item("MIDITransmitBank", "TransmitBankProgramBankU3", "Program Bank U3")
      .item("MIDITransmitBank", "TransmitBankProgramBankU4", "Program Bank U4")
      .separator("MIDITransmitBank", "UntitledSeparator1")
      .item("MIDITransmitBank", "TransmitBankAllBanks", "All User Banks")
      .separator("MIDITransmitBank", "UntitledSeparator14")
      .item("MIDITransmitBank", "TransmitBankProgramBankF5", "Program Bank F5")
      .item("MIDITransmitBank", "TransmitBankProgramBankF6", "Program Bank F6")
      .item("MIDITransmitBank", "TransmitBankProgramBankF7", "Program Bank F7")
      .item("MIDITransmitBank", "TransmitBankProgramBankF8", "Program Bank F8");
  // These shortcuts use Option alone. Several letters also serve with Cmd elsewhere, such as
  // Option+F for Effect and Cmd+F for Search, so the modifier is what tells them apart.
  t.menu("ParametersMenu", "Parameters")
      .item("ParametersMenu", "ParametersOscillators", "Oscillators", "Option+O")
      .item("ParametersMenu", "ParametersEnvelopes", "Envelopes", "Option+E")
      .item("ParametersMenu", "ParametersEffect", "Effect", "Option+F")
      .item("ParametersMenu", "ParametersLFO", "LFO", "Option+L")
      .item("ParametersMenu", "ParametersMods116", "Mods 1-16", "Option+M")
      .item("ParametersMenu", "ParametersMods1732", "Mods 17 -32", "Option+N")
      .item("ParametersMenu", "ParametersSequencer", "Sequencer", "Option+S")
      .item("ParametersMenu", "ParametersTheLasyChanged", "Last Changed", "Option+X");
  // The X keeps the menu's name distinct from its item's. The item has the plain name, the same
  // one InstallAppMenus binds to the wavetable window.
  t.menu("WaveTablesMenuX", "Wavetables").item("WaveTablesMenuX", "WaveTablesMenu", "Wavetables");
  // Both names begin with "File" although the items sit in this menu: the first argument decides
  // the place, not the name.
  t.menu("TemplatesMenu", "Templates")
      .item("TemplatesMenu", "FileSequencerTemplates", "Sequencer Templates")
      .item("TemplatesMenu", "FileFilterTemplates", "Filter Templates");
  // Adding and viewing share the letter A; only the extra Shift and Option separate them.
  t.menu("SnapShotMenu", "Snap Shots")
      .item("SnapShotMenu", "SnapShotAddSnapshot", "Add Snapshot", "Cmd+A")
      .item("SnapShotMenu", "SnapShotViewSnapShots", "View Snap Shots", "Cmd+Shift+Option+A");
  // Patch Maker's Control keeps it apart from Cmd+Shift+P, which the X-Y Pad uses in the next
  // menu.
  t.menu("SoundGeneratorsMenu", "Sound Generators")
      .item("SoundGeneratorsMenu", "OptionsProgramGenetics", "Program Genetics", "Cmd+Shift+G")
      .item("SoundGeneratorsMenu", "OptionsMorpher", "Morpher", "Cmd+Shift+M")
      .separator("SoundGeneratorsMenu", "UntitledSeparator11")
      .item("SoundGeneratorsMenu", "SoundGeneratorsPatchMaker", "Patch Maker", "Cmd+Shift+Control+P");
  // Cmd+P opens the V-Piano entry, so it is not available for printing. Full Screen has no
  // shortcut in this table; Esc appears only in its caption.
  t.menu("OptionMenu", "Options")
      .item("OptionMenu", "DisplayFullScreen", "Full Screen (Esc Key to exit)")
      .separator("OptionMenu", "UntitledSeparator2")
      .item("OptionMenu", "OptionsVPiano", "V-Piano", "Cmd+P")
      .item("OptionMenu", "OptionsXYPad", "X-Y Pad", "Cmd+Shift+P");
  // About passes a shortcut argument only so that its menu kind can follow in the next position.
  t.menu("HelpMenu", "Help")
      .item("HelpMenu", "AppleAbout", "About", "", MenuKind::AppMenu)
      .item("HelpMenu", "HelpHelpOnLine", "Help On Line");
  // One vector holds the rows of all ten menus, submenu entries included, tied together by their
  // parent names.
  return t.rows;
}

} // namespace vez3::ui
