// The caption rows in the open sequencer window: a velocity click switches a
// note to a rest and back (its velocity remembered), a tie click toggles the
// tie; each with its undo step and parameter change; cells beyond the end empty.
#include <QtTest>

#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Application.h"
#include "ui/sequencer/SeqWindowFixture.h"
#include "ui/sequencer/controls/SeqCaptionRows.h"
#include "ui/sequencer/window/SeqEditCon.h"
#include "ui/sequencer/window/SeqTrackCont.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

using seq_test::Nrpn;

class CaptionTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;

  void Put(int o, int v) { DM::EVL_EDIT->SetByte(o, v); }
  int Edit(int o) { return DM::EVL_EDIT->Byte(o); }
  std::vector<Nrpn> Sent() const { return seq_test::Nrpns(out); }
  std::string LastUndo() {
    auto &u = *newUpdateModule::UNDO_PARAM;
    return u.UndoCount() ? u.Description[u.UndoCount() - 1] : std::string();
  }
  static QPoint At(int step) { return {step * 30 + 10, 8}; }

private slots:
  void initTestCase() { seq_test::InstallPanels(); }
  void init() { seq_test::FreshWindowState(out); }
  void cleanup() {
    seq_test::CloseWindow();
  }

  void velocityClickTogglesRestAndRemembersTheVelocity() {
    Put(SeqPolyClass::offset_NOTE(0, 4), 60);
    Put(SeqPolyClass::Offset_VEL(0, 4), 90);
    Call(editXServices().SeqGP_ShowMe, 0);
    DM::EVL_SEQ->Send_Sequencer_Tie(0, 5, 1);
    out.clear();
    SqS_CapVel_Control &row = SeqGP().STC().SqZ_CapV();
    const int o = SeqPolyClass::Offset_VEL(0, 4);
    // A click on the continued step 5 acts on step 4, where the note starts.
    QTest::mouseClick(&row, Qt::LeftButton, {}, At(5));
    QCOMPARE(LastUndo(), std::string("Note Velocity"));
    QCOMPARE(Edit(o) % 128, 0);
    QCOMPARE(row.TAG[4], 90);
    QTest::mouseClick(&row, Qt::LeftButton, {}, At(4));
    QCOMPARE(Edit(o) % 128, 90);
    // A step that never had a note takes 100; beyond the end nothing, no undo step.
    QTest::mouseClick(&row, Qt::LeftButton, {}, At(9));
    const std::size_t steps = newUpdateModule::UNDO_PARAM->UndoCount();
    QTest::mouseClick(&row, Qt::LeftButton, {}, At(16));
    QCOMPARE(newUpdateModule::UNDO_PARAM->UndoCount(), steps);
    QCOMPARE(Sent(), (std::vector<Nrpn>{{o, 0}, {o, 90}, {SeqPolyClass::Offset_VEL(0, 9), 100}}));
    // The cells follow: the velocity shown at 4, nothing at 5, beyond the end blank.
    row.PaintMe();
    auto lit = [&](int step) {
      for (int x = step * 30; x < step * 30 + 29; ++x)
        for (int y = 0; y < row.height(); ++y)
          if (row.Strip().pixelColor(x, y).red() > 150) return true;
      return false;
    };
    QVERIFY(lit(4) && !lit(5) && lit(9) && !lit(16));
    QCOMPARE(row.Strip().pixelColor(4 * 30 + 29, 5), QColor(12, 12, 12)); // no separator before its tied step
    QCOMPARE(row.Strip().pixelColor(9 * 30 + 29, 5), QColor(78, 78, 78));
  }

  void tieClickTogglesTheTie() {
    Put(SeqPolyClass::offset_NOTE(0, 4), 60);
    Put(SeqPolyClass::Offset_VEL(0, 4), 90);
    Call(editXServices().SeqGP_ShowMe, 0);
    out.clear();
    SqS_CapTie_control &row = SeqGP().SeqPE().SqS_CapT();
    std::vector<int> changed;
    row.hasChanged = [&](int s) { changed.push_back(s); };
    QTest::mouseClick(&row, Qt::LeftButton, {}, At(5));
    QVERIFY(DM::EVL_SEQ->is_Tie(0, 5));
    QCOMPARE(LastUndo(), std::string("Note Tie"));
    QTest::mouseClick(&row, Qt::LeftButton, {}, At(5));
    QVERIFY(!DM::EVL_SEQ->is_Tie(0, 5));
    // Step 0 and steps beyond the end change nothing but still leave their undo step.
    const std::size_t steps = newUpdateModule::UNDO_PARAM->UndoCount();
    QTest::mouseClick(&row, Qt::LeftButton, {}, At(0));
    QCOMPARE(newUpdateModule::UNDO_PARAM->UndoCount(), steps + 1);
    const int t = SeqPolyClass::offset_TIE(0, 0);
    QCOMPARE(Sent(), (std::vector<Nrpn>{{t, 16}, {t, 0}}));
    QCOMPARE(changed, (std::vector<int>{5, 5}));
    // Make_Change_Tie beyond the end or on step 0: nothing, not even hasChanged.
    row.Make_Change_Tie(0, 1);
    row.Make_Change_Tie(16, 1);
    QCOMPARE(changed.size(), std::size_t{2});
    // Set_TieValue without send writes nothing.
    const Bytes before = DM::EVL_EDIT->GetData();
    row.Set_TieValue(7, 1, false);
    QVERIFY(DM::EVL_EDIT->GetData() == before);
    QVERIFY(!DM::EVL_SEQ->is_Tie(0, 7));
  }

  void screenshot() {
    const QByteArray folder = qgetenv("VEZ3_SHOTS");
    if (folder.isEmpty()) return;
    Put(430, 1);
    Put(390, 24);
    for (int s : {0, 2, 3, 7, 12}) {
      Put(SeqPolyClass::offset_NOTE(0, s), 48 + s);
      Put(SeqPolyClass::Offset_VEL(0, s), 60 + 5 * s);
      Put(SeqPolyClass::offset_DUR(0, s), 100 + 10 * s);
    }
    Put(358 + 5, 12);
    Call(editXServices().SeqGP_ShowMe, 0);
    DM::EVL_SEQ->Send_Sequencer_Tie(0, 4, 1);
    DM::EVL_SEQ->Send_Sequencer_Tie(0, 5, 1);
    SeqGP().Sequencer_SetValue_All();
    SeqGP().resize(1100, 760);
    QTest::qWait(20);
    SeqGP().grab().save(QString::fromLocal8Bit(folder) + "/sequencer_captions.png");
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  CaptionTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "SeqCaptionRows_test.moc"
