/*
 * Judges a packet by its first byte; anything below F0h passes, and a note may also mark a key.
 */
#include "core/midi/ports/KeyboardThru.h"

namespace vez3::KeyboardThru {

Outcome Rules(const Bytes &packet, bool clockOn, bool pianoOpened, int editorChannel) {
  Outcome o;
  if (packet.empty()) return o;
  const std::uint8_t b = packet[0];
  if (b >= 0xF0) {
    o.pass = b != 0xF0 && b != 0xF7 && clockOn;
    return o;
  }
  o.pass = true;
  o.keyboardLamp = true;
  const int kind = b >> 4;
  // The channel counts from 0: 94h is kind 9 on channel 4.
  if ((kind == 8 || kind == 9) && pianoOpened && (b & 0x0F) == editorChannel && packet.size() >= 2) {
    const bool released = kind == 8 || (packet.size() >= 3 && packet[2] == 0);
    (released ? o.noteOff : o.noteOn) = packet[1];
  }
  return o;
}

} // namespace vez3::KeyboardThru
