// Received and loaded program dumps: any bytes must unpack to either nothing
// or exactly one program, and a program must survive a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  const Bytes message(data, data + size);
  const Bytes program = VOD_Zip::UnPackData(message);
  if (program.empty()) return 0;
  if (program.size() != 4096) std::abort();
  const Bytes packed = VOD_Zip::PackData(program);
  if (packed.size() != kPackedSize) std::abort();
  Bytes again(kEditBufferDumpSize, 0);
  std::copy(packed.begin(), packed.end(), again.begin() + 4);
  if (VOD_Zip::UnPackData(again) != program) std::abort();
  return 0;
}
