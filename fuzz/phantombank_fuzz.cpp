// A bank file added to the Phantom banks: any content gives one whole bank of
// 128 programs or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/phantom/PhantomClass.h"

namespace {

void Check(const vez3::Bytes &content) {
  const auto bank = vez3::PhantomFile::BankFromFile(content);
  if (bank && bank->size() != vez3::PhantomFile::kBankLen) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const Bytes input(data, data + size);
  Check(input);
  if (size < 2) return 0;
  // The input as one program dump, 128 times: cut or padded to the dump's
  // length, or one byte short or long as the first byte says.
  const int delta = int(data[0] % 3) - 1;
  Bytes piece(input.begin() + 1, input.end());
  piece.resize(std::size_t(4695 + delta), 0xF7);
  Bytes sysex;
  for (int i = 0; i < 128; ++i) sysex.insert(sysex.end(), piece.begin(), piece.end());
  Check(sysex);
  // The input repeated into raw bank data of the bank's length (or one off).
  Bytes raw;
  while (raw.size() < PhantomFile::kBankLen) raw.insert(raw.end(), input.begin(), input.end());
  raw.resize(std::size_t(std::int64_t(PhantomFile::kBankLen) + delta));
  Check(raw);
  return 0;
}
