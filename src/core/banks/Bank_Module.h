#pragma once
#include <cstdint>

#include "core/controls/GridExchange.h"
#include "core/model/Declaration_Module.h"

namespace vez3 {

// The exchange of two bank slots by dragging one onto the other. Source A is
// where the drag started, source B the row under the pointer; a source is set
// when its bank is 0-7 and its program 0-127. The drop swaps the two programs
// in the bank store and writes each to the synthesizer into its new slot
// (slot B's dump first), then unsets both sources. A slot whose reading from
// the synthesizer is still on its way (the press that started the drag asked
// for it) is exchanged once the answer has landed.
class Bank_Module : public BankSlotExchange {
public:
  std::int64_t Exch_Bn_A = -1;
  std::int64_t Exch_Pr_A = 0;
  std::int64_t Exch_Bn_B = -1;
  std::int64_t Exch_Pr_B = 0;
  Declaration_Module::ProgramRef EXCH_PROG_A;
  Declaration_Module::ProgramRef EXCH_PROG_B;

  void Exchange_SetSource_A(std::int64_t bank, std::int64_t program) override;
  void Exchange_SetSource_B(std::int64_t bank, std::int64_t program) override;
  void Exchange_Execute() override;
  bool is_Exchange_Ready() const;
  // The program at source A (null when A is not set or the slot is empty):
  // what a list that only takes a copy of the dragged slot reads.
  Declaration_Module::ProgramRef SourceA() const;
  void Reset();

private:
  void Exchange(std::int64_t bnA, std::int64_t prA, std::int64_t bnB, std::int64_t prB);
};

// The one exchange of the application.
Bank_Module &bankModule();

} // namespace vez3
