#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/app/Hooks.h"
#include "core/midi/Call.h"
#include "core/model/Bytes.h"

namespace vez3 {

// What the MIDI transport calls outside the core: the platform's output, the
// lamps, the timers of the main window and of the MIDI set-up window, and the
// views and commands of other subsystems. The platform and the windows
// register these at start-up; every unset entry does nothing (a query answers
// "no"), so the core runs and is tested before they exist.
#define VEZ3_MIDI_SERVICES(HOOK)                                                     \
  /* ---- platform ---- */                                                           \
  /* Sends one whole message or one slice of a long one to the chosen output. */     \
  /* False when no output is open or the send failed (nothing then lights). */       \
  HOOK(Output, std::function<bool(const Bytes &)>)                                   \
  /* The mark of the last message handed to Output (0 before any), and whether */   \
  /* the message of a mark has left the editor: false while it is on its way, */    \
  /* and for good when the output went away first. */                               \
  HOOK(OutputMark, std::function<std::uint64_t()>)                                   \
  HOOK(OutputLeft, std::function<bool(std::uint64_t)>)                               \
  /* Cycles the MIDI server reported late so far (JACK's xruns): an */              \
  /* asynchronous server can lose the MIDI of such a cycle, a synchronous one */   \
  /* waits for its clients and loses none. 0 without a server with cycles. */       \
  HOOK(ServerLostCycles, std::function<std::uint64_t()>)                             \
  /* Cycles the MIDI server skipped the editor's own client in so far (an */         \
  /* asynchronous JACK server does, when the client ran late): the MIDI that */      \
  /* reached the client in them was never read. 0 without such a server. */         \
  HOOK(ServerSkippedCycles, std::function<std::uint64_t()>)                          \
  /* A blocking pause, in seconds (operating-system data only). */                   \
  HOOK(Delay, std::function<void(double)>)                                           \
  /* Sees every whole system-exclusive message received (true) and every block */    \
  /* starting with F0 that went out (false): the debug log traces them. */           \
  HOOK(TraceSysex, std::function<void(const Bytes &, bool received)>)                \
  /* ---- lamps of the main window's top strip ---- */                               \
  HOOK(Trigger_IN, std::function<void()>)                                            \
  HOOK(Trigger_OUT, std::function<void()>)                                           \
  /* ---- timers ---- */                                                             \
  /* Main window: 100 ms one-shot that requests the edit buffer. */                  \
  HOOK(StartTimerREB, std::function<void()>)                                         \
  /* Main window: 1000 ms one-shot watchdog of a requested edit buffer; its */       \
  /* action is Add_MIDI_Module::TimerED_Action. */                                   \
  HOOK(StartTimerED, std::function<void()>)                                          \
  /* The start of a system-exclusive message arrived: restart the watchdog and */    \
  /* the bank-receive timeout when they run, so a slow dump is not reported lost. */ \
  HOOK(SysexStarted, std::function<void()>)                                          \
  /* Top strip: 1000 ms one-shot after which the on-line indicator redraws. */       \
  HOOK(StartTimerONLINE, std::function<void()>)                                      \
  /* Top strip: the on-line indicator redraws now. */                                \
  HOOK(ShowOnLine, std::function<void()>)                                            \
  /* MIDI set-up window: 10 ms one-shot that hands on the slider values. */          \
  HOOK(StartSliderCCITimer, std::function<void()>)                                   \
  /* ---- virtual keyboard ---- */                                                   \
  HOOK(NoteON, std::function<void(int)>)                                             \
  HOOK(NoteOFF, std::function<void(int)>)                                            \
  /* ---- MIDI set-up window ---- */                                                 \
  HOOK(SetOffLine, std::function<void()>)                                            \
  HOOK(SetStatusText, std::function<void(const std::string &)>)                      \
  HOOK(ShowMidiSetup, std::function<void()>)                                         \
  /* ---- commands of the drawn buttons ---- */                                      \
  HOOK(ShowSequencer, std::function<void()>)                                         \
  HOOK(EditorsListMenu, std::function<void(const std::string &)>)                    \
  HOOK(AccessPRO, std::function<void(int)>)                                          \
  HOOK(LastChanged, std::function<void()>)                                           \
  HOOK(ArrangeMe, std::function<void(int)>)                                          \
  /* Pops up the value menu of a value-text list; the chosen value or -1. */         \
  HOOK(Menu_Parameter, std::function<int(int)>)                                      \
  /* ---- received data for other subsystems ---- */                                 \
  HOOK(Main_Dump, std::function<void(const Bytes &)>)                                \
  /* Play list j (0-3) takes the 320-byte play-list section. */                      \
  HOOK(PlayListLoad, std::function<void(int, const Bytes &)>)                        \
  HOOK(PlayListDisplay, std::function<void()>)                                       \
  /* The 80 bytes of play list j (bank, program for each of 40 entries). */          \
  HOOK(PlayListSysex, std::function<Bytes(int)>)
struct MidiServices {
  VEZ3_HOOKS(VEZ3_MIDI_SERVICES)
};

MidiServices &midiServices();
// Every entry unset again (tests).
void ResetMidiServices();

} // namespace vez3
