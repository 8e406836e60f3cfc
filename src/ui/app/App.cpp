#include "ui/app/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>
#include <unistd.h>

#include "core/app/ControllerLabels.h"
#include "core/app/Hooks.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Version.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/generators/engine/PadPresetClass.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/UndoClass.h"
#include "core/params/Catalogue.h"
#include "core/params/VirContLogic.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/os/QuitSignals.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyState.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/controls/KnobImages.h"
#include "ui/editor/EditX.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/files/FilesInstall.h"
#include "ui/library/LibraryInstall.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/params/QvmVirCont.h"
#include "ui/sequencer/window/SeqGP.h"
#include "ui/transfer/WinPrgSend.h"

namespace vez3::App {

namespace {

// Runs one step on its own: an error is reported and the caller goes on.
template <class F> void Step(F &&step) {
  try {
    step();
  } catch (const std::exception &e) {
    Event_UnhandledException(e.what());
  } catch (...) {
    Event_UnhandledException("Unknown error");
  }
}
// A step that a later part fills; nothing while it is unset.
void Hook(const std::function<void()> &hook) {
  if (hook) Step([&] { hook(); });
}

// ---- SIGTERM and SIGHUP (QuitSignals): the event loop reads what the
// handler wrote, saves what the quit saves and ends the editor.
void InstallQuitSignals() {
  static QSocketNotifier *notifier = nullptr;
  if (notifier) return;
  const int fd = QuitSignals::Install();
  if (fd < 0) return;
  notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QObject::destroyed, [] { notifier = nullptr; });
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd] {
    char bytes[64];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
    QuitWithoutAsking();
  });
}

void NoAction(int) {}

// What the reading of the settings files has to tell, shown once the event
// loop runs: the start-up reads them before the main window exists.
void TellSettingsRead() {
  for (const std::string &text : Preferences_Module::TakeReadReports())
    QTimer::singleShot(0, [message = QString::fromStdString(text)] { MsgBox(message); });
}

} // namespace

void LetWritesFailPastSizeLimit() {
  // Caught rather than ignored: a program the editor starts gets the default
  // back at its start.
  struct sigaction action = {};
  action.sa_handler = NoAction;
  sigemptyset(&action.sa_mask);
  sigaction(SIGXFSZ, &action, nullptr);
}

Hooks::Hooks()
    : PreSave_Lib{"vez3_lib.ini", {}}, PreSave_User{"VEZ_3_user.dat", {}}, PreSave_Factory{"VEZ_3_factory.dat", {}},
      PreSave_PHANTOM{"p3phantombanks.dat", {}}, PreSave_Genetics{"soundGen.prfn", {}},
      PreSave_Morpher{"soundMorph.prfn", {}}, PreSave_SeqTemplates{VOD_FileL_Module::kSeqStoreName, {}},
      PreSave_FltTemplates{VOD_FileL_Module::kFltStoreName, {}},
      PreSave_WaveNames{Declaration_Module::WAVE_File_Name(), {}}, PreSave_Wavetables{WaveTModule::kStoreName, {}} {}

Hooks &hooks() {
  static Hooks s;
  return s;
}
VEZ3_REGISTER_HOOKS("App::Hooks", hooks());
void ResetHooks() { hooks() = Hooks(); }

void Constructor() {
  // High-resolution screens are Qt 6's own; the dark mode follows the palette.
  QCoreApplication::setApplicationName(QStringLiteral("Vez 3 Editor"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kShortVersion.data(), kShortVersion.size()));
  QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyName.data(), kCompanyName.size()));
  QGuiApplication::setDesktopFileName(QStringLiteral("vez3-editor"));
  LetWritesFailPastSizeLimit();
  Hook(hooks().P3_FileTypes_Initialize);
  static QGuiApplication *connected = nullptr; // once per application object
  auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
  if (app != nullptr && app != connected) {
    connected = app;
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager &manager) {
      if (CommitData(manager.allowsInteraction())) manager.cancel();
      manager.release();
    });
    InstallQuitSignals();
    // The X server gone: nobody is there to answer, as at a quit signal.
    Application::SetDisplayLost([] {
      QuitWithoutAsking();
      std::fputs("vez3-editor: the display went away; the editor saved as at a quit and ended.\n", stderr);
    });
  }
}

