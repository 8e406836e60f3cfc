#include "core/library/PrintBank.h"

#include <algorithm>
#include <cstdio>

#include "core/model/Declaration_Module.h"

namespace vez3::BankNames {

namespace {
// The name as every view shows it, padded to 20 characters so that the
// categories stand in one column. Listing a name changes nothing in the store.
std::string ListedName(const P3_program &program) {
  std::string name = P3_program::NameText(program.Name());
  const auto letters =
      std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return name + std::string(letters < 20 ? static_cast<std::size_t>(20 - letters) : 0, ' ');
}
} // namespace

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
    out += slot && slot->Size() == 4096 ? ListedName(*slot) : std::string(20, ' ');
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
