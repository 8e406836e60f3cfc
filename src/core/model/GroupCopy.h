#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/Bytes.h"

namespace vez3 {

class P3_program;

// The group clipboard: entry g is a whole copy of the program from which group
// g was last copied.
namespace Extra_FunctionsModule {
extern std::array<std::shared_ptr<P3_program>, 21> Copy_Group;
extern std::array<bool, 21> Copy_OK_GRP;
void Reset();
} // namespace Extra_FunctionsModule

// The offsets that a paste of group 1-17 copies (empty for any other group).
std::vector<int> PasteOffsets(int group);

// Group copy, paste and initialise on `self` (usually the edit buffer).
void Copy_Fun_Group(const P3_program &self, int group);
// Copies the group's offsets from the 4096-byte block (nothing for a missing or
// short block, or a group without offsets); then shows and sends the whole
// program as one edit-buffer dump as asked.
void Paste_Fun_Group(P3_program &self, const Bytes *block, int group, bool show, bool send);
// Every byte whose definition has the group := the source's byte; group 1
// also takes the pitch high bytes 6-8, group 4 the cutoff high byte 53.
void Fun_SetGroup(P3_program &self, int group, const P3_program &source);
// Every byte but the name and the category := the source's byte.
void Fun_SetLayer(P3_program &self, const P3_program &source);
// The whole source (nothing without one).
void Get_Layer_From(P3_program &self, const P3_program *source);
// Bytes 0-341 (voice) or 357-4095 (sequencer) := the initial program's.
void Initialize_Voice(P3_program &self);
void Initialize_Seq(P3_program &self);
// The sequence and filter clipboards take a copy of the whole program.
void Copy_Sequencer_Data(const P3_program &self);
void Copy_Flt_Data(const P3_program &self);
// Bytes 357-4095 := the source's; optionally sequencer on, shown and sent.
void Paste_Sequencer(P3_program &self, const P3_program &source, bool turnOn, bool show,
                     bool send);
// The filter group (52-60) := the source's; then shown and sent as asked.
void Paste_Filter(P3_program &self, const P3_program &source, bool unused, bool show, bool send);
// The arpeggiator group from the group clipboard, when it was copied.
void Paste_Arp(P3_program &self, bool show, bool send);

} // namespace vez3
