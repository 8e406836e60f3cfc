#pragma once
#include <cstdint>
#include <vector>

#include "core/model/Bytes.h"

namespace vez3 {

class P3_program;

// The two program messages of the Vez 3 and their 7-bit packing.
//
// Program dump (command 02), 4695 bytes: F0 01 31 02 bank program <4688 packed> F7.
// Edit-buffer dump (command 03), 4693 bytes: F0 01 31 03 <4688 packed> F7.
//
// Packed data: 586 groups of 8 bytes; group g carries program bytes 7g..7g+6:
// its byte 0 holds bit 7 of byte 7g+k in bit k, bytes 1..7 the low 7 bits of
// the seven bytes. The last group carries byte 4095 only.
//
// A program whose block is not exactly 4096 bytes builds no message: every
// builder then returns an empty Bytes, and senders and file writers skip an
// empty message.
inline constexpr std::uint8_t kSysexHeader[3] = {0xF0, 0x01, 0x31};
inline constexpr std::size_t kPackedSize = 4688;
inline constexpr std::size_t kProgramDumpSize = 4695;
inline constexpr std::size_t kEditBufferDumpSize = 4693;
inline constexpr std::uint8_t kCmdProgramDump = 0x02;
inline constexpr std::uint8_t kCmdEditBufferDump = 0x03;

namespace VOD_Zip {
// The 4688 packed bytes of a 4096-byte program; empty for any other length.
Bytes PackData(const Bytes &program);
// The 4096 program bytes of a whole dump message (4693 or 4695 bytes); empty for
// any other length. Header, command, bank, program and F7 are not examined.
// Each packed byte is taken with its bit 7 cleared, so damaged data still gives
// a deterministic program.
Bytes UnPackData(const Bytes &message);
// The same into a block kept by the caller (made 4096 bytes long); false, with
// the block untouched, for any other message length.
bool UnPackInto(const Bytes &message, Bytes &program);
} // namespace VOD_Zip

namespace ZZZZZ {
// The program dump (02) of the program for a bank slot. Bank and program are
// sent as their low 7 bits.
Bytes Format_P3_program(const P3_program &program, std::int64_t bank, std::int64_t number);
// The edit-buffer dump (03) of the program.
Bytes Format_P3_program_Edit(const P3_program &program);
} // namespace ZZZZZ

namespace VOD_Format {
// The bank export queue: one program dump per entry, in the order added. An
// entry is empty where its program could not be built (no program in the slot,
// or not 4096 bytes); the file writer skips empty entries, so positions still
// match program numbers.
extern std::vector<Bytes> Q_BANK_Q;

// Appends the program dump of the program for that slot to Q_BANK_Q.
void Format_Program_Set(const P3_program *program, std::int64_t bank, std::int64_t number);
// With newQueue, Q_BANK_Q is emptied first; then the dumps of the bank store's
// programs (bank, 0) .. (bank, 127) are appended in program order.
void Format_Program_Bank(std::int64_t bank, bool newQueue);
// Empties the queue (tests).
void Reset();
} // namespace VOD_Format

} // namespace vez3
