#include "core/library/PrintBank.h"

#include <cstdio>

#include "core/model/Declaration_Module.h"

namespace vez3::BankNames {

std::string PrintBank(std::int64_t bank, bool numbers, bool categories) {
  if (bank < 0 || bank > 7) return {};
  std::string out = (bank < 4 ? "Bank U - " : "Bank F - ") + std::to_string(bank + 1) + "\n\n";
  for (std::int64_t p = 0; p < 128; ++p) {
    if (numbers) {
      char num[8];
      std::snprintf(num, sizeof num, "%02d ", static_cast<int>(p + 1));
      out += num;
    }
    const auto slot = Declaration_Module::Slot(bank, p);
    std::string name = slot && slot->Size() == 4096 ? slot->NameCL() : std::string();
    name.resize(20, ' ');
    out += name;
    if (categories && slot && slot->Size() == 4096 && slot->Cat() > 0) out += "    " + slot->Category();
    out += "\n";
  }
  return out;
}

std::string PrintBanks(bool factory, bool numbers, bool categories) {
  std::string out;
  for (std::int64_t b = factory ? 4 : 0; b < (factory ? 8 : 4); ++b) out += PrintBank(b, numbers, categories) + "\n\n";
  return out;
}

} // namespace vez3::BankNames
