// A snapshot or library file: whole records are added, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/files/FileServices.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/model/P3_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  // Static, so the captureless lambda can reach it and the callback left installed never refers to
  // a dead local.
  static int added = 0;
  fileServices().AddSnapShot = [](const P3_program &p) {
    if (p.Size() != 4096) std::abort();
    ++added;
  };
  // The count outlives a run, so it starts from zero again here.
  added = 0;
  const bool loaded = VOD_FileL_Module::Load_Snap_File(Bytes(data, data + size));
  if (loaded != (added > 0)) std::abort();
  return 0;
}
