#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/P3_program.h"

namespace vez3 {

// A transmit bank: its own copy of the 128 programs of one synthesizer bank,
// written into a bank of the synthesizer one program per tick of the Transmit
// window. A program of PRG counts only when it holds exactly 4096 bytes (OK());
// every other slot is passed over at the normal pace.
//
// The writers put banks into Transmit_Support::P5_Bank and open the Transmit
// window through Transmit_Support::transmitServices().ShowAndSend; each returns
// when the window has closed (it is modal). A caller that sends synthesizer
// bank n puts a new BankClass(n) into P5_Bank slot n and calls one writer on
// it with n and start false.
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
  // "Bank User 1" .. "Bank User 4", "Bank Factory 1" .. for banks 4 and above.
  static std::string get_BankDest_Format(std::int64_t bank);
  // " U:1" .. " U:4", " F:5" .. " F:8".
  static std::string get_BankDest_Format_sm(std::int64_t bank);

  // ---- transmitting, driven by the Transmit window ----
  // Destination bank set, program 0 sent at once, progress 0, the window's
  // TimerFire started at the transfer interval, its Start disabled.
  virtual void Transmit_Start(std::int64_t bank);
  // One tick: the next program written (sent and stored) or the bank ended.
  virtual void Transmit_Prog();
  // The bank is done: the window's TimerClose starts.
  virtual void Transmit_End();
  // The output went away: the bank's dumps that never left are taken back
  // (their slots keep what they held), and the window is told the first
  // program of the bank that was not sent (128 when every one left) and how
  // many of the bank's programs were not sent.
  void Transmit_Lost();

  // ---- writers (each opens the Transmit window and returns when it closed) ----
  virtual void Write_Bank(std::int64_t bank, bool start);        // editor's bank, mode 0
  virtual void Write_Banks_USER(bool start);                     // banks 0-3, mode 1
  virtual void Write_Banks_FACTORY(bool start);                  // banks 4-7, mode 2
  virtual void Write_Banks_ALL(bool start);                      // banks 0-7, mode 3
  // The Phantom bank selected in the Phantom window, into bank `bank`, mode 0.
  virtual void Write_Bank_Phantom(std::int64_t bank, bool start);
  // The programs as they are, mode 0 / mode 4 / slots 0-7 as they are, mode 3.
  virtual void Send_Bank(std::int64_t bank, bool start);
  virtual void Send_Selected(const std::vector<std::int64_t> &sources, const std::vector<std::int64_t> &destinations,
                             bool start);
  virtual void Send_Banks_ALL(bool start);

private:
  std::int64_t takenBackAtStart_ = 0; // writes taken back before this transmit began

  // Slot `bank` of P5_Bank (a new transmit bank unless it is this one) takes
  // copies of the editor's bank `bank`.
  void CopyFromBank(std::int64_t bank);
};

} // namespace vez3
