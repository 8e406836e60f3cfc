/*
 * Builds the Wavetables window's menu bar from a flat table of rows. An item row names its menu
 * first, then itself, and each item name here matches a "_..._Action" method of WaveManWindow, as
 * "EditCopy" does _EditCopy_Action, so a name changed on one side needs checking on the other.
 */
#include "ui/wavetables/WaveTMenu.h"

#include <memory>

#include "ui/menus/MenuRows.h"

namespace vez3 {

std::vector<MenuSpec> WaveTMenuTable() {
  ui::MenuRows t;
  t.menu("FileMenu", "&File")
      .item("FileMenu", "FileAddWavetableSysExFile", "Add Wavetable SysEx File", "Cmd+A")
      .separator("FileMenu", "UntitledSeparator")
      .item("FileMenu", "FileLoadWavetables", "Load Wavetables", "Cmd+L")
      .item("FileMenu", "FileSaveWavetables", "Save Wavetables", "Cmd+S")
      .separator("FileMenu", "UntitledSeparator0")
      .item("FileMenu", "FileClose", "Close", "Cmd+W")
      .menu("EditMenu", "&Edit")
      .item("EditMenu", "EditCopy", "Copy", "Cmd+C")
      .item("EditMenu", "EditPaste", "&Paste", "Cmd+V")
      .separator("EditMenu", "UntitledMenu1")
      .item("EditMenu", "EditRename", "Rename/Change Slot Destination", "Cmd+R")
      .separator("EditMenu", "UntitledMenu0")
      .item("EditMenu", "EditDelete", "Delete")
      .item("EditMenu", "EditClear", "Clear All")
      .menu("WaveTableGeneratorMenuX", "Wavetable Generator")
      .item("WaveTableGeneratorMenuX", "WaveTableGeneratorMenu", "Wavetable Generator");
  return t.rows;
}

namespace WaveTMenu {
MenuBar &WaveTMenu() {
  // Static, so that each call hands SingleMenuBar the same slot; a plain local would start afresh
  // every time.
  static MenuBarSlot slot;
  return SingleMenuBar(slot, WaveTMenuTable);
}
} // namespace WaveTMenu

} // namespace vez3
