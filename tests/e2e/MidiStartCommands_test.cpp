// The editor started as the user starts it, the synthesizer's ports chosen at
// the last quit, while its JACK server takes no new client (stopped with
// SIGSTOP, as one held up by a busy machine is). The commands given
// meanwhile, by their keys (typed through the X server, under openbox) and
// menus, are done once MIDI has started:
// Transmit Current Program, Transmit Bank (its window opens) and Receive Bank
// (its window opens after it); Write Program, which cannot wait, says that
// MIDI is still starting. The edit buffer the splash's end asked for is asked
// for once MIDI has started (before the program transmitted), so the
// synthesizer's is shown and the top strip shows it on line without MIDI
// Setup ever opening.

#include "StoppedServer.h"
#include "x11/UserOnX.h"
#include "x11/XTestRun.h"
#include "support/EditorOnSim.h"
#include "support/Modal.h"
#include "support/SimVez3.h"

#include "core/midi/on_line_module.h"
#include "core/model/Declaration_Module.h"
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


using namespace vez3;
namespace DM = vez3::Declaration_Module;

class MidiStartCommandsTest : public QObject {
  Q_OBJECT

  sim::StoppedServer server;
  std::unique_ptr<sim::SimVez3Client> synth;
  QStringList messages;
  xtest::Keyboard x;

  // Ctrl and the key typed through the X server, as the user types it; false
  // when the key did not reach the editor.
  bool typed(const char *name, Qt::Key key) {
    xtest::KeySeen seen(key);
    x.Chord({"Control_L", name});
    return QTest::qWaitFor([&] { return seen.seen; }, 10000);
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

  void commandsGivenWhileMidiStartsAreDoneOnceItHasStarted() {
    ui::Startup();
    ui::EditXWindow &w = ui::EditX();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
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
    QVERIFY2(typed("r", Qt::Key_R), "Ctrl+R did not reach the editor");
    QVERIFY2(typed("t", Qt::Key_T), "Ctrl+T did not reach the editor"); // Transmit Current Program
    QVERIFY(w.MenuEdit().trigger(QStringLiteral("TransmitBankProgramBankU3")));
    QVERIFY(w.MenuEdit().trigger(QStringLiteral("ReceiveBankProgramBankU2")));
    QVERIFY(w.MenuEdit().trigger(QStringLiteral("ReceiveBankProgramBankU2"))); // given twice, done once
    QVERIFY(!ui::M_TRN::Current() && !ui::M_REC::Current());
    QCOMPARE(messages, QStringList{});
    // Write Program cannot wait: it says why nothing happens.
    QVERIFY2(typed("w", Qt::Key_W), "Ctrl+W did not reach the editor");
    const QStringList starting{"message: MIDI is still starting (waiting for the JACK server to take the editor's "
                               "MIDI client): nothing was sent to the synthesizer. Give the command again once MIDI "
                               "has started."};
    QTRY_COMPARE(messages, starting);
    const Bytes transmitted = DM::EVL_EDIT->GetData();

    // The Transmit window opens for U3 once MIDI has started; the receive
    // window for U2 follows when it has closed.
    std::vector<std::int64_t> transmitTo;
    bool receiveOpenMeanwhile = true;
    sim::AnswerModal<ui::M_TRN>(
        [&](ui::M_TRN &t) {
          transmitTo = t.bank_Destin;
          receiveOpenMeanwhile = ui::M_REC::Current() != nullptr;
          t.close();
        },
        40000);
    server.Resume();
    QTRY_VERIFY_WITH_TIMEOUT(FirstPaintWorkDone(w), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(transmitTo, std::vector<std::int64_t>{2}, 20000);
    QVERIFY(!receiveOpenMeanwhile);
    QTRY_VERIFY_WITH_TIMEOUT(ui::M_REC::Current() && ui::M_REC::Current()->isVisible(), 10000);
    QCOMPARE(ui::M_REC::Current()->SType->text(), QString::fromStdString(BankReceive::HeadingShown(2)));
    ui::M_REC::Current()->close();

    // The current program went out, and the synthesizer's edit buffer, asked
    // for at the splash's end, before it, came back and is shown.
    QTRY_COMPARE_WITH_TIMEOUT(w.DSPL().OLED().CurSndT, QStringLiteral("Synth Edit"), 10000);
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      QVERIFY(sim::ToBytes(synth->Synth().EditBuffer) == transmitted);
    }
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
  return xtest::RunOnXServer<Application, MidiStartCommandsTest>(argc, argv, "openbox");
}
#include "MidiStartCommands_test.moc"
