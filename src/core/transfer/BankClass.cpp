#include "core/transfer/BankClass.h"

#include "core/model/Declaration_Module.h"

namespace vez3 {

BankClass::BankClass(std::int64_t bank) : bank_Index(bank) {}

std::string BankClass::get_Prog_Format(std::int64_t program) const {
  return Declaration_Module::FormatPrg(bank_Index, program);
}

} // namespace vez3
