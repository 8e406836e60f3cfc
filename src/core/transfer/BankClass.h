#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/model/P3_program.h"

namespace vez3 {

// A transmit bank: its own copy of the 128 programs of one synthesizer bank.
// A program of PRG counts only when it holds exactly 4096 bytes (OK()).
class BankClass {
public:
  explicit BankClass(std::int64_t bank);
  virtual ~BankClass() = default;

  std::array<P3_program, 128> PRG;
  // The bank it stands for: its slot in a bank set and the bank of its labels.
  std::int64_t bank_Index = 0;
  std::int64_t send_To_Bank = 0;
  std::int64_t INCR = 0;
  // Programs a file loader put in (a slot dumped twice counts twice).
  std::int64_t NumberOfProg = 0;
  bool Bank_OK = false;

  // The slot label of program `program` of bank_Index: "U1 P 01" .. "F8 P 128".
  virtual std::string get_Prog_Format(std::int64_t program) const;
};

} // namespace vez3
