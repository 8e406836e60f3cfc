// The breeding panels against the simulated Vez 3 through the private JACK
// server: a kid chosen in the program genetics view and the morph step where
// the morpher's slider rests each arrive whole in the synthesizer's edit
// buffer; the exclusion panel's "Write" asks for the edit buffer and its
// answer opens the Write Program dialog.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/editor/ContentViews.h"
#include "core/generators/engine/GeneratParClass.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Timer.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/QvmGridCont.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/generators/panels/LinkedTable.h"

#include <QtTest>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;
namespace PF = vez3::ui::P3_FunctionsModule;

namespace {
void Store(int bank, int program, int seed, const std::string &name) {
  sim::PutInEditorStore(bank, program, sim::SimVez3::Named(seed, name));
}
void Pick(QvmGridCont &grid, std::int64_t row) {
  grid.Row = row;
  grid.ValueChanged(row);
}
Bytes Whole(const DM::ProgramRef &p) { return p ? p->GetData() : Bytes(); }
} // namespace

class BreedingE2eTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  EditXWindow *w = nullptr;

private slots:
  void initTestCase() {
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    // The parents and the morpher's opening pair (F5 P 51 and F5 P 94).
    Store(0, 0, 401, "Mother Voice");
    Store(0, 1, 402, "Father Voice");
    Store(4, 50, 450, "Morph From");
    Store(4, 93, 493, "Morph To");
  }

  void anAuditionedKidArrivesWholeInTheEditBuffer() {
    PF::OrganizeEdit(ContentViews::kGenetics);
    SndMutCont &mut = w->SndMut();
    mut.BUT_M(0)->Changed();
    mut.BUT_D(0)->Changed();
    Pick(mut.PrGM(), 0);
    Pick(mut.PrGD(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), Whole(DM::P3_PROG[0][1]), 15000); // the parent's audition
    mut.ButGen(0)->Changed();
    QCOMPARE(mut.Kids().rowCount(), 128);
    mut.Kids().selectRow(10);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), Whole(DM::MW_Kid[10]), 15000);
  }

  void theMorphStepWhereTheSliderRestsArrivesWhole() {
    PF::OrganizeEdit(ContentViews::kMorpher);
    MorpherCont &m = w->Morpher();
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), Whole(MorpherModule::Morphers[41]), 15000);
    sim::ClearSynthLogs(rig);
    for (int v = 42; v <= 77; ++v) m.SCR().SetPosition(v);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), Whole(MorpherModule::Morphers[77]), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!m.TimerMF().running(), 5000);
    QCOMPARE(sim::ProgramDumpsLogged(rig), 1); // one dump for the whole drag
  }

  void writeTakesTheSynthesizersEditBufferIntoTheChosenSlot() {
    PF::OrganizeEdit(ContentViews::kGenetics);
    sim::ExpectWriteReachesTheSlot(rig, [this] { w->SndMut().GFT().BUT_WRITE().Changed(); }, 2, 30);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(BreedingE2eTest)
#include "Breeding_test.moc"
