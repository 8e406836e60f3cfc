// The editor started as the user starts it, over the simulated Vez 3 on the
// private JACK server, the synthesizer's ports chosen in MIDI Setup at the
// last quit. Its MIDI goes away under it and each loss is told:
//  - the synthesizer's JACK client ends while the server runs (its ports go
//    away, as when it is unplugged or its bridge ends): one message names
//    both ports, the top strip shows OFF-LINE, a Rename that waited for a
//    slot's reading is told it was not done; when a client of the same name
//    comes back, its ports are opened again by themselves and the
//    synthesizer answers again;
//  - the JACK server ends in the middle of a bank transmit: once the Transmit
//    window has closed, a message over the main window names the bank, where
//    the transmit stopped and how many programs were not sent, and the
//    slots not sent keep what they held.
#include "support/EditorOnSim.h"
#include "support/Modal.h"
#include "support/SimVez3.h"

#include "core/editor/ContentViews.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/SlotEdits.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Menus.h"
#include "ui/app/Startup.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/menus/renwin.h"
#include "ui/midi/OnLineClass.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/transfer/M_TRN.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <thread>

using namespace vez3;
using Module_MIDI::Role;
using ui::M_TRN;

class MidiLossToldTest : public QObject {
  Q_OBJECT

  std::unique_ptr<sim::SimVez3Client> synth;
  std::string name; // the synthesizer's JACK client
  QStringList messages;
  ui::EditXWindow *w = nullptr;

  static constexpr int kHeldUpMs = 25000;

  static int openRow(Role r) { return Module_MIDI::Current() ? Module_MIDI::Current()->OpenRow(r) : -1; }
  static bool bothOpen() { return openRow(Role::Out) >= 0 && openRow(Role::In) >= 0; }
  static QByteArray notOpen(const char *what) {
    return QByteArray(what) + " within 25 s; the ports not open: " + QByteArray::fromStdString(Module_MIDI::ClosedPorts());
  }
  List_Box_Class &list(int bank) { return *w->PRBK().BankHolder().PBGrid(bank); }
  void clickRow(int bank, int row, Qt::MouseButton button) {
    List_Box_Class &l = list(bank);
    l.scrollToItem(l.item(row, 0));
    QTest::mouseClick(l.viewport(), button, {}, QPoint(20, l.rowViewportPosition(row) + 10));
  }
  sim::Program synthSlot(int bank, int program) {
    std::lock_guard<std::mutex> lock(synth->Mutex());
    return synth->Synth().Banks[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)];
  }
  void putInSynth(int bank, int program, const sim::Program &p) {
    std::lock_guard<std::mutex> lock(synth->Mutex());
    synth->Synth().Banks[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)] = p;
  }

  // A Rename on a slot never read, given: it waits for the slot's reading
  // (the synthesizer does not answer it, and has 1.5 s for each request).
  // The slot as the editor held it.
  Bytes renameWaiting(int program) {
    sim::PutInEditorStore(1, program, sim::SimVez3::Named(9000 + program, "Never Read"));
    SlotAnswers::Forget(1, program);
    SlotAnswers::AwaitedMs = 1500;
    synth->Silent = true;
    sim::AnswerModal<ui::renwin>([](ui::renwin &d) {
      d.EText->setText(QStringLiteral("Waited"));
      d.PushButton2->click();
    });
    sim::ChooseInPopup(QStringLiteral("Rename Never Read"));
    const Bytes held = sim::EditorSlot(1, program);
    clickRow(1, program, Qt::RightButton);
    return held;
  }
  QString goneText() const {
    return "message: " + QString::fromStdString(Module_MIDI::PortsGoneText(
                             {"MIDI OUT PORT \"" + name + ":in\"", "MIDI IN PORT \"" + name + ":out\""}, true));
  }
  // The words of a Rename on U2 P <program + 1> that found no output, the
  // port gone.
  static QString notReadText(int program) {
    return QStringLiteral("message: No MIDI output is open, so U2 P %1 could not be read from the synthesizer: the "
                          "new name was not sent, and the slot keeps what it held. The synthesizer's port went away: "
                          "the editor opens it again once a port of its name is there.")
        .arg(program + 1, 2, 10, QChar('0'));
  }
  // A client of the same name comes back: its ports open again by
  // themselves, and the synthesizer answers the poll that follows.
  void synthesizerBack() {
    synth = std::make_unique<sim::SimVez3Client>(name);
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    QTRY_VERIFY2_WITH_TIMEOUT(bothOpen(), notOpen("the ports of the synthesizer's new client opened"), kHeldUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, kHeldUpMs);
  }

