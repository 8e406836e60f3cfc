/*
 * Hands out the one exchange object shared by bank-slot drags, with a do-nothing object standing
 * in while none is registered, so callers of Get need no null test.
 */
#include "core/controls/GridExchange.h"

namespace vez3 {

namespace {
// Exchanges nothing until the bank browser registers its own.
class KeepingExchange : public BankSlotExchange {
public:
  void Exchange_SetSource_A(std::int64_t, std::int64_t) override {}
  void Exchange_SetSource_B(std::int64_t, std::int64_t) override {}
  void Exchange_Execute() override {}
};

// Returns the pointer by reference, so Set can replace it.
BankSlotExchange *&Registered() {
  static BankSlotExchange *current = nullptr;
  return current;
}
} // namespace

BankSlotExchange &GridExchange::Get() {
  static KeepingExchange fallback;
  return Registered() ? *Registered() : fallback;
}

void GridExchange::Set(BankSlotExchange *exchange) { Registered() = exchange; }

} // namespace vez3
