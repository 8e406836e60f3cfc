#pragma once
#include <functional>
#include <string>

#include "core/midi/Call.h"
#include "core/model/Bytes.h"

namespace vez3 {

// What the MIDI transport calls outside the core: the platform's output, the
// lamps, the timers of the main window and of the MIDI set-up window, and the
// views and commands of other subsystems. The platform and the windows
// register these at start-up; every unset entry does nothing (a query answers
// "no"), so the core runs and is tested before they exist.
struct MidiServices {
  // ---- platform ----
  // Sends one whole message or one slice of a long one to the chosen output.
  // False when no output is open or the send failed (nothing then lights).
  std::function<bool(const Bytes &)> Output;
  // A blocking pause, in seconds (operating-system data only).
  std::function<void(double)> Delay;
  // Sees every whole system-exclusive message received (true) and every block
  // starting with F0 that went out (false): the debug log traces them.
  std::function<void(const Bytes &, bool received)> TraceSysex;

  // ---- lamps of the main window's top strip ----
  std::function<void()> Trigger_IN;
  std::function<void()> Trigger_OUT;

  // ---- timers ----
  // Main window: 100 ms one-shot that requests the edit buffer.
  std::function<void()> StartTimerREB;
  // Main window: 1000 ms one-shot watchdog of a requested edit buffer; its
  // action is Add_MIDI_Module::TimerED_Action.
  std::function<void()> StartTimerED;
  // The start of a system-exclusive message arrived: restart the watchdog and
  // the bank-receive timeout when they run, so a slow dump is not reported lost.
  std::function<void()> SysexStarted;
  // Top strip: 1000 ms one-shot after which the on-line indicator redraws.
  std::function<void()> StartTimerONLINE;
  // MIDI set-up window: 10 ms one-shot that hands on the slider values.
  std::function<void()> StartSliderCCITimer;

  // ---- virtual keyboard ----
  std::function<void(int)> NoteON;
  std::function<void(int)> NoteOFF;

  // ---- MIDI set-up window ----
  std::function<void()> SetOffLine;
  std::function<void(const std::string &)> SetStatusText;
  std::function<void()> ShowMidiSetup;

  // ---- commands of the drawn buttons ----
  std::function<void()> ShowSequencer;
  std::function<void(const std::string &)> EditorsListMenu;
  std::function<void(int)> AccessPRO;
  std::function<void()> LastChanged;
  std::function<void(int)> ArrangeMe;
  // Pops up the value menu of a value-text list; the chosen value or -1.
  std::function<int(int)> Menu_Parameter;

  // ---- received data for other subsystems ----
  std::function<void(const Bytes &)> Main_Dump;
  // Play list j (0-3) takes the 320-byte play-list section.
  std::function<void(int, const Bytes &)> PlayListLoad;
  std::function<void()> PlayListDisplay;
  // The 80 bytes of play list j (bank, program for each of 40 entries).
  std::function<Bytes(int)> PlayListSysex;
};

MidiServices &midiServices();
// Every entry unset again (tests).
void ResetMidiServices();

} // namespace vez3
