#pragma once
#include <cstdint>
#include <string>

namespace vez3::CaptionModule {

// The name of a MIDI note: "C", "C#", ... "B" by the note modulo 12, then the
// octave (note div 12): 0 is "C0", 60 "C5", 127 "G10". Negative notes count
// downward from C0 the same way ("B-1" for -1).
std::string KeyListCol(std::int64_t note);

} // namespace vez3::CaptionModule
