// A bank file added to the Phantom banks: any content gives one whole bank of
// 128 programs or is refused with a reason; a file of 128 dumps is taken only
// when every dump is whole, and one of bare images, read from its start, only
// when a record of it reads as a program (a category of 0 to 25, every value
// in its range), each program as it came.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/params/ValueRanges.h"
#include "core/phantom/PhantomClass.h"
#include "OneIn.h"

namespace {

using namespace vez3;

constexpr std::size_t kDump = kProgramDumpSize;

void Check(const Bytes &content) {
  std::string why;
  const auto bank = PhantomFile::BankFromFile(content, &why);
  if (bank ? bank->size() != PhantomFile::kBankLen || !why.empty() : why.empty()) std::abort();
  if (!bank || content.size() != PhantomFile::kBankLen) return;
  if (*bank != content) std::abort();
  bool program = false;
  for (std::size_t p = 0; p < 128 && !program; ++p) {
    const std::uint8_t *image = bank->data() + p * 4096;
    program = image[P3_program::kCategory] <= P3_program::kCategoryMax && ValueRanges::AllInRange(image);
  }
  if (!program) std::abort();
}

// A whole program dump: the header, bank 0, program 0, 7-bit data, F7.
Bytes Whole() {
  Bytes dump(kDump);
  static const std::uint8_t header[] = {0xF0, 0x01, 0x31, 0x02};
  std::memcpy(dump.data(), header, 4);
  for (std::size_t i = 6; i + 1 < kDump; ++i) dump[i] = std::uint8_t(i * 7 & 0x7F);
  dump.back() = 0xF7;
  return dump;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Check(Bytes(data, data + size));
  if (size < 3) return 0;
  // 128 whole dumps in a buffer kept from one input to the next (and put back
  // after each): the input itself (cut or padded to a dump's length) stands
  // as dump k, 0 to 3 as the second byte says, or 127 (every dump judged,
  // and a whole bank unpacked) when that byte is FF for one such input in 32;
  // the dump after it lacks its F7 unless the third byte is FF. The first byte
  // makes the file exact or one byte off.
  static const Bytes same = Whole();
  static Bytes sysex;
  if (sysex.empty()) {
    sysex.reserve(128 * kDump + 1);
    for (std::size_t i = 0; i < 128; ++i) sysex.insert(sysex.end(), same.begin(), same.end());
  }
  const int delta = int(data[0] % 3) - 1;
  const std::size_t k = data[1] == 0xFF && fuzz::OneIn(data, size, 32) ? 127 : data[1] % 4;
  std::uint8_t *piece = sysex.data() + k * kDump;
  std::memset(piece, 0xF7, kDump);
  std::memcpy(piece, data + 2, std::min(size - 2, kDump));
  if (k < 127 && data[2] != 0xFF) piece[2 * kDump - 1] = 0x00;
  sysex.resize(std::size_t(std::int64_t(128 * kDump) + delta));
  Check(sysex);
  sysex.resize(128 * kDump);
  for (std::size_t i = k; i <= std::min<std::size_t>(k + 1, 127); ++i)
    std::memcpy(sysex.data() + i * kDump, same.data(), kDump);
  sysex.back() = 0xF7;
  // Raw bank data for one input in 256: the input repeated to the bank's
  // length (or one off).
  if (fuzz::OneIn(data, size, 256)) {
    Bytes raw(std::size_t(std::int64_t(PhantomFile::kBankLen) + delta));
    for (std::size_t done = 0; done < raw.size(); done += size)
      std::memcpy(raw.data() + done, data, std::min(size, raw.size() - done));
    Check(raw);
  }
  return 0;
}
