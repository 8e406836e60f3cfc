#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/model/Bytes.h"

namespace vez3 {

// One synthesizer program: a block of 4096 bytes in which the byte offset of a
// value is the number of the parameter that holds it.
//
// A program owns its block outright: everything that puts bytes into it stores
// a fresh copy, and GetData hands out a copy, so no two programs ever share
// bytes (copying a P3_program copies the block too).
//
// A new program has no block at all until INITIALIZE, SetData, CopyFrom or
// setSysexDat gives it one. Reading or writing a byte of a program without a
// block, or outside its block, throws std::out_of_range; OK() is the one test
// that tolerates a missing block.
//
// Texts (name, captions) are byte strings: std::string, one char per byte.
class P3_program {
public:
  static constexpr int kSize = 4096;

  // Offsets that the accessors below read or write.
  static constexpr int kParaphonic = 64;
  static constexpr int kTempo = 298;
  static constexpr int kNameOffset = 321;
  static constexpr int kNameLength = 20;
  // The characters a name byte takes in the editor (the catalogue's range;
  // breeding draws from it and clamps to it). A name may also be padded with
  // NUL bytes, as the synthesizer's own are.
  static constexpr int kNameCharMin = 20;
  static constexpr int kNameCharMax = 127;
  static constexpr int kCategory = 341;
  static constexpr int kCategoryMax = 25;
  static constexpr int kArpOn = 347;
  static constexpr int kArpMode = 348;
  static constexpr int kArpClockDivide = 351;
  static constexpr int kSeqOn = 357;
  static constexpr int kSeqLength = 390;
  static constexpr int kSeqPlayMode = 422;
  static constexpr int kSeqMode = 430;

  bool Dirty = false;

  // --- the block -------------------------------------------------------------
  // Data := a copy of the initial program image (empty when the image is missing).
  void INITIALIZE();
  // Data := a copy of the given block, whatever its size.
  void SetData(const Bytes &block);
  // Data := a copy of the source's block, whatever its size (throws when the
  // source has no block).
  void CopyFrom(const P3_program &source);
  // A copy of the block (throws without a block).
  Bytes GetData() const;
  // A missing block becomes an empty one; true when the block holds exactly 4096 bytes.
  bool OK();

  bool HasBlock() const { return Data.has_value(); }
  // Number of bytes in the block, 0 without one.
  std::size_t Size() const { return Data ? Data->size() : 0; }
  // One byte, checked: throws std::out_of_range without a block or outside it.
  std::uint8_t Byte(std::int64_t offset) const;
  // Stores the low 8 bits of value at the offset, checked like Byte.
  void SetByte(std::int64_t offset, std::int64_t value);
  // The block itself, for code that edits a program in place (the sequence
  // model in the edit buffer). Throws without a block.
  Bytes &Block();
  const Bytes &Block() const;

  // --- name (offsets 321 to 340), handled as bytes ---------------------------
  // The 20 name bytes, trailing spaces included; fewer when the block is shorter.
  std::string Name() const;
  // Stores the first 20 bytes of name, padded with spaces. Bytes are kept as
  // given (names that arrive in dumps and files).
  void SetNameA(const std::string &name);
  // For a name the user typed (UTF-8): every character outside printable ASCII
  // becomes one space, then SetNameA.
  void SetNameTyped(const std::string &typed);
  // Name bytes below 20 become spaces in the block; then Name.
  std::string NameCL();
  // Name without leading and trailing spaces.
  std::string trimName() const;
  // Name bytes as text (UTF-8), the one way a program's name is shown: each
  // byte stands for the Latin-1 letter of its value (C9h an E with acute), and
  // a control byte (00h to 1Fh, 7Fh, 80h to 9Fh, which have no letter) shows
  // as nothing, as the bank rows have always drawn it.
  static std::string NameText(const std::string &nameBytes);
  // A name of any length and bytes (a bank's, a category's) as text: UTF-8
  // text (what the user typed) as it is, any other bytes each as its Latin-1
  // letter, as NameText shows a program's name; control characters left out.
  static std::string TextOfName(const std::string &nameBytes);

  // --- category (offset 341) ---------------------------------------------------
  // 0 to 25: a stored value above 25 reads as 0. Reading never changes the
  // block: a program is repaired once, where it enters the editor.
  std::int64_t Cat() const;
  // A category as a program entering the editor keeps it (a byte stored, or a
  // value received for the byte): above 25, 0.
  static std::uint8_t RepairedCategory(std::int64_t stored) {
    return stored < 0 || stored > kCategoryMax ? 0 : static_cast<std::uint8_t>(stored);
  }
  // The repair of a program entering the editor (a dump received, a file or
  // store read): its category byte above 25 becomes 0, every other byte stays.
  // A block too short for the byte is left as it is.
  void RepairCategory();
  // The same for the program images that lie back to back from `images`
  // (a bank, a store, a file's records); a last image cut short before its
  // category byte is left as it is. The number of images repaired.
  static std::size_t RepairCategories(std::uint8_t *images, std::size_t length);
  static std::size_t RepairCategories(Bytes &images) { return RepairCategories(images.data(), images.size()); }
  // A number above 25 stores 0; any other stores its low 8 bits.
  void SetCat(std::int64_t category);
  // The library's label of Cat().
  std::string Category() const;

  // --- arpeggiator readers --------------------------------------------------------
  bool Arp_ON() const;
  std::string Arp_Tempo() const;   // "120 BPM"
  std::string is_BPM() const;      // "BPM 120"
  std::string Arp_Mode() const;    // "Mode: Up"
  std::string Arp_ClockDiv() const; // " : 16th"
  std::int64_t getClockDivider(std::int64_t unused = 0) const;
  bool is_Unison() const { return false; }

  // --- sequencer readers -----------------------------------------------------------
  bool Seq_ON() const;
  bool isExtended() const;
  std::int64_t SequencerLen() const; // index of the last step
  std::string Seq_LEN() const;
  std::string Seq_PARAM() const;
  std::string Seq_MODE() const;
  std::string Seq_TYPE() const;
  std::string Seq_DESCRIPTION() const;
  // Byte 390 := length, then the change goes through the parameter sender.
  void Send_SeqLength(std::int64_t unused, std::int64_t length);

  // --- dumps --------------------------------------------------------------------
  // The program dump (command 02) of this program for a bank slot; empty when
  // the block is not exactly 4096 bytes.
  Bytes Format_Program_ROM(std::int64_t bank, std::int64_t program) const;
  // Takes the program from a whole dump message of 4693 or 4695 bytes; any
  // other length leaves the program unchanged.
  void setSysexDat(const Bytes &message);

private:
  std::optional<Bytes> Data;
};

} // namespace vez3
