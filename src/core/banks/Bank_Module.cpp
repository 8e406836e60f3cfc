#include "core/banks/Bank_Module.h"

#include <memory>
#include <string>

#include "core/midi/ports/Module_MIDI.h"
#include "core/model/P3_program.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"

namespace vez3 {

namespace {
bool IsSlot(std::int64_t bank, std::int64_t program) {
  return bank >= 0 && bank <= 7 && program >= 0 && program <= 127;
}
bool Whole(const Declaration_Module::ProgramRef &p) { return p && p->Size() == 4096; }
} // namespace

void Bank_Module::Exchange_SetSource_A(std::int64_t bank, std::int64_t program) {
  Exch_Bn_A = bank;
  Exch_Pr_A = program;
}

void Bank_Module::Exchange_SetSource_B(std::int64_t bank, std::int64_t program) {
  Exch_Bn_B = bank;
  Exch_Pr_B = program;
}

bool Bank_Module::is_Exchange_Ready() const {
  if (!IsSlot(Exch_Bn_A, Exch_Pr_A) || !IsSlot(Exch_Bn_B, Exch_Pr_B)) return false;
  return !(Exch_Bn_A == Exch_Bn_B && Exch_Pr_A == Exch_Pr_B);
}

Declaration_Module::ProgramRef Bank_Module::SourceA() const {
  if (!IsSlot(Exch_Bn_A, Exch_Pr_A)) return nullptr;
  return Declaration_Module::Slot(Exch_Bn_A, Exch_Pr_A);
}

void Bank_Module::Exchange_Execute() {
  if (!is_Exchange_Ready()) return;
  const auto bnA = Exch_Bn_A, prA = Exch_Pr_A, bnB = Exch_Bn_B, prB = Exch_Pr_B;
  // Only two whole programs are exchanged: half an exchange would leave one
  // program in both slots.
  if (!Whole(Declaration_Module::Slot(bnA, prA)) || !Whole(Declaration_Module::Slot(bnB, prB))) return;
  Exch_Bn_A = Exch_Pr_A = Exch_Bn_B = Exch_Pr_B = -1;
  // Both slots change only when the synthesizer is told.
  if (!Module_MIDI::OutputOpenOrSay()) return;
  // The exchange moves the synthesizer's own programs: both slots as it
  // holds them (the press that started the drag asked for the dragged one; a
  // slot the editor does not know is read first).
  SlotEdits::WhenKnown(
      {{bnA, prA}, {bnB, prB}}, [this, bnA, prA, bnB, prB] { Exchange(bnA, prA, bnB, prB); },
      "the programs were not exchanged");
}

void Bank_Module::Exchange(std::int64_t bnA, std::int64_t prA, std::int64_t bnB, std::int64_t prB) {
  const auto atA = Declaration_Module::Slot(bnA, prA);
  const auto atB = Declaration_Module::Slot(bnB, prB);
  if (!Whole(atA) || !Whole(atB) || !Module_MIDI::OutputOpenOrSay()) return;
  EXCH_PROG_A = std::make_shared<P3_program>();
  EXCH_PROG_A->CopyFrom(*atA);
  EXCH_PROG_B = std::make_shared<P3_program>();
  EXCH_PROG_B->CopyFrom(*atB);
  // Each write puts a new copy into the store, so whatever still holds one of
  // the former slot objects keeps the former program.
  if (ZZZZZ::Send_Write_Program(*EXCH_PROG_A, bnB, prB, true))
    ZZZZZ::Send_Write_Program(*EXCH_PROG_B, bnA, prA, true);
}

void Bank_Module::Reset() {
  Exch_Bn_A = -1;
  Exch_Pr_A = 0;
  Exch_Bn_B = -1;
  Exch_Pr_B = 0;
  EXCH_PROG_A.reset();
  EXCH_PROG_B.reset();
  DPR = false;
  dragprg_OBJ = false;
}

Bank_Module &bankModule() {
  static Bank_Module module;
  return module;
}

} // namespace vez3
