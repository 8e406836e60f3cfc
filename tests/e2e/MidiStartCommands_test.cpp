// The editor started as the user starts it, the synthesizer's ports chosen at
// the last quit, while its JACK server takes no new client (stopped with
// SIGSTOP, as one held up by a busy machine is). The commands given
// meanwhile, by their keys (typed through the X server, under openbox) and
// menus, are done once MIDI has started, as they would have been had they
// been given then; the edit buffer the splash's end asked for waits with
// them. Each start is a process of its own, given:
//  - Ctrl+R (Receive Current Program): asked for once, the synthesizer's
//    edit buffer shown;
//  - Ctrl+T (Transmit Current Program): the editor's program reaches the
//    synthesizer, and the answer to the splash's request, the synthesizer's
//    program from before it, is not shown over it;
//  - Ctrl+R, Ctrl+T, Transmit Bank U3, Receive Bank U2 (twice) and Ctrl+W:
//    the transmit waits for the answer and sends the program received, the
//    Transmit window opens for U3 and the receive window for U2 after it;
//    Write Program, which cannot wait, says that MIDI is still starting.
// Each ends with the synthesizer's edit buffer and the editor's one program,
// the top strip showing it on line without MIDI Setup ever opening.

#include "StoppedServer.h"
#include "x11/UserOnX.h"
#include "x11/XTestRun.h"
#include "support/EditorOnSim.h"
#include "support/Modal.h"
#include "support/SimVez3.h"

#include "core/midi/MidiServices.h"
#include "core/midi/on_line_module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/transfer/BankReceive.h"
#include "platform/midi/MidiLayer.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Menus.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"
#include "ui/editor/IntroCon.h"
#include "ui/editor/OLEDClass.h"
#include "ui/editor/TopFrame.h"
#include "ui/midi/OnLineClass.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/transfer/M_REC.h"
#include "ui/transfer/M_TRN.h"

#include <QLabel>
#include <QtTest>

#include <cstdlib>

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {
// The keys the start is given, as the environment names them for the process.
constexpr const char *kKeysVar = "VEZ3_START_KEYS";
} // namespace

class MidiStartCommandsTest : public QObject {
  Q_OBJECT

  sim::StoppedServer server;
  std::unique_ptr<sim::SimVez3Client> synth;
  QStringList messages;
  xtest::Keyboard x;
  const QString keys = qEnvironmentVariable(kKeysVar);
  int editBuffersReceived = 0; // answers to the edit-buffer requests that reached the editor

