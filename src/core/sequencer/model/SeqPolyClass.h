#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vez3 {

class P3_program;

// Where a byte of the sequence area belongs, in the sequencer window's
// numbering: kind 0 note, 1 duration, 2 ratchet, 3-15 the parameter track of
// that number, 16 velocity, -1 a byte with no change of its own (reset, rest,
// tie and gate rows, rows 3-15 of the velocity and high-byte planes, the
// three bytes after the last page, anything below the sequence area).
struct SeqTrackNo {
  int kind = -1;
  int page = 0; // 0-3
  int lane = 0; // note lane 0-2; 0 for parameter tracks
  int step = 0; // 0-63, step of the whole sequence
};

// The sequence model: reads and writes the edit buffer's 64-step, 16-track
// sequence in place and sends every change at once through the parameter
// sender as one NRPN numbered by the changed byte's offset.
//
// The sequence lives in four pages of 912 bytes from byte 445. Per page
// (offsets of page 0; page p adds 912 * p):
//   445 reset row, 461/477 rest flags, 493/509 tie flags, 525/541 gate flags
//   (one byte per track, the second byte for steps 8-15 of the page),
//   557/573 ratchet rows of note lanes 0 and 1 (one byte per step),
//   589 + 16t + s plane 1: notes of lanes 0-2, low bytes of tracks 3-15,
//   845 + 16t + s plane 2: velocities of lanes 0-2,
//   1101 + 16t + s plane 3: durations of lanes 0-2, high bytes of tracks 3-15.
// Bit 7 of a note or velocity byte is a flag the model carries but never
// reads: values are the byte modulo 128, and a velocity of 0 is no note.
//
// Steps are 0-63, note lanes 0-2, tracks 0-15; callers keep them in range.
// Without a complete edit buffer every read gives 0 and nothing is written or
// sent. The tie operations take k = step + 1 (k = 0 names no step).
class SeqPolyClass {
public:
  static constexpr int kPageBase = 445;
  static constexpr int kPageSize = 912;
  static constexpr int kPages = 4;
  static constexpr int kSteps = 64;
  static constexpr int kNoteLanes = 3;
  static constexpr int kDestination = 358; // + track
  static constexpr int kLength = 390;
  static constexpr int kParaphonicSeq = 428;
  static constexpr int kTieRow = 493;
  static constexpr int kRestRow = 461;
  static constexpr int kFlagBlock = 65; // steps 0-63 and a clear end byte

  SeqPolyClass();

  std::int64_t mNoteVelocity = 100;
  std::int64_t SeqFunStart = 0;
  std::int64_t SeqFunEnd = 0;
  // Unpacked tie and rest flags, one block of 65 bytes per note lane (slots
  // 0-2 filled; 3-6 stay empty).
  std::array<std::vector<std::uint8_t>, 7> TITS;
  std::array<std::vector<std::uint8_t>, 7> RSTS;

  // ---- offsets (-1 where there is no such byte) ----
  static std::int64_t offset_NOTE(std::int64_t lane, std::int64_t step);
  static std::int64_t Offset_VEL(std::int64_t lane, std::int64_t step);
  static std::int64_t offset_DUR(std::int64_t lane, std::int64_t step);
  // Lanes 0 and 1 only: lane 2 has no ratchet row (the rule would fall on
  // lane 0's notes), so it answers -1.
  static std::int64_t offset_RAT(std::int64_t lane, std::int64_t step);
  static std::int64_t offset_Track_LSB(std::int64_t track, std::int64_t step);
  static std::int64_t offset_Track_MSB(std::int64_t track, std::int64_t step);
  // The first tie byte of a lane's page (the second is 16 bytes on).
  static std::int64_t offset_TIE(std::int64_t lane, std::int64_t page);
  static SeqTrackNo get_TrackNo(std::int64_t offset);

  // ---- notes and velocities ----
  std::int64_t get_Value_Note(std::int64_t lane, std::int64_t step) const;
  std::int64_t get_Value_Vel(std::int64_t lane, std::int64_t step) const;
  void set_Value_Note(std::int64_t lane, std::int64_t step, std::int64_t note);
  void set_Value_Vel(std::int64_t lane, std::int64_t step, std::int64_t velocity);
  void set_Value_Note_New(std::int64_t lane, std::int64_t step, std::int64_t note);
  void set_Value_Vel_New(std::int64_t lane, std::int64_t step, std::int64_t velocity);
  void set_Value_HiVel(std::int64_t lane, std::int64_t step, bool flag, bool send);
  void Send_Sequencer_Note(std::int64_t lane, std::int64_t step, std::int64_t note);
  void Send_Sequencer_Velocity(std::int64_t lane, std::int64_t step, std::int64_t velocity);
  void Send_Sequencer_Delete_Note(std::int64_t lane, std::int64_t step, std::int64_t velocity);
  void Note_xCreate(std::int64_t lane, std::int64_t step, std::int64_t note);
  void Note_xDelete(std::int64_t lane, std::int64_t step);
  bool is_Note(std::int64_t lane, std::int64_t step) const;
  void Send_Sequencer_Length(std::int64_t length);

