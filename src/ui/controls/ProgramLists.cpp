/*
 * Works out which programs a list box shows and fills the scratch bank from the offspring. The
 * filtered lists share Scan and differ only in their test, while BankRows takes every slot of one
 * bank, filled or not. ProgramListServices keeps one replaceable set of hooks through which the
 * lists ask for the current bank, the current program and the row height.
 */
#include "ui/controls/ProgramLists.h"

#include <memory>

#include "core/app/Hooks.h"
#include "core/model/Declaration_Module.h"
#include "core/params/MenuTree.h"

namespace vez3 {

namespace {
using Declaration_Module::P3_PROG;

// Scan stops after these eight banks, so programs in the offspring scratch bank stay out of the
// filtered lists.
constexpr std::int64_t kStoreBanks = 8;
constexpr std::int64_t kBankPrograms = 128;

// The programs of banks 0-7 that pass the test, in store order. Slots that
// hold no program, or a block too short for the bytes the tests read, are
// passed over.
template <class Test> std::vector<ProgramLists::RowRef> Scan(Test test) {
  std::vector<ProgramLists::RowRef> rows;
  for (std::int64_t b = 0; b < kStoreBanks; ++b)
    for (std::int64_t p = 0; p < kBankPrograms; ++p) {
      const auto &program = P3_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(p)];
      if (!program || program->Size() != P3_program::kSize) continue;
      if (test(*program)) rows.push_back({b, p});
    }
  return rows;
}
} // namespace

std::vector<ProgramLists::RowRef> ProgramLists::BankRows(std::int64_t bank) {
  std::vector<RowRef> rows;
  if (bank < 0 || bank >= Declaration_Module::kBanks) return rows;
  for (std::int64_t p = 0; p < kBankPrograms; ++p) rows.push_back({bank, p});
  return rows;
}

std::vector<ProgramLists::RowRef> ProgramLists::CategoryRows(std::int64_t category) {
  return Scan([category](P3_program &p) { return p.Cat() == category; });
}

std::vector<ProgramLists::RowRef> ProgramLists::ArpRows() {
  return Scan([](P3_program &p) { return p.Arp_ON(); });
}

std::vector<ProgramLists::RowRef> ProgramLists::UnisonRows() {
  return Scan([](P3_program &p) { return p.is_Unison(); });
}

std::optional<std::int64_t> ProgramLists::ChooseCategory() {
  MenuNode root = MenuNode::Submenu({});
  const auto &label = Declaration_Module::services().CategoryLabel;
  // The category number doubles as the menu tag, so 0 is a real choice and only a negative or too
  // large tag means none.
  for (int i = 0; i <= P3_program::kCategoryMax; ++i)
    root.children.push_back(
        MenuNode::Item(label ? label(i) : Declaration_Module::DefaultCategoryLabels()[static_cast<std::size_t>(i)], i));
  const int tag = Declaration_Module::PopUp(std::move(root), PopupPlace{});
  if (tag < 0 || tag > P3_program::kCategoryMax) return std::nullopt;
  return tag;
}

bool ProgramLists::CopyOffspringToScratch() {
  using Declaration_Module::MW_Kid;
  // The first offspring decides: without its block the scratch bank keeps what it holds and the
  // caller gets false.
  if (!MW_Kid[0] || !MW_Kid[0]->HasBlock()) return false;
  auto &scratch = P3_PROG[Declaration_Module::kOffspringBank];
  for (std::size_t i = 0; i < static_cast<std::size_t>(kBankPrograms); ++i) {
    if (!MW_Kid[i] || !MW_Kid[i]->HasBlock()) {
      // A gap among the offspring empties its slot, so no program of an earlier copy stays behind.
      scratch[i].reset();
      continue;
    }
    // The slot gets a new object, so whoever shares the old one keeps it unaltered.
    auto copy = std::make_shared<P3_program>();
    copy->CopyFrom(*MW_Kid[i]);
    scratch[i] = std::move(copy);
  }
  return true;
}

// ---------------------------------------------------------------------------

namespace {
ProgramListServices::Hooks &Hooks() {
  static ProgramListServices::Hooks hooks;
  return hooks;
}
} // namespace

// The qualified name is needed because inside the class Hooks means the nested type. The whole set
// is replaced, so a hook left empty gives its fallback: 0, no action, or a height of 48.
void ProgramListServices::Set(ProgramListServices::Hooks hooks) { ::vez3::Hooks() = std::move(hooks); }
const ProgramListServices::Hooks &ProgramListServices::Get() { return ::vez3::Hooks(); }
VEZ3_REGISTER_HOOKS("ProgramListServices", ProgramListServices::Get());

std::int64_t ProgramListServices::CurrentBank() { return Get().CurrentBank ? Get().CurrentBank() : 0; }
std::int64_t ProgramListServices::CurrentProgram() { return Get().CurrentProgram ? Get().CurrentProgram() : 0; }
void ProgramListServices::SelectBankProgram(std::int64_t bank, std::int64_t program, bool send) {
  if (Get().SelectBankProgram) Get().SelectBankProgram(bank, program, send);
}
std::int64_t ProgramListServices::RowsHeight() { return Get().RowsHeight ? Get().RowsHeight() : 48; }

} // namespace vez3
