#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vez3 {

using MidiBytes = std::vector<uint8_t>;

// Length of the whole message that a status byte opens (1 to 3), or 0 for
// F0 (system exclusive, ends with F7) and for F7 and data bytes.
int MidiMessageLength(uint8_t status);

// Cuts a byte stream into whole MIDI messages. Bytes may arrive in any
// pieces: a system-exclusive message handed over in slices is joined into one
// F0...F7 message, a run holding several messages is cut into them. The same
// assembler checks received data: a system-exclusive message that a new
// status byte interrupts, a stray F7 and data bytes without a status are
// incomplete pieces and are discarded, and counted, never passed on.
// Real-time bytes (F8...FF) are messages of their own wherever they appear.
class MidiStreamAssembler {
public:
  // Largest system-exclusive message kept; a longer one is discarded.
  explicit MidiStreamAssembler(size_t maxSysex = 1u << 20) : maxSysex_(maxSysex) {}

  // Feeds bytes; every message they complete is appended to `out`.
  void Feed(const uint8_t *data, size_t n, std::vector<MidiBytes> &out);
  void Feed(const MidiBytes &bytes, std::vector<MidiBytes> &out) { Feed(bytes.data(), bytes.size(), out); }

  // A system-exclusive message has begun and waits for its F7.
  bool InSysex() const { return inSysex_; }
  // Bytes discarded so far as parts of incomplete messages.
  size_t Discarded() const { return discarded_; }
  // Incomplete messages found so far (each counted once).
  size_t Incomplete() const { return incomplete_; }
  // Forgets a message in progress (counted as incomplete when there was one).
  void Abort();
  void Reset();

private:
  void drop(size_t bytes);
  void dropPartial();

  size_t maxSysex_;
  MidiBytes sysex_;
  bool inSysex_ = false;
  bool sysexTooLong_ = false;
  MidiBytes msg_;   // channel or system-common message in progress
  int need_ = 0;    // data bytes still missing in msg_
  uint8_t running_ = 0;
  bool orphan_ = false; // inside a run of data bytes without a status
  size_t discarded_ = 0;
  size_t incomplete_ = 0;
};

} // namespace vez3
