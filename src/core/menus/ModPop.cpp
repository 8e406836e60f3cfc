/*
 * Turns menu codes, tags and command names into calls on the MIDI, dump and window code, or on the
 * hooks in modPopServices. ProgBankMenu shows the menu built by BankRowMenu, translates the chosen
 * tag with CommandOfTag and ends in ProgramListMenu. EditorsListMenu hands some of its names on to
 * AccessPRO. The hook table and the window registry are the only data held here, and other modules
 * fill them.
 */
#include "core/menus/ModPop.h"

#include "core/app/Hooks.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/params/ValueMenus.h"

namespace vez3 {

namespace DM = Declaration_Module;

ModPopServices &modPopServices() {
  static ModPopServices s;
  return s;
}
VEZ3_REGISTER_HOOKS("ModPopServices", modPopServices());

// Clears the hooks only; the windows in Windows::registry() stay registered.
void ResetModPopServices() { modPopServices() = ModPopServices(); }

namespace Windows {

std::map<std::string, Show> &registry() {
  // Built on first use, so owners can register their windows during start-up in whatever order
  // they are initialized.
  static std::map<std::string, Show> windows;
  return windows;
}

bool ShowWindow(const std::string &name, bool centre) {
  auto it = registry().find(name);
  // An entry holding an empty function counts as not registered, since calling it would throw.
  if (it == registry().end() || !it->second) return false;
  const Show show = it->second; // the window may register again while it opens
  show(centre);
  return true;
}

} // namespace Windows

namespace ModPop {

namespace {

ModPopServices &S() { return modPopServices(); }

std::string Trim(const std::string &s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // Only spaces are removed, not tabs. For "  AB " the first letter is at 2 and the last at 3, so
  // 3 - 2 + 1 = 2 characters are kept.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A new program holding the initial program.
P3_program Initial() {
  P3_program p;
  p.INITIALIZE();
  return p;
}

// Tags of the bank-row menu and the program commands they run.
int CommandOfTag(int tag) {
  // Tags and command codes are two separate numberings: tag 2 (paste) runs command 4 and tag 4
  // (rename) runs command 9, while 5 to 7 agree. Any other tag gives 0, which ProgBankMenu takes
  // as no command.
  switch (tag) {
  case 1: return 1;
  case 2: return 4;
  case 4: return 9;
  case 5: return 5;
  case 6: return 6;
  case 7: return 7;
  default: return 0;
  }
}

} // namespace

void ProgramListMenu(int code, std::int64_t bank, std::int64_t program) {
  ModPopServices &s = S();
  // The program a rename acts on: the slot's, as it is now (the dialog
  // follows it); a copy or a save takes the synthesizer's answer when a
  // reading of the slot is on its way.
  const DM::ProgramRef slot = DM::Slot(bank, program);
  // A borrowed pointer, null for a missing program; slot has to stay in scope for as long as it is
  // used.
  P3_program *subject = slot.get();
  switch (code) {
  case 1:
    // The callback fetches the hook table itself and captures nothing, because the synthesizer's
    // answer may arrive after this function has returned.
    if (subject)
      SlotEdits::WithSynthProgram(
          bank, program, [](const P3_program &p) { Call(modPopServices().copy_Add_OneProgram, p, true); },
          "nothing was copied");
    return;
  case 2: Add_MIDI_Module::req_DUMP_toCOPY(); return;
  case 3:
    if (Call(s.COPY_COUNT) > 0) Call(s.copy_PasteToEdit);
    return;
  case 4:
    // A negative program number or an empty copy buffer pastes nothing.
    if (program >= 0 && Call(s.COPY_COUNT) > 0) Call(s.copy_PasteToBank, bank, program);
    return;
  case 5:
    if (subject)
      SlotEdits::WithSynthProgram(
          bank, program,
          [](const P3_program &p) {
            if (p.Size() == P3_program::kSize)
              Call(editorViews().SaveSingleProgramAs, ZZZZZ::Format_P3_program_Edit(p),
                   P3_program::NameText(p.trimName()));
          },
          "nothing was saved");
    return;
  case 6:
  case 15: Call(s.Load_RAM_Program_As, std::string(), std::int64_t{0}, std::int64_t{0}); return;
  case 7:
    // The output is checked first, so no write is attempted when it is not open.
    if (Module_MIDI::OutputOpenOrSay()) ZZZZZ::Send_Write_Program(Initial(), bank, program, true);
    return;
  case 8: ZZZZZ::Send_Edit_Program(Initial(), true); return;
  case 9:
    // Factory banks keep their names.
    if (bank < 0 || bank > 3) return;
    if (subject) Call(s.Set_Rename, *subject, bank, program, std::string("BN"));
    return;
  case 11:
    // This inner slot hides the outer one: the command sends the currently selected program and
    // ignores the bank and program passed in.
    if (DM::ProgramRef slot = DM::Slot(Program_Module::Cur_SBn, Program_Module::Cur_SPr))
      ZZZZZ::Send_Edit_Program(*slot, true);
    return;
  case 12: Add_MIDI_Module::req_DUMP_toSAVE(); return;
  default: return;
  }
}

void AccessPRO(int code, std::int64_t, std::int64_t) {
  ModPopServices &s = S();
  switch (code) {
  case 501: Windows::ShowWindow("P_BANK"); return;
  case 503: Call(s.OrganizeEdit, 4); return;
  case 505: Call(s.OrganizeEdit, 3); return;
  case 506: Windows::ShowWindow("SNAP"); return;
  case 508: Windows::ShowWindow("PhanSnd"); return;
  case 800:
    // Without an edit buffer no snapshot is taken.
    if (DM::EVL_EDIT) Call(s.AddSnapShot, *DM::EVL_EDIT);
    return;
  default: return;
  }
}

void EditorsListMenu(const std::string &name) {
  ModPopServices &s = S();
  // Given while MIDI starts, the two are done once it has started.
  if (name == "Receive") {
    // A true result means the command was held, and the request is skipped now. The stored
    // callback later runs the whole command again by name, so the request goes out once.
    if (!Module_MIDI::HeldWhileStarting(VOD_MIDI_Module::kReceiveCurrentProgram, [] { EditorsListMenu("Receive"); }))
      VOD_MIDI_Module::Dump_Request(6, 0, 0);
  } else if (name == "Send") {
    // Holding comes before the look at the edit buffer, so a delayed send transmits the program as
    // it stands once MIDI is up.
    if (Module_MIDI::HeldWhileStarting("Transmit Current Program", [] { EditorsListMenu("Send"); })) return;
    if (DM::EVL_EDIT && Module_MIDI::OutputOpenOrSay()) ZZZZZ::Send_Edit_Program(*DM::EVL_EDIT, true);
  } else if (name == "Snap") AccessPRO(800);
  else if (name == "Write") Add_MIDI_Module::req_DUMP_toWRITE();
  else if (name == "Layer A") Windows::ShowWindow("EditX");
  else if (name == "Controls") return;
  else if (name == "Global") Call(s.OrganizeEdit, 6);
  // The keyboard and the pad come up centred the first time in a run only.
  else if (name == "Piano") Windows::ShowWindow("VPiano", !Key_Piano_Module::VPiano_Win);
  else if (name == "Pad") Windows::ShowWindow("MousePad", !DM::MousePad_ON);
  else if (name == "MIDI") MIDI_Module::Show_MIDI_Setup();
  else if (name == "Save All") Call(s.App_Save_ALL_UserData);
  else if (name == "Load All") Call(s.App_Load_ALL_UserData);
  else if (name == "Morpher") AccessPRO(505);
  else if (name == "Genetics") AccessPRO(503);
  else if (name == "Banks") Call(s.OrganizeEdit, 1);
}

std::string Copy_RangeString(bool full) {
  ModPopServices &s = S();
  const std::int64_t count = Call(s.COPY_COUNT);
  if (count <= 0) return "";
  const std::string first = P3_program::NameText(Trim(Call(s.CopyName, std::int64_t{0})));
  if (!full || count == 1) return first;
  // Only the first and last names are fetched: with five programs these are indexes 0 and 4.
  const std::string last = P3_program::NameText(Trim(Call(s.CopyName, count - 1)));
  return first + (count == 2 ? " and " : " ... ") + last;
}

MenuNode BankRowMenu(const std::string &label) {
  const std::string name = Trim(label);
  MenuNode root = MenuNode::Submenu({});
  root.children.push_back(MenuNode::Item("Copy " + name, 1));
  // The paste item is left out while the copy buffer is empty. The other items are unaffected,
  // because tags are fixed numbers and not positions in the menu.
  if (!Copy_RangeString(false).empty()) root.children.push_back(MenuNode::Item("Paste " + Copy_RangeString(true), 2));
  root.children.push_back(MenuNode::Item("Rename " + name, 4));
  root.children.push_back(MenuNode::Separator());
  root.children.push_back(MenuNode::Item("Save " + name, 5));
  root.children.push_back(MenuNode::Item("Load Program", 6));
  root.children.push_back(MenuNode::Separator());
  root.children.push_back(MenuNode::Item("Initialize ", 7));
  return root;
}

void ProgBankMenu(const std::string &label, std::int64_t bank, std::int64_t program) {
  // The right click that opened the menu asked the synthesizer for the slot;
  // its answer can land while the menu is open, and the captions follow it.
  const auto rowMenu = [label, bank, program] {
    // The slot is looked up again at each rebuild, which is how a program that arrives meanwhile
    // changes the captions. The passed label serves only when the slot has no program.
    const DM::ProgramRef slot = DM::Slot(bank, program);
    return BankRowMenu(slot ? P3_program::NameText(slot->trimName()) : label);
  };
  const int tag = DM::PopUpLive(rowMenu, PopupPlace{});
  // Choosing "Rename" returns tag 4, which becomes command 9 for this bank and program; a result
  // of 0 ends here.
  if (const int code = CommandOfTag(tag)) ProgramListMenu(code, bank, program);
}

int SetCategory() { return DM::PopUp(DM::CategoryMenu(), PopupPlace{}); }

} // namespace ModPop

} // namespace vez3
