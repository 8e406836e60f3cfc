// A file dropped on the editor, a bank list or the bank panel: any content is
// taken in or refused without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/files/File_Manager.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  namespace DM = Declaration_Module;
  static const std::string path = "/tmp/vez3-fuzz-drop-" + std::to_string(getpid()) + ".bin";
  if (!DM::EVL_EDIT) DM::EVL_EDIT = std::make_shared<P3_program>();
  DM::EVL_EDIT->SetData(Bytes(4096, 0));
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  }
  File_Manager::Drop_File(path, 1, "ProgEdit", 0);
  File_Manager::Drop_File(path, 1, "BankData", size % 10);
  File_Manager::Drop_File(path, 1, "AllData", 0);
  if (DM::EVL_EDIT->Size() != 4096) std::abort();
  for (int p = 0; p < 128; ++p)
    if (DM::P3_PROG[1][p] && DM::P3_PROG[1][p]->Size() != 4096) std::abort();
  return 0;
}
