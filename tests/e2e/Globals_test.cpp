// The GLOBALS view against the simulated Vez 3 through the private JACK
// server: showing it brings the synthesizer's global settings, a change on the
// panel reaches its global table, its MIDI channel setting moves the editor's
// later messages to that channel, and a synthesizer that answers late or not
// at all leaves the panel showing what it showed.
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"
#include "support/EditorOnSim.h"

#include "core/editor/ContentViews.h"
#include "core/globals/Global_Module.h"
#include "core/globals/VirMainCont.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/ModuleNew.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/params/QvmVirCont.h"

#include <QtTest>

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace GM = vez3::Global_Module;
namespace PF = vez3::ui::P3_FunctionsModule;

class GlobalsTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  sim::SimVez3Client *synth = nullptr;
  ui::EditXWindow *w = nullptr;

  void setSynthGlobal(int position, int value) {
    std::lock_guard<std::mutex> lock(synth->Mutex());
    synth->Synth().Global[static_cast<std::size_t>(position)] = value;
  }
  int synthGlobal(int position) {
    std::lock_guard<std::mutex> lock(synth->Mutex());
    return synth->Synth().Global[static_cast<std::size_t>(position)];
  }
  // Shows the voice editor, then GLOBALS again: each showing requests the dump.
  void showGlobals() {
    PF::OrganizeEdit(ContentViews::kVoice);
    PF::OrganizeEdit(ContentViews::kGlobal);
  }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    synth = &rig.Synth();
    PF::GlbNoShow = true; // no reminder box between the views
  }

  void showingGlobalsBringsTheSynthesizersValues() {
    setSynthGlobal(1, 17);  // coarse tuning
    setSynthGlobal(34, 201); // CV 1 offset, above 127
    showGlobals();
    QTRY_COMPARE_WITH_TIMEOUT(GM::MAIN_PAR[1], 17, 5000);
    QCOMPARE(GM::MAIN_PAR[34], 201);
    QCOMPARE(GM::Main(34)->xValue, 201);
    QVERIFY(w->GlbC().isVisible());
  }

  void aChangeOnThePanelReachesTheSynthesizersTable() {
    GM::Main(1)->setValue(9, true);
    QTRY_COMPARE_WITH_TIMEOUT(synthGlobal(1), 9, 5000);
    GM::Main(35)->setValue(250, true); // 16-bit NRPN value
    QTRY_COMPARE_WITH_TIMEOUT(synthGlobal(35), 250, 5000);
  }

  void theSynthesizersChannelMovesTheEditorsMessages() {
    setSynthGlobal(3, 5); // the synthesizer listens on channel 5
    showGlobals();
    QTRY_COMPARE_WITH_TIMEOUT(Key_Piano_Module::MIDI_CH, 4, 5000);
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().ChannelLog.clear();
    }
    GM::Main(2)->setValue(33, true); // fine tuning
    QTRY_COMPARE_WITH_TIMEOUT(synthGlobal(2), 33, 5000);
    std::lock_guard<std::mutex> lock(synth->Mutex());
    QVERIFY(!synth->Synth().ChannelLog.empty());
    for (const sim::Message &m : synth->Synth().ChannelLog) QCOMPARE(int(m[0]), 0xB4);
  }

  void aLateOrSilentSynthesizerLeavesThePanelAsItWas() {
    synth->Delay = 1500;
    setSynthGlobal(1, 20);
    showGlobals();
    QCOMPARE(GM::MAIN_PAR[1], 9); // still what it showed
    QTRY_COMPARE_WITH_TIMEOUT(GM::MAIN_PAR[1], 20, 8000);
    synth->Delay = 0;
    synth->Silent = true;
    setSynthGlobal(1, 3);
    showGlobals();
    QTest::qWait(1500);
    QCOMPARE(GM::MAIN_PAR[1], 20);
    QCOMPARE(GM::Main(1)->xValue, 20);
    synth->Silent = false;
  }

  void cleanupTestCase() {
    setSynthGlobal(3, 1);
    Key_Piano_Module::MIDI_CH = 0;
    Transport::ResetAll();
  }
};

QTEST_MAIN(GlobalsTest)
#include "Globals_test.moc"
