/*
 * Defines the state shared across the MIDI code: the message header, the display flag, platform
 * switches and settings lines.
 */
#include "core/midi/Declarations.h"

namespace vez3::Declarations {

Bytes QHEAD;
bool GONOT = false;
bool MACX = false;
#if defined(__APPLE__)
constexpr bool kMacOS = true;
#else
constexpr bool kMacOS = false;
#endif
bool SystemIsMacOS = kMacOS;
bool XP_ON = false;
std::array<std::string, 101> ssA;

void BuildHeader() { QHEAD = {0xF0, 0x01, 0x31}; }

void Reset() {
  QHEAD.clear();
  GONOT = false;
  MACX = false;
  // Returns to the platform chosen at compile time, so the result is true on macOS builds and
  // false elsewhere.
  SystemIsMacOS = kMacOS;
  XP_ON = false;
  ssA.fill("");
}

} // namespace vez3::Declarations
