/*
 * Fills the loader's banks from dumps or raw bank data, and opens transmits from a separate set of
 * slots. Both import paths replace all eight banks before reading, so nothing of an earlier import
 * remains in the set. A transmit command puts a new bank into its slot and calls that bank's own
 * write method, holding a shared pointer until it returns. The sets and services are
 * function-local statics, built at first use, so the hook registrations can reach them during
 * static initialisation.
 */
#include "core/transfer/Transmit_Support.h"

#include "core/app/Hooks.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/menus/BankNames.h"
#include "core/midi/ports/Module_MIDI.h"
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
    // Tested before either byte serves as an index, since both come straight from the message.
    if (bank > 7 || program > 127) continue;
    BankClass &b = *set[bank];
    b.PRG[program].SetData(VOD_Zip::UnPackData(m));
    b.PRG[program].RepairCategory();
    b.NumberOfProg += 1;
    b.Bank_OK = true;
  }
}

void LoadSysexColection() { LoadSysexColection(VOD_FileL_Module::SysexCol, LoaderBanks()); }

void LoadBankColection(const Bytes &data, BankSet &set) {
  Fresh(set);
  // Counts whole banks: 1200000 bytes divided by 524288 gives 2, and the remaining 151424 bytes
  // are not read.
  const std::size_t banks = std::min<std::size_t>(data.size() / kProgBankLen, set.size());
  for (std::size_t i = 0; i < banks; ++i) {
    BankClass &b = *set[i];
    for (std::size_t k = 0; k < 128; ++k) {
      // Program 2 of bank 1 begins at 524288 + 8192 = 532480.
      const auto start = data.begin() + static_cast<std::ptrdiff_t>(i * kProgBankLen + k * 4096);
      b.PRG[k].SetData(Bytes(start, start + 4096));
      b.PRG[k].RepairCategory();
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
VEZ3_REGISTER_HOOKS("Transmit_Support::LoaderServices", loaderServices());
void ResetLoaderServices() { loaderServices() = LoaderServices{}; }

TransmitSet &P5_Bank() {
  static TransmitSet set;
  return set;
}

TransmitServices &transmitServices() {
  static TransmitServices s;
  return s;
}
VEZ3_REGISTER_HOOKS("Transmit_Support::TransmitServices", transmitServices());

namespace {
// A new transmit bank in slot `bank`, held by the caller for the whole
// (modal) transfer even if the slot is refilled meanwhile.
std::shared_ptr<BankClass> Fresh(std::int64_t bank) {
  if (bank < 0 || bank > 7) return nullptr;
  auto b = std::make_shared<BankClass>(bank);
  P5_Bank()[static_cast<std::size_t>(bank)] = b;
  return b;
}
} // namespace

// Given while MIDI starts, a bank transmit opens once it has started.
void Write_Bank(std::int64_t bank) {
  // Checked before the hold, so a number out of range is neither named nor kept for later.
  if (bank < 0 || bank > 7) return;
  if (Module_MIDI::HeldWhileStarting("Transmit Bank " + NewLibrary_Module::Bank_Name_Short(bank),
                                     [bank] { Write_Bank(bank); }))
    return;
  // Reached only when the request was not held, so a waiting one leaves the slot's present bank in
  // place.
  if (auto b = Fresh(bank)) b->Write_Bank(bank, false);
}

void Write_Banks_USER() {
  if (Module_MIDI::HeldWhileStarting("Transmit Bank All User Banks", [] { Write_Banks_USER(); })) return;
  if (auto b = Fresh(0)) b->Write_Banks_USER(false);
}

void Write_Bank_Phantom(std::int64_t bank) {
  if (auto b = Fresh(bank)) b->Write_Bank_Phantom(bank, false);
}

void ResetTransmit() {
  for (auto &slot : P5_Bank()) slot.reset();
  // The fresh value also sets the window pointer to null.
  transmitServices() = TransmitServices{};
}

} // namespace vez3::Transmit_Support
