#include "core/model/ProgramDumps.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"

namespace vez3 {

namespace {

constexpr std::size_t kGroups = kPackedSize / 8; // 586
constexpr std::size_t kWholeGroups = kGroups - 1; // the last group carries byte 4095 only

// Eight bytes as one little-endian word, whatever the machine's byte order.
std::uint64_t Load8(const std::uint8_t *p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  } else {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
  }
}
void Store8(std::uint8_t *p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, 8);
  } else {
    for (int i = 0; i < 8; ++i, v >>= 8) p[i] = static_cast<std::uint8_t>(v);
  }
}

constexpr std::uint64_t kLow7 = 0x007F7F7F7F7F7F7Full;  // the low 7 bits of seven bytes
constexpr std::uint64_t kHigh7 = 0x0080808080808080ull; // bit 7 of seven bytes
// Multiplying bit 7 of byte k (bit 8k+7) by this puts it at bit 56+k, with no
// two products meeting: the seven high bits gathered into the top byte.
constexpr std::uint64_t kGather = 0x0002040810204081ull;
// Multiplying bit k by this puts a copy at bit 8k+7 (and the others where the
// mask drops them): the lead byte's bits spread to bit 7 of each byte.
constexpr std::uint64_t kSpread = 0x0002040810204080ull;

// On x86-64 processors with AVX2, four groups at a time; the groups up to 583
// (the last wide step reads and writes 16 bytes from 7 * 580 + 14), the rest
// by the word loop below. Elsewhere the word loop does all.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
constexpr std::size_t kWideGroups = 584;

__attribute__((target("avx2"))) void PackWide(const std::uint8_t *program, std::uint8_t *packed) {
  const __m256i low7 = _mm256_set1_epi8(0x7F);
  for (std::size_t g = 0; g < kWideGroups; g += 4) {
    const std::uint8_t *in = program + 7 * g;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 14));
    const __m256i x = _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
    // Each 64-bit lane: a zero lead byte, then the group's seven bytes.
    const __m256i y = _mm256_slli_epi64(_mm256_unpacklo_epi64(x, _mm256_bsrli_epi128(x, 7)), 8);
    const std::uint32_t highs = (static_cast<std::uint32_t>(_mm256_movemask_epi8(y)) >> 1) & 0x7F7F7F7Fu;
    const __m256i lead = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(static_cast<int>(highs)));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(packed + 8 * g),
                        _mm256_or_si256(_mm256_and_si256(y, low7), lead));
  }
}

__attribute__((target("avx2"))) void UnpackWide(const std::uint8_t *packed, std::uint8_t *program) {
  const __m256i low7 = _mm256_set1_epi64x(static_cast<long long>(kLow7));
  const __m256i leadEverywhere = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, //
                                                  0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8);
  const __m256i bitOfByte = _mm256_set1_epi64x(0x0040201008040201ll);
  const __m256i high7 = _mm256_set1_epi64x(static_cast<long long>(kHigh7));
  const __m256i sevenOfEight = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, -1, -1, //
                                                0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, -1, -1);
  for (std::size_t g = 0; g < kWideGroups; g += 4) {
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(packed + 8 * g));
    const __m256i lows = _mm256_and_si256(_mm256_srli_epi64(y, 8), low7);
    const __m256i bits = _mm256_and_si256(_mm256_shuffle_epi8(y, leadEverywhere), bitOfByte);
    const __m256i highs = _mm256_andnot_si256(_mm256_cmpeq_epi8(bits, _mm256_setzero_si256()), high7);
    const __m256i bytes = _mm256_shuffle_epi8(_mm256_or_si256(lows, highs), sevenOfEight);
    // Fourteen bytes from each half; the two bytes after them are written
    // over by the next store.
    std::uint8_t *out = program + 7 * g;
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_castsi256_si128(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 14), _mm256_extracti128_si256(bytes, 1));
  }
}

bool Wide() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
#else
constexpr std::size_t kWideGroups = 0;
constexpr void (*PackWide)(const std::uint8_t *, std::uint8_t *) = nullptr;
constexpr void (*UnpackWide)(const std::uint8_t *, std::uint8_t *) = nullptr;
bool Wide() { return false; }
#endif

