#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Bytes.h"

// The one check of a system-exclusive message taken from outside (a file, a
// drop) before it is kept or sent: framed by F0 and F7, every byte between
// them 7-bit data (below 80h), and beginning with the header its kind needs.
// A message that passes can be sent as it is: nothing in it is a status byte
// that would turn the rest into notes or controllers on the wire.
namespace vez3::SysexCheck {

// A kind of message: the bytes it begins with (F0 included) and its whole
// length from F0 to F7.
struct Kind {
  std::vector<std::uint8_t> header;
  std::size_t size = 0; // 0: any length
  std::string name;     // for messages: "Vez 3 program dump"
};

// The Vez 3's own dumps.
const Kind &ProgramDump();    // F0 01 31 02, 4695 bytes
const Kind &EditBufferDump(); // F0 01 31 03, 4693 bytes
const Kind &Wavetable();      // F0 01 31 6A, any length
// Any message: only its framing and 7-bit data are judged.
const Kind &AnyMessage();

// Why the bytes are not one whole system-exclusive message, as a clause
// ("its byte 1235 is 94h; data bytes must be below 80h"); empty when they are.
std::string Framing(const std::uint8_t *data, std::size_t size);
inline std::string Framing(const Bytes &message) { return Framing(message.data(), message.size()); }

// Framing, then the kind's header and length; empty when the message is a
// whole message of that kind.
std::string Problem(const Bytes &message, const Kind &kind);
inline bool Whole(const Bytes &message, const Kind &kind) { return Problem(message, kind).empty(); }

// Whether the message begins with the kind's header (its length and data not
// looked at): a message that claims to be of the kind.
bool Claims(const Bytes &message, const Kind &kind);

// "it is not a whole Vez 3 program dump: " + the problem; empty when whole.
std::string Refusal(const Bytes &message, const Kind &kind);

// The messages of system-exclusive data from a file that claim to be of the
// kind, each F0 up to the next F7 (a last F0 without an F7 counts, cut short):
// why the first of them that is not whole makes the file unusable ("message 3
// in it is not a whole Vez 3 program dump: its byte 101 is 90h; ..."), or
// empty. *whole gets how many whole messages of the kind there are.
std::string FileProblem(const Bytes &data, const Kind &kind, std::size_t *whole = nullptr);

// Why system-exclusive data from a file holds more than its messages: a byte
// outside every F0 ... F7 ("its byte 1 is 0Ah, outside any system-exclusive
// message"), or bytes after the last one ("it holds 2 bytes after its last
// system-exclusive message"); empty when it is messages back to back, as the
// editor writes them.
std::string Outside(const Bytes &data);

// FileProblem, then Outside: why system-exclusive data from a file is not
// messages back to back, as the editor writes such files, with every one that
// claims to be of the kind whole; empty when it is (it may still hold none of
// the kind). *whole as FileProblem's.
std::string FileRefusal(const Bytes &data, const Kind &kind, std::size_t *whole = nullptr);

// Bytes as text for messages: "F0 01 31 02".
std::string Hex(const std::uint8_t *data, std::size_t size);

} // namespace vez3::SysexCheck
