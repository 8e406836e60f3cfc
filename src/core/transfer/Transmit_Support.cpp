#include "core/transfer/Transmit_Support.h"

#include "core/files/VOD_FileL_Module.h"
#include "core/model/ProgramDumps.h"

namespace vez3::Transmit_Support {

BankSet &LoaderBanks() {
  static BankSet set;
  return set;
}

namespace {
void Fresh(BankSet &set) {
  for (std::size_t i = 0; i < set.size(); ++i) set[i] = std::make_shared<BankClass>(static_cast<std::int64_t>(i));
}
} // namespace

void LoadSysexColection(const std::vector<Bytes> &messages, BankSet &set) {
  Fresh(set);
  for (const Bytes &m : messages) {
    if (m.size() != kProgramDumpSize) continue;
    const int bank = m[4], program = m[5];
    if (bank > 7 || program > 127) continue;
    BankClass &b = *set[bank];
    b.PRG[program].SetData(VOD_Zip::UnPackData(m));
    b.NumberOfProg += 1;
    b.Bank_OK = true;
  }
}

void LoadSysexColection() { LoadSysexColection(VOD_FileL_Module::SysexCol, LoaderBanks()); }

void LoadBankColection(const Bytes &data, BankSet &set) {
  Fresh(set);
  const std::size_t banks = std::min<std::size_t>(data.size() / kProgBankLen, set.size());
  for (std::size_t i = 0; i < banks; ++i) {
    BankClass &b = *set[i];
    for (std::size_t k = 0; k < 128; ++k) {
      const auto start = data.begin() + static_cast<std::ptrdiff_t>(i * kProgBankLen + k * 4096);
      b.PRG[k].SetData(Bytes(start, start + 4096));
    }
    b.NumberOfProg = 128;
    b.Bank_OK = true;
  }
}

void LoadBankColection(const Bytes &data) { LoadBankColection(data, LoaderBanks()); }

LoaderServices &loaderServices() {
  static LoaderServices s;
  return s;
}
void ResetLoaderServices() { loaderServices() = LoaderServices{}; }

} // namespace vez3::Transmit_Support
