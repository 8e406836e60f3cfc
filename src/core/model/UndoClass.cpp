/*
 * Keeps two stacks of whole-program copies as flat byte vectors, newest copy at the end, one for
 * undo and one for redo. Recording pushes the edit buffer's present bytes, so it has to happen
 * before the edit is made. Undo and redo each pop a copy from one stack, push the current edit
 * buffer onto the other and then restore the popped copy. Captions sit in Description at the same
 * index as their copy in DATA_U and stay there after an undo.
 */
#include "core/model/UndoClass.h"

#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"

namespace vez3 {

namespace {
// Needs at least one copy in the list, as does DropLast; the callers check the count first.
Bytes Last(const Bytes &list) { return Bytes(list.end() - UndoClass::kCopy, list.end()); }
void DropLast(Bytes &list) { list.resize(list.size() - UndoClass::kCopy); }

// Appends the edit buffer's bytes as they are now; false when it is not a
// complete program.
bool AppendEditBuffer(Bytes &list) {
  const auto &edit = Declaration_Module::EVL_EDIT;
  if (!edit || edit->Size() != UndoClass::kCopy) return false;
  const Bytes &now = edit->Block();
  list.insert(list.end(), now.begin(), now.end());
  return true;
}
} // namespace

void UndoClass::Menu_Undo(const std::string &text) {
  if (hooks.SetMenu_Undo) hooks.SetMenu_Undo(text);
}

void UndoClass::Menu_Redo(const std::string &text) {
  if (hooks.SetMenu_Redo) hooks.SetMenu_Redo(text);
}

void UndoClass::Restore(const Bytes &copy) {
  if (hooks.Send_UNDO)
    hooks.Send_UNDO(copy);
  else if (Declaration_Module::EVL_EDIT)
    Declaration_Module::EVL_EDIT->SetData(copy);
}

void UndoClass::Constructor() {
  DATA_U.clear();
  DATA_R.clear();
}

bool UndoClass::Data_U_Add() {
  const auto &edit = Declaration_Module::EVL_EDIT;
  if (!edit || edit->Size() != kCopy) return false;
  // Trimming starts when 101 copies are held: the oldest 10 go, 91 stay, and the append below
  // makes 92. The captions move down by the same 10 places to stay level with their copies; the
  // highest index read is 110, inside the 201 entries.
  if (DATA_U.size() > kMaxCopies * kCopy) {
    DATA_U.erase(DATA_U.begin(), DATA_U.begin() + kDropped * kCopy);
    for (std::size_t i = 0; i <= kMaxCopies; ++i) Description[i] = Description[i + kDropped];
  }
  // A new edit starts from the present state, so the undone steps no longer follow from it and are
  // dropped.
  if (!DATA_R.empty()) {
    DATA_R.clear();
    Menu_Redo("Can't Redo");
  }
  return AppendEditBuffer(DATA_U);
}

void UndoClass::Record(const std::string &caption) {
  if (!Data_U_Add()) return;
  Description[UndoCount() - 1] = caption;
  Menu_Undo("Undo " + caption);
}

void UndoClass::Add_mParams(std::int64_t, const std::string &caption) {
  Reseted = false;
  Record(caption);
}

void UndoClass::Add_Data(const std::string &caption) {
  Reseted = false;
  Record(caption);
}

void UndoClass::Add_Param(std::int64_t number) {
  Reseted = false;
  // A run of changes to one parameter, such as a knob being turned, leaves a single copy, from
  // before its first change. Undo, redo and Reset set the number back to -1, so the next change is
  // recorded again.
  if (number == previous_ParNo) return;
  previous_ParNo = number;
  const ParamDef *par = Zaz_2_Module::Par(static_cast<int>(number));
  Record(par ? par->Caption : std::string());
}

void UndoClass::Add_Once(std::int64_t identifier, const std::string &caption) {
  Reseted = false;
  if (identifier == previous_Desc) return;
  previous_Desc = identifier;
  Record(caption);
}

void UndoClass::Function_Undo() {
  std::size_t n = UndoCount();
  previous_ParNo = -1;
  if (n == 0) return;
  // With n = 3 the copy at index 2 is taken; Description[2] then names the redo step and
  // Description[1] the next undo step.
  Bytes copy = Last(DATA_U);
  if (n == 1) {
    DATA_U.clear();
    previous_Desc = -1;
  } else {
    DropLast(DATA_U);
  }
  // Must come before Restore, which overwrites the edit buffer that redo needs to bring back.
  AppendEditBuffer(DATA_R);
  Restore(copy);
  Menu_Undo(n >= 2 ? "Undo " + Description[n - 2] : "Undo ");
  Menu_Redo("Redo " + Description[n - 1]);
}

void UndoClass::Function_Redo() {
  std::size_t n = RedoCount();
  previous_ParNo = -1;
  if (n == 0) return;
  Bytes copy = Last(DATA_R);
  DropLast(DATA_R);
  // The copy lands at the index it had before the undo, where its caption still stands, so
  // Description needs no write.
  AppendEditBuffer(DATA_U);
  Restore(copy);
}

void UndoClass::Reset() {
  // Repeated calls do nothing until one of the Add_ methods clears the flag.
  if (Reseted) return;
  Reseted = true;
  DATA_U.clear();
  previous_ParNo = -1;
  previous_Desc = -1;
  Menu_Redo("Redo");
  Menu_Undo("Undo");
}

void UndoClass::ResetTotal() {
  if (Reseted) return;
  Reseted = true;
  Menu_Undo("Can't Undo ");
  Menu_Redo("Can't Redo ");
}

namespace newUpdateModule {

std::unique_ptr<UndoClass> UNDO_PARAM;
std::int64_t SeqGP_Left = 0, SeqGP_Top = 0, SeqGP_Width = 0, SeqGP_Height = 0;

void Reset() {
  UNDO_PARAM.reset();
  SeqGP_Left = SeqGP_Top = SeqGP_Width = SeqGP_Height = 0;
}

} // namespace newUpdateModule

} // namespace vez3
