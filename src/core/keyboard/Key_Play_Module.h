#pragma once
#include <functional>
#include <string>

#include "core/app/Hooks.h"

// The computer keyboard as a one-octave note keyboard: the lower letter row
// z x c v b n m plays the white keys, s d g h j the black ones; o and p move
// the octave, u and i the velocity, space silences everything. A note sounds
// from its key-down until the main window's release poll finds its key up.
namespace vez3::Key_Play_Module {

// Virtual key codes (the key-state layer's codes of the keys' physical
// positions) held by a note, octave or velocity key, 0 to 256.
constexpr int kKeyCodes = 257;
extern bool NOTE_KEY[kKeyCodes];

// Interprets one typed key (the first byte of the key-down text); true when
// the key was consumed.
bool PlayNoteON(const std::string &key);
// Starts the note of a semitone held by the key of a virtual code.
void Play_Key_Note_On(int semitone, int code);
// The key of that code came up: ends the note it started, if any.
void PlayNoteOff(int code);
// Sends the note off of a semitone held by the key of that code: the note and
// channel that key started when it holds one, else the semitone at the
// current octave on the current channel.
void Play_Key_Note_Off(int semitone, int code);
// True while the key of that code is marked held (0 to 256; any other, false).
bool NoteKeyHeld(int code);
// The keyboard lost the focus: every note a held key sounds ends now, once.
// The keys stay marked held, so their auto-repeat starts nothing, and their
// release (found by the poll) sends nothing more.
void SilenceHeldNotes();

// Every mark cleared (tests).
void Reset();

// What the keys reach outside the core; an unset entry does nothing.
#define VEZ3_KEYPLAY_SERVICES(HOOK)                                               \
  /* Switches the main window's release poll to repeating. */                     \
  HOOK(StartReleasePoll, std::function<void()>)                                   \
  /* Shows the status window with a text and restarts its one-second timer. */    \
  HOOK(ShowStatus, std::function<void(const std::string &)>)                      \
  /* The V-Piano window's mirrored keys (called only once it has been opened). */ \
  HOOK(NoteON, std::function<void(int note)>)                                     \
  HOOK(NoteOFF, std::function<void(int note)>)
struct KeyPlayServices {
  VEZ3_HOOKS(VEZ3_KEYPLAY_SERVICES)
};
KeyPlayServices &keyPlayServices();
void ResetKeyPlayServices();

} // namespace vez3::Key_Play_Module

namespace vez3::Key_Piano_Module {

// The hook every window's key-down handler calls first: true when the note
// player consumed the key, else what Shortcut_MAC answers. The flag changes
// nothing (windows pass true, embedded panels false).
bool isShortcut(const std::string &key, bool flag);
// The place for further key shortcuts: none, always false.
bool Shortcut_MAC(const std::string &key, bool flag);
// All notes off: controller 123, value 0 on each of the 16 channels in turn.
void Set_Silence();

} // namespace vez3::Key_Piano_Module