// The groups the wide loop did (none where it cannot run).
std::size_t WideDone(void (*wide)(const std::uint8_t *, std::uint8_t *), const std::uint8_t *in,
                     std::uint8_t *out) {
  if (!wide || !Wide()) return 0;
  wide(in, out);
  return kWideGroups;
}

// Group g from program bytes 7g..7g+6: the lead byte of their high bits, then
// their low 7 bits. Reads 8 program bytes, so the last group goes apart.
void PackGroups(const std::uint8_t *program, std::uint8_t *packed) {
  for (std::size_t g = WideDone(PackWide, program, packed); g < kWholeGroups; ++g) {
    const std::uint64_t seven = Load8(program + 7 * g);
    const std::uint64_t high = ((seven & kHigh7) * kGather) >> 56;
    Store8(packed + 8 * g, ((seven & kLow7) << 8) | high);
  }
  const std::uint8_t last = program[7 * kWholeGroups];
  std::uint8_t *tail = packed + 8 * kWholeGroups;
  tail[0] = last >> 7;
  tail[1] = last & 0x7F;
  std::memset(tail + 2, 0, 6);
}

// The inverse, each packed byte taken with bit 7 cleared. Writes 8 program
// bytes per group (the eighth is the next group's first), so the last group
// goes apart again.
void UnpackGroups(const std::uint8_t *packed, std::uint8_t *program) {
  for (std::size_t g = WideDone(UnpackWide, packed, program); g < kWholeGroups; ++g) {
    const std::uint64_t group = Load8(packed + 8 * g);
    const std::uint64_t high = group & 0x7F;
    Store8(program + 7 * g, ((group >> 8) & kLow7) | ((high * kSpread) & kHigh7));
  }
  const std::uint8_t *tail = packed + 8 * kWholeGroups;
  program[7 * kWholeGroups] = static_cast<std::uint8_t>((tail[1] & 0x7F) | (tail[0] & 1) << 7);
}

// Where a dump's packed data starts: 4 (edit buffer), 6 (program), 0 for any other length.
std::size_t PackedStart(const Bytes &message) {
  if (message.size() == kEditBufferDumpSize) return 4;
  if (message.size() == kProgramDumpSize) return 6;
  return 0;
}

// The program's bytes to pack, or null when it has no complete block.
const Bytes *CompleteBlock(const P3_program &program) {
  if (!program.HasBlock() || program.Size() != P3_program::kSize) return nullptr;
  return &program.Block();
}

// Header, head bytes, the packed block and F7, built in place.
Bytes Message(std::initializer_list<std::uint8_t> head, const Bytes &block) {
  Bytes m(std::size(kSysexHeader) + head.size() + kPackedSize + 1);
  std::uint8_t *p = std::copy(std::begin(kSysexHeader), std::end(kSysexHeader), m.data());
  p = std::copy(head.begin(), head.end(), p);
  PackGroups(block.data(), p);
  m.back() = 0xF7;
  return m;
}

} // namespace

namespace VOD_Zip {

Bytes PackData(const Bytes &program) {
  if (program.size() != P3_program::kSize) return {};
  Bytes packed(kPackedSize);
  PackGroups(program.data(), packed.data());
  return packed;
}

Bytes UnPackData(const Bytes &message) {
  const std::size_t start = PackedStart(message);
  if (!start) return {};
  Bytes program(P3_program::kSize);
  UnpackGroups(message.data() + start, program.data());
  return program;
}

bool UnPackInto(const Bytes &message, Bytes &program) {
  const std::size_t start = PackedStart(message);
  if (!start) return false;
  program.resize(P3_program::kSize);
  UnpackGroups(message.data() + start, program.data());
  return true;
}

} // namespace VOD_Zip

namespace ZZZZZ {

Bytes Format_P3_program(const P3_program &program, std::int64_t bank, std::int64_t number) {
  const Bytes *block = CompleteBlock(program);
  if (!block) return {};
  return Message({kCmdProgramDump, static_cast<std::uint8_t>(bank & 0x7F),
                  static_cast<std::uint8_t>(number & 0x7F)},
                 *block);
}

Bytes Format_P3_program_Edit(const P3_program &program) {
  const Bytes *block = CompleteBlock(program);
  if (!block) return {};
  return Message({kCmdEditBufferDump}, *block);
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
