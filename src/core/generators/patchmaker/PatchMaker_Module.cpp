/*
 * Builds a voice in the edit buffer from parts of other programs, words the status lines for those
 * choices, and sends the result. Compose changes only the program it is given; SendComposition
 * transmits the shared EVL_EDIT. The lock values are captured before the send and handed back
 * through a callback afterwards, so the caller decides how a value is restored.
 */
#include "core/generators/patchmaker/PatchMaker_Module.h"

#include <cctype>

#include "core/model/Declaration_Module.h"
#include "core/model/GroupCopy.h"
#include "core/model/P3_program.h"
#include "core/model/SendPrograms.h"
#include "core/params/Catalogue.h"
#include "core/params/VirContLogic.h"

namespace vez3::PatchMaker_Module {

namespace {

bool Whole(const P3_program *p) { return p && p->Size() == static_cast<std::size_t>(P3_program::kSize); }

// The long name of the group in lower case; empty for a key without one.
std::string GroupName(int key) {
  if (key < 0 || key >= static_cast<int>(Zaz_2_Module::GrpName.size())) return "";
  std::string s = Zaz_2_Module::GrpName[static_cast<std::size_t>(key)];
  // tolower is undefined for negative char values, hence the cast to unsigned char.
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trimmed(const P3_program *p) { return Whole(p) ? P3_program::NameText(p->trimName()) : std::string(); }

} // namespace

void Compose(P3_program &edit, int key, const P3_program *source) {
  // Both programs must have the full size; otherwise the edit program stays unchanged.
  if (!Whole(source) || edit.Size() != static_cast<std::size_t>(P3_program::kSize)) return;
  if (key == 0) Fun_SetLayer(edit, *source);
  else Fun_SetGroup(edit, key, *source);
}

std::string ChoiceText(int key, const std::string &label, const P3_program *source) {
  if (key == 0) return "Replace with Voice  form: " + label + "  " + Trimmed(source);
  return "Replace " + GroupName(key) + " group  with parameters from  " + label + "  " + Trimmed(source);
}

// For the whole voice this shows the name untrimmed, unlike ChoiceText.
std::string HoverText(int key, const std::string &layer, const std::string &label, const P3_program *source) {
  if (key == 0)
    return "Replace current voice with the voice form: " + label + "  " +
           (Whole(source) ? P3_program::NameText(source->Name()) : "");
  return "Replace " + GroupName(key) + " group with paramers from voice " + layer + " " + label + " " +
         Trimmed(source);
}

std::array<int, kLocks> LockedValues() {
  std::array<int, kLocks> values{};
  const auto &edit = Declaration_Module::EVL_EDIT;
  for (int i = 0; i < kLocks; ++i) {
    const int offset = kLockOffset[static_cast<std::size_t>(i)];
    // The parameter object takes precedence; the edit buffer byte is used only without one, and a
    // lock with neither source reports 0.
    if (const VirContLogic *par = Zaz_2_Module::ParObj(offset)) values[static_cast<std::size_t>(i)] = par->xValue;
    else if (edit && edit->Size() > static_cast<std::size_t>(offset)) values[static_cast<std::size_t>(i)] = edit->Byte(offset);
  }
  return values;
}

void SendComposition(const std::array<bool, kLocks> &closed, const std::function<void(int lock, int value)> &restore) {
  // Reading after the send would be too late, because the parameter objects may by then hold the
  // values of the new program.
  const std::array<int, kLocks> before = LockedValues();
  const auto edit = Declaration_Module::EVL_EDIT;
  if (!edit) return;
  ZZZZZ::Send_Edit_Program(*edit, true);
  // Without a callback the program has still been sent, but no lock is restored.
  if (!restore) return;
  for (int i = 0; i < kLocks; ++i)
    if (closed[static_cast<std::size_t>(i)]) restore(i, before[static_cast<std::size_t>(i)]);
}

} // namespace vez3::PatchMaker_Module
