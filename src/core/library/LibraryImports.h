#pragma once
#include <functional>
#include <string>

#include "core/model/Bytes.h"

namespace vez3 {
class Library_Class;

// Programs taken into the library from files, judged by their content: a
// library file, one program (4096 bytes raw, an edit-buffer dump of 4693 or a
// program dump of 4695 bytes) or system-exclusive program dumps. Every dump is
// checked whole (framing, 7-bit data, header, length) before anything is
// filed; a file that gives nothing says why.
namespace LibraryImports {

// What an import did.
enum class Taken { Nothing, Library, Single, Sysex };
struct Outcome {
  Taken taken = Taken::Nothing;
  // Why nothing was taken, as the end of a sentence ("it holds no Vez 3
  // programs."); empty when something was, or when the user cancelled.
  std::string why;
  // What was taken without part of the file, as a clause ("the 1000 bytes
  // before ... were left out"); empty when the whole file was taken.
  std::string leftOut;
};

// One program: its category (byte 341, above 25: 0) becomes current. Empty
// when it was filed; otherwise why not (nothing filed).
std::string Load_Program_Single_to_Lib(Library_Class &lib, const Bytes &data);
// Why system-exclusive data cannot be taken for the library: no program dump
// in it (a program file's edit-buffer dump that is not whole, or with more
// after it, is told as the program loaders tell it), a message that claims
// to be one and is not whole, or bytes outside its messages (the whole file
// is then refused). Empty when every one of its program dumps is whole and
// nothing stands beside its messages.
std::string SysexProblem(const Bytes &data);
// System-exclusive program dumps, through the registered reader (asks whether
// to sort by category): Sysex when it filed them, Nothing with the reason when
// the data is refused, Nothing without a reason when the user cancelled.
Outcome Load_LibraryPrgSysex_File(const Bytes &data);
// "Import" and drops: library, then one program, then system exclusive. A
// bank collection file, which holds none of these, is told as what it is and
// where it loads (the Phantom banks).
Outcome Import_Data(Library_Class &lib, const Bytes &data);
// "Load": library, then system exclusive, then one program; a bank
// collection file told as Import_Data tells it.
Outcome Load_Data(Library_Class &lib, const Bytes &data);
// A file too small for a reader to be tried ("it is empty." or how short).
std::string TooSmall(std::size_t size);

// The system-exclusive reader (the synth transfers' importer): false when the
// user cancelled its question. Unset, such files are not taken.
std::function<bool(const Bytes &)> &SysexReader();

} // namespace LibraryImports
} // namespace vez3
