#pragma once
#include <cstdint>

namespace vez3 {

// The exchange of two bank slots by drag and drop, shared by the program grids
// and the bank browser's lists. A drag records its source slot (A), the list
// under the pointer records the target slot (B), and the drop executes the
// exchange. The bank browser registers the real exchange; until then the
// default one does nothing.
class BankSlotExchange {
public:
  virtual ~BankSlotExchange() = default;
  virtual void Exchange_SetSource_A(std::int64_t bank, std::int64_t program) = 0;
  virtual void Exchange_SetSource_B(std::int64_t bank, std::int64_t program) = 0;
  virtual void Exchange_Execute() = 0;

  // A bank-slot drag item is held (from the start of a drag until its drop
  // ends it or the next drag replaces it).
  bool DPR = false;
  // True from the start of a bank-slot drag from a grid until the next press on a grid.
  bool dragprg_OBJ = false;
};

namespace GridExchange {
// The registered exchange, or the default one.
BankSlotExchange &Get();
// Registers the bank browser's exchange (null restores the default). The
// caller keeps ownership.
void Set(BankSlotExchange *exchange);
} // namespace GridExchange

} // namespace vez3
