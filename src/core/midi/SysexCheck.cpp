/*
 * Checks system-exclusive data and returns the fault as a phrase for the user, or an empty string
 * when it finds none. Framing tests the bytes of one message, Problem puts a Kind's header and
 * size before that, and Refusal adds the kind's name. For files, FileProblem cuts out the messages
 * and sends those with the kind's header through Problem, while Outside looks for bytes between or
 * after messages.
 */
#include "core/midi/SysexCheck.h"

#include <algorithm>
#include <cstdio>

#include "core/model/ProgramDumps.h"

namespace vez3::SysexCheck {

namespace {
std::string HexByte(std::uint8_t b) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", b);
  return text;
}
} // namespace

const Kind &ProgramDump() {
  static const Kind kind{{0xF0, kSysexHeader[1], kSysexHeader[2], kCmdProgramDump}, kProgramDumpSize,
                         "Vez 3 program dump"};
  return kind;
}

const Kind &EditBufferDump() {
  static const Kind kind{{0xF0, kSysexHeader[1], kSysexHeader[2], kCmdEditBufferDump}, kEditBufferDumpSize,
                         "Vez 3 edit-buffer dump"};
  return kind;
}

const Kind &Wavetable() {
  // Size 0 makes Problem skip the length test, so a message of any length can pass.
  static const Kind kind{{0xF0, kSysexHeader[1], kSysexHeader[2], 0x6A}, 0, "Vez 3 wavetable"};
  return kind;
}

const Kind &AnyMessage() {
  static const Kind kind{{0xF0}, 0, "system-exclusive message"};
  return kind;
}

std::string Hex(const std::uint8_t *data, std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += (i ? " " : "") + HexByte(data[i]);
  return text;
}

std::string Framing(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return "it is empty";
  if (data[0] != 0xF0) return "it does not begin with F0";
  if (size < 2 || data[size - 1] != 0xF7) return "it does not end with F7";
  const std::uint8_t *end = data + size - 1;
  // The search leaves out the opening F0 and the closing F7, so a second F0 inside is caught too.
  // Positions are told from 1: in F0 01 90 F7 the fault is byte 3.
  const std::uint8_t *bad = std::find_if(data + 1, end, [](std::uint8_t b) { return b >= 0x80; });
  if (bad != end)
    return "its byte " + std::to_string(bad - data + 1) + " is " + HexByte(*bad) +
           "h; data bytes must be below 80h";
  return {};
}

bool Claims(const Bytes &message, const Kind &kind) {
  // The size test comes first because std::equal would otherwise read past the end of a short
  // message.
  return message.size() >= kind.header.size() && std::equal(kind.header.begin(), kind.header.end(), message.begin());
}

std::string Problem(const Bytes &message, const Kind &kind) {
  if (!message.empty() && message[0] == 0xF0 && !Claims(message, kind)) {
    const std::size_t n = std::min(message.size(), kind.header.size());
    return "it begins " + Hex(message.data(), n) + " instead of " + Hex(kind.header.data(), kind.header.size());
  }
  // Length is tested before framing, so a fixed-size dump cut short is reported by its byte count,
  // not by its lost F7.
  if (kind.size != 0 && message.size() != kind.size)
    return "it is " + std::to_string(message.size()) + " bytes long instead of " + std::to_string(kind.size);
  return Framing(message);
}

std::string Refusal(const Bytes &message, const Kind &kind) {
  const std::string problem = Problem(message, kind);
  return problem.empty() ? std::string() : "it is not a whole " + kind.name + ": " + problem;
}

std::string FileProblem(const Bytes &data, const Kind &kind, std::size_t *whole) {
  std::size_t count = 0, index = 0;
  std::string problem;
  for (auto pos = data.begin(); problem.empty();) {
    const auto f0 = std::find(pos, data.end(), std::uint8_t{0xF0});
    if (f0 == data.end()) break;
    const auto f7 = std::find(f0 + 1, data.end(), std::uint8_t{0xF7});
    // Without an F7 the message runs to the end of the data, so Problem still sees the cut-off
    // piece.
    const Bytes message(f0, f7 == data.end() ? f7 : f7 + 1);
    // Messages of other kinds count too, so the number told is the place in the file.
    ++index;
    if (Claims(message, kind)) {
      if (const std::string p = Problem(message, kind); !p.empty())
        problem = "message " + std::to_string(index) + " in it is not a whole " + kind.name + ": " + p;
      else ++count;
    }
    if (f7 == data.end()) break;
    pos = f7 + 1;
  }
  // One bad message sets the count to 0, even when whole ones came before it.
  if (whole) *whole = problem.empty() ? count : 0;
  return problem;
}

std::string Outside(const Bytes &data) {
  std::size_t pos = 0;
  while (pos < data.size()) {
    if (data[pos] != 0xF0) {
      const auto next = std::find(data.begin() + std::ptrdiff_t(pos), data.end(), std::uint8_t{0xF0});
      // A stray byte is named when a message follows it or the data starts with it; otherwise the
      // tail is counted. F0 01 F7 00 00 gives 2 bytes after the last message.
      if (next != data.end() || pos == 0)
        return "its byte " + std::to_string(pos + 1) + " is " + HexByte(data[pos]) +
               "h, outside any system-exclusive message";
      const std::size_t n = data.size() - pos;
      return "it holds " + std::to_string(n) + (n == 1 ? " byte" : " bytes") +
             " after its last system-exclusive message";
    }
    const auto f7 = std::find(data.begin() + std::ptrdiff_t(pos), data.end(), std::uint8_t{0xF7});
    if (f7 == data.end()) return {}; // a message cut short: FileProblem tells that
    pos = std::size_t(f7 - data.begin()) + 1;
  }
  return {};
}

std::string FileRefusal(const Bytes &data, const Kind &kind, std::size_t *whole) {
  if (std::string problem = FileProblem(data, kind, whole); !problem.empty()) return problem;
  return Outside(data);
}

} // namespace vez3::SysexCheck
