// Library file data: whatever it holds, the library keeps whole 4096-byte
// records in slots 0-30, each carrying its slot in byte 341, and what it
// writes back reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/library/Library_Class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  Library_Class lib(false);
  const bool loaded = lib.file_Load(Bytes(data, data + size));
  std::int64_t records = 0;
  for (std::int64_t c = 0; c < Library_Class::kSlots; ++c) {
    if (lib.DATAS[static_cast<std::size_t>(c)].size() % 4096 != 0) std::abort();
    for (std::int64_t i = 0; i < lib.getCatSize(c); ++i)
      if (lib.get_Cat(c, i) != c) std::abort();
    records += lib.getCatSize(c);
  }
  if (loaded != (records > 0)) std::abort();
  if (!loaded) return 0;
  Library_Class again(false);
  if (!again.file_Load(lib.file_Collect())) std::abort();
  if (again.DATAS != lib.DATAS) std::abort();
  for (std::size_t c = 0; c < Library_Class::kNamedSlots; ++c)
    if (again.Cat_Label[c] != lib.Cat_Label[c] && lib.Cat_Label[c].find("CATEGORY") == std::string::npos &&
        !lib.Cat_Label[c].empty())
      std::abort();
  return 0;
}
