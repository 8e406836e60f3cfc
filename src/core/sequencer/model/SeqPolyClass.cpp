/*
 * Edits a step sequence directly inside the edit buffer's bytes and passes changes on to the
 * parameter sender. Each access computes a byte offset from lane or track and step, then goes
 * through Read and Write; setters store a value and the Send_ methods transmit it. Tie and rest
 * bits are mirrored in TITS and RSTS, and queries look only there, so the mirrors need ReloadFlags
 * after the buffer is replaced. StoreReceivedSequenceChange handles the opposite direction and
 * refreshes the affected lane itself.
 */
#include "core/sequencer/model/SeqPolyClass.h"

#include <algorithm>

#include "core/keyboard/CaptionModule.h"
#include "core/midi/Call.h"
#include "core/midi/ModuleNew.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/sequencer/model/SeqEditorState.h"

namespace vez3 {

namespace {

constexpr int kSecondHalf = 16; // second byte of a flag row: steps 8-15 of the page
constexpr int kTieWordBits = 0x3FFF;

P3_program *Edit() {
  auto &edit = Declaration_Module::EVL_EDIT;
  return edit && edit->Size() == P3_program::kSize ? edit.get() : nullptr;
}

bool InBuffer(std::int64_t offset) { return offset >= 0 && offset < P3_program::kSize; }

std::int64_t Read(std::int64_t offset) {
  P3_program *edit = Edit();
  return edit && InBuffer(offset) ? edit->Byte(offset) : 0;
}

void Write(std::int64_t offset, std::int64_t value) {
  P3_program *edit = Edit();
  if (edit && InBuffer(offset)) edit->SetByte(offset, value);
}

// The parameter sender: kind 1, the offset as parameter and NRPN number.
void Send(std::int64_t offset, std::int64_t value) {
  if (!Edit() || !InBuffer(offset)) return;
  ModuleNew::SendParamChange(1, offset, 0, offset, value, true);
}

std::int64_t Page(std::int64_t step) { return step / 16; }
std::int64_t InPage(std::int64_t step) { return step - 16 * Page(step); }
// Rows are 16 bytes, one per step of the page, and pages lie 912 apart. Step 20 of note lane 1 is
// on page 1 at place 4: 589 + 16 + 912 + 4 = 1521.
std::int64_t At(std::int64_t rowBase, std::int64_t row, std::int64_t step) {
  return rowBase + 16 * row + SeqPolyClass::kPageSize * Page(step) + InPage(step);
}

bool HasBlock(std::int64_t lane) { return lane >= 0 && lane < SeqPolyClass::kNoteLanes; }

// The flag byte and bit of step n (0-63) of a lane in a row (rest or tie).
std::int64_t FlagByte(int row, std::int64_t lane, std::int64_t n) {
  // Lane 2, step 27 of the tie row: 493 + 2 + 912 for page 1, plus 16 because place 11 is in the
  // second half, gives byte 1423; its bit is 27 % 8 = 3.
  return row + lane + SeqPolyClass::kPageSize * (n / 16) + (n % 16 >= 8 ? kSecondHalf : 0);
}

// Destination classes of the parameter tracks.
enum class DestClass { Wide, Byte, High };
// The class decides how a track value is stored: Wide across a low and a high byte, Byte whole in
// the low byte, High in the low byte with bit 7 set. The bounds must match those in TrackMax, or a
// lane would offer values its storage cannot hold.
DestClass ClassOf(std::int64_t destination) {
  if (destination < 100) return DestClass::Wide;
  if (destination <= 107) return DestClass::Byte;
  return DestClass::High;
}

bool IsParameterTrack(std::int64_t track) { return track >= 3 && track <= 15; }

} // namespace

SeqPolyClass::SeqPolyClass() { Constructor(); }

// Clears both mirrors of lanes 0-2 without reading the buffer, so they show its flags only after
// ReloadFlags. The 65th entry is left at 0 and lets get_NoteLength look one past step 63.
void SeqPolyClass::Constructor() {
  for (int lane = 0; lane < kNoteLanes; ++lane) {
    TITS[static_cast<std::size_t>(lane)].assign(kFlagBlock, 0);
    RSTS[static_cast<std::size_t>(lane)].assign(kFlagBlock, 0);
  }
}

// ---------------------------------------------------------------- offsets ----

std::int64_t SeqPolyClass::offset_NOTE(std::int64_t lane, std::int64_t step) { return At(589, lane, step); }
std::int64_t SeqPolyClass::Offset_VEL(std::int64_t lane, std::int64_t step) { return At(845, lane, step); }
std::int64_t SeqPolyClass::offset_DUR(std::int64_t lane, std::int64_t step) { return At(1101, lane, step); }

std::int64_t SeqPolyClass::offset_RAT(std::int64_t lane, std::int64_t step) {
  if (lane != 0 && lane != 1) return -1;
  return At(557, lane, step);
}

std::int64_t SeqPolyClass::offset_Track_LSB(std::int64_t track, std::int64_t step) {
  return At(637, track - 3, step);
}
std::int64_t SeqPolyClass::offset_Track_MSB(std::int64_t track, std::int64_t step) {
  return At(1149, track - 3, step);
}

std::int64_t SeqPolyClass::offset_TIE(std::int64_t lane, std::int64_t page) {
  return kTieRow + lane + kPageSize * page;
}

// The inverse of At: strips whole pages, then looks for the 16-byte row that contains the rest.
// Offset 1521 leaves 609 on page 1, within 605-620, so it is note lane 1, step 4 + 16 = 20.
SeqTrackNo SeqPolyClass::get_TrackNo(std::int64_t offset) {
  SeqTrackNo r;
  if (offset < kPageBase || offset >= P3_program::kSize) return r;
  std::int64_t v = offset;
  // Stopping at page 3 leaves the bytes after the last page at 1357 or above, past every row
  // tested below.
  while (v >= kPageBase + kPageSize && r.page < kPages - 1) {
    v -= kPageSize;
    ++r.page;
  }
  auto in = [&](std::int64_t start, int kind, int lane) {
    if (v < start || v >= start + 16) return false;
    r.kind = kind;
    r.lane = lane;
    r.step = static_cast<int>(v - start) + 16 * r.page;
    return true;
  };
  for (int lane = 0; lane < 2; ++lane)
    if (in(557 + 16 * lane, 2, lane)) return r;
  for (int lane = 0; lane < 3; ++lane)
    if (in(589 + 16 * lane, 0, lane) || in(845 + 16 * lane, 16, lane) || in(1101 + 16 * lane, 1, lane))
      return r;
  for (int track = 3; track <= 15; ++track)
    if (in(589 + 16 * track, track, 0)) return r;
  return r; // kind -1: a byte with no change of its own
}

// ------------------------------------------------------ notes, velocities ----

std::int64_t SeqPolyClass::get_Value_Note(std::int64_t lane, std::int64_t step) const {
  return Read(offset_NOTE(lane, step)) % 128;
}

std::int64_t SeqPolyClass::get_Value_Vel(std::int64_t lane, std::int64_t step) const {
  return Read(Offset_VEL(lane, step)) % 128;
}

// Carries bit 7 over: with 188 stored (60 plus the flag), note 64 is written as 192. The note must
// be 0-127, since a larger one would run into the flag.
void SeqPolyClass::set_Value_Note(std::int64_t lane, std::int64_t step, std::int64_t note) {
  std::int64_t o = offset_NOTE(lane, step);
  Write(o, Read(o) > 127 ? note + 128 : note);
}

void SeqPolyClass::set_Value_Vel(std::int64_t lane, std::int64_t step, std::int64_t velocity) {
  std::int64_t o = Offset_VEL(lane, step);
  Write(o, Read(o) > 127 ? velocity + 128 : velocity);
}

void SeqPolyClass::set_Value_Note_New(std::int64_t lane, std::int64_t step, std::int64_t note) {
  Write(offset_NOTE(lane, step), note);
}

void SeqPolyClass::set_Value_Vel_New(std::int64_t lane, std::int64_t step, std::int64_t velocity) {
  Write(Offset_VEL(lane, step), velocity + 128);
}

void SeqPolyClass::set_Value_HiVel(std::int64_t lane, std::int64_t step, bool flag, bool send) {
  std::int64_t o = Offset_VEL(lane, step);
  Write(o, Read(o) % 128 + (flag ? 128 : 0));
  if (send) SendByte(o);
}

// Sets bit 7 of the note byte whatever it was, and since SendByte reads the buffer back, the flag
// is transmitted too: note 60 goes out as 188.
void SeqPolyClass::Send_Sequencer_Note(std::int64_t lane, std::int64_t step, std::int64_t note) {
  std::int64_t o = offset_NOTE(lane, step);
  Write(o, note + 128);
  SendByte(o);
}

void SeqPolyClass::Send_Sequencer_Velocity(std::int64_t lane, std::int64_t step, std::int64_t velocity) {
  set_Value_Vel(lane, step, velocity);
  SendByte(Offset_VEL(lane, step));
}

void SeqPolyClass::Send_Sequencer_Delete_Note(std::int64_t lane, std::int64_t step, std::int64_t velocity) {
  Send_Sequencer_Velocity(lane, step, velocity);
}

void SeqPolyClass::Note_xCreate(std::int64_t lane, std::int64_t step, std::int64_t note) {
  set_Value_Note_New(lane, step, note);
  SendByte(offset_NOTE(lane, step));
  // A velocity left in the step is reused; after Note_xDelete it is 0 and becomes 100, because a
  // velocity of 0 would mean no note. With the flag added, 100 is stored and sent as 228.
  mNoteVelocity = get_Value_Vel(lane, step);
  if (mNoteVelocity < 1) mNoteVelocity = 100;
  set_Value_Vel_New(lane, step, mNoteVelocity);
  SendByte(Offset_VEL(lane, step));
}

// Deletes by velocity alone: the note byte and the ties stay as they are, so a caller that wants
// the ties gone must clear them itself.
void SeqPolyClass::Note_xDelete(std::int64_t lane, std::int64_t step) {
  // The value bits clear, bit 7 kept.
  std::int64_t o = Offset_VEL(lane, step);
  Write(o, Read(o) > 127 ? 128 : 0);
  SendByte(o);
}

bool SeqPolyClass::is_Note(std::int64_t lane, std::int64_t step) const {
  P3_program *edit = Edit();
  // The length is the index of the last step, so a step equal to it still counts: with 15, steps
  // 0-15 can hold notes.
  if (!edit || step > edit->SequencerLen()) return false;
  return get_Value_Vel(lane, step) > 0;
}

void SeqPolyClass::Send_Sequencer_Length(std::int64_t length) {
  if (!Edit()) return;
  ModuleNew::SendParamChange(1, kLength, 0, kLength, length, true);
}

void SeqPolyClass::SendByte(std::int64_t offset) {
  if (offset < 0) return;
  Send(offset, Read(offset));
}

// ------------------------------------------------------- tie and rest rows ----

void SeqPolyClass::Unpack(std::array<std::vector<std::uint8_t>, 7> &cache, int row, std::int64_t lane) {
  if (!HasBlock(lane) || !Edit()) return;
  auto &block = cache[static_cast<std::size_t>(lane)];
  for (int n = 0; n < kSteps; ++n)
    block[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>((Read(FlagByte(row, lane, n)) >> (n % 8)) & 1);
}

// Rewrites the lane's eight flag bytes from the mirror without sending them. Flag changes made in
// the buffer since the last Unpack are lost, so unpack first.
void SeqPolyClass::Pack(const std::array<std::vector<std::uint8_t>, 7> &cache, int row, std::int64_t lane) {
  if (!HasBlock(lane) || !Edit()) return;
  const auto &block = cache[static_cast<std::size_t>(lane)];
  for (int first = 0; first < kSteps; first += 8) {
    std::int64_t value = 0;
    for (int j = 0; j < 8; ++j) value += (block[static_cast<std::size_t>(first + j)] ? 1 : 0) << j;
    Write(FlagByte(row, lane, first), value);
  }
}

void SeqPolyClass::Track_set_TIES(std::int64_t lane) { Unpack(TITS, kTieRow, lane); }
void SeqPolyClass::Track_set_RESTS(std::int64_t lane) { Unpack(RSTS, kRestRow, lane); }
void SeqPolyClass::make_Track_Ties(std::int64_t lane) { Pack(TITS, kTieRow, lane); }
void SeqPolyClass::make_Track_Rests(std::int64_t lane) { Pack(RSTS, kRestRow, lane); }

void SeqPolyClass::ReloadFlags() {
  for (int lane = 0; lane < kNoteLanes; ++lane) Track_set_TIES(lane);
  for (int lane = 0; lane < kNoteLanes; ++lane) Track_set_RESTS(lane);
}

// The slot is k - 1, the step itself, and k = 0 counts as not tied, which ends the walk in
// find_TieRoot at the latest there. k = 65 reads the clear end entry.
bool SeqPolyClass::is_Tie(std::int64_t lane, std::int64_t k) const {
  if (!HasBlock(lane) || k < 1 || k > kFlagBlock) return false;
  return TITS[static_cast<std::size_t>(lane)][static_cast<std::size_t>(k - 1)] != 0;
}

std::int64_t SeqPolyClass::is_Tie_Value(std::int64_t lane, std::int64_t k) const { return is_Tie(lane, k) ? 1 : 0; }

void SeqPolyClass::set_Track_TIE(std::int64_t lane, std::int64_t k, std::int64_t on) {
  if (!HasBlock(lane) || k < 1 || k > kSteps) return;
  std::int64_t n = k - 1;
  TITS[static_cast<std::size_t>(lane)][static_cast<std::size_t>(n)] = on != 0 ? 1 : 0;
  // Only this flag's bit: the lane's other bytes may have changed since the
  // last unpacking and must not be written back from the cache.
  std::int64_t o = FlagByte(kTieRow, lane, n);
  std::int64_t bit = std::int64_t{1} << (n % 8);
  Write(o, on != 0 ? (Read(o) | bit) : (Read(o) & ~bit));
}

void SeqPolyClass::Send_Sequencer_Tie(std::int64_t lane, std::int64_t k, std::int64_t on) {
  set_Track_TIE(lane, k, on);
  std::int64_t page = (k >= 1 && k <= kSteps) ? (k - 1) / 16 : 0;
  std::int64_t m = offset_TIE(lane, page);
  // Steps 0-7 of the page sit in the low byte and 8-15 in the high one. If only step 14 is tied,
  // the bytes are 0 and 64 and the word is 16384; cut to 14 bits it goes out as 0, then the second
  // byte follows with 64.
  std::int64_t word = Read(m) + 256 * Read(m + kSecondHalf);
  // An NRPN carries 14 bits: a clamped word would tie other steps, so the
  // word goes out cut to 14 bits and the second byte follows for steps 14, 15.
  Send(m, word & kTieWordBits);
  if (word > kTieWordBits) SendByte(m + kSecondHalf);
}

bool SeqPolyClass::is_Rest(std::int64_t lane, std::int64_t step) const {
  if (!HasBlock(lane) || step < 0 || step >= kFlagBlock) return false;
  return RSTS[static_cast<std::size_t>(lane)][static_cast<std::size_t>(step)] != 0;
}

std::int64_t SeqPolyClass::is_Rest_Value(std::int64_t lane, std::int64_t step) const {
  return is_Rest(lane, step) ? 1 : 0;
}

// Walks down from step - 1, read as a k, to the first one without a tie, and returns that k, not a
// step index. With steps 5 and 6 tied, an argument of 8 tests 7 and 6, stops at 5 and so names
// step 4.
std::int64_t SeqPolyClass::find_TieRoot(std::int64_t lane, std::int64_t step) const {
  std::int64_t r = step - 1;
  for (int i = 0; i < kSteps; ++i) {
    if (!is_Tie(lane, r)) return r;
    --r;
  }
  return 0;
}

// Counts the tied steps directly after this one, itself excluded: ties on 5 and 6 give 2 for step
// 4. Starting at -1 or later keeps the index i + 1 from going below 0.
std::int64_t SeqPolyClass::get_NoteLength(std::int64_t lane, std::int64_t step) const {
  if (!HasBlock(lane)) return 0;
  const auto &block = TITS[static_cast<std::size_t>(lane)];
  std::int64_t count = 0;
  for (std::int64_t i = std::max<std::int64_t>(step, -1); i < kSteps; ++i) {
    if (block[static_cast<std::size_t>(i + 1)] != 1) break;
    ++count;
  }
  return count;
}

// ------------------------------------------------------- parameter tracks ----

std::int64_t SeqPolyClass::get_SeqDestination(std::int64_t track) const { return Read(kDestination + track); }

std::int64_t SeqPolyClass::get_Value_Track_Dur(std::int64_t lane, std::int64_t step) const {
  return Read(offset_DUR(lane, step));
}

std::int64_t SeqPolyClass::get_Value_Track_Rat(std::int64_t lane, std::int64_t step) const {
  std::int64_t o = offset_RAT(lane, step);
  return o < 0 ? 0 : Read(o);
}

std::int64_t SeqPolyClass::get_Value_Track(std::int64_t lane, std::int64_t track, std::int64_t step) const {
  if (track == 0) return get_Value_Note(lane, step) % 128;
  if (track == 1) return get_Value_Track_Dur(lane, step);
  if (track == 2) return get_Value_Track_Rat(lane, step);
  if (!IsParameterTrack(track)) return 0;
  std::int64_t low = Read(offset_Track_LSB(track, step));
  switch (ClassOf(get_SeqDestination(track))) {
  case DestClass::Wide: return low + 256 * Read(offset_Track_MSB(track, step));
  case DestClass::Byte: return low;
  case DestClass::High: return low % 128;
  }
  return 0;
}

void SeqPolyClass::set_Value_Track_Dur(std::int64_t lane, std::int64_t step, std::int64_t value) {
  Write(offset_DUR(lane, step), value);
}

void SeqPolyClass::set_Value_Track_Rat(std::int64_t lane, std::int64_t step, std::int64_t value) {
  std::int64_t o = offset_RAT(lane, step);
  if (o >= 0) Write(o, value);
}

void SeqPolyClass::set_Value_Track(std::int64_t lane, std::int64_t track, std::int64_t step, std::int64_t value) {
  if (track == 0) return set_Value_Note(lane, step, value);
  if (track == 1) return set_Value_Track_Dur(lane, step, value);
  if (track == 2) return set_Value_Track_Rat(lane, step, value);
  if (!IsParameterTrack(track)) return;
  std::int64_t low = offset_Track_LSB(track, step);
  switch (ClassOf(get_SeqDestination(track))) {
  case DestClass::Wide: {
    std::int64_t high = offset_Track_MSB(track, step);
    Write(high, value / 256);
    // The low byte is what remains after the stored high byte: 600 gives high 2, then 600 - 512 =
    // 88, which get_Value_Track joins again.
    Write(low, value - 256 * Read(high));
    return;
  }
  case DestClass::Byte: Write(low, value); return;
  case DestClass::High: Write(low, value + 128); return;
  }
}

void SeqPolyClass::Send_Sequencer_Track(std::int64_t lane, std::int64_t track, std::int64_t step,
                                        std::int64_t value) {
  if (!IsParameterTrack(track)) return;
  std::int64_t o = offset_Track_LSB(track, step);
  set_Value_Track(lane, track, step, value);
  // Sends the value itself, not the stored byte: a Wide 600 goes out as 600 under the low byte's
  // offset although that byte holds 88. StoreReceivedSequenceChange splits such a value the same
  // way.
  Send(o, value);
}

void SeqPolyClass::Send_Sequencer_DUR(std::int64_t lane, std::int64_t step, std::int64_t value) {
  std::int64_t o = offset_DUR(lane, step);
  Write(o, value);
  SendByte(o);
}

void SeqPolyClass::Send_Sequencer_RAT(std::int64_t lane, std::int64_t step, std::int64_t value) {
  std::int64_t o = offset_RAT(lane, step);
  if (o < 0) return; // lane 2 has no ratchet
  Write(o, value);
  SendByte(o);
}

// Turns the stored number into the shown one. Duration 255 shows 100% (0.393 * 255 = 100.2, cut),
// ratchet 0 shows 1, and destinations 1-99 are centred on 511 and 100-107 on 127, so a Wide 1022
// reads 511.
std::string SeqPolyClass::get_Caption_Track(std::int64_t lane, std::int64_t track, std::int64_t step) const {
  if (track == 0) return CaptionModule::KeyListCol(get_Value_Note(lane, step) % 128);
  if (track == 1) return std::to_string(static_cast<std::int64_t>(0.393 * get_Value_Track_Dur(lane, step))) + "%";
  if (track == 2) return offset_RAT(lane, step) < 0 ? "" : std::to_string(get_Value_Track_Rat(lane, step) + 1);
  if (!IsParameterTrack(track)) return "";
  std::int64_t d = get_SeqDestination(track);
  std::int64_t v = get_Value_Track(lane, track, step);
  if (d == 0) return "";
  if (d <= 99) return std::to_string(v - 511);
  if (d <= 107) return std::to_string(v - 127);
  if (d <= 139) return CaptionModule::KeyListCol(v % 128);
  return std::to_string(v % 128);
}

namespace {
std::int64_t ClampStep(std::int64_t step) {
  step = std::max<std::int64_t>(step, 0);
  step = std::min<std::int64_t>(step, 63);
  if (P3_program *edit = Edit()) step = std::min(step, edit->SequencerLen());
  return step;
}
} // namespace

void SeqPolyClass::Fun_set_Range_R(std::int64_t, std::int64_t step) {
  SeqFunEnd = ClampStep(step);
  // Moving one end past the other drags the other along: with the range 8-12, an end of 4 gives
  // 4-4. The hook runs after both are settled, as it shows the range.
  if (SeqFunEnd < SeqFunStart) SeqFunStart = SeqFunEnd;
  Call(seqWindowHooks().ShowStepRange);
}

void SeqPolyClass::Fun_set_Range_L(std::int64_t, std::int64_t step) {
  SeqFunStart = ClampStep(step);
  if (SeqFunEnd < SeqFunStart) SeqFunEnd = SeqFunStart;
  Call(seqWindowHooks().ShowStepRange);
}

// ------------------------------------------------------- received changes ----

bool StoreReceivedSequenceChange(P3_program &program, std::int64_t offset, std::int64_t value) {
  if (offset < SeqPolyClass::kPageBase || offset >= P3_program::kSize || program.Size() != P3_program::kSize)
    return false;
  auto byte = [](std::int64_t v) { return std::clamp<std::int64_t>(v, 0, 255); };
  // Place within the page, with rests at 16 and 32 and ties at 48 and 64: 493 - 445 = 48. The
  // remainder modulo 16 is the track, so only 0-2 concern the note lanes.
  std::int64_t rel = (offset - SeqPolyClass::kPageBase) % SeqPolyClass::kPageSize;
  bool inPage = offset < SeqPolyClass::kPageBase + SeqPolyClass::kPages * SeqPolyClass::kPageSize;
  int lane = -1; // note lane whose flags change
  bool ties = false;
  SeqTrackNo where = SeqPolyClass::get_TrackNo(offset);
  if (inPage && rel >= 48 && rel < 51) { // first tie byte of note lanes 0-2: a tie word
    value = std::clamp<std::int64_t>(value, 0, 0xFFFF);
    program.SetByte(offset, value & 0xFF);
    // Both bytes are replaced, so a word cut to 14 bits clears steps 14 and 15 of the page until
    // the second tie byte arrives on its own. That byte must come after the word, the order
    // Send_Sequencer_Tie uses.
    program.SetByte(offset + kSecondHalf, value >> 8);
    lane = static_cast<int>(rel - 48);
    ties = true;
  } else if (where.kind >= 3 && where.kind <= 15) { // a parameter-track value
    std::int64_t d = program.Byte(SeqPolyClass::kDestination + where.kind);
    std::int64_t high = SeqPolyClass::offset_Track_MSB(where.kind, where.step);
    switch (ClassOf(d)) {
    case DestClass::Wide:
      value = std::clamp<std::int64_t>(value, 0, 0xFFFF);
      program.SetByte(high, value / 256);
      program.SetByte(offset, value % 256);
      break;
    case DestClass::Byte: program.SetByte(offset, byte(value)); break;
    case DestClass::High: program.SetByte(offset, std::clamp<std::int64_t>(value, 0, 127) + 128); break;
    }
  } else {
    program.SetByte(offset, byte(value));
    if (inPage && rel >= 64 && rel < 67) { // second tie byte
      lane = static_cast<int>(rel - 64);
      ties = true;
    } else if (inPage && ((rel >= 16 && rel < 19) || (rel >= 32 && rel < 35))) { // rest bytes
      lane = static_cast<int>(rel % 16);
    }
  }
  auto &model = Declaration_Module::EVL_SEQ;
  // The mirrors reflect only the edit buffer, so a change to another program must not reload them.
  // The model may also not exist yet.
  if (model && lane >= 0 && &program == Declaration_Module::EVL_EDIT.get()) {
    if (ties)
      model->Track_set_TIES(lane);
    else
      model->Track_set_RESTS(lane);
  }
  return true;
}

namespace Declaration_Module {

std::unique_ptr<SeqPolyClass> EVL_SEQ;

// Repeated calls keep the existing model and its state. The callback looks at EVL_SEQ again each
// time it runs, so it does nothing once the model has been released.
void MakeSequenceModel() {
  if (!EVL_SEQ) EVL_SEQ = std::make_unique<SeqPolyClass>();
  editorViews().SeqReloadFlags = [] {
    if (EVL_SEQ) EVL_SEQ->ReloadFlags();
  };
}

} // namespace Declaration_Module

} // namespace vez3
