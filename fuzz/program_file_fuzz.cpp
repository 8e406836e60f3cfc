// A program file chosen or dropped by the user: any content loads a whole program or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/files/VOD_FileL_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace vez3;
  auto &edit = Declaration_Module::EVL_EDIT;
  if (!edit) edit = std::make_shared<P3_program>();
  edit->SetData(Bytes(4096, 0));
  Bytes content(data, data + size);
  VOD_FileL_Module::Load_Program_Single_File(content);
  // The sizes a program file may have, with the input at their start.
  for (std::size_t n : {4096u, 4097u, 4693u, 4694u, 4695u, 4696u}) {
    Bytes sized = content;
    sized.resize(n, 0xF7);
    VOD_FileL_Module::Load_Program_Single_File(sized);
  }
  if (edit->Size() != 4096) std::abort();
  return 0;
}
