#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "core/app/Hooks.h"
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
#define VEZ3_LOADER_SERVICES(HOOK)                                                                                                    \
  /* The transfer window, modal: one bank into bank dest; several banks, each */                                                      \
  /* into the destination of the same position. Empty slots are skipped. */                                                           \
  HOOK(Send_Bank, std::function<void(BankClass &bank, std::int64_t dest, bool start)>)                                                \
  HOOK(Send_Selected, std::function<void(const std::vector<BankClass *> &banks, const std::vector<std::int64_t> &dests, bool start)>) \
  /* The program library's copy buffer: emptied, then a copy of each program. */                                                      \
  HOOK(copy_Add_ProgramsFromPstLoader, std::function<void(const std::vector<const P3_program *> &programs)>)
struct LoaderServices {
  VEZ3_HOOKS(VEZ3_LOADER_SERVICES)
};
LoaderServices &loaderServices();
void ResetLoaderServices();

// ---- the bank set of the transmits -------------------------------------------------
// Slot n holds the transmit bank that writes synthesizer bank n (slots 0-7
// used; 8-10 kept empty). Empty at start; a slot keeps its bank until the
// next transmit of that slot puts a new one there.
using TransmitSet = std::array<std::shared_ptr<BankClass>, 11>;
TransmitSet &P5_Bank();

// The open Transmit window as the transmit banks drive it.
class TransmitWindow {
public:
  virtual ~TransmitWindow() = default;
  virtual void set_Stat(const std::string &text) = 0;
  virtual void set_PBar(std::int64_t value) = 0;
  // One-shot timers: the next tick after periodMs; the 300 ms end of a bank.
  virtual void StartTimerFire(std::int64_t periodMs) = 0;
  virtual void StartTimerClose() = 0;
  virtual void DisableStart() = 0;
  // The output went away: the transfer stops at program `program` of the
  // bank, the first that did not reach the synthesizer (128 when the whole
  // bank did); notSent counts the bank's programs that never left (the window
  // adds those of the banks still to come).
  virtual void OutputLost(std::int64_t program, std::int64_t notSent) = 0;
};

// M_TRN.ShowAndSend: mode 0-4, source slots of P5_Bank in sending order and
// the parallel destination banks; start true sends at once. Modal: returns
// when the window has closed. Registered by the Transmit window.
#define VEZ3_TRANSMIT_SERVICES(HOOK)                                                                   \
  HOOK(ShowAndSend, std::function<void(std::int64_t mode, const std::vector<std::int64_t> &sources, \
                                       const std::vector<std::int64_t> &destinations, bool start)>)
struct TransmitServices {
  VEZ3_HOOKS(VEZ3_TRANSMIT_SERVICES)
  // The open Transmit window, null while none is open.
  TransmitWindow *window = nullptr;
};
TransmitServices &transmitServices();

// The commands of the main window and the bank browser: a new transmit bank
// for bank n in slot n, then Write_Bank(n, false) (one bank) or
// Write_Banks_USER(false) on slot 0 (the four user banks); the Phantom
// window's dump of its selected bank into bank n (Write_Bank_Phantom(n, false)).
void Write_Bank(std::int64_t bank);
void Write_Banks_USER();
void Write_Bank_Phantom(std::int64_t bank);

// Every transmit slot empty and the services unset (tests).
void ResetTransmit();

} // namespace vez3::Transmit_Support
