#pragma once
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Hooks.h"

// The application's life cycle: the process start, the open event that builds
// the shared state before the main window exists, the quit with its one
// question and its saves, and the places that later parts of the program fill
// (start-up steps and the stores saved at quit).
namespace vez3::App {

// One store written at quit.
struct QuitSave {
  std::string file;            // its file name, named to the user when the save fails
  std::function<bool()> save;  // true once written; a store that failed to load
                               // this run returns true without writing
};
inline bool IsSet(const QuitSave &q) { return static_cast<bool>(q.save); }

// The places later parts fill.
#define VEZ3_APP_HOOKS(HOOK)                                                     \
  /* Process start: the program's file types. */                               \
  HOOK(P3_FileTypes_Initialize, std::function<void()>)                          \
  /* Open event, in this order after the undo history: the note-audition */     \
  /* object, (the sequence model, the controller names, the header), the */     \
  /* library ("vez3_lib.ini"), the Phantom banks ("p3phantombanks.dat"), the */ \
  /* wavetable names, the wavetable messages. */                                \
  HOOK(NewPolySeq, std::function<void()>)                                       \
  HOOK(NewLibrary, std::function<void()>)                                       \
  HOOK(NewPhantom, std::function<void()>)                                       \
  HOOK(LoadWaves, std::function<void()>)                                        \
  HOOK(NewWaveSysexCol, std::function<void()>)                                  \
  /* The quit's saves between closing MIDI and "vez3pro.ini", then the last. */ \
  HOOK(PreSave_Lib, QuitSave)                                                   \
  HOOK(PreSave_User, QuitSave)                                                  \
  HOOK(PreSave_Factory, QuitSave)                                               \
  HOOK(PreSave_PHANTOM, QuitSave)                                               \
  /* The two breeding panels' settings, as their hide writes them. */           \
  HOOK(PreSave_Genetics, QuitSave)                                              \
  HOOK(PreSave_Morpher, QuitSave)                                               \
  /* The stores of the template and wavetable windows, read when they */        \
  /* opened: the templates, the wave names, the wavetables. */                  \
  HOOK(PreSave_SeqTemplates, QuitSave)                                          \
  HOOK(PreSave_FltTemplates, QuitSave)                                          \
  HOOK(PreSave_WaveNames, QuitSave)                                             \
  HOOK(PreSave_Wavetables, QuitSave)
struct Hooks {
  VEZ3_HOOKS(VEZ3_APP_HOOKS)
  // The files the quit's saves write.
  Hooks();
};
Hooks &hooks();
// Every slot unset again (tests).
void ResetHooks();

// The process start before the open event: the version data, the file types,
// the application's own menu handlers, the desktop's log-out and the quit
// signals (SIGTERM, SIGHUP).
void Constructor();
// Builds the shared state in start-up order, then starts MIDI. Each step runs
// on its own: one that fails is reported and the later ones still run. With
// `later`, the MIDI start is handed to it instead of run at once (the process
// start has it run once the main window is on screen).
void Event_Open(const std::function<void(std::function<void()>)> &later = {});
// The keyboard defaults, the two settings files, live editing, the knob film.
void StartMeUp();
// A quit asked of the application: true keeps it running.
bool Event_CancelClose();
// Reports an error nothing else caught; always true (handled).
bool Event_UnhandledException(const std::string &what);

// The desktop's log-out: asks when the desktop allows it (true: the user
// said No, the log-out is cancelled), else saves as on Yes; the main window
// then closes and writes its bounds.
bool CommitData(bool allowsInteraction);
// SIGTERM, SIGHUP (a log-out, a shutdown): saves what the quit saves without
// asking, writes what the main window's close writes and ends the editor,
// whatever question or dialog is open (each returns as cancelled). What could
// not be saved is named on the standard error stream.
void QuitWithoutAsking();
// Closes the main window, which writes its bounds and ends the application.
void QuitWindows();
// What the main window's close writes (its bounds, "vez3rf.ini", the end of
// the quit's report), without closing it.
void EndQuitWithoutClose();
// A write past the file-size limit (ulimit -f) fails and is reported as any
// failed write, instead of ending the editor by SIGXFSZ. Made at the process
// start and by Constructor.
void LetWritesFailPastSizeLimit();

// Registers the quit, the window fitting, the bounds store, the splash, the
// about panel and the windows this part serves with the main window.
void Install();

// The maker's address shown on the about panel and opened by a press on it:
// the README installed with the editor.
QString MakerAddress();

} // namespace vez3::App

namespace vez3::Miscellenous {
// True once the user confirmed quitting; every later close passes at once.
extern bool QUITED;
// The quit question: true cancels the quit or close. On Yes the stores are
// saved once, in order.
bool QuitApp();
// The saves of a confirmed quit, each on its own: MIDI closed (its settings
// file written), the library, the user and factory banks, "vez3pro.ini", the
// Phantom banks, the breeding panels' settings, the template stores, the
// wave names and the wavetable store. Those that fail are named in one
// message, with the preferences file the main window writes as it closes
// (EndQuitReport).
void SaveAll();
// Files that could not be saved (a bare name is one of the data folder's):
// named at once in one message, each by its whole path; during a quit they are
// gathered and named together when the quit's report ends.
void ReportUnsaved(const std::vector<std::string> &files);
// A store the quit chose not to write, left as it was on disk, and why (a
// clause: "another program changed it while the editor was running"): named
// with the unsaved files, under a heading of its own, never as a failure.
void ReportLeftAsItWas(const std::string &file, const std::string &why);
// The settings file of that name, when the start could neither read it nor
// set it aside: named as left as it was, with why.
void ReportSettingsLeft(const std::string &name);
// Fills a quit's save whose store may be left as it is: `save` answers false
// when it could not write, and says in its argument why it chose not to; the
// store's file is then named as left as it was.
void SaveOrLeave(App::QuitSave &store, std::function<bool(std::string *)> save);
// True from a quit's first save until its report ends.
bool GatheringUnsaved();
// Ends the quit's report: one message names every file gathered.
void EndQuitReport();
// QUITED false again, nothing gathered, boxes shown again (tests).
void Reset();
} // namespace vez3::Miscellenous