  // ---- tie and rest rows ----
  void Track_set_TIES(std::int64_t lane);
  void Track_set_RESTS(std::int64_t lane);
  // Both rows of lanes 0-2, ties first (a program shown).
  void ReloadFlags();
  bool is_Tie(std::int64_t lane, std::int64_t k) const;
  std::int64_t is_Tie_Value(std::int64_t lane, std::int64_t k) const;
  // Sets or clears one tie flag in the cache and the one bit of its byte.
  void set_Track_TIE(std::int64_t lane, std::int64_t k, std::int64_t on);
  void make_Track_Ties(std::int64_t lane);
  // set_Track_TIE, then the page's tie word: its low 14 bits under the first
  // tie byte's offset; when steps 14 or 15 of the page are tied (bit 14 or 15
  // set) the second tie byte follows under its own offset.
  void Send_Sequencer_Tie(std::int64_t lane, std::int64_t k, std::int64_t on);
  bool is_Rest(std::int64_t lane, std::int64_t step) const;
  std::int64_t is_Rest_Value(std::int64_t lane, std::int64_t step) const;
  void make_Track_Rests(std::int64_t lane);
  std::int64_t find_TieRoot(std::int64_t lane, std::int64_t step) const;
  std::int64_t get_NoteLength(std::int64_t lane, std::int64_t step) const;

  // ---- durations, ratchets and parameter tracks ----
  std::int64_t get_SeqDestination(std::int64_t track) const;
  std::int64_t get_Value_Track(std::int64_t lane, std::int64_t track, std::int64_t step) const;
  void set_Value_Track(std::int64_t lane, std::int64_t track, std::int64_t step, std::int64_t value);
  void set_Value_Track_Dur(std::int64_t lane, std::int64_t step, std::int64_t value);
  void set_Value_Track_Rat(std::int64_t lane, std::int64_t step, std::int64_t value);
  void Send_Sequencer_Track(std::int64_t lane, std::int64_t track, std::int64_t step, std::int64_t value);
  void Send_Sequencer_DUR(std::int64_t lane, std::int64_t step, std::int64_t value);
  void Send_Sequencer_RAT(std::int64_t lane, std::int64_t step, std::int64_t value);
  std::string get_Caption_Track(std::int64_t lane, std::int64_t track, std::int64_t step) const;
  void Fun_set_Range_R(std::int64_t unused, std::int64_t step);
  void Fun_set_Range_L(std::int64_t unused, std::int64_t step);

  // Sequence functions without a body yet; they change nothing.
  void PS_TrackReset(std::int64_t, bool) {}
  void PS_ApplyChordSeqence(std::int64_t, std::int64_t, std::int64_t, const std::vector<std::int64_t> &, bool) {}
  void PS_ApplyRiffSeqence(std::int64_t, const std::vector<std::int64_t> &) {}
  void PS_ApplyTranspose(std::int64_t, std::int64_t) {}
  void PS_ApplySteps(std::int64_t, const std::vector<std::int64_t> &) {}
  void PS_ApplyShift_Left(std::int64_t, std::int64_t) {}
  void PS_ApplyShift_Right(std::int64_t, std::int64_t) {}
  void PS_ApplyCycle_Left(std::int64_t, std::int64_t) {}
  void PS_ApplyCycle_Right(std::int64_t, std::int64_t) {}
  void PS_ApplyResetTrack(std::int64_t, std::int64_t) {}
  std::vector<std::uint8_t> PS_CopyFromTrack(std::int64_t) { return {}; }
  void PS_PasteToTrack(std::int64_t, const std::vector<std::uint8_t> &) {}
  void fun_ResetTrack(std::int64_t, std::int64_t, std::int64_t) {}

  void Constructor();

private:
  std::int64_t get_Value_Track_Dur(std::int64_t lane, std::int64_t step) const;
  std::int64_t get_Value_Track_Rat(std::int64_t lane, std::int64_t step) const;
  // Reads the byte back and sends it under its offset.
  void SendByte(std::int64_t offset);
  void Unpack(std::array<std::vector<std::uint8_t>, 7> &cache, int row, std::int64_t lane);
  void Pack(const std::array<std::vector<std::uint8_t>, 7> &cache, int row, std::int64_t lane);
};

// A received change of a sequence byte (offset 445-4095), stored by the byte
// map: a tie word of note lanes 0-2 under its page's first tie byte sets both
// tie bytes; a parameter-track value under its low byte is split by the
// track's destination as the model stores it; any other byte takes the value
// held to 0-255. A changed tie or rest byte of lanes 0-2 reloads that lane's
// flags in the model. Returns false (nothing stored) outside the sequence area
// or without a complete program.
bool StoreReceivedSequenceChange(P3_program &program, std::int64_t offset, std::int64_t value);

namespace Declaration_Module {
// The one sequence model, made at start-up after the undo history.
extern std::unique_ptr<SeqPolyClass> EVL_SEQ;
// Makes the model (when there is none) and registers its flag reload with the
// program model's views.
void MakeSequenceModel();
} // namespace Declaration_Module

} // namespace vez3
