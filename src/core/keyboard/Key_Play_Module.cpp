/*
 * Plays notes from typed letters and makes each release end the note that its key started. A
 * key-down enters through isShortcut; PlayNoteON finds the letter, and Play_Key_Note_On sends the
 * note, records it under the key's code and requests the release poll. PlayNoteOff takes the same
 * code back to that record. NOTE_KEY marks held keys and blocks auto-repeat, while heldNote and
 * heldChannel preserve what was sent across octave and channel changes.
 */
#include "core/keyboard/Key_Play_Module.h"

#include <algorithm>

#include "core/app/Hooks.h"
#include "core/midi/Call.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"

namespace vez3::Key_Play_Module {

bool NOTE_KEY[kKeyCodes] = {};

namespace {

struct NoteKey {
  char ch;
  int code;
  int semitone;
};
// z s x d c v g b h n j m: the octave from C to B.
constexpr NoteKey kNotes[12] = {{'z', 6, 0},  {'s', 1, 1},  {'x', 7, 2},  {'d', 2, 3},
                                {'c', 8, 4},  {'v', 9, 5},  {'g', 5, 6},  {'b', 11, 7},
                                {'h', 4, 8},  {'n', 45, 9}, {'j', 38, 10}, {'m', 46, 11}};
constexpr int kOctaveDown = 31, kOctaveUp = 35, kVelocityDown = 32, kVelocityUp = 34;

// The note and channel each held key started (-1 none), so that its release
// ends that note even after the octave or the channel changed; kSilenced for
// a key still held whose note already ended (the focus left).
constexpr int kSilenced = -2;
int heldNote[kKeyCodes];
int heldChannel[kKeyCodes];
// Arrays at namespace scope start as zeros, and 0 is a valid note and channel, so the "none" mark
// has to be filled in.
bool heldInit = [] {
  std::fill(std::begin(heldNote), std::end(heldNote), -1);
  std::fill(std::begin(heldChannel), std::end(heldChannel), -1);
  return true;
}();

// At offset 120 the top semitones pass the MIDI limit: 7 gives 127, and 8 to 11 are held there
// too.
int NoteOf(int semitone) { return std::min(semitone + Key_Piano_Module::octave, 127); }
int Channel() {
  const int ch = Key_Piano_Module::MIDI_CH;
  return (ch >= 0 && ch <= 15) ? ch : 0;
}
bool ValidCode(int code) { return code >= 0 && code < kKeyCodes; }

// Octave and velocity keys: one step per press, the status window each time.
// The octave is shown as its number, -2 at offset 0 to 8 at 120.
bool ControlKey(int code, bool apply, int &value, int step, const char *text, bool isOctave) {
  if (NOTE_KEY[code]) return false; // auto-repeat of a held key
  NOTE_KEY[code] = true;
  Call(keyPlayServices().StartReleasePoll);
  // At a limit the value stays, but the key is still marked and the status shown, so the user sees
  // where it stopped.
  if (apply) value += step;
  const int number = isOctave ? value / 12 - 2 : value;
  Call(keyPlayServices().ShowStatus, std::string(text) + std::to_string(number));
  return true;
}

} // namespace

// Built on the first call, so it is ready even for the registration below, which needs it early.
KeyPlayServices &keyPlayServices() {
  static KeyPlayServices s;
  return s;
}
VEZ3_REGISTER_HOOKS("Key_Play_Module::KeyPlayServices", keyPlayServices());
void ResetKeyPlayServices() { keyPlayServices() = KeyPlayServices{}; }

bool NoteKeyHeld(int code) { return ValidCode(code) && NOTE_KEY[code]; }

bool PlayNoteON(const std::string &key) {
  if (key.empty()) return false;
  const char c = key[0];
  if (c == ' ') {
    Key_Piano_Module::Set_Silence();
    return true;
  }
  for (const NoteKey &k : kNotes) {
    if (k.ch != c) continue;
    // A repeat of a held note key is consumed without a new note, unlike a repeated octave or
    // velocity key, which answers false.
    if (!NOTE_KEY[k.code]) Play_Key_Note_On(k.semitone, k.code);
    return true;
  }
  int &oct = Key_Piano_Module::octave;
  int &vel = Key_Piano_Module::MIDIVolume;
  switch (c) {
  case 'o': return ControlKey(kOctaveDown, oct > 0, oct, -12, "Octave ", true);
  case 'p': return ControlKey(kOctaveUp, oct < 115, oct, 12, "Octave ", true);
  case 'u': return ControlKey(kVelocityDown, vel > 4, vel, -5, "Note Velocity: ", false);
  case 'i': return ControlKey(kVelocityUp, vel < 122, vel, 5, "Note Velocity: ", false);
  default: return false;
  }
}

void Play_Key_Note_On(int semitone, int code) {
  const int note = NoteOf(semitone);
  const int ch = Channel();
  MIDI_Module::Send_CC(0x90 + ch, note, Key_Piano_Module::MIDIVolume);
  if (ValidCode(code)) {
    NOTE_KEY[code] = true;
    heldNote[code] = note;
    heldChannel[code] = ch;
  }
  if (Key_Piano_Module::VPiano_Win) Call(keyPlayServices().NoteON, note);
  Call(keyPlayServices().StartReleasePoll);
}

void PlayNoteOff(int code) {
  if (!ValidCode(code)) return;
  NOTE_KEY[code] = false;
  // Octave and velocity keys match no entry here: clearing their mark is all their release needs.
  for (const NoteKey &k : kNotes)
    if (k.code == code) {
      Play_Key_Note_Off(k.semitone, code);
      return;
    }
}

void SilenceHeldNotes() {
  for (int code = 0; code < kKeyCodes; ++code) {
    // Skips octave and velocity keys, which hold no note, and notes already silenced, so a second
    // call sends nothing.
    if (!NOTE_KEY[code] || heldNote[code] < 0) continue;
    const int note = heldNote[code];
    MIDI_Module::Send_CC(0x80 + heldChannel[code], note, Key_Piano_Module::MIDIVolume);
    heldNote[code] = kSilenced;
    heldChannel[code] = -1;
    if (Key_Piano_Module::VPiano_Win) Call(keyPlayServices().NoteOFF, note);
  }
}

void Play_Key_Note_Off(int semitone, int code) {
  if (ValidCode(code) && heldNote[code] == kSilenced) {
    heldNote[code] = -1; // its note already ended
    return;
  }
  int note = NoteOf(semitone);
  int ch = Channel();
  // The record wins over the current settings: z pressed at offset 60 starts note 60, and after a
  // step up to 72 its release still ends 60.
  if (ValidCode(code) && heldNote[code] >= 0) {
    note = heldNote[code];
    ch = heldChannel[code];
    heldNote[code] = heldChannel[code] = -1;
  }
  MIDI_Module::Send_CC(0x80 + ch, note, Key_Piano_Module::MIDIVolume);
  if (Key_Piano_Module::VPiano_Win) Call(keyPlayServices().NoteOFF, note);
}

// Sends no note off, so a note still sounding is forgotten rather than ended.
void Reset() {
  std::fill(std::begin(NOTE_KEY), std::end(NOTE_KEY), false);
  std::fill(std::begin(heldNote), std::end(heldNote), -1);
  std::fill(std::begin(heldChannel), std::end(heldChannel), -1);
}

} // namespace vez3::Key_Play_Module

namespace vez3::Key_Piano_Module {

// Not a mere test: the call itself plays the note or moves the octave, so it belongs once in each
// key-down.
bool isShortcut(const std::string &key, bool flag) {
  if (Key_Play_Module::PlayNoteON(key)) return true;
  return Shortcut_MAC(key, flag);
}

bool Shortcut_MAC(const std::string &, bool) { return false; }

void Set_Silence() {
  // The held-key marks are untouched: a key still down stays blocked until its release, which
  // sends its own note off.
  for (int ch = 0; ch < 16; ++ch) MIDI_Module::Send_CC(0xB0 + ch, 123, 0);
}

} // namespace vez3::Key_Piano_Module
