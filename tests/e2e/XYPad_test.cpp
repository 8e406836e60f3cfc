// The "X-Y Pad" window against the simulated Vez 3 through the private JACK
// server: a drag on the pad moves the preset's parameters on the synthesizer,
// and with "Timed reset" each tick applies the latest position once.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/menus/ModPop.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/params/Catalogue.h"
#include "ui/controls/ControlTestUtil.h"
#include "ui/generators/MousePad.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace vez3;
using namespace ctl_test;
namespace DM = vez3::Declaration_Module;

class XYPadTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;

  int synthByte(int offset) { return rig.SynthEdit()[static_cast<size_t>(offset)]; }
  int nrpnsReceived() {
    int n = 0;
    for (const sim::Message &m : sim::ChannelLogged(rig)) n += m.size() == 3 && m[1] == 38;
    return n;
  }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    QVERIFY2(sim::SendEditBuffer(rig), "the edit buffer did not reach the synthesizer");
    ModPop::EditorsListMenu("Pad"); // as the Options menu's "X-Y Pad" does
    QVERIFY(MousePad::Exists());
    QVERIFY(QTest::qWaitForWindowExposed(&MousePad::MousePad()));
  }

  void dragMovesThePresetsParametersOnTheSynthesizer() {
    PadControl &pad = *MousePad::MousePad().PadC();
    pad.ResetB->Value = false;
    pad.Set_Preset(2); // "Osc Levels": parameters 43 to 46
    QWidget &area = *pad.P_A_D;
    Press(area, 20, 150);
    Drag(area, 170, 0); // the far corner: every axis at its end
    Drag(area, 100, 60);
    Release(area, 100, 60);
    for (int offset : {43, 44, 45, 46})
      QTRY_COMPARE_WITH_TIMEOUT(synthByte(offset), int(DM::EVL_EDIT->Byte(offset)), 5000);
    QVERIFY(int(DM::EVL_EDIT->Byte(43)) > 0);
  }

  void timedResetAppliesOncePerTick() {
    PadControl &pad = *MousePad::MousePad().PadC();
    pad.ResetB->Value = true;
    pad.Set_Preset(2);
    QWidget &area = *pad.P_A_D;
    const int before = nrpnsReceived();
    QElapsedTimer held;
    held.start();
    Press(area, 0, 170);
    for (int x = 5; x <= 170; x += 5) Drag(area, x, 170); // many moves, few ticks
    QVERIFY(pad.TimePar->running());
    QTest::qWait(250);
    Release(area, 170, 170);
    const qint64 ticks = held.elapsed() / 100 + 1;
    // Each tick applies the latest position once: the two X parameters, one
    // NRPN each, however many moves the tick saw.
    QTRY_VERIFY_WITH_TIMEOUT(nrpnsReceived() >= before + 2, 5000);
    QTest::qWait(300);
    QVERIFY2(nrpnsReceived() - before <= 2 * ticks,
             qPrintable(QString("%1 NRPNs in %2 ticks").arg(nrpnsReceived() - before).arg(ticks)));
    QVERIFY(nrpnsReceived() - before < 2 * 34); // far fewer than the moves
    for (int offset : {43, 44})
      QTRY_COMPARE_WITH_TIMEOUT(synthByte(offset), int(DM::EVL_EDIT->Byte(offset)), 5000);
    pad.ResetB->Value = false;
  }

  void cleanupTestCase() {
    MousePad::Destroy();
    Transport::ResetAll();
  }
};

QTEST_MAIN(XYPadTest)
#include "XYPad_test.moc"