private slots:
  void initTestCase() {
    QVERIFY2(!qEnvironmentVariable("JACK_DEFAULT_SERVER").isEmpty(), "run through ctest: the fixture starts JACK");
    name = "SimVez3-" + std::to_string(QCoreApplication::applicationPid());
    synth = std::make_unique<sim::SimVez3Client>(name);
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    QVERIFY(sim::ChosenAtLastQuit(name));
    sim::KeepBoxes(messages);

    ui::Startup();
    w = &ui::EditX();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY_WITH_TIMEOUT(FirstPaintWorkDone(*w), kHeldUpMs);
    QTRY_VERIFY2_WITH_TIMEOUT(bothOpen(), notOpen("the saved ports opened"), kHeldUpMs);
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
    QVERIFY(QTest::qWaitForWindowExposed(&list(1)));
    MIDI_Module::Poll();
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, kHeldUpMs);
    // The port search a second after the start is over.
    QTRY_VERIFY_WITH_TIMEOUT(!MIDI_IO().SearchForIF->running(), kHeldUpMs);
  }

  void synthesizerPortsThatGoAreToldOnceAndOpenedAgainWhenBack() {
    const auto restore = qScopeGuard([] { SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs; });
    const Bytes held40 = renameWaiting(40);
    QTRY_COMPARE_WITH_TIMEOUT(SlotEdits::Held(), std::size_t(1), 10000);
    messages.clear();

    synth.reset(); // its client ends: its ports go
    const QString gone = goneText();
    QTRY_VERIFY2_WITH_TIMEOUT(messages.contains(gone), qPrintable("said: " + messages.join(" | ")), 10000);
    QVERIFY(!on_line_module::ON_LINE);
    QCOMPARE(OnLineClass::Text(), QStringLiteral("OFF-LINE"));
    QCOMPARE(openRow(Role::Out), -1);
    QCOMPARE(openRow(Role::In), -1);
    // The reading's time runs out with no output to read the slot again on.
    // The port comes back by itself: the message says so, not to choose one.
    const QString notRead = notReadText(40);
    QTRY_VERIFY2_WITH_TIMEOUT(messages.contains(notRead), qPrintable("said: " + messages.join(" | ")), 15000);
    QCOMPARE(messages, (QStringList{gone, notRead}));
    QCOMPARE(sim::EditorSlot(1, 40), held40);
    QCOMPARE(SlotEdits::Held(), std::size_t(0));

    synthesizerBack();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(OnLineClass::Text(), QStringLiteral("ON-LINE"));
    // The slot is read from the new client.
    putInSynth(1, 40, sim::SimVez3::Named(9140, "Back Again"));
    clickRow(1, 40, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sim::EditorSlot(1, 40), sim::ToBytes(synthSlot(1, 40)), 15000);
    QCOMPARE(messages, (QStringList{gone, notRead}));
  }

  // The ports go at the edges of a reading's time: just as it runs out,
  // before the editor's look at the ports (which waits for them to settle)
  // has told them gone, and just after the reading was sent once more. The
  // Rename that waited is told that the port went away, as at every other
  // moment, beside the message that says the ports went.
  void portsGoneAtTheEdgesOfAReadingsTimeAreToldAsGone() {
    const auto restore = qScopeGuard([] { SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs; });
    // Just as the time runs out: the event loop held from a moment before the
    // request is given up until the port is gone, so the look at the reading
    // (a quarter of a second after it is given up) comes before the look at
    // the ports (a quarter of a second after they changed). The looks that
    // the synthesizer's return brought are over by then.
    QTest::qWait(1000);
    renameWaiting(50);
    QTRY_COMPARE_WITH_TIMEOUT(SlotEdits::Held(), std::size_t(1), 10000);
    messages.clear();
    const SlotAnswers::SlotState state = SlotAnswers::StateOf(1, 50);
    QCOMPARE(state.reading, SlotAnswers::Reading::Awaited);
    std::this_thread::sleep_for(std::chrono::milliseconds(state.msLeft + 20));
    synth.reset();
    QElapsedTimer gone;
    gone.start();
    while (Module_MIDI::OutputIsOpen() && gone.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QVERIFY2(!Module_MIDI::OutputIsOpen(), "the synthesizer's port did not go");
    QVERIFY(SlotEdits::Held() == 1 && SlotAnswers::StateOf(1, 50).reading == SlotAnswers::Reading::Unanswered);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), qsizetype(2), 10000);
    QCOMPARE(messages, (QStringList{notReadText(50), goneText()}));
    synthesizerBack();
    if (QTest::currentTestFailed()) return;

    // Just after the reading is sent once more.
    renameWaiting(60);
    QTRY_COMPARE_WITH_TIMEOUT(SlotEdits::Held(), std::size_t(1), 10000);
    messages.clear();
    const auto asked = [this] {
      std::lock_guard<std::mutex> lock(synth->LogMutex());
      return std::count_if(synth->RequestsArrived.begin(), synth->RequestsArrived.end(),
                           [](const sim::SimVez3Client::Timed &t) { return t.slot == 128 + 60; });
    };
    QTRY_COMPARE_WITH_TIMEOUT(asked(), 2l, 10000);
    synth.reset();
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), qsizetype(2), 10000);
    QCOMPARE(messages, (QStringList{goneText(), notReadText(60)}));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
    synthesizerBack();
    messages.clear();
  }

  // The synthesizer comes back slow, its answers 2 s late: the identity poll
  // that follows its ports' return is answered after the top strip's
  // one-second check has drawn it OFF-LINE, and the answer draws it on line.
  void aLateAnswerAfterThePortsCameBackShowsTheSynthesizerOnLine() {
    if (!synth) synthesizerBack(); // a step before failed with it gone
    if (QTest::currentTestFailed()) return;
    // What the top strip's indicator draws, each time it draws.
    struct Drawn : QObject {
      QStringList texts;
      bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) texts << OnLineClass::Text();
        return false;
      }
    } drawn;
    OnLineClass &indicator = w->DSPL().STAT_OnLine();
    indicator.installEventFilter(&drawn);
    synth.reset();
    QTRY_COMPARE_WITH_TIMEOUT(messages, QStringList{goneText()}, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!drawn.texts.isEmpty() && drawn.texts.last() == "OFF-LINE", 5000);
    // Slow from its first answer on: the editor looks at the ports only once
    // this returns to the event loop.
    synth = std::make_unique<sim::SimVez3Client>(name);
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    synth->Delay = 2000;
    const auto fast = qScopeGuard([this] { synth->Delay = 0; });
    drawn.texts.clear();
    QTRY_VERIFY2_WITH_TIMEOUT(bothOpen(), notOpen("the ports of the synthesizer's new client opened"), kHeldUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, kHeldUpMs);
    QVERIFY2(drawn.texts.contains("OFF-LINE"), "the one-second check ended after the answer");
    QTRY_COMPARE_WITH_TIMEOUT(drawn.texts.last(), QStringLiteral("ON-LINE"), 2000);
    QCOMPARE(messages, QStringList{goneText()});
    messages.clear();
  }

  void bankTransmitCutByTheServersEndIsToldOverTheMainWindow() {
    if (!synth) synthesizerBack(); // a step before failed with it gone
    if (QTest::currentTestFailed()) return;
    for (int p = 0; p < 128; ++p) sim::PutInEditorStore(2, p, sim::SimVez3::Named(6000 + p, "Gone " + std::to_string(p)));
    std::vector<Bytes> before;
    for (int p = 0; p < 128; ++p) {
      putInSynth(2, p, sim::SimVez3::Named(7000 + p, "Held " + std::to_string(p)));
      before.push_back(sim::ToBytes(synthSlot(2, p)));
    }
    WinPrgSend_supportModule::TimerSpoolPeriod = 150;
    const auto arrived = [this] {
      int n = 0;
      for (int p = 0; p < 128; ++p) n += sim::ToBytes(synthSlot(2, p)) == sim::EditorSlot(2, p);
      return n;
    };
    QFile pidFile(qEnvironmentVariable("VEZ3_JACK_STATE") + "/jackd-" + qEnvironmentVariable("JACK_DEFAULT_SERVER") +
                  ".pid");
    QVERIFY2(pidFile.open(QIODevice::ReadOnly), qPrintable(pidFile.fileName()));
    const pid_t server = static_cast<pid_t>(pidFile.readAll().trimmed().toLong());
    QVERIFY(server > 0);

    // The message as it opens for real: its text, the window it stands over
    // and whether the Transmit window was still there.
    QString said;
    QWidget *over = nullptr;
    bool transmitOpen = true;
    sim::SeeNextMessage(said, over, [&transmitOpen] { transmitOpen = M_TRN::Current() != nullptr; }, 90000);
    bool shown = false, ended = false;
    QElapsedTimer age;
    age.start();
    // Inside the Transmit window's loop: Start, then the server asked to end
    // some 2 s in, once programs have arrived.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
      if (M_TRN *t = M_TRN::Current(); t && !shown) {
        shown = true;
        t->StartCom->click();
        age.restart();
      }
      if (shown && !ended && age.elapsed() >= 2000 && arrived() > 0) {
        ::kill(server, SIGTERM);
        ended = true;
      }
      if (age.elapsed() > 60000 && M_TRN::Current()) M_TRN::Current()->close(); // never waits for ever
    });
    watch.start(5);
    QVERIFY(w->MenuEdit().trigger(QStringLiteral("TransmitBankProgramBankU3")));
    watch.stop();
    sim::KeepBoxes(messages);
    QVERIFY(ended);
    QVERIFY2(!said.isEmpty(), "nothing was said");
    QCOMPARE(over, static_cast<QWidget *>(w));
    QVERIFY(!transmitOpen);
    // What reached the synthesizer, in order: the transmit stopped at the
    // first program that did not (the synthesizer's client may still be
    // storing the last one it read), or at the last one that did when the
    // server ended right after the cycle that carried it: nothing told the
    // editor that it arrived, and sending it again loses nothing.
    const auto toldAt = [](int stop) {
      return "message: " + QString::fromStdString(M_TRN::BankLostText("the JACK server ended", 2, stop, {}, 128 - stop));
    };
    const auto true_ = [&] {
      const int n = arrived();
      return said == toldAt(n) || (n > 0 && said == toldAt(n - 1));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(true_(), qPrintable(said + " / " + QString::number(arrived()) + " arrived"), 5000);
    const int n = arrived();
    QVERIFY2(n > 0 && n < 128, qPrintable(QString::number(n)));
    for (int p = 0; p < n; ++p) QVERIFY(sim::ToBytes(synthSlot(2, p)) == sim::EditorSlot(2, p));
    QVERIFY(!on_line_module::ON_LINE);
    QVERIFY(!M_TRN::Current());
    // Nothing after it reached the synthesizer.
    for (int p = n; p < 128; ++p) QVERIFY(sim::ToBytes(synthSlot(2, p)) == before[static_cast<std::size_t>(p)]);
  }

  void cleanupTestCase() {
    ui::StopMidi();
    SetDialogAnswerer(nullptr);
    synth.reset();
  }
};

QTEST_MAIN(MidiLossToldTest)
#include "MidiLossTold_test.moc"
