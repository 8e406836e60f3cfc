// A snapshot file loaded into the snapshot list through the library's
// registration: every snapshot is a whole program; copying them all into the
// copy buffer and pasting them back doubles the list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  static bool installed = false;
  if (!installed) {
    NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
    Library_Module::Install();
    installed = true;
  }
  QSnapShots::SnapPrg.clear();
  QSnapShots::SnapPrgCount = 0;
  const bool loaded = VOD_FileL_Module::Load_Snap_File(Bytes(data, data + size));
  const std::int64_t n = QSnapShots::SnapPrgCount;
  if (loaded != (n > 0)) std::abort();
  std::vector<std::int64_t> rows;
  for (std::int64_t i = 0; i < n; ++i) {
    if (QSnapShots::At(i)->Size() != 4096) std::abort();
    rows.push_back(i);
  }
  Library_Class &lib = *NewLibrary_Module::PLIB;
  lib.copy_Add_ProgramsFromSnap(rows, true);
  if (lib.COPY_COUNT != std::min<std::int64_t>(n, Library_Class::kBufferSize)) std::abort();
  lib.copy_PasteToSnaps();
  if (QSnapShots::SnapPrgCount != n + lib.COPY_COUNT) std::abort();
  return 0;
}