void Event_Open(const std::function<void(std::function<void()>)> &later) {
  // The initial program, the picture blob and the factory store are read from
  // the resource folder; the data folder, the file types and the file dialogs
  // are ready before the main window's bank panel reads the bank stores.
  ShippedPictures::PointDataFilesAtResourceFolder();
  Step([] { ui::InstallFiles(); });
  Step([] { ui::InstallLibrary(); });
  // 1. The parameter catalogue comes first: everything else reads it.
  Step([] {
    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
  });
  Step([] {
    InstallPopupMenu();
    InitFonts();
    KeyState::Install();
  });
  // 2. The received-parameter queue.
  MIDI_Module::PRMC = ColClass();
  // 3. The wheel's default step; the preferences file may replace it.
  Preferences_Module::Pref_Control[0] = 1;
  // 4. The platform and no bank receive under way.
  Declarations::MACX = true;
  MIDI_Module::Receive_TYPE = -1;
  // 5. Settings files, the knob film.
  StartMeUp();
  // 6. The edit buffer from the initial program.
  Step([] {
    if (!Declaration_Module::EVL_EDIT) Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
    Declaration_Module::EVL_EDIT->INITIALIZE();
  });
  // 7. The undo history; the model's sender and undo reach the synthesizer
  // through the transport.
  Step([] {
    if (!newUpdateModule::UNDO_PARAM) {
      newUpdateModule::UNDO_PARAM = std::make_unique<UndoClass>();
      newUpdateModule::UNDO_PARAM->Constructor();
    }
    Transport::Connect();
  });
  // 8-9. The note-audition object and the sequence model.
  Hook(hooks().NewPolySeq);
  Step([] { Declaration_Module::MakeSequenceModel(); });
  // 10-11. The controller names and the system-exclusive header.
  Step([] { Declarations::LoadLabels(); });
  Declarations::BuildHeader();
  // 12-15. The library, the Phantom banks, the wavetable names and messages.
  Hook(hooks().NewLibrary);
  Hook(hooks().NewPhantom);
  Hook(hooks().LoadWaves);
  Hook(hooks().NewWaveSysexCol);
  // The editor's Sequencer command opens the sequencer window.
  Step([] { ui::RegisterSequencerWindow(); });
  // 16. MIDI: its settings file read, the saved ports opened, the port search
  // started. Opening a JACK client maps and locks the server's shared memory
  // and walks its port table, which costs more than building the main window.
  const auto startMidi = [] {
    Step([] { ui::StartMidi(); });
    TellSettingsRead();
  };
  if (later)
    later(startMidi);
  else
    startMidi();
}

void StartMeUp() {
  Key_Piano_Module::MIDIVolume = 100;
  Key_Piano_Module::octave = 36;
  Step([] {
    Preferences_Module::SettingsFolder = ToStd(SettingsFolder(true));
    Preferences_Module::ReadWriteIni("R");
    Preferences_Module::ReadWrite_PREF(true);
  });
  TellSettingsRead();
  VirContRules::SetPrefReader([](int index) {
    return index >= 0 && index < int(Preferences_Module::Pref_Control.size()) ? Preferences_Module::Pref_Control[index]
                                                                             : 0;
  });
  Declaration_Module::LIVEEDIT = true;
  Step([] { Load_Knob_PH(); });
}

bool Event_CancelClose() { return Miscellenous::QuitApp(); }

bool Event_UnhandledException(const std::string &what) { return Application::UnhandledException(what); }

bool CommitData(bool allowsInteraction) {
  if (allowsInteraction) {
    // On No the log-out is cancelled; a quit signal that came while the
    // question was open has saved everything and ends the editor.
    if (Miscellenous::QuitApp()) return !Miscellenous::QUITED;
  } else if (!Miscellenous::QUITED) {
    Miscellenous::SaveAll();
  }
  QuitWindows();
  return false;
}

void QuitWithoutAsking() {
  QuitSignals::Taken();
  // A second signal changes nothing: the first one's ending is under way.
  if (Unattended()) return;
  // Nobody answers from here on: no box or dialog opens (a message goes to
  // the standard error stream), and every event loop ends, the open quit
  // question's, message's or dialog's too (each returns as cancelled).
  SetUnattended(true);
  Application::SetQuitting(true);
  QCoreApplication::exit(0);
  // A quit already saving or closing (the user said Yes) finishes once this
  // returns.
  if (Miscellenous::QUITED) return;
  Miscellenous::SaveAll();
  EndQuitWithoutClose();
}

QString MakerAddress() {
  // The README sits beside the resource folder, in the build tree and installed.
  const QString readme = QDir(ResourceFolder() + QStringLiteral("..")).absoluteFilePath(QStringLiteral("README.md"));
  return QUrl::fromLocalFile(QDir::cleanPath(readme)).toString();
}

} // namespace vez3::App

