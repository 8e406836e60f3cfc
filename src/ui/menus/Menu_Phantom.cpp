/*
 * Builds a menu table with nested submenus and item arrays, then names the array members after
 * their banks and shows or hides a fixed group of items. Members of an array share one name and
 * differ by index, and each array is split over two submenus: 0 to 3 under the user banks, 4 to 7
 * under the factory banks. The later functions address rows by these names and indices, so both
 * must stay in step with the table.
 */
#include "core/menus/BankNames.h"
#include "ui/menus/MenuBars.h"
#include "ui/menus/MenuRows.h"

namespace vez3::ui {

// Three menus. The array members carry placeholder captions until the window
// opens and names them after their banks. "Close" and "Write Program" both
// carry "Cmd+W"; the key reaches "Close", built first.
std::vector<MenuSpec> Menu_PhantomTable() {
  MenuRows t;
  // An item becomes a submenu when later rows name it as parent: FileLoadBankFrom holds
  // LoadFromProgramBank, which holds UserBankBank 0 to 3. The second array call starts at 4, so
  // its four captions get indices 4, 5, 6 and 7 and don't collide with the first.
  t.menu("FileMenu", "&File")
      .item("FileMenu", "EditNewCollection", "New Collection")
      .item("FileMenu", "FileLoadBankCollectionFile", "Load Bank Collection File", "Cmd+L")
      .item("FileMenu", "FileSaveBankCollectionFile", "Save Bank Collection File As", "Cmd+S")
      .separator("FileMenu", "sepMenu0")
      .item("FileMenu", "FileLoadBankFrom", "Load Banks From")
      .item("FileLoadBankFrom", "LoadBankFromFromFile", "From File...")
      .separator("FileLoadBankFrom", "UntitledSeparator0")
      .item("FileLoadBankFrom", "LoadFromProgramBank", "User Bank")
      .array("LoadFromProgramBank", "UserBankBank", 0, {"Bank 0", "Untitled", "Untitled", "Untitled"})
      .item("FileLoadBankFrom", "LoadBanksFromFactoryBank", "Factory Bank")
      .array("LoadBanksFromFactoryBank", "UserBankBank", 4, {"Untitled", "Untitled", "Untitled", "Untitled"})
      .separator("FileLoadBankFrom", "UntitledMenu1")
      .item("FileLoadBankFrom", "LoadFromGeneticsTopOffSpring", "Genetics Top OffSpring", "Cmd+G")
      .item("FileMenu", "FileExportBankasSysExFile", "Export Bank as SysEx File ")
      .item("FileExportBankasSysExFile", "ExportBankasSysExFileUserBank", "User Bank")
      .array("ExportBankasSysExFileUserBank", "ExportBankSyx", 0, {"Bank", "Untitled", "Untitled", "Untitled"})
      .item("FileExportBankasSysExFile", "ExportBankasSysExFileFactoryBank", "Factory Bank")
      .array("ExportBankasSysExFileFactoryBank", "ExportBankSyx", 4, {"9", "Untitled", "Untitled", "Untitled"})
      .separator("FileMenu", "UntitledSeparator")
      .item("FileMenu", "FileClose", "Close", "Cmd+W");
  t.menu("EditMenu", "&Edit")
      .item("EditMenu", "EditCopyX", "Copy Program", "Cmd+C")
      .item("EditMenu", "EditPaste", "Paste Program", "Cmd+V")
      .item("EditMenu", "EditAddCurrentProgram", "Add Current Program", "Cmd+A")
      .item("EditMenu", "EditInitialize", "Initialize", "Cmd+I")
      .separator("EditMenu", "UntitledSeparator1")
      .item("EditMenu", "EditWriteProgram", "Write Program", "Cmd+W")
      .separator("EditMenu", "sepMenu1")
      .item("EditMenu", "EditClearBank", "Remove Bank")
      .item("EditMenu", "EditAddIntializedbank", "Add Initialized bank");
  t.menu("MIDIMenu", "MIDI")
      .item("MIDIMenu", "MIDIDumptoUser", "Dump to User")
      .array("MIDIDumptoUser", "DumptoUserBank", 0, {"Bank", "Untitled", "Untitled", "Untitled"})
      .item("MIDIMenu", "MIDIDumptoFactory", "Dump to Factory")
      .array("MIDIDumptoFactory", "DumptoUserBank", 4, {"Untitled", "Untitled", "Untitled", "Untitled"});
  return t.rows;
}

void Menu_Phantom_ArrayCaptions(MenuBar &bar) {
  // Eight covers both halves of each array. For i = 5 the second factory entry of all three arrays
  // gets the same caption.
  for (int i = 0; i < 8; ++i) {
    const QString caption = QStringLiteral("Bank ") + QString::fromStdString(NewLibrary_Module::Bank_Name_Short(i));
    for (const char *array : {"UserBankBank", "ExportBankSyx", "DumptoUserBank"})
      bar.setCaption(QString::fromLatin1(array), i, caption);
  }
}

// The list is built on the first call and then shared by reference. Its spellings must match the
// table exactly, "EditAddIntializedbank" included. The separators sepMenu0 and sepMenu1 are listed
// because hiding only their neighbours would leave one at the top of File and one at the end of
// Edit.
const std::vector<const char *> &Menu_Phantom_PhantomOnlyItems() {
  static const std::vector<const char *> items = {
      "EditNewCollection", "FileLoadBankCollectionFile", "FileSaveBankCollectionFile", "sepMenu0",
      "FileLoadBankFrom",  "EditPaste",                  "EditAddCurrentProgram",      "sepMenu1",
      "EditClearBank",     "EditAddIntializedbank"};
  return items;
}

void Menu_Phantom_ShowPhantomItems(MenuBar &bar, bool active) {
  for (const char *name : Menu_Phantom_PhantomOnlyItems()) bar.setVisible(QString::fromLatin1(name), active);
}

} // namespace vez3::ui
