// The JACK server stops two seconds into a bank transmit to the simulated
// Vez 3 and is killed once the editor has handed over one more program, which
// the server so never sent: the transfer stops when its output is gone, says
// where it stopped and how many programs were not sent (exactly those the
// synthesizer never got, the one handed over too), and the top strip shows
// the synthesizer off-line.
#include "ServerGone.h"

#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/model/Declaration_Module.h"
#include "core/transfer/Transmit_Support.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "ui/files/FilesInstall.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/TransfersInstall.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

class TransmitServerGoneTest : public QObject {
  Q_OBJECT

  sim::ServerGone gone;
  sim::SimVez3Rig &rig = gone.rig;
  QStringList &messages = gone.messages;

  // Programs of bank 2 the synthesizer holds as the editor sent them.
  int Arrived() {
    int n = 0;
    for (int p = 0; p < 128; ++p) n += sim::ToBytes(sim::SynthSlot(rig, 2, p)) == sim::EditorSlot(2, p);
    return n;
  }

private slots:
  void initTestCase() {
    const std::string error = gone.Open();
    QVERIFY2(error.empty(), error.c_str());
    InstallFiles();
    InstallTransfers();
  }

  void killedServerStopsTheTransmitAndCountsWhatWasNotSent() {
    for (int p = 0; p < 128; ++p) sim::PutInEditorStore(2, p, sim::SimVez3::Named(6000 + p, "Gone " + std::to_string(p)));
    MIDI_Module::Poll();
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, 5000);
    WinPrgSend_supportModule::TimerSpoolPeriod = 150;

    const pid_t server = gone.ServerPid();
    QVERIFY(server > 0);
    bool stopped = false, killed = false, shown = false;
    int seen = 0, handedOverAtStop = -1;
    QElapsedTimer age, sinceKill;
    age.start();
    // Inside the Transmit window's loop: Start, then the server stopped right
    // after a program arrived, some 2 s in (never in the middle of a
    // hand-over), and killed once the next program was handed over to it.
    auto *watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [&] {
      if (M_TRN *t = M_TRN::Current(); t && !shown) {
        shown = true;
        t->StartCom->click();
        age.restart();
      }
      const M_TRN *t = M_TRN::Current();
      const int handedOver = t ? t->PBar->value() + 1 : -1;
      if (!stopped && shown && age.elapsed() >= 2000) {
        const int now = Arrived();
        // Only once every program handed over (the progress shows the last
        // one) has arrived: on a busy machine the synthesizer may store a
        // program after the next one was handed over.
        if (now > seen && seen > 0 && now == handedOver) {
          ::kill(server, SIGSTOP);
          stopped = true;
          handedOverAtStop = handedOver;
        }
        seen = now;
      }
      if (stopped && !killed && handedOver > handedOverAtStop) {
        ::kill(server, SIGKILL);
        // Ended before the next hand-over: a killed server takes a moment
        // to end on a busy machine.
        sim::ServerGone::WaitEnded(server);
        killed = true;
        sinceKill.start();
      }
      if (age.elapsed() > 40000 && M_TRN::Current()) M_TRN::Current()->close(); // never waits for ever
    });
    watch->start(5);
    Transmit_Support::Write_Bank(2);
    watch->stop();
    QVERIFY(killed);
    QVERIFY2(sinceKill.elapsed() < 5000, "the transfer went on after its output was gone");
    const int arrived = Arrived();
    QVERIFY(arrived > 5 && arrived < 128);
    QCOMPARE(arrived, handedOverAtStop); // what was handed over to the stopped server never arrived
    QCOMPARE(messages, QStringList{"message: " + QString::fromStdString(M_TRN::BankLostText(
                                                     "the JACK server ended", 2, arrived, {}, 128 - arrived))});
    QVERIFY(!on_line_module::ON_LINE);
    QVERIFY(!M_TRN::Current());
  }

  void cleanupTestCase() { gone.Close(); }
};

QTEST_MAIN(TransmitServerGoneTest)
#include "TransmitServerGone_test.moc"
