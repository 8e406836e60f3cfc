// The Phantom banks collection file: any content is a collection of whole
// banks with one name each, or is refused; what is read writes back to a file
// that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/phantom/PhantomClass.h"

namespace {

void Check(const vez3::Bytes &content) {
  using namespace vez3;
  const auto c = PhantomFile::Read(content);
  if (!c) return;
  if (c->banks.empty() || c->names.size() != c->banks.size()) std::abort();
  for (const Bytes &b : c->banks)
    if (b.size() != PhantomFile::kBankLen) std::abort();
  const auto again = PhantomFile::Read(PhantomFile::Write(*c));
  if (!again || again->banks != c->banks) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const Bytes input(data, data + size);
  Check(input);
  if (size < 2) return 0;
  // One to three banks whose first bytes are the input, the marker where the
  // second byte puts it (at a bank boundary or just off one), then the rest
  // of the input as the names.
  const std::size_t banks = 1 + data[0] % 3;
  Bytes content(banks * PhantomFile::kBankLen, 0);
  for (std::size_t b = 0; b < banks; ++b)
    std::memcpy(content.data() + b * PhantomFile::kBankLen, data, std::min<std::size_t>(size, 4096));
  const int shift = int(data[1] % 5) - 2;
  if (shift < 0) content.resize(content.size() - std::size_t(-shift));
  else content.insert(content.end(), std::size_t(shift), 0);
  content.insert(content.end(), PhantomFile::kMarker, PhantomFile::kMarker + PhantomFile::kMarkerLen);
  content.insert(content.end(), data + 2, data + size);
  Check(content);
  return 0;
}
