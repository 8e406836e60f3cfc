/*
 * Moves parts of one program into another by byte offset. A copy keeps the whole source program,
 * and the paste decides which bytes to take, from an offset list, a fixed range or the group that
 * ParamGroup gives. The paste functions change self first and only then show or send it, so views
 * and synthesizer get the finished result.
 */
#include "core/model/GroupCopy.h"

#include <algorithm>

#include "core/model/ApplyChange.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/P3_program.h"
#include "core/model/SendPrograms.h"
#include "core/model/_x_BasicProgram.h"

namespace vez3 {

namespace Extra_FunctionsModule {
std::array<std::shared_ptr<P3_program>, 21> Copy_Group;
// Set together with the pointer of the same index; Paste_Arp wants both before it uses an entry.
std::array<bool, 21> Copy_OK_GRP{};

void Reset() {
  Copy_Group.fill(nullptr);
  Copy_OK_GRP.fill(false);
}
} // namespace Extra_FunctionsModule

namespace {

constexpr int kVoiceEnd = 341;
constexpr int kSeqStart = 357;
constexpr int kNameChars = 100;
constexpr int kCategoryGroup = 204;

void AppendGroupOffsets(std::vector<int> &out, int group, int from, int to) {
  for (int i = from; i <= to; ++i)
    if (ParamGroup(i) == group) out.push_back(i);
}

// Size is 0 without a block, so this also turns away a program that has none, before Block or Byte
// could throw.
bool Complete(const P3_program &p) { return p.Size() == P3_program::kSize; }

// Copies bytes from..to of the source block into the program.
void CopyRange(P3_program &self, const Bytes &source, int from, int to) {
  // Both ends are included. The source is indexed without a check, so callers first make sure that
  // it holds 4096 bytes.
  for (int i = from; i <= to; ++i) self.SetByte(i, source[static_cast<std::size_t>(i)]);
}

// With send, the whole program goes out as one edit-buffer dump (shown first
// when asked); without, it is only shown when asked.
void ShowAndSend(P3_program &self, bool show, bool send) {
  if (send)
    Send_Edit_Program(self, self, show);
  else if (show)
    Display_Sound(self);
}

// Returns the clipboard variable itself, filled on first use. Later copies go into the same
// object, whereas Copy_Fun_Group makes a new one each time.
std::shared_ptr<P3_program> &ClipboardFor(std::shared_ptr<P3_program> &clipboard) {
  if (!clipboard) {
    clipboard = std::make_shared<P3_program>();
    clipboard->INITIALIZE();
  }
  return clipboard;
}

} // namespace

std::vector<int> PasteOffsets(int group) {
  std::vector<int> out;
  switch (group) {
  case 1:
    // Offsets 0 to 8 are listed outright, which brings in the pitch high bytes 6 to 8; the search
    // starts at 9 so that none appears twice.
    for (int i = 0; i <= 8; ++i) out.push_back(i);
    AppendGroupOffsets(out, 1, 9, kVoiceEnd);
    break;
  case 2: out = {43, 44, 47, 48, 49, 50, 63, 296}; break;
  case 3: out = {41, 42, 64, 299, 300, 301, 303}; break;
  case 4: out = {52, 53, 54, 55, 56, 57, 58, 59, 60}; break;
  case 5: out = {66, 67, 69}; break;
  // Groups 6 to 9 interleave in steps of four: 126 is in group 7, 127 in 6, 128 in 8, 129 in 9,
  // and 130 in 7 again.
  case 6: out = {127, 131, 135, 139, 143, 147, 151, 155}; break;
  case 7: out = {126, 130, 134, 138, 142, 146, 150, 154}; break;
  case 8: out = {128, 132, 136, 140, 144, 148, 152, 156, 166}; break;
  case 9: out = {129, 133, 137, 141, 145, 149, 153, 157, 167}; break;
  case 10:
  case 11:
  case 12:
  case 13:
  case 14: AppendGroupOffsets(out, group, 0, kVoiceEnd); break;
  case 15: out = {298, 302, 347, 348, 349, 350, 351, 352}; break;
  case 16: out = {18, 19, 20, 39, 40}; break;
  case 17:
    // Offset 64 is also in group 3's list, and 298, 302 and 351 in group 15's, so pasting one
    // group changes values of the other.
    out = {64, 298, 302, 351, 390, 422, 423, 424, 426, 427, 428, 429, 430};
    AppendGroupOffsets(out, 17, 431, 434);
    break;
  default: break;
  }
  return out;
}

void Copy_Fun_Group(const P3_program &self, int group) {
  // Groups 0 and 18 to 20 have an entry but no paste offsets: their copy is kept, yet
  // Paste_Fun_Group does nothing for them.
  if (group < 0 || group > 20 || !self.HasBlock()) return;
  auto copy = std::make_shared<P3_program>();
  copy->CopyFrom(self);
  Extra_FunctionsModule::Copy_Group[static_cast<std::size_t>(group)] = copy;
  Extra_FunctionsModule::Copy_OK_GRP[static_cast<std::size_t>(group)] = true;
}

void Paste_Fun_Group(P3_program &self, const Bytes *block, int group, bool show, bool send) {
  if (!block || block->size() != P3_program::kSize || !Complete(self)) return;
  std::vector<int> offsets = PasteOffsets(group);
  if (offsets.empty()) return;
  for (int i : offsets) self.SetByte(i, (*block)[static_cast<std::size_t>(i)]);
  if (show) {
    if (group == 15 || group == 17) Display_Sequencer(self);
    Display_Sound(self);
  }
  // The views were already updated above if asked, so the send is told not to show the program
  // again.
  if (send) Send_Edit_Program(self, self, false);
}

void Fun_SetGroup(P3_program &self, int group, const P3_program &source) {
  const Bytes &src = source.Block();
  // A short source gives only the bytes it has; one without a block has already thrown in Block().
  const int end = std::min(P3_program::kSize, static_cast<int>(src.size()));
  for (int i = 0; i < end; ++i)
    if (ParamGroup(i) == group) self.SetByte(i, src[static_cast<std::size_t>(i)]);
  // The high bytes of the 16-bit values go with their low bytes: the three
  // oscillator pitches (3-5 with 6-8) and the cutoff (52 with 53).
  std::vector<int> high;
  if (group == 1) high = {6, 7, 8};
  else if (group == 4) high = {53};
  for (int i : high)
    if (i < end) self.SetByte(i, src[static_cast<std::size_t>(i)]);
}

void Fun_SetLayer(P3_program &self, const P3_program &source) {
  const Bytes &src = source.Block();
  for (int i = 0; i < P3_program::kSize && i < static_cast<int>(src.size()); ++i) {
    int g = ParamGroup(i);
    // Name and category are recognised by their group numbers, not by offset, so self keeps its
    // own.
    if (g != kNameChars && g != kCategoryGroup) self.SetByte(i, src[static_cast<std::size_t>(i)]);
  }
}

void Get_Layer_From(P3_program &self, const P3_program *source) {
  if (source && source->HasBlock()) self.CopyFrom(*source);
}

void Initialize_Voice(P3_program &self) {
  const Bytes &initial = _x_BasicProgram::BasicProgram();
  if (initial.size() != P3_program::kSize || !Complete(self)) return;
  // The range takes in the name (321 to 340) and the category (341), so these are reset too. Bytes
  // 342 to 356, with the arpeggiator's switch, mode and clock divide, are left alone here and in
  // Initialize_Seq.
  CopyRange(self, initial, 0, kVoiceEnd);
}

void Initialize_Seq(P3_program &self) {
  const Bytes &initial = _x_BasicProgram::BasicProgram();
  if (initial.size() != P3_program::kSize || !Complete(self)) return;
  CopyRange(self, initial, kSeqStart, P3_program::kSize - 1);
}

void Copy_Sequencer_Data(const P3_program &self) {
  if (!self.HasBlock()) return;
  ClipboardFor(Declaration_Module::SEQ_COPY)->CopyFrom(self);
}

void Copy_Flt_Data(const P3_program &self) {
  if (!self.HasBlock()) return;
  ClipboardFor(Declaration_Module::FLT_COPY)->CopyFrom(self);
}

void Paste_Sequencer(P3_program &self, const P3_program &source, bool turnOn, bool show,
                     bool send) {
  if (!Complete(self) || !Complete(source)) return;
  CopyRange(self, source.Block(), kSeqStart, P3_program::kSize - 1);
  // Has to follow the copy, which overwrites the sequencer switch at 357 with the source's.
  if (turnOn) TurnOn_Seq(self);
  ShowAndSend(self, show, send);
}

void Paste_Filter(P3_program &self, const P3_program &source, bool, bool show, bool send) {
  if (!Complete(self) || !Complete(source)) return;
  for (int i : PasteOffsets(4)) self.SetByte(i, source.Byte(i));
  ShowAndSend(self, show, send);
}

void Paste_Arp(P3_program &self, bool show, bool send) {
  const auto &copy = Extra_FunctionsModule::Copy_Group[15];
  if (!Extra_FunctionsModule::Copy_OK_GRP[15] || !copy || !copy->HasBlock()) return;
  // Paste_Fun_Group checks the size of this block, so a copy that is not 4096 bytes long pastes
  // nothing.
  Bytes block = copy->GetData();
  Paste_Fun_Group(self, &block, 15, show, send);
}

} // namespace vez3
