#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/Bytes.h"
#include "core/transfer/BankClass.h"

namespace vez3::Transmit_Support {

inline constexpr std::size_t kProgBankLen = 128 * 4096;

// Banks 0 to 7 imported from a file. The bank loader keeps its own set, so a
// bank transmit of another window never changes what the loader lists or sends.
using BankSet = std::array<std::shared_ptr<BankClass>, 8>;
BankSet &LoaderBanks();

// Eight fresh banks, then every message of exactly 4695 bytes is a program
// dump whose byte 4 is the bank and byte 5 the program; the slot keeps the
// last dump's data and each dump counts. A dump naming a bank above 7 or a
// program above 127 is skipped, as are messages of any other length.
void LoadSysexColection(const std::vector<Bytes> &messages, BankSet &set);
// From VOD_FileL_Module::SysexCol into the loader's set.
void LoadSysexColection();
// Eight fresh banks, then bank i from the i-th whole 524288 bytes of data
// (128 programs, all counted); a partial bank and anything past eight banks
// are ignored.
void LoadBankColection(const Bytes &data, BankSet &set);
void LoadBankColection(const Bytes &data);

// What the loader hands on, registered by their owners. Unset, the loader
// tells the user the command is not available and changes nothing.
struct LoaderServices {
  // The transfer window, modal: one bank into bank dest; several banks, each
  // into the destination of the same position. Empty slots are skipped.
  std::function<void(BankClass &bank, std::int64_t dest, bool start)> Send_Bank;
  std::function<void(const std::vector<BankClass *> &banks, const std::vector<std::int64_t> &dests, bool start)>
      Send_Selected;
  // The program library's copy buffer: emptied, then a copy of each program.
  std::function<void(const std::vector<const P3_program *> &programs)> copy_Add_ProgramsFromPstLoader;
};
LoaderServices &loaderServices();
void ResetLoaderServices();

} // namespace vez3::Transmit_Support
