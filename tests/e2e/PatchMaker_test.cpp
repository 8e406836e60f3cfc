// The "Patch Maker" against the simulated Vez 3 through the private JACK
// server: a voice composed with the volume and arpeggiator padlocks closed
// reaches the synthesizer as one edit-buffer dump followed by the locked
// values' NRPNs, so its edit buffer ends with the locked values; "WRITE" asks
// for the edit buffer and its answer opens the Write Program dialog.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/Key_Piano_Module.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/P3_program.h"
#include "core/params/MenuTree.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/controls/BankProgramPicker.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditX.h"
#include "ui/generators/patchmaker/PM_lock_Class.h"
#include "ui/generators/patchmaker/PatchMaker.h"

#include <QtTest>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

namespace {
sim::Message Cc(int controller, int value) {
  return {0xB0, static_cast<std::uint8_t>(controller), static_cast<std::uint8_t>(value)};
}
std::vector<sim::Message> Nrpn(int number, int value) {
  return {Cc(99, number / 128), Cc(98, number % 128), Cc(6, value / 128), Cc(38, value % 128)};
}
} // namespace

class PatchMakerE2eTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  EditXWindow *w = nullptr;

  std::size_t ChannelMessages() { return sim::ChannelLogged(rig).size(); }

private slots:
  void initTestCase() {
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    PatchMaker::Register(); // as the application's start-up does
    Key_Piano_Module::MIDI_CH = 0;
  }

  void aLockedCompositionIsOneDumpThenTheLockedValues() {
    // The edit buffer as the editor and the synthesizer hold it: volume 90,
    // arpeggiator on, tempo 140, sequencer off.
    sim::Program mine = sim::SimVez3::Named(301, "Before Patch");
    mine[63] = 90;
    mine[347] = 1;
    mine[298] = 140;
    mine[357] = 0;
    DM::EVL_EDIT->SetData(Bytes(mine.begin(), mine.end()));
    Display_Sound(*DM::EVL_EDIT);
    QVERIFY(sim::SendEditBuffer(rig));
    // The source in the editor's bank store: volume 20, arpeggiator off, sequencer on.
    sim::Program source = sim::SimVez3::Named(777, "Source Voice");
    source[63] = 20;
    source[347] = 0;
    source[298] = 60;
    source[357] = 1;
    sim::PutInEditorStore(1, 14, source);

    w->_SoundGeneratorsPatchMaker_Action();
    PatchMakerWindow &pm = PatchMaker::PatchMaker();
    QVERIFY(QTest::qWaitForWindowExposed(&pm));
    QTest::mouseClick(pm.VOLX_L(), Qt::LeftButton);
    QTest::mouseClick(pm.ARPX_L(), Qt::LeftButton);
    QVERIFY(pm.VOLX_L()->ON() && pm.ARPX_L()->ON());
    sim::ClearSynthLogs(rig);

    DM::SetMenuPresenter([](const MenuNode &, const PopupPlace &) { return 1 * GroupPrgClass::kTagBank + 14; });
    QTest::mouseClick(pm.GroupPrgA(0), Qt::LeftButton);
    DM::SetMenuPresenter(nullptr);

    sim::Program want = source;
    for (int i = 321; i <= 341; ++i) want[i] = mine[i]; // the name and category stay
    want[63] = 90;
    want[347] = 1;
    want[357] = 0;
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEdit(), want, 15000);
    std::vector<sim::Message> nrpns;
    for (const auto &n : {Nrpn(63, 90), Nrpn(357, 0), Nrpn(347, 1)}) nrpns.insert(nrpns.end(), n.begin(), n.end());
    QTRY_COMPARE_WITH_TIMEOUT(ChannelMessages(), nrpns.size(), 5000);
    QCOMPARE(sim::ProgramDumpsLogged(rig), 1);
    QVERIFY(sim::ChannelLogged(rig) == nrpns);
  }

  void writeTakesTheSynthesizersEditBufferIntoTheChosenSlot() {
    PatchMakerWindow &pm = PatchMaker::PatchMaker();
    sim::ExpectWriteReachesTheSlot(rig, [&pm] { QTest::mouseClick(pm.ButF(1), Qt::LeftButton); }, 1, 9);
    pm.close();
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(PatchMakerE2eTest)
#include "PatchMaker_test.moc"
