#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/model/P3_program.h"

namespace vez3::Transmit_Support {

// What the transfers read of the Phantom banks: the Write Program dialog's
// Phantom panel (WritePhantomContainer) lists and chooses a Phantom slot
// through it and stores the edit buffer there, and BankClass::Write_Bank_Phantom
// sends the bank selected in the Phantom window. The Phantom banks implement
// it and register their one collection with SetPhantomCollection at start-up;
// while none is registered the Phantom panel lists nothing and a Phantom
// bank transmit sends nothing.
//
// The plain fields are the collection's state that the dialog reads and
// writes; they outlive the dialog, as the Phantom window owns them.
class PhantomCollection {
public:
  virtual ~PhantomCollection() = default;

  // Destination of the Write Program dialog: true a Phantom slot, false a
  // synthesizer slot. Read and written only by the dialog.
  bool WRITE_TYPE = false;
  // True while the Phantom window shows the Phantom banks (not the factory
  // banks); EXE_AddCurrentProg stores nothing while it is false.
  bool ACTIVE = false;
  // The selected Phantom bank and program slot, -1 for none.
  std::int64_t phan_BANK = -1;
  std::int64_t phan_PROG = -1;

  // Number of Phantom banks and the name of bank i (0 .. BankCount() - 1).
  virtual std::int64_t BankCount() const = 0;
  virtual std::string BankName(std::int64_t bank) const = 0;
  // Renames bank i (the dialog's bank list edits names in place); only while
  // ACTIVE.
  virtual void RenameBank(std::int64_t bank, const std::string &name) = 0;
  // Makes `bank` the selected bank (phan_BANK); when the bank holds complete
  // data (128 programs) they are loaded into PHAN_P and true is answered.
  virtual bool Select_Bank(std::int64_t bank) = 0;
  // The 128 programs of the selected bank (as loaded by Select_Bank).
  virtual const std::array<P3_program, 128> &PHAN_P() const = 0;
  // With ask false (the dialog): false when ACTIVE is false or phan_BANK or
  // phan_PROG is below 0; otherwise names the edit buffer, gives it the
  // category, stores a copy into slot phan_PROG of bank phan_BANK (replacing
  // it without a question) and answers true. With ask true it asks before
  // replacing a slot.
  virtual bool EXE_AddCurrentProg(const std::string &name, std::int64_t category, bool ask) = 0;
};

// The registered collection, or null.
void SetPhantomCollection(PhantomCollection *collection);
PhantomCollection *PhC();

} // namespace vez3::Transmit_Support
