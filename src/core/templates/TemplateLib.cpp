/*
 * Moves programs between the template lists, the bank store, the clipboards and the edit buffer.
 * Rows are read through one checked lookup that gives null for an unusable row, and programs go in
 * through ListGridModel::Add, which does not refresh the list. AddEditBuffer calls setVisible
 * itself; after the other adding routines that is left to the caller.
 */
#include "core/templates/TemplateLib.h"

#include "core/files/Seq_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/GroupCopy.h"
#include "core/model/P3_program.h"

namespace vez3::TemplateLib {

namespace {
bool IsSeq(const ListGridModel &list) { return list.Kind == ListKind::Sequencer; }

// The template of a row, or null when the row holds none.
P3_program *Template(const ListGridModel &list, Int row) {
  if (list.Kind == ListKind::Wave || row < 0 || row >= list.Count()) return nullptr;
  auto &col = IsSeq(list) ? Seq_Module::SEQ_COL : Seq_Module::FLT_COL;
  // The count and the vector's size are kept separately, so passing the count check does not prove
  // that the slot exists.
  if (row >= static_cast<Int>(col.size())) return nullptr;
  P3_program &t = col[static_cast<std::size_t>(row)];
  return t.HasBlock() ? &t : nullptr;
}

Declaration_Module::ProgramRef &Clipboard(const ListGridModel &list) {
  return IsSeq(list) ? Declaration_Module::SEQ_COPY : Declaration_Module::FLT_COPY;
}

// Indexes the store unchecked: callers must keep bank within 0-7 and program within 0-98. An empty
// slot adds nothing and returns false, so AddBank leaves it out of its total.
bool AddProgram(ListGridModel &list, int bank, int program) {
  const auto &p = Declaration_Module::P3_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)];
  if (!p || !p->HasBlock()) return false;
  list.Add(p->Block());
  return true;
}
} // namespace

std::string Caption(const ListGridModel &list, Int row, Int column) {
  P3_program *t = Template(list, row);
  switch (column) {
  case 0: return std::to_string(row + 1);
  case 1: return t ? P3_program::NameText(IsSeq(list) ? t->trimName() : t->Name()) : std::string();
  case 2: return t ? t->Category() : std::string();
  case 4: return t && IsSeq(list) ? t->Seq_DESCRIPTION() : std::string();
  default: return {};
  }
}

void AddEditBuffer(ListGridModel &list) {
  const auto &edit = Declaration_Module::EVL_EDIT;
  if (edit && edit->HasBlock()) list.Add(edit->Block());
  list.setVisible();
}

Int AddBank(ListGridModel &list, int bank) {
  if (bank < 0 || bank > 7) return 0;
  Int read = 0;
  for (int p = 0; p <= 98; ++p) read += AddProgram(list, bank, p) ? 1 : 0;
  return read;
}

std::string BankReadText(int bank, Int read) {
  // Banks count from 0: bank 5 becomes Factory Bank 2, as 5 % 4 + 1 is 2.
  const std::string name = (bank < 4 ? "User Bank " : "Factory Bank ") + std::to_string(bank % 4 + 1);
  return std::to_string(read) + (read == 1 ? " program was" : " programs were") + " read from " + name +
         " (programs 1 to 99 of its 128; programs 100 to 128 are not taken).";
}

void AddActiveSequencers(ListGridModel &list) {
  for (int b = 0; b <= 7; ++b)
    for (int p = 0; p <= 98; ++p) {
      const auto &prog = Declaration_Module::P3_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(p)];
      if (prog && prog->HasBlock() && prog->Size() > P3_program::kSize - 1 && prog->Seq_ON()) AddProgram(list, b, p);
    }
}

bool Copy(const ListGridModel &list) {
  // Row survives a clear, so in a list filled again but not yet shown it could point at a template
  // nobody selected.
  if (!list.Shown) return false;
  P3_program *t = Template(list, list.Row);
  if (!t) return false;
  if (IsSeq(list)) Copy_Sequencer_Data(*t);
  else Copy_Flt_Data(*t);
  return true;
}

// Does not look at Shown, so a template can be pasted into a list that is still empty and hidden.
bool Paste(ListGridModel &list) {
  const auto &clip = Clipboard(list);
  if (!clip || !clip->HasBlock()) return false;
  list.Add(clip->Block());
  return true;
}

bool Send(const ListGridModel &list) {
  if (!list.Shown) return false;
  P3_program *t = Template(list, list.Row);
  const auto &edit = Declaration_Module::EVL_EDIT;
  if (!t || !edit) return false;
  if (IsSeq(list)) Paste_Sequencer(*edit, *t, true, true, true);
  else Paste_Filter(*edit, *t, true, true, true);
  return true;
}

} // namespace vez3::TemplateLib
