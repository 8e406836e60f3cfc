/*
 * Builds the row table of one menu bar and later rewrites those captions that depend on the
 * synthesizer or on a bank. The table is flat: a menu row has no parent, and an item row names the
 * menu it belongs to. The two caption functions find their items by the same names, so a name
 * changed in the table must be changed there too. They touch different items and can run in either
 * order once the bar exists.
 */
#include "core/menus/BankNames.h"
#include "ui/menus/MenuBars.h"
#include "ui/menus/MenuRows.h"

namespace vez3::ui {

// Eight menus, no submenu, no item array; "About" is an application-menu item
// and "Quit" a plain one (it closes the librarian only).
std::vector<MenuSpec> Menu_BankTable() {
  MenuRows t;
  // The first argument is the key that item rows use as their parent; only the second is shown.
  // The File menu's key is "UntitledMenu8", so a new File item must name that.
  t.menu("UntitledMenu8", "&File")
      .item("UntitledMenu8", "File_LoadAll", "Load All Data", "Cmd+O")
      .item("UntitledMenu8", "File_SaveAll", "Save All Data", "Cmd+S")
      .separator("UntitledMenu8", "UntitledSeparator")
      .item("UntitledMenu8", "File_LoadSysexFile", "Load Sysex File")
      .item("UntitledMenu8", "File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File")
      .separator("UntitledMenu8", "UntitledSeparator3")
      .item("UntitledMenu8", "File_LoadFactoryPresets", "Load Factory Presets (Categorized)")
      .separator("UntitledMenu8", "UntitledSeparator0")
      .item("UntitledMenu8", "File_ProgramBanks", "Program Banks", "Cmd+B")
      .item("UntitledMenu8", "File_PhantomProgramBanks", "Phantom Program Banks", "Cmd+Shift+L")
      .separator("UntitledMenu8", "UntitledSeparator1")
      .item("UntitledMenu8", "File_Quit", "Quit");
  // The key "FileMenu" belongs to the menu captioned Bank, not to File. Rows given this parent
  // land here.
  t.menu("FileMenu", "&Bank")
      .item("FileMenu", "Bank_Copy", "Copy", "Cmd+C")
      .item("FileMenu", "Bank_Paste", "Paste", "Cmd+V")
      .item("FileMenu", "Bank_Rename", "Rename", "Cmd+N")
      .item("FileMenu", "Bank_Initialize", "Initialize", "Cmd+I")
      .item("FileMenu", "Bank_EditProgramFromBank", "Edit Program From Bank", "Cmd+E")
      .separator("FileMenu", "UntitledMenu6")
      .item("FileMenu", "Bank_NewBank", "New Bank")
      .separator("FileMenu", "UntitledMenu5")
      .item("FileMenu", "Bank_LoadUserBank", "Load User Bank Data", "Cmd+Shift+O")
      .item("FileMenu", "Bank_SaveUserBank", "Save User Bank Data As", "Cmd+Shift+S")
      .separator("FileMenu", "UntitledSeparator4")
      .item("FileMenu", "Bank_Search", "Search", "Cmd+F");
  // Copy, Paste and the other editing items take Cmd+Shift+Option because the plain Cmd keys
  // already belong to the Bank menu, as Cmd+C does to Bank_Copy. No shortcut occurs twice in this
  // table.
  t.menu("LibrarianMenu", "&Librarian")
      .item("LibrarianMenu", "Librarian_Copy", "Copy", "Cmd+Shift+Option+C")
      .item("LibrarianMenu", "Librarian_Paste", "Paste", "Cmd+Shift+Option+V")
      .item("LibrarianMenu", "Librarian_Cut", "Cut", "Cmd+Shift+Option+X")
      .item("LibrarianMenu", "Librarian_Delete", "Delete", "Cmd+Shift+Option+D")
      .item("LibrarianMenu", "Librarian_EditProgramFromLib", "Edit Program From Lib", "Cmd+Shift+Option+E")
      .item("LibrarianMenu", "Librarian_Rename", "Rename Program", "Cmd+Shift+Option+N")
      .separator("LibrarianMenu", "UntitledMenu3")
      .item("LibrarianMenu", "Librarian_New", "New Library")
      .separator("LibrarianMenu", "UntitledMenu2")
      .item("LibrarianMenu", "Librarian_ClearCategory", "Clear Category")
      .separator("LibrarianMenu", "UntitledMenu1")
      .item("LibrarianMenu", "Librarian_LoadFile", "Load File")
      .item("LibrarianMenu", "Librarian_Save", "Save Library As")
      .item("LibrarianMenu", "Librarian_LoadSingleProgram", "Load Single Program")
      .separator("LibrarianMenu", "UntitledMenu0")
      .item("LibrarianMenu", "Librarian_LoadFromUserBank", "Load From User Bank Data")
      .item("LibrarianMenu", "Librarian_AddTopOffspring", "Add From Top Offspring");
  // The Receive and Transmit captions stand only until Menu_Bank_BankCaptions puts a bank's name
  // in them.
  t.menu("MIDIMenu", "&MIDI")
      .item("MIDIMenu", "MIDI_MidiSetup", "MIDI Setup", "Cmd+M")
      .item("MIDIMenu", "MIDI_GlobalSettings", "Global Settings", "Cmd+G")
      .separator("MIDIMenu", "UntitledSeparator2")
      .item("MIDIMenu", "MIDI_ReceiveUserBank", "Receive User Bank", "Cmd+R")
      .item("MIDIMenu", "MIDI_TransmitUserBank", "Transmit User Bank", "Cmd+T");
  t.menu("SoundGeneratorsMenu", "Sound &Generators")
      .item("SoundGeneratorsMenu", "Generator_Genetics", "Program Genetics", "Cmd+Shift+G")
      .item("SoundGeneratorsMenu", "Generator_Morpher", "Morpher", "Cmd+Shift+M");
  t.menu("Options", "&Options")
      .item("Options", "Options_Piano", "V-Piano", "Cmd+P")
      .item("Options", "Options_XYPad", "X-Y Pad", "Cmd+Shift+P");
  t.menu("ViewMenu", "&View")
      .item("ViewMenu", "ViewExpanded", "Expanded")
      .item("ViewMenu", "ViewNameOnly", "Name Only")
      .item("ViewMenu", "ViewNamesandCategory", "Names and Category");
  // About passes an empty shortcut because the kind is the last parameter and can't be given
  // without it.
  t.menu("HelpMenu", "&Help")
      .item("HelpMenu", "Help_About", "About", "", MenuKind::AppMenu)
      .item("HelpMenu", "Help_HelpOnLine", "On-Line  Help")
      .item("HelpMenu", "Help_OSUpdate", "OS Updater");
  return t.rows;
}

// Replaces three whole captions, so a second call doesn't add the name twice. The index -1 is the
// one MenuRows::item writes for an item outside any array. With a synthesizer named X,
// File_LoadAll reads "Load All X Data".
void Menu_Bank_SynthCaptions(MenuBar &bar) {
  const QString synth = QString::fromStdString(NewLibrary_Module::SYNTH_NAME);
  bar.setCaption(QStringLiteral("File_LoadAll"), -1, QStringLiteral("Load All ") + synth + QStringLiteral(" Data"));
  bar.setCaption(QStringLiteral("File_SaveAll"), -1, QStringLiteral("Save All ") + synth + QStringLiteral(" Data"));
  bar.setCaption(QStringLiteral("Librarian_LoadFile"), -1, QStringLiteral("Load ") + synth + QStringLiteral(" File"));
}

// The bank's name is copied into the captions as text, so they don't follow a later change of
// bank; call this again for the new one. The number goes to Bank_Name_Long as it is, so it must be
// one that function accepts.
void Menu_Bank_BankCaptions(MenuBar &bar, int bank) {
  const QString name = QString::fromStdString(NewLibrary_Module::Bank_Name_Long(bank));
  bar.setCaption(QStringLiteral("Bank_LoadUserBank"), -1, QStringLiteral("Load to Bank ") + name);
  bar.setCaption(QStringLiteral("Bank_SaveUserBank"), -1, QStringLiteral("Save Bank ") + name);
  bar.setCaption(QStringLiteral("MIDI_TransmitUserBank"), -1, QStringLiteral("Transmit Bank ") + name);
  bar.setCaption(QStringLiteral("MIDI_ReceiveUserBank"), -1, QStringLiteral("Receive Bank ") + name);
}

} // namespace vez3::ui
