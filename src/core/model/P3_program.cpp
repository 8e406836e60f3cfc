/*
 * Keeps one program's bytes and turns them into names, captions and dump messages. The readers of
 * single values go through Byte, which checks the offset, and decode anew on each call, so an edit
 * made through Block shows at the next read. Category labels and parameter sending come from
 * Declaration_Module::services(), while packing and unpacking of dumps is left to ZZZZZ and
 * VOD_Zip.
 */
#include "core/model/P3_program.h"

#include <stdexcept>

#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/ValueTexts.h"

namespace vez3 {

void P3_program::INITIALIZE() { Data = _x_BasicProgram::BasicProgram(); }

void P3_program::SetData(const Bytes &block) { Data = block; }

void P3_program::CopyFrom(const P3_program &source) {
  // Copying a program onto itself does nothing, even without a block, where Block() would throw.
  if (&source == this) return;
  Data = source.Block();
}

Bytes P3_program::GetData() const { return Block(); }

bool P3_program::OK() {
  // From here on HasBlock answers true, but the new block is empty, so the result is false and
  // Byte still throws.
  if (!Data) Data.emplace();
  return Data->size() == kSize;
}

Bytes &P3_program::Block() {
  if (!Data) throw std::out_of_range("program has no data");
  return *Data;
}

const Bytes &P3_program::Block() const {
  if (!Data) throw std::out_of_range("program has no data");
  return *Data;
}

std::uint8_t P3_program::Byte(std::int64_t offset) const {
  const Bytes &b = Block();
  if (offset < 0 || offset >= static_cast<std::int64_t>(b.size()))
    throw std::out_of_range("program offset " + std::to_string(offset) + " outside its data");
  return b[static_cast<std::size_t>(offset)];
}

void P3_program::SetByte(std::int64_t offset, std::int64_t value) {
  Bytes &b = Block();
  if (offset < 0 || offset >= static_cast<std::int64_t>(b.size()))
    throw std::out_of_range("program offset " + std::to_string(offset) + " outside its data");
  // Values outside a byte wrap: 300 is stored as 44 and -1 as 255.
  b[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
}

std::string P3_program::Name() const {
  const Bytes &b = Block();
  std::string name;
  for (std::size_t i = kNameOffset; i < kNameOffset + kNameLength && i < b.size(); ++i)
    name.push_back(static_cast<char>(b[i]));
  return name;
}

void P3_program::SetNameA(const std::string &name) {
  // Adding 20 spaces guarantees 20 characters to read even for an empty name; a four-letter name
  // is stored with 16 spaces after it.
  std::string padded = name + std::string(kNameLength, ' ');
  for (int i = 0; i < kNameLength; ++i)
    SetByte(kNameOffset + i, static_cast<unsigned char>(padded[static_cast<std::size_t>(i)]));
}

void P3_program::SetNameTyped(const std::string &typed) {
  std::string clean;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    auto c = static_cast<unsigned char>(typed[i]);
    if (c >= 0x20 && c < 0x7F) {
      clean.push_back(static_cast<char>(c));
      continue;
    }
    // One space for the whole character: skip the continuation bytes of a
    // UTF-8 sequence.
    clean.push_back(' ');
    // The two bytes C3 A9, one accented letter, give a single space. A stray byte from 80 to BF
    // skips nothing and gives a space of its own.
    if (c >= 0xC0)
      while (i + 1 < typed.size() && (static_cast<unsigned char>(typed[i + 1]) & 0xC0) == 0x80) ++i;
  }
  SetNameA(clean);
}

std::string P3_program::NameCL() {
  // The limit is decimal 20, equal to kNameCharMin, so bytes 20 to 31 stay in the block; NameText
  // leaves them out when the name is shown. Unlike Name, this throws when the block ends inside
  // the name.
  for (int i = 0; i < kNameLength; ++i)
    if (Byte(kNameOffset + i) < 20) SetByte(kNameOffset + i, 32);
  return Name();
}

std::string P3_program::trimName() const {
  std::string n = Name();
  // Only spaces count: a name padded with NUL bytes keeps them, and one made of spaces alone gives
  // an empty text.
  std::size_t first = n.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  std::size_t last = n.find_last_not_of(' ');
  return n.substr(first, last - first + 1);
}

std::string P3_program::NameText(const std::string &nameBytes) {
  std::string text;
  text.reserve(nameBytes.size() * 2);
  for (const char ch : nameBytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) continue;
    if (c < 0x80) {
      text.push_back(ch);
    } else {
      // Two-byte UTF-8, the top two bits in the first byte and the low six in the second: C9
      // becomes C3 89.
      text.push_back(static_cast<char>(0xC0 | (c >> 6)));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return text;
}

namespace {
bool IsUtf8(const std::string &s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Refused are a byte that cannot start a sequence, a sequence cut off by the end of the text,
    // and C0 or C1, which would spell an ASCII character in two bytes.
    if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}
} // namespace

std::string P3_program::TextOfName(const std::string &nameBytes) {
  // A lone E9 fails the test and is converted to C3 A9, while the pair C3 A9 passes and stays as
  // it is.
  if (!IsUtf8(nameBytes)) return NameText(nameBytes);
  std::string text;
  text.reserve(nameBytes.size());
  for (const char ch : nameBytes)
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) text.push_back(ch);
  return text;
}

std::int64_t P3_program::Cat() const { return RepairedCategory(Byte(kCategory)); }

void P3_program::RepairCategory() {
  // Size is 0 without a block, so this test also covers a missing one before Data is used
  // directly.
  if (Size() > kCategory) (*Data)[kCategory] = RepairedCategory((*Data)[kCategory]);
}

std::size_t P3_program::RepairCategories(std::uint8_t *images, std::size_t length) {
  std::size_t repaired = 0;
  // Visits the category byte of each image: 341, 4437, 8533 and so on, while it lies within the
  // length.
  for (std::size_t at = kCategory; at < length; at += kSize)
    if (images[at] > kCategoryMax) {
      images[at] = 0;
      ++repaired;
    }
  return repaired;
}

void P3_program::SetCat(std::int64_t category) {
  // A negative number passes the test and keeps its low 8 bits: -1 stores 255, which Cat reads as
  // 0.
  SetByte(kCategory, category > kCategoryMax ? 0 : category);
}

std::string P3_program::Category() const {
  return Declaration_Module::services().CategoryLabel(Cat());
}

bool P3_program::Arp_ON() const { return Byte(kArpOn) > 0; }

std::string P3_program::Arp_Tempo() const { return std::to_string(Byte(kTempo)) + " BPM"; }

std::string P3_program::is_BPM() const { return "BPM " + std::to_string(Byte(kTempo)); }

std::string P3_program::Arp_Mode() const { return "Mode: " + Zaz_2_Module::SndValDes(2, Byte(kArpMode)); }

std::string P3_program::Arp_ClockDiv() const {
  return " : " + Zaz_2_Module::SndValDes(5, Byte(kArpClockDivide));
}

std::int64_t P3_program::getClockDivider(std::int64_t) const {
  static constexpr std::int64_t kTicks[] = {48, 24, 18, 12, 12, 8, 6, 6, 4, 3};
  std::uint8_t d = Byte(kArpClockDivide);
  // Stored values 0 to 9 pick from the table; 10 and above give 6, the same as values 6 and 7.
  return d < std::size(kTicks) ? kTicks[d] : 6;
}

bool P3_program::Seq_ON() const { return Byte(kSeqOn) > 0; }

bool P3_program::isExtended() const { return Byte(kSeqMode) != 0; }

std::int64_t P3_program::SequencerLen() const {
  // Outside extended mode the stored length is ignored and the last step is 15. In extended mode a
  // length of 32 gives 31 and a length of 0 gives -1, which Seq_LEN turns back into "32" and "0".
  return isExtended() ? static_cast<std::int64_t>(Byte(kSeqLength)) - 1 : 15;
}

std::string P3_program::Seq_LEN() const { return std::to_string(SequencerLen() + 1); }

std::string P3_program::Seq_PARAM() const { return Byte(kParaphonic) > 0 ? "PARM" : ""; }

std::string P3_program::Seq_MODE() const {
  switch (Byte(kSeqPlayMode)) {
  case 1: return "G";
  case 2: return "T";
  default: return "N";
  }
}

std::string P3_program::Seq_TYPE() const { return Seq_MODE() + " " + Seq_LEN(); }

std::string P3_program::Seq_DESCRIPTION() const {
  // With the paraphonic byte at 0 the first part is empty and the text starts with a space, as in
  // " N 16".
  return Seq_PARAM() + " " + Seq_MODE() + " " + Seq_LEN();
}

void P3_program::Send_SeqLength(std::int64_t, std::int64_t length) {
  // Stored before sending, so a program without a block throws here and nothing goes out.
  SetByte(kSeqLength, length);
  Declaration_Module::services().SendParamChange(1, kSeqLength, 0, kSeqLength, length, true);
}

Bytes P3_program::Format_Program_ROM(std::int64_t bank, std::int64_t program) const {
  return ZZZZZ::Format_P3_program(*this, bank, program);
}

void P3_program::setSysexDat(const Bytes &message) {
  // Checked before a block is created, so a message of the wrong length does not leave an empty
  // block behind.
  if (message.size() != kProgramDumpSize && message.size() != kEditBufferDumpSize) return;
  if (!Data) Data.emplace();
  // Resizes the block to 4096 bytes whatever it held before. The category byte is kept as
  // received; RepairCategory is a separate call.
  VOD_Zip::UnPackInto(message, *Data);
}

} // namespace vez3
