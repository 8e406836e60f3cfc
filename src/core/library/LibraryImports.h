#pragma once
#include <functional>

#include "core/model/Bytes.h"

namespace vez3 {
class Library_Class;

// Programs taken into the library from files, judged by their content: a
// library file, one program (4096 bytes raw, an edit-buffer dump of 4693 or a
// program dump of 4695 bytes) or system-exclusive program dumps.
namespace LibraryImports {

// What the last import did, for the list to show and tell.
enum class Taken { Nothing, Library, Single, Sysex };

// One program: its category (byte 341, above 25: 0) becomes current. False
// for any other length, or a dump whose framing gives no whole program.
bool Load_Program_Single_to_Lib(Library_Class &lib, const Bytes &data);
// System-exclusive program dumps, through the registered reader (asks whether
// to sort by category); false when it took none.
bool Load_LibraryPrgSysex_File(const Bytes &data);
// "Import" and drops: library, then one program, then system exclusive.
Taken Import_Data(Library_Class &lib, const Bytes &data);
// "Load": library, then system exclusive, then one program.
Taken Load_Data(Library_Class &lib, const Bytes &data);

// The system-exclusive reader (the synth transfers' importer); unset, such
// files are not taken.
std::function<bool(const Bytes &)> &SysexReader();

inline constexpr const char *kNotTaken = "The file holds no programs that the library can take.";

} // namespace LibraryImports
} // namespace vez3
