// The application shell against the simulated Vez 3 through the private JACK
// server: the opening asks for the synthesizer's edit buffer and shows it, the
// sequencer data window's "Request" and "Sense" reach it, and the debug log
// traces the exchange both ways. (The port saved at quit and opened again at
// the next start is the MIDI set-up test's.)
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "ui/app/App.h"
#include "ui/app/DebugSeq.h"
#include "ui/app/DebugWin.h"
#include "ui/editor/EditX.h"

#include <QPushButton>
#include <QtTest>

using namespace vez3;
namespace DM = vez3::Declaration_Module;

class AppShellTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;

  void setSynthEdit(int seed, const char *name) {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    rig.Synth().Synth().EditBuffer = sim::SimVez3::Named(seed, name);
  }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    App::Install();
  }

  void theOpeningShowsTheSynthesizersEditBuffer() {
    QVERIFY(rig.EditBufferRequests() >= 1);
    QTRY_COMPARE_WITH_TIMEOUT(DM::EVL_EDIT->GetData(), rig.SynthEditBytes(), 5000);
  }

  void requestAndSenseReachTheSynthesizerAndTheLogTracesThem() {
    ui::DebugWinWindow &log = ui::DebugWin();
    QVERIFY(ui::Deb_Module::DebugWin_ON);
    ui::DebugSeqWindow &seq = ui::DebugSeq();

    setSynthEdit(611, "Requested");
    const int before = rig.EditBufferRequests();
    QTest::mouseClick(seq.BevelButton1(), Qt::LeftButton); // "Request"
    QTRY_COMPARE_WITH_TIMEOUT(rig.EditBufferRequests(), before + 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(DM::EVL_EDIT->GetData(), rig.SynthEditBytes(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(log.DebStr.contains("TRN (") && log.DebStr.contains("REC ("), 5000);
    QVERIFY2(log.DebStr.contains("F0 1 31 6 F7"), qPrintable(log.DebStr.left(300)));

    // "Sense" asks every second until it is pressed again.
    const int sensed = rig.EditBufferRequests();
    QTest::mouseClick(seq.BevelButton2(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(rig.EditBufferRequests() >= sensed + 2, 5000);
    QTest::mouseClick(seq.BevelButton2(), Qt::LeftButton);
    QTest::qWait(300);
    const int stopped = rig.EditBufferRequests();
    QTest::qWait(1500);
    QCOMPARE(rig.EditBufferRequests(), stopped);
    seq.close();
    log.close();
  }

  void cleanupTestCase() { Transport::ResetAll(); }
};

QTEST_MAIN(AppShellTest)
#include "AppShell_test.moc"
