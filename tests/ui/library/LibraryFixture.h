#pragma once
// What the library's widget tests share: a 4096-byte record under a name and
// a category, and the program model back to its start with the library made.
#include <algorithm>
#include <memory>
#include <string>

#include "support/ProgramImages.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Declarations.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/_x_BasicProgram.h"

namespace vez3::libtest {

inline Bytes Record(int seed, const std::string &name, int category = 0) {
  Bytes b = sim::ValuesInRange(Bytes(4096, static_cast<std::uint8_t>(seed)), seed);
  const std::string padded = (name + std::string(20, ' ')).substr(0, 20);
  std::copy(padded.begin(), padded.end(), b.begin() + 321);
  b[341] = static_cast<std::uint8_t>(category);
  b[347] = 0;
  return b;
}

// The model at its start, an edit buffer, every bank slot filled (its name
// from bankName), and an empty library registered with the editor.
template <class Name> void ResetModel(Name bankName, int categoryOf(int program)) {
  Transport::ResetAll();
  Declaration_Module::Reset();
  NewLibrary_Module::Reset();
  ResetModPopServices();
  Program_Module::Reset();
  Declarations::BuildHeader();
  Declarations::GONOT = false;
  _x_BasicProgram::SetImage(Bytes(4096, 0x20));
  Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
  Declaration_Module::EVL_EDIT->SetData(Record(1, "Edit Buffer", 4));
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p) {
      auto slot = std::make_shared<P3_program>();
      slot->SetData(Record(p % 50, bankName(b, p), categoryOf(p)));
      Declaration_Module::P3_PROG[b][p] = slot;
    }
  NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
  Library_Module::Install();
}

} // namespace vez3::libtest