  // Ctrl and the key typed through the X server, as the user types it; false
  // when the key did not reach the editor.
  bool typed(const char *name, Qt::Key key) {
    xtest::KeySeen seen(key);
    x.Chord({"Control_L", name});
    return QTest::qWaitFor([&] { return seen.seen; }, 10000);
  }
  Bytes synthsEditBuffer() {
    std::lock_guard<std::mutex> lock(synth->Mutex());
    return sim::ToBytes(synth->Synth().EditBuffer);
  }
  // What reached the synthesizer: "request" for each edit-buffer request,
  // "program" for each edit-buffer dump, in order.
  QStringList synthReceived() {
    std::lock_guard<std::mutex> lock(synth->Mutex());
    QStringList got;
    for (const sim::Message &m : synth->Synth().SysexLog)
      if (m.size() > 4 && m[1] == 0x01 && m[2] == 0x31 && (m[3] == 0x06 || m[3] == 0x03))
        got << (m[3] == 0x06 ? "request" : "program");
    return got;
  }

private slots:
  void initTestCase() {
    const std::string found = server.Find();
    QVERIFY2(found.empty(), found.c_str());
    const std::string client = "SimVez3-" + std::to_string(QCoreApplication::applicationPid());
    synth = std::make_unique<sim::SimVez3Client>(client);
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    std::string error;
    QVERIFY2(x.Open(qgetenv("DISPLAY").toStdString(), 500, 33, error), error.c_str());
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().EditBuffer = sim::SimVez3::Named(31, "Synth Edit");
    }
    QVERIFY(sim::ChosenAtLastQuit(client));
    sim::KeepBoxes(messages);
    QVERIFY(server.Stop(std::chrono::seconds(60)));
  }

  void commandsGivenWhileMidiStartsAreDoneAsOnceItHasStarted() {
    const bool receive = keys.contains('r'), transmit = keys.contains('t'), all = receive && transmit;
    ui::Startup();
    ui::EditXWindow &w = ui::EditX();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto &trace = midiServices().TraceSysex;
    trace = [this, shown = trace](const Bytes &m, bool received) {
      if (shown) shown(m, received);
      if (received && m.size() == kEditBufferDumpSize && m[3] == kCmdEditBufferDump) ++editBuffersReceived;
    };
    // The splash has come and gone, asking for the edit buffer as it went.
    QTRY_VERIFY_WITH_TIMEOUT(w.IntroPanelMade() && w.IntroPanel().g3 >= 6 && !w.IntroPanel().isVisible(), 15000);
    QTest::qWait(300);
    QVERIFY(!FirstPaintWorkDone(w));
    QVERIFY(!MidiLayer::System().Running());
    // The keyboard with the main window, as the window manager gives it.
    const auto hasKeys = [&] { return w.isActiveWindow() && x.FocusedWindow() == w.winId(); };
    if (!QTest::qWaitFor(hasKeys, 3000)) x.AskToActivate(w.winId());
    QVERIFY2(QTest::qWaitFor(hasKeys, 10000), "the main window did not get the keyboard");

    // Receive Current Program, asked for already at the splash's end, is
    // asked for once.
    if (receive) QVERIFY2(typed("r", Qt::Key_R), "Ctrl+R did not reach the editor");
    const Bytes editors = DM::EVL_EDIT->GetData();
    if (transmit) QVERIFY2(typed("t", Qt::Key_T), "Ctrl+T did not reach the editor");
    QStringList starting;
    if (all) {
      QVERIFY(w.MenuEdit().trigger(QStringLiteral("TransmitBankProgramBankU3")));
      QVERIFY(w.MenuEdit().trigger(QStringLiteral("ReceiveBankProgramBankU2")));
      QVERIFY(w.MenuEdit().trigger(QStringLiteral("ReceiveBankProgramBankU2"))); // given twice, done once
      QVERIFY(!ui::M_TRN::Current() && !ui::M_REC::Current());
      QCOMPARE(messages, QStringList{});
      // Write Program cannot wait: it says why nothing happens.
      QVERIFY2(typed("w", Qt::Key_W), "Ctrl+W did not reach the editor");
      starting << "message: MIDI is still starting (waiting for the JACK server to take the editor's MIDI client): "
                  "nothing was sent to the synthesizer. Give the command again once MIDI has started.";
      QTRY_COMPARE(messages, starting);
    }
    QVERIFY(synthReceived().isEmpty());

    // The Transmit window opens for U3 once MIDI has started; the receive
    // window for U2 follows when it has closed.
    std::vector<std::int64_t> transmitTo;
    bool receiveOpenMeanwhile = true;
    if (all)
      sim::AnswerModal<ui::M_TRN>(
          [&](ui::M_TRN &t) {
            transmitTo = t.bank_Destin;
            receiveOpenMeanwhile = ui::M_REC::Current() != nullptr;
            t.close();
          },
          40000);
    server.Resume();
    QTRY_VERIFY_WITH_TIMEOUT(FirstPaintWorkDone(w), 20000);
    if (all) {
      QTRY_COMPARE_WITH_TIMEOUT(transmitTo, std::vector<std::int64_t>{2}, 20000);
      QVERIFY(!receiveOpenMeanwhile);
      QTRY_VERIFY_WITH_TIMEOUT(ui::M_REC::Current() && ui::M_REC::Current()->isVisible(), 10000);
      QCOMPARE(ui::M_REC::Current()->SType->text(), QString::fromStdString(BankReceive::HeadingShown(2)));
      ui::M_REC::Current()->close();
    }

    // The edit buffer asked for once; the program transmitted after it, and
    // after its answer came when Receive Current Program was given first.
    QTRY_COMPARE_WITH_TIMEOUT(editBuffersReceived, 1, 10000);
    const QStringList order = transmit ? QStringList{"request", "program"} : QStringList{"request"};
    QTRY_COMPARE_WITH_TIMEOUT(synthReceived(), order, 10000);
    // The synthesizer and the editor hold one program: the synthesizer's, when
    // it was asked for by the user; else the editor's, transmitted.
    const QString shown = receive ? QStringLiteral("Synth Edit") : QStringLiteral("Basic Program");
    QTRY_COMPARE_WITH_TIMEOUT(w.DSPL().OLED().CurSndT, shown, 10000);
    QCOMPARE(synthsEditBuffer(), DM::EVL_EDIT->GetData());
    if (!receive) QCOMPARE(DM::EVL_EDIT->GetData(), editors);
    // On line, without MIDI Setup.
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE && !w.DSPL().TimerONLINE().running(), 10000);
    QCOMPARE(OnLineClass::Text(), QStringLiteral("ON-LINE"));
    QVERIFY(!MIDI_IO_Exists() || !MIDI_IO().isVisible());
    QCOMPARE(messages, starting);
  }

  void cleanupTestCase() {
    server.Resume();
    ui::StopMidi();
    x.Close();
    SetDialogAnswerer(nullptr);
    synth.reset();
  }
};

int main(int argc, char **argv) {
  // One start of the editor a process.
  return xtest::RunInProcessEach(argv, kKeysVar, {"r", "t", "rt"}, [&] {
    return xtest::RunOnXServer<Application, MidiStartCommandsTest>(argc, argv, "openbox");
  });
}
#include "MidiStartCommands_test.moc"
