// The application's start-up order, the quit with its one question and its
// saves, the desktop's log-out, the quit signals, and the settings and window
// size kept from one run to the next in real files.
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app/ControllerLabels.h"
#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/UndoClass.h"
#include "core/params/Catalogue.h"
#include "core/params/VirContLogic.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/app/DebugSeq.h"
#include "ui/app/DebugWin.h"
#include "ui/app/PrefWin.h"
#include "core/menus/ModPop.h"
#include <QTableWidget>
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"

using namespace vez3;
namespace fs = std::filesystem;

class AppShellTest : public QObject {
  Q_OBJECT
  QTemporaryDir home;
  std::vector<std::string> calls;   // slots reached, in order
  std::vector<QString> questions;   // yes/no questions asked
  std::vector<QString> messages;    // message boxes shown
  std::vector<std::string> errors;  // unhandled exceptions reported
  int answer = 1;                   // the answer to questions: 1 Yes, 0 No
  RecordingMidiSystem *sys = nullptr;

  std::string data(const char *name) const { return ToStd(DataFolder()) + name; }
  static std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::function<bool()> Saver(std::string name, bool ok = true) {
    return [this, name, ok] {
      calls.push_back(name);
      return ok;
    };
  }
  void InstallMidi() {
    auto system = std::make_unique<RecordingMidiSystem>();
    sys = system.get();
    sys->AddDestination("Vez 3", "MIDI 1");
    sys->AddSource("Vez 3", "MIDI 1");
    MidiLayer::Install(std::move(system));
  }
  void StopMidiLayer() {
    MidiBackEnds::Reset();
    Module_MIDI::Reset();
    MidiLayer::Shutdown();
  }
  void FillQuitSaves() {
    App::Hooks &s = App::hooks();
    // At the library's save MIDI is closed and its settings file written.
    s.PreSave_Lib.save = [this] {
      calls.push_back(std::string("lib") + (fs::exists(data("qvmmidivez3.ini")) ? " after midi" : ""));
      return true;
    };
    s.PreSave_User.save = Saver("user");
    s.PreSave_Factory.save = Saver("factory");
    s.PreSave_PHANTOM.save = [this] {
      calls.push_back(std::string("phantom") + (fs::exists(data("vez3pro.ini")) ? " after ini" : ""));
      return true;
    };
  }

private slots:
  void initTestCase() {
    QVERIFY(home.isValid());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      if (kind == "yesno") questions.push_back(text);
      else messages.push_back(text);
      return DialogAnswer{answer, {}};
    });
    Application::SetExceptionReporter([this](const std::string &what) { errors.push_back(what); });
  }

  void init() {
    calls.clear();
    questions.clear();
    messages.clear();
    errors.clear();
    answer = 1;
    fs::remove_all(ToStd(DataFolder()));
    App::ResetHooks();
    Miscellenous::Reset();
    Preferences_Module::Reset();
    Transport::ResetAll();
    InstallMidi();
    ui::StartMidi();
  }
  void cleanup() {
    StopMidiLayer();
    Application::SetQuitting(false);
  }

  void startUpRunsEveryStepInOrderAndGoesOnAfterAFailure() {
    App::Hooks &s = App::hooks();
    s.NewPolySeq = [this] {
      // The edit buffer and the undo history exist before the sequencer's objects.
      calls.push_back(std::string("polyseq") + (Declaration_Module::EVL_EDIT && newUpdateModule::UNDO_PARAM ? " after edit" : ""));
      throw std::runtime_error("note audition failed");
    };
    s.NewLibrary = [this] {
      calls.push_back(Declaration_Module::EVL_SEQ ? "seqpoly" : "no sequence model");
      const bool header = Declarations::QHEAD == Bytes{0xF0, 0x01, 0x31};
      const bool labels = Declaration_Module::CCCol[7] == "Channel Volume";
      calls.push_back(std::string("library") + (header && labels ? " after header" : ""));
    };
    s.NewPhantom = [this] { calls.push_back("phantom"); };
    s.LoadWaves = [this] { calls.push_back(std::string("waves") + (sys->Running() ? " midi running" : "")); };
    s.NewWaveSysexCol = [this] { calls.push_back("wavecol"); };
    Declarations::QHEAD.clear();
    StopMidiLayer(); // MIDI is started by the open event itself, last
    InstallMidi();
    App::Event_Open();
    QCOMPARE(calls, (std::vector<std::string>{"polyseq after edit", "seqpoly", "library after header", "phantom",
                                              "waves", "wavecol"}));
    QCOMPARE(errors, (std::vector<std::string>{"note audition failed"}));
    // MIDI comes last; no settings file: the defaults stand.
    QVERIFY(sys->Running());
    QCOMPARE(Key_Piano_Module::MIDIVolume, 100);
    QCOMPARE(Key_Piano_Module::octave, 36);
    QCOMPARE(Preferences_Module::Pref_Control[0], 1);
    QCOMPARE(VirContRules::Pref(0), 1);
    QVERIFY(Declaration_Module::LIVEEDIT);
    QVERIFY(Declarations::MACX);
    QCOMPARE(MIDI_Module::Receive_TYPE, -1);
    QCOMPARE(Declarations::QHEAD, (Bytes{0xF0, 0x01, 0x31}));
  }

  void quitAnsweredNoThenYesThenAgain() {
    FillQuitSaves();
    answer = 0;
    QVERIFY(Miscellenous::QuitApp()); // No: the quit is cancelled
    QCOMPARE(questions, (std::vector<QString>{"Are you sure you want to exit?"}));
    QVERIFY(calls.empty());
    QVERIFY(!Miscellenous::QUITED);
    QVERIFY(!fs::exists(data("vez3pro.ini")));

    answer = 1;
    QVERIFY(!Miscellenous::QuitApp()); // Yes: the quit goes ahead
    QCOMPARE(questions.size(), std::size_t(2));
    QCOMPARE(calls, (std::vector<std::string>{"lib after midi", "user", "factory", "phantom after ini"}));
    QVERIFY(Miscellenous::QUITED);
    QVERIFY(messages.empty());

    // Every later request passes at once: no question, nothing saved again.
    QVERIFY(!Miscellenous::QuitApp());
    QVERIFY(!App::Event_CancelClose());
    QCOMPARE(questions.size(), std::size_t(2));
    QCOMPARE(calls.size(), std::size_t(4));
  }

  void aFailingSaveIsNamedAndTheLaterOnesStillRun() {
    FillQuitSaves();
    App::hooks().PreSave_User.save = Saver("user", false);
    App::hooks().PreSave_Factory.save = [this]() -> bool {
      calls.push_back("factory");
      throw std::runtime_error("disk gone");
    };
    QVERIFY(!Miscellenous::QuitApp());
    QCOMPARE(calls, (std::vector<std::string>{"lib after midi", "user", "factory", "phantom after ini"}));
    QCOMPARE(messages, (std::vector<QString>{QString::fromStdString("These files could not be saved:\n\"" +
                                                                    data("VEZ_3_user.dat") + "\"\n\"" +
                                                                    data("VEZ_3_factory.dat") + "\"")}));
    QCOMPARE(errors, (std::vector<std::string>{"disk gone"}));
  }

  void logOutAsksWhenAllowedElseSavesAtOnce() {
    FillQuitSaves();
    answer = 0;
    QVERIFY(App::CommitData(true)); // the user said No: the log-out is cancelled
    QVERIFY(calls.empty());
    QVERIFY(!Miscellenous::QUITED);
    QVERIFY(!App::CommitData(false)); // no interaction: saved as on Yes, no question
    QCOMPARE(questions.size(), std::size_t(1));
    QCOMPARE(calls.size(), std::size_t(4));
    QVERIFY(Miscellenous::QUITED);
    QVERIFY(!App::CommitData(true)); // already quitting: passes
    QCOMPARE(questions.size(), std::size_t(1));
    QCOMPARE(calls.size(), std::size_t(4));
  }

  void terminationSignalSavesWithoutAsking() {
    App::Constructor();
    FillQuitSaves();
    std::raise(SIGTERM);
    QTRY_COMPARE_WITH_TIMEOUT(calls.size(), std::size_t(4), 5000);
    QVERIFY(questions.empty());
    QVERIFY(Miscellenous::QUITED);
    std::raise(SIGHUP); // a second signal saves nothing again
    QTest::qWait(50);
    QCOMPARE(calls.size(), std::size_t(4));
  }

  // The last test: it builds the main window, closes it, and starts again.
  void settingsAndWindowSizeSurviveQuitAndRestart() {
    App::Event_Open();
    App::Install();
    ui::EditXWindow &w = ui::EditX();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // What the menus and keys reach: "Preferences", "About", the two debug windows.
    QVERIFY(Windows::ShowWindow("PrefWin"));
    QVERIFY(ui::PrefWinExists() && ui::PrefWin().isVisible());
    ui::PrefWin().close();
    ui::editXServices().ShowAbout();
    QVERIFY(w.IntroPanel().isVisible() && w.IntroPanel().AboutOn);
    w.IntroPanel().HideMe();
    QVERIFY(w.menuHandlers().dispatch("Debug_Window", -1));
    QVERIFY(ui::DebugWinExists() && ui::DebugWin().isVisible());
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QTRY_VERIFY(ui::DebugSeqExists());
    QCOMPARE(ui::DebugSeq().ListDS()->rowCount(), 3698);
    ui::DebugSeq().close();
    ui::DebugWin().close();
    Preferences_Module::Pref_Control[0] = -1;
    Preferences_Module::Pref_Control[1] = 2;
    Key_Piano_Module::MIDIVolume = 90;
    Key_Piano_Module::MIDI_CH = 5;
    WinPrgSend_supportModule::TimerSpoolPeriod = 300;
    w.setGeometry(40, 30, 700, 520);
    QCoreApplication::processEvents();
    answer = 1;
    QVERIFY(w.close());
    QCOMPARE(questions.size(), std::size_t(1));
    for (const char *f : {"qvmmidivez3.ini", "vez3pro.ini", "vez3rf.ini"}) QVERIFY2(fs::exists(data(f)), f);

    // A new run: everything back to the start values, then the start-up reads the files.
    Preferences_Module::Reset();
    Key_Piano_Module::Reset();
    App::StartMeUp();
    QCOMPARE(Preferences_Module::Pref_Control[0], -1);
    QCOMPARE(Preferences_Module::Pref_Control[1], 2);
    QCOMPARE(VirContRules::Pref(1), 2);
    QCOMPARE(Key_Piano_Module::MIDIVolume, 90);
    QCOMPARE(Key_Piano_Module::MIDI_CH, 5);
    QCOMPARE(WinPrgSend_supportModule::TimerSpoolPeriod, 300);
    QCOMPARE(Preferences_Module::ED_WIN_W, 700);
    QCOMPARE(Preferences_Module::ED_WIN_H, 520);
    // The window takes the stored size, centred on the screen's available area.
    w.resize(500, 500);
    ui::editXServices().set_EditXposition();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto fit = Preferences_Module::FitEditX(area.width(), area.height(), {0, 0, 0, 0});
    QCOMPARE(w.geometry().size(), QSize(fit.width, fit.height));
    QCOMPARE(w.geometry().size(), QSize(700, 520));
    QCOMPARE(w.geometry().topLeft(), area.topLeft() + QPoint(fit.left, fit.top));
    // No size stored (a first start): the width only; the desktop places the window.
    Preferences_Module::ED_WIN_W = 0;
    w.setAttribute(Qt::WA_Moved, false);
    ui::editXServices().set_EditXposition();
    QCOMPARE(w.width(), Preferences_Module::FitEditX(area.width(), area.height(), {0, 0, 0, 0}).width);
    QVERIFY(!w.testAttribute(Qt::WA_Moved));
  }
};

QTEST_MAIN(AppShellTest)
#include "AppShell_test.moc"
