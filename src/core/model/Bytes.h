#pragma once
#include <cstdint>
#include <vector>

namespace vez3 {

// The one type for raw bytes in the program model: a program's block and every
// MIDI message built from it (program dumps, edit-buffer dumps, requests) are
// held as std::vector<std::uint8_t>, one element per byte, 0 to 255. It is also
// what the MIDI library takes, so a finished message is sent as it is.
using Bytes = std::vector<std::uint8_t>;

} // namespace vez3
