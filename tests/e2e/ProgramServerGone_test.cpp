// The JACK server is killed right after a "Transmit Current Program" (Ctrl+T)
// to the simulated Vez 3: the top strip shows OFF-LINE at once, and every
// Ctrl+T from then on is refused with the no-output message.
#include "ServerGone.h"

#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "platform/midi/MidiLayer.h"
#include "ui/midi/OnLineClass.h"

#include <QElapsedTimer>
#include <QtTest>
#include <csignal>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

class ProgramServerGoneTest : public QObject {
  Q_OBJECT

  sim::ServerGone gone;
  QStringList &messages = gone.messages;

  void CtrlT() { QTest::keyClick(gone.w->content(), Qt::Key_T, Qt::ControlModifier); }

private slots:
  void initTestCase() {
    const std::string error = gone.Open();
    QVERIFY2(error.empty(), error.c_str());
  }

  void ctrlTAfterTheServerEndedIsRefusedAndTheStripIsOffLine() {
    MIDI_Module::Poll();
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, 5000);
    QCOMPARE(OnLineClass::Text(), QStringLiteral("ON-LINE"));

    // While the server runs, Ctrl+T puts the edit buffer into the synthesizer's.
    DM::EVL_EDIT->SetNameA("Before The End");
    CtrlT();
    QTRY_COMPARE_WITH_TIMEOUT(gone.rig.SynthEditBytes(), DM::EVL_EDIT->GetData(), 5000);
    QVERIFY(messages.isEmpty());

    const pid_t server = gone.ServerPid();
    QVERIFY(server > 0);

    // The next one, and the server killed right behind it.
    DM::EVL_EDIT->SetNameA("Into The End");
    CtrlT();
    QVERIFY(::kill(server, SIGKILL) == 0);
    QElapsedTimer sinceKill;
    sinceKill.start();
    QTRY_VERIFY_WITH_TIMEOUT(!Module_MIDI::OutputIsOpen(), 5000);
    // Shown off line without waiting for a request to go unanswered.
    QTRY_COMPARE_WITH_TIMEOUT(OnLineClass::Text(), QStringLiteral("OFF-LINE"), 1500);
    qInfo("off line %lld ms after the kill", static_cast<long long>(sinceKill.elapsed()));

    // Every later Ctrl+T says why nothing goes out, and nothing is handed over
    // (the dump sent into the end has left the queue, one way or the other).
    MidiLayer::WaitUntilSent(std::chrono::seconds(5));
    const auto before = MidiLayer::GetCounters();
    for (int i = 0; i < 2; ++i) {
      messages.clear();
      CtrlT();
      QCOMPARE(messages, QStringList{"message: " + QString::fromLatin1(Module_MIDI::kNoOutput)});
    }
    QTest::qWait(200);
    QCOMPARE(MidiLayer::GetCounters().MessagesSent, before.MessagesSent);
    QCOMPARE(MidiLayer::GetCounters().SendFailures, before.SendFailures);
    QCOMPARE(OnLineClass::Text(), QStringLiteral("OFF-LINE"));
  }

  void cleanupTestCase() { gone.Close(); }
};

QTEST_MAIN(ProgramServerGoneTest)
#include "ProgramServerGone_test.moc"