namespace vez3::Miscellenous {

bool QUITED = false;

namespace {
// From the quit's first save to the main window's close, the files that could
// not be saved are gathered and then named together, each by its whole path.
bool gathering = false;
std::vector<std::string> &Gathered() {
  static std::vector<std::string> files;
  return files;
}
// The stores left as they were: whole path, why.
std::vector<std::pair<std::string, std::string>> &LeftAsTheyWere() {
  static std::vector<std::pair<std::string, std::string>> files;
  return files;
}
// A bare file name is one of the data folder's.
std::string WholePath(const std::string &file) {
  if (file.empty() || file.front() == '/') return file;
  return ToStd(DataFolder()) + file;
}
void ShowGathered() {
  std::vector<std::string> files;
  files.swap(Gathered());
  std::vector<std::pair<std::string, std::string>> left;
  left.swap(LeftAsTheyWere());
  if (files.empty() && left.empty()) return;
  QStringList parts;
  if (!files.empty()) {
    QStringList lines;
    for (const std::string &f : files) lines << QStringLiteral("\"%1\"").arg(QString::fromStdString(f));
    parts << QStringLiteral("These files could not be saved:\n%1").arg(lines.join(QLatin1Char('\n')));
  }
  if (!left.empty()) {
    QStringList lines;
    for (const auto &[f, why] : left)
      lines << QStringLiteral("\"%1\": %2.").arg(QString::fromStdString(f), QString::fromStdString(why));
    parts << QStringLiteral("These files were left as they were:\n%1").arg(lines.join(QLatin1Char('\n')));
  }
  MsgBox(parts.join(QStringLiteral("\n\n")));
}

// One save on its own; the file's name when it failed or threw.
void RunSave(const App::QuitSave &store, std::vector<std::string> &failed) {
  if (!store.save) return;
  bool ok = false;
  try {
    ok = store.save();
  } catch (const std::exception &e) {
    Application::UnhandledException(e.what());
  } catch (...) {
  }
  if (!ok) failed.push_back(store.file);
}
} // namespace

bool QuitApp() {
  if (QUITED) return false;
  const bool yes = YesNoBox(QStringLiteral("Are you sure you want to exit?"));
  // A quit signal while the question was open has saved everything and ends
  // the editor: this close adds nothing.
  if (QUITED || !yes) return true;
  SaveAll();
  return false;
}

void SaveAll() {
  QUITED = true;
  // A quit signal from now on waits for the saves, however long they take.
  QuitSignals::Taken();
  gathering = true;
  const App::Hooks &s = App::hooks();
  std::vector<std::string> failed;
  // Programs being written into the synthesizer (a quit signal does not wait
  // for the transfer): those sent are in the bank store before it is saved.
  if (ui::WinPrgSendWindow *send = ui::WinPrgSendWindow::Current()) send->StopForQuit();
  // Closing MIDI writes "qvmmidivez3.ini" and reports its own failure.
  RunSave({Preferences_Module::MIDI_File_Name(), [] {
             ui::StopMidi();
             return true;
           }},
          failed);
  ReportSettingsLeft(Preferences_Module::MIDI_File_Name());
  RunSave(s.PreSave_Lib, failed);
  RunSave(s.PreSave_User, failed);
  RunSave(s.PreSave_Factory, failed);
  RunSave({Preferences_Module::INI_File_Name(), [] { return Preferences_Module::ReadWriteIni("W"); }}, failed);
  ReportSettingsLeft(Preferences_Module::INI_File_Name());
  RunSave(s.PreSave_PHANTOM, failed);
  RunSave(s.PreSave_Genetics, failed);
  RunSave(s.PreSave_Morpher, failed);
  // The breeding panels' files and the X-Y pad's file (written as its window
  // closes) are not written over when the start could not set them aside.
  for (const std::string &name : {s.PreSave_Genetics.file, s.PreSave_Morpher.file, std::string(PadFile::kName)})
    ReportSettingsLeft(name);
  RunSave(s.PreSave_SeqTemplates, failed);
  RunSave(s.PreSave_FltTemplates, failed);
  RunSave(s.PreSave_WaveNames, failed);
  RunSave(s.PreSave_Wavetables, failed);
  ReportUnsaved(failed);
  // The main window's close stores its bounds and ends the report; without
  // the window no close follows.
  if (!Single<ui::EditXWindow>::Exists()) EndQuitReport();
}

void ReportUnsaved(const std::vector<std::string> &files) {
  for (const std::string &f : files) {
    const std::string path = WholePath(f);
    if (std::find(Gathered().begin(), Gathered().end(), path) == Gathered().end()) Gathered().push_back(path);
  }
  if (!gathering) ShowGathered();
}

void ReportLeftAsItWas(const std::string &file, const std::string &why) {
  LeftAsTheyWere().emplace_back(WholePath(file), why);
  if (!gathering) ShowGathered();
}

void ReportSettingsLeft(const std::string &name) {
  if (const std::string left = Preferences_Module::LeftAsItWas(name); !left.empty()) ReportLeftAsItWas(name, left);
}

void SaveOrLeave(App::QuitSave &store, std::function<bool(std::string *)> save) {
  store.save = [file = store.file, save = std::move(save)] {
    std::string left;
    const bool ok = save(&left);
    if (!left.empty()) ReportLeftAsItWas(file, left);
    return ok;
  };
}

bool GatheringUnsaved() { return gathering; }

void EndQuitReport() {
  gathering = false;
  ShowGathered();
}

void Reset() {
  QUITED = false;
  gathering = false;
  SetUnattended(false);
  Gathered().clear();
  LeftAsTheyWere().clear();
}

} // namespace vez3::Miscellenous
