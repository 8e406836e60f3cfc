// The Phantom banks collection file: any content is a collection of whole
// banks with one name each, taken from where its layout puts them, or is
// refused; what is read writes back to a file that reads the same and whole
// (nothing told of its layout), and writes the same bytes again. The layout
// rules (the marker at or off a bank boundary, the names part) are explored
// with small banks, where the input itself places every byte; one input in
// 512 runs at the real bank size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/phantom/PhantomClass.h"
#include "OneIn.h"

namespace {

using namespace vez3;

void Check(const Bytes &content, std::size_t bankLen) {
  const auto c = PhantomFile::Read(content, bankLen);
  if (!c) return;
  if (c->banks.empty() || c->names.size() != c->banks.size()) std::abort();
  for (const Bytes &b : c->banks)
    if (b.size() != bankLen) std::abort();
  const Bytes written = PhantomFile::Write(*c);
  // A names part a bank long could spell the marker at a later bank boundary.
  if (written.size() - c->banks.size() * bankLen - PhantomFile::kMarkerLen >= bankLen) return;
  std::string damage;
  const auto again = PhantomFile::Read(written, bankLen, &damage);
  if (!again || again->banks != c->banks || PhantomFile::Write(*again) != written)
    std::abort();
  // At the real size what is told of a file read whole is only of its records.
  if (bankLen != PhantomFile::kBankLen && !damage.empty()) std::abort();
}

// One to three banks whose first bytes are the input, the marker where the
// second byte puts it (at a bank boundary or just off one), then the rest of
// the input as the names. Built in a buffer kept from one input to the next.
const Bytes &Built(const std::uint8_t *data, std::size_t size, std::size_t bankLen) {
  static Bytes content;
  const std::size_t banks = 1 + data[0] % 3;
  content.assign(banks * bankLen, 0);
  for (std::size_t b = 0; b < banks; ++b)
    std::memcpy(content.data() + b * bankLen, data, std::min({size, bankLen, std::size_t(4096)}));
  const int shift = int(data[1] % 5) - 2;
  if (shift < 0) content.resize(content.size() - std::size_t(-shift));
  else content.insert(content.end(), std::size_t(shift), 0);
  content.insert(content.end(), PhantomFile::kMarker, PhantomFile::kMarker + PhantomFile::kMarkerLen);
  content.insert(content.end(), data + 2, data + size);
  return content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Bytes input(data, data + size);
  Check(input, PhantomFile::kBankLen);
  if (size < 2) return 0;
  // Banks of 10 to 41 bytes: the input as a whole file, and built as above.
  const std::size_t small = 10 + data[1] / 5 % 32;
  Check(input, small);
  Check(Built(data, size, small), small);
  // The real bank size for one input in 512.
  if (fuzz::OneIn(data, size, 512)) Check(Built(data, size, PhantomFile::kBankLen), PhantomFile::kBankLen);
  return 0;
}
