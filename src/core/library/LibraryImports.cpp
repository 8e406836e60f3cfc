#include "core/library/LibraryImports.h"

#include <algorithm>

#include "core/app/Hooks.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/SysexCheck.h"
#include "core/model/ProgramDumps.h"
#include "core/phantom/PhantomClass.h"

namespace vez3::LibraryImports {

namespace {
constexpr const char *kNoPrograms = "it holds no Vez 3 programs.";

bool HoldsLibraryMarker(const Bytes &data) {
  const std::string open = Library_Module::kOpen;
  return std::search(data.begin(), data.end(), open.begin(), open.end()) != data.end();
}

// A file whose content is one program and nothing else.
bool SingleSize(std::size_t size) {
  return size == Library_Class::kItemSize || size == kEditBufferDumpSize || size == kProgramDumpSize;
}

Outcome Nothing(std::string why) { return {Taken::Nothing, std::move(why)}; }
} // namespace

std::function<bool(const Bytes &)> &SysexReader() {
  static std::function<bool(const Bytes &)> reader;
  return reader;
}
VEZ3_REGISTER_HOOK("LibraryImports::SysexReader", SysexReader());

std::string TooSmall(std::size_t size) {
  if (size == 0) return "it is empty.";
  return "it is " + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
         " long, too short to hold a Vez 3 program.";
}

std::string Load_Program_Single_to_Lib(Library_Class &lib, const Bytes &data) {
  P3_program program;
  if (data.size() == Library_Class::kItemSize) {
    program.SetData(data);
  } else if (data.size() == kEditBufferDumpSize || data.size() == kProgramDumpSize) {
    const SysexCheck::Kind &kind =
        data.size() == kEditBufferDumpSize ? SysexCheck::EditBufferDump() : SysexCheck::ProgramDump();
    if (const std::string refusal = SysexCheck::Refusal(data, kind); !refusal.empty()) return refusal + ".";
    program.SetData(VOD_Zip::UnPackData(data));
  } else {
    const std::string collection = PhantomFile::CollectionElsewhere(data);
    return collection.empty() ? kNoPrograms : collection;
  }
  const std::int64_t c = program.Cat();
  if (!lib.AddItem(program.GetData(), c)) return kNoPrograms;
  lib.Current_Cat = c;
  return {};
}

std::string SysexProblem(const Bytes &data) {
  std::size_t dumps = 0;
  if (const std::string problem = SysexCheck::FileProblem(data, SysexCheck::ProgramDump(), &dumps); !problem.empty())
    return problem + ".";
  if (!dumps) {
    // No program dump: a program file (one edit-buffer dump) that is damaged,
    // cut short or followed by more is told as such.
    const std::string program = VOD_FileL_Module::ProgramFileProblem(data);
    return program.empty() ? kNoPrograms : program;
  }
  const std::string outside = SysexCheck::Outside(data);
  return outside.empty() ? outside : outside + ".";
}

Outcome Load_LibraryPrgSysex_File(const Bytes &data) {
  if (std::string problem = SysexProblem(data); !problem.empty()) return Nothing(std::move(problem));
  const auto &reader = SysexReader();
  if (!reader) return Nothing(kNoPrograms);
  return reader(data) ? Outcome{Taken::Sysex, {}} : Outcome{};
}

namespace {
// A file with the library's marker is read as a library and nothing else.
bool AsLibrary(Library_Class &lib, const Bytes &data, Outcome &outcome) {
  if (!HoldsLibraryMarker(data)) return false;
  std::string why, leftOut;
  outcome = lib.file_Load(data, &why, &leftOut) ? Outcome{Taken::Library, {}, leftOut} : Nothing(why + ".");
  return true;
}
} // namespace

namespace {
// A file that holds no programs for the library but whole banks for the
// Phantom banks is told so, and where it loads.
Outcome Told(Outcome outcome, const Bytes &data) {
  if (outcome.taken != Taken::Nothing || outcome.why != kNoPrograms) return outcome;
  if (std::string collection = PhantomFile::CollectionElsewhere(data); !collection.empty())
    outcome.why = std::move(collection);
  return outcome;
}
} // namespace

Outcome Import_Data(Library_Class &lib, const Bytes &data) {
  Outcome outcome;
  if (AsLibrary(lib, data, outcome)) return outcome;
  if (SingleSize(data.size())) {
    const std::string why = Load_Program_Single_to_Lib(lib, data);
    if (why.empty()) return {Taken::Single, {}};
    // A damaged dump is told as such, not as a file without dumps.
    if (!data.empty() && data[0] == 0xF0) return Nothing(why);
  }
  return Told(Load_LibraryPrgSysex_File(data), data);
}

Outcome Load_Data(Library_Class &lib, const Bytes &data) {
  Outcome outcome;
  if (AsLibrary(lib, data, outcome)) return outcome;
  const Outcome sysex = Load_LibraryPrgSysex_File(data);
  if (sysex.taken != Taken::Nothing) return sysex;
  // Not taken as dumps (none in it, or the question cancelled): one program.
  if (SingleSize(data.size())) {
    const std::string why = Load_Program_Single_to_Lib(lib, data);
    if (why.empty()) return {Taken::Single, {}};
    if (!data.empty() && data[0] == 0xF0) return Nothing(why);
  }
  return Told(sysex, data);
}

} // namespace vez3::LibraryImports
