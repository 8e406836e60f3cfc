#include "core/library/LibraryImports.h"

#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/model/ProgramDumps.h"

namespace vez3::LibraryImports {

std::function<bool(const Bytes &)> &SysexReader() {
  static std::function<bool(const Bytes &)> reader;
  return reader;
}

bool Load_Program_Single_to_Lib(Library_Class &lib, const Bytes &data) {
  P3_program program;
  if (data.size() == 4096) {
    program.SetData(data);
  } else if (data.size() == 4693 || data.size() == 4695) {
    // The bytes between the first F0 and the first F7 from the 15th byte on,
    // framed again: a dump only when that gives back the whole message.
    Bytes inner = VOD_FileL_Module::GET_DATA_FROM_FILE(Bytes{0xF0}, Bytes{0xF7}, data);
    Bytes framed;
    framed.reserve(inner.size() + 2);
    framed.push_back(0xF0);
    framed.insert(framed.end(), inner.begin(), inner.end());
    framed.push_back(0xF7);
    if (framed.size() != data.size()) return false;
    program.SetData(VOD_Zip::UnPackData(framed));
  } else {
    return false;
  }
  if (program.Size() != 4096) return false;
  const std::int64_t c = program.Cat();
  if (!lib.AddItem(program.GetData(), c)) return false;
  lib.Current_Cat = c;
  return true;
}

bool Load_LibraryPrgSysex_File(const Bytes &data) {
  const auto &reader = SysexReader();
  return reader && reader(data);
}

Taken Import_Data(Library_Class &lib, const Bytes &data) {
  if (lib.file_Load(data)) return Taken::Library;
  if (Load_Program_Single_to_Lib(lib, data)) return Taken::Single;
  if (Load_LibraryPrgSysex_File(data)) return Taken::Sysex;
  return Taken::Nothing;
}

Taken Load_Data(Library_Class &lib, const Bytes &data) {
  if (lib.file_Load(data)) return Taken::Library;
  if (Load_LibraryPrgSysex_File(data)) return Taken::Sysex;
  if (Load_Program_Single_to_Lib(lib, data)) return Taken::Single;
  return Taken::Nothing;
}

} // namespace vez3::LibraryImports
