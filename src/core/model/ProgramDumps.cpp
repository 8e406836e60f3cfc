#include "core/model/ProgramDumps.h"

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"

namespace vez3 {

namespace {

constexpr std::size_t kGroups = kPackedSize / 8; // 586

// The program's bytes to pack, or null when it has no complete block.
const Bytes *CompleteBlock(const P3_program &program) {
  if (!program.HasBlock() || program.Size() != P3_program::kSize) return nullptr;
  return &program.Block();
}

Bytes Message(std::initializer_list<std::uint8_t> head, const Bytes &packed) {
  Bytes m(std::begin(kSysexHeader), std::end(kSysexHeader));
  m.insert(m.end(), head);
  m.insert(m.end(), packed.begin(), packed.end());
  m.push_back(0xF7);
  return m;
}

} // namespace

namespace VOD_Zip {

Bytes PackData(const Bytes &program) {
  if (program.size() != P3_program::kSize) return {};
  Bytes packed(kPackedSize, 0);
  for (std::size_t g = 0; g < kGroups; ++g) {
    std::uint8_t high = 0;
    for (std::size_t k = 0; k < 7; ++k) {
      std::size_t i = 7 * g + k;
      std::uint8_t b = i < program.size() ? program[i] : 0;
      if (b & 0x80) high |= static_cast<std::uint8_t>(1u << k);
      packed[8 * g + 1 + k] = b & 0x7F;
    }
    packed[8 * g] = high;
  }
  return packed;
}

Bytes UnPackData(const Bytes &message) {
  std::size_t start;
  if (message.size() == kEditBufferDumpSize)
    start = 4;
  else if (message.size() == kProgramDumpSize)
    start = 6;
  else
    return {};
  Bytes program(P3_program::kSize, 0);
  for (std::size_t g = 0; g < kGroups; ++g) {
    const std::uint8_t *group = &message[start + 8 * g];
    std::uint8_t high = group[0] & 0x7F;
    for (std::size_t k = 0; k < 7; ++k) {
      std::size_t i = 7 * g + k;
      if (i >= program.size()) break;
      program[i] = static_cast<std::uint8_t>((group[1 + k] & 0x7F) | ((high >> k) & 1u) << 7);
    }
  }
  return program;
}

} // namespace VOD_Zip

namespace ZZZZZ {

Bytes Format_P3_program(const P3_program &program, std::int64_t bank, std::int64_t number) {
  const Bytes *block = CompleteBlock(program);
  if (!block) return {};
  return Message({kCmdProgramDump, static_cast<std::uint8_t>(bank & 0x7F),
                  static_cast<std::uint8_t>(number & 0x7F)},
                 VOD_Zip::PackData(*block));
}

Bytes Format_P3_program_Edit(const P3_program &program) {
  const Bytes *block = CompleteBlock(program);
  if (!block) return {};
  return Message({kCmdEditBufferDump}, VOD_Zip::PackData(*block));
}

} // namespace ZZZZZ

namespace VOD_Format {

std::vector<Bytes> Q_BANK_Q;

void Format_Program_Set(const P3_program *program, std::int64_t bank, std::int64_t number) {
  Q_BANK_Q.push_back(program ? ZZZZZ::Format_P3_program(*program, bank, number) : Bytes{});
}

void Format_Program_Bank(std::int64_t bank, bool newQueue) {
  if (newQueue) Q_BANK_Q.clear();
  for (std::int64_t n = 0; n < 128; ++n)
    Format_Program_Set(Declaration_Module::Slot(bank, n).get(), bank, n);
}

void Reset() { Q_BANK_Q.clear(); }

} // namespace VOD_Format

} // namespace vez3
