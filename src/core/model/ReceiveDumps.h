#pragma once
#include <cstdint>

#include "core/model/Bytes.h"

namespace vez3::Program_Module {

// The current bank (0-7) and program (0-127) of the editor.
extern std::int64_t Cur_SBn;
extern std::int64_t Cur_SPr;
// True while the bank-receive window collects whole banks.
extern bool Receive_ON;
// The slot of the last program request sent; during a bank receive only the
// dump of that slot is taken. -1 before any request.
extern std::int64_t Req_Bank;
extern std::int64_t Req_Prog;

// A received program dump (02), the whole message.
void Sound_Dump(const Bytes &message);
// A received edit-buffer dump (03), the whole message.
void Panel_Dump(const Bytes &message);
// The size of one bank's data: 128 programs of 4096 bytes.
std::int64_t ProgBankLen();

inline constexpr const char *kShortDump = "PROGRAM EDIT BUFFER DUMP len:( ";
inline constexpr const char *kBankReceived = " Bank Received.";

void Reset();

} // namespace vez3::Program_Module
