// A file chosen or dropped for the library: through either reader order,
// only whole records are filed, the library grows only when a reader took the
// file, and the system-exclusive importer's question (answered by the first
// byte) never files a broken dump.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/library/LibraryImports.h"
#include "core/library/Library_Class.h"
#include "core/transfer/SysexClass.h"

namespace {
std::int64_t Records(const vez3::Library_Class &lib) {
  std::int64_t n = 0;
  for (std::int64_t c = 0; c < vez3::Library_Class::kSlots; ++c) {
    if (lib.DATAS[static_cast<std::size_t>(c)].size() % 4096 != 0) std::abort();
    n += lib.getCatSize(c);
  }
  return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  static bool installed = false;
  static int answer = 0;
  if (!installed) {
    NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
    Library_Module::Install();
    Transmit_Support::questionBox() = [](const std::string &, bool, bool, bool) { return answer; };
    installed = true;
  }
  Library_Class &lib = *NewLibrary_Module::PLIB;
  answer = size > 0 ? data[0] % 3 : 0;
  const Bytes file(data, data + size);
  for (const bool load : {false, true}) {
    lib.ClearAll();
    lib.Current_Cat = size > 1 ? data[1] % 26 : 0;
    const auto outcome = load ? LibraryImports::Load_Data(lib, file) : LibraryImports::Import_Data(lib, file);
    const auto taken = outcome.taken;
    const std::int64_t n = Records(lib);
    if ((taken == LibraryImports::Taken::Nothing) != (n == 0)) std::abort();
    if (taken == LibraryImports::Taken::Single && n != 1) std::abort();
    // Nothing taken: the file was refused with a reason, or the user cancelled.
    if (taken != LibraryImports::Taken::Nothing && !outcome.why.empty()) std::abort();
  }
  return 0;
}
