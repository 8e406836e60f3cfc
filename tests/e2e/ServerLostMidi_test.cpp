// The JACK server's late cycles in the editor's words, against the simulated
// Vez 3 through the private JACK server: a Rename from a bank row's menu that
// waits for a silent synthesizer is given up once the slot was read twice.
// When the server reported cycles late while the answer was awaited, the
// message gives their number and that an asynchronous server can lose their
// MIDI; it names the server as having maybe lost the MIDI only when it ran
// cycles without the editor's own client, which the synchronous server of
// the tests never does.
//
// The cycles are late for real: a JACK client of the test's own runs one
// cycle far longer than a period, the server falls behind its clock and tells
// every client, the editor's among them. The dummy driver falls behind its
// clock by itself too whenever a busy machine runs a cycle late, so the case
// without late cycles runs with the server freewheeling: each cycle starts
// once every client ran the last one, with no clock to fall behind.
#include "support/EditorOnSim.h"
#include "support/Modal.h"
#include "support/QuietEditor.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/editor/ContentViews.h"
#include "core/midi/MidiServices.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/Transport.h"
#include "core/model/SlotEdits.h"
#include "platform/midi/MidiLayer.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/menus/Commands.h"
#include "ui/menus/renwin.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace vez3;
namespace PF = vez3::ui::P3_FunctionsModule;

namespace {

// A JACK client of the test's own, on the server the editor uses: it can run
// one cycle late, and switch the server into freewheeling and back.
class ServerHand {
public:
  ServerHand() {
    client_ = jack_client_open("ServerHand", JackNoStartServer, nullptr);
    if (!client_) return;
    jack_set_process_callback(client_, &ServerHand::Process, this);
    jack_set_freewheel_callback(client_, &ServerHand::Freewheel, this);
    if (jack_activate(client_) != 0) {
      jack_client_close(client_);
      client_ = nullptr;
    }
  }
  ~ServerHand() {
    if (client_) jack_client_close(client_);
  }
  ServerHand(const ServerHand &) = delete;
  ServerHand &operator=(const ServerHand &) = delete;

  bool IsOpen() const { return client_ != nullptr; }
  // The next cycle runs this long in our process callback: the synchronous
  // server waits for it, far past the cycle's period.
  void RunNextCycleLate(int ms) { lateMs_ = ms; }
  // Freewheeling on or off; true once the server says it switched (5 s at most).
  bool SetFreewheel(bool on) {
    if (jack_set_freewheel(client_, on ? 1 : 0) != 0) return false;
    return QTest::qWaitFor([this, on] { return freewheeling_ == on; }, 5000);
  }

private:
  static int Process(jack_nframes_t, void *self) {
    if (const int ms = static_cast<ServerHand *>(self)->lateMs_.exchange(0))
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 0;
  }
  static void Freewheel(int starting, void *self) { static_cast<ServerHand *>(self)->freewheeling_ = starting != 0; }

  jack_client_t *client_ = nullptr;
  std::atomic<int> lateMs_{0};
  std::atomic<bool> freewheeling_{false};
};

} // namespace

class ServerLostMidiTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  QStringList shown;
  ServerHand hand;

  List_Box_Class &list(int bank) { return *w->PRBK().BankHolder().PBGrid(bank); }

  // Renames the slot from its row's menu (the synthesizer silent, a program
  // named `name` in the editor's store for it, never read in this run);
  // `whileAwaited`, when given, runs once the slot's reading is awaited. What
  // the editor said, once it said something (the slot read twice).
  QString renameUnanswered(int bank, int program, const QString &name, const std::function<void()> &whileAwaited = {}) {
    sim::PutInEditorStore(bank, program, sim::SimVez3::Named(9000 + program, name.toStdString()));
    shown.clear();
    rig.Synth().Silent = true;
    sim::ChooseInPopup(QStringLiteral("Rename ") + name);
    sim::AnswerModal<ui::renwin>([](ui::renwin &d) {
      QTest::keyClicks(d.EText, QStringLiteral("X"));
      QTest::keyClick(d.EText, Qt::Key_Return);
    });
    List_Box_Class &l = list(bank);
    l.scrollToItem(l.item(program, 0));
    QTest::mouseClick(l.viewport(), Qt::RightButton, {}, QPoint(20, l.rowViewportPosition(program) + 10));
    if (whileAwaited) {
      const auto awaited = [bank, program] {
        return SlotAnswers::ReadingOf(bank, program) == SlotAnswers::Reading::Awaited;
      };
      if (!QTest::qWaitFor(awaited, 5000)) return QStringLiteral("(the slot's reading was not awaited)");
      whileAwaited();
    }
    const bool told = QTest::qWaitFor([this] { return !shown.isEmpty(); }, 15000);
    rig.Synth().Silent = false;
    return told ? shown.join("; ") : QStringLiteral("(nothing said within 15 s)");
  }
  static void RealClock() {
    SlotAnswers::Now = [] { return SlotAnswers::Clock::now(); };
  }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditorKeepingBoxes(rig, shown, error);
    QVERIFY2(w, error.c_str());
    // What the editor's MIDI back ends hand the core at the start. The rig
    // leaves it out: on a busy machine the server loses cycles by itself, and
    // the other tests' messages would name it now and then.
    midiServices().ServerLostCycles = [] { return MidiLayer::LostCycles(); };
    midiServices().ServerSkippedCycles = [] { return MidiLayer::SkippedCycles(); };
    QVERIFY2(hand.IsOpen(), "the test's own JACK client did not open");
    InstallPopupMenu();
    ui::InstallCommands();
    sim::LoadShippedBankStore();
    PF::OrganizeEdit(ContentViews::kBank);
    QVERIFY(QTest::qWaitForWindowExposed(&w->PRBK()));
    SlotAnswers::AwaitedMs = 1500;
  }

  // The server loses a cycle while the first reading is awaited (the time
  // that reading is given held meanwhile, so it is not given up before the
  // editor's client heard of the lost cycle).
  void lateCyclesWhileTheAnswerWasAwaitedAreToldWithTheirCondition() {
    const SlotAnswers::Clock::time_point held = SlotAnswers::Clock::now();
    SlotAnswers::Now = [held] { return held; };
    const std::uint64_t skipped = MidiLayer::SkippedCycles();
    bool counted = false;
    const QString said = renameUnanswered(2, 30, QStringLiteral("Lost Here"), [this, &counted] {
      const std::uint64_t lost = MidiLayer::LostCycles();
      hand.RunNextCycleLate(100);
      counted = QTest::qWaitFor([lost] { return MidiLayer::LostCycles() > lost; }, 10000);
      RealClock();
    });
    RealClock();
    QVERIFY2(counted, "the editor's JACK client heard of no late cycle");
    // The synchronous server waited for the late client: it ran no cycle
    // without the editor's.
    QCOMPARE(MidiLayer::SkippedCycles(), skipped);
    const QRegularExpression words(QStringLiteral(
        "^message: The synthesizer did not answer for U3 P 31: the new name was not sent, and the slot keeps what it "
        "held\\. The JACK server reported ([0-9]+) late cycles? meanwhile; a JACK server that runs asynchronously, as "
        "it does by default, can lose the MIDI of such cycles: see \"MIDI on Linux\" in the README\\.$"));
    const QRegularExpressionMatch m = words.match(said);
    QVERIFY2(m.hasMatch(), qPrintable(said));
    QVERIFY(m.captured(1).toInt() >= 1);
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
  }

  void noCycleLostNoWordOfTheJackServer() {
    QVERIFY(hand.SetFreewheel(true));
    // A lost cycle the server told of just before it switched reaches the
    // editor's client within a few milliseconds.
    QTest::qWait(500);
    const std::uint64_t lost = MidiLayer::LostCycles();
    const QString said = renameUnanswered(2, 40, QStringLiteral("Kept Here"));
    const std::uint64_t lostAfter = MidiLayer::LostCycles();
    QVERIFY(hand.SetFreewheel(false));
    QCOMPARE(lostAfter, lost);
    QCOMPARE(said, QStringLiteral("message: The synthesizer did not answer for U3 P 41: the new name was not sent, "
                                  "and the slot keeps what it held."));
  }

  void cleanupTestCase() {
    SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs;
    RealClock();
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(ServerLostMidiTest)
#include "ServerLostMidi_test.moc"
