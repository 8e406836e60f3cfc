// The value lanes in the open sequencer window: presses, "Slider" and
// "Free Pen" drags and the wheel write and send the values of the open track
// or the velocities; a velocity press records its undo step; bars drawn.
#include <QtTest>

#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Application.h"
#include "ui/sequencer/SeqWindowFixture.h"
#include "ui/sequencer/controls/SeqValueLanes.h"
#include "ui/sequencer/window/SeqTrackCont.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

using seq_test::Nrpn;

class LaneTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;

  void Put(int o, int v) { DM::EVL_EDIT->SetByte(o, v); }
  int Edit(int o) { return DM::EVL_EDIT->Byte(o); }
  std::vector<Nrpn> Sent() const { return seq_test::Nrpns(out); }
  static void Drag(QWidget &w, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&w, &e);
  }
  static void Wheel(QWidget &w, QPoint p, int angle) {
    QWheelEvent e(p, w.mapToGlobal(QPointF(p)), {}, QPoint(0, angle), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &e);
  }
  SeqTrackCont &Open(int row) {
    Call(editXServices().SeqGP_ShowMe, 0);
    SeqGP().STC().ArrangeTracks(row);
    out.clear();
    return SeqGP().STC();
  }
  static int X(int step) { return step * 30 + 10; }

private slots:
  void initTestCase() { seq_test::InstallPanels(); }
  void init() { seq_test::FreshWindowState(out); }
  void cleanup() {
    seq_test::CloseWindow();
  }

  void notesLaneInBothDrawModes() {
    SqS_Track_Control &lane = Open(0).STRK();
    QCOMPARE(lane.Max, 127.0f);
    const int H = lane.height();
    // A press at the top writes note 127 with bit 7 set; a press beyond the end nothing and no drag.
    QTest::mousePress(&lane, Qt::LeftButton, {}, QPoint(X(2), 0));
    QTest::mouseRelease(&lane, Qt::LeftButton, {}, QPoint(X(2), 0));
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(0, 2)), 127 + 128);
    QTest::mousePress(&lane, Qt::LeftButton, {}, QPoint(X(16), 0));
    Drag(lane, QPoint(X(3), 0));
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(0, 3)), 0);
    // "Free Pen" (the start mode): a sweep writes every step passed over, also past the end.
    Seq_Vez3_Module::Draw_Seq_Mode = 1;
    QTest::mousePress(&lane, Qt::LeftButton, {}, QPoint(X(14), H / 2));
    for (int s = 14; s <= 17; ++s) Drag(lane, QPoint(X(s), H / 2));
    Drag(lane, QPoint(X(17) + 5, H / 2)); // same step and value: nothing
    QTest::mouseRelease(&lane, Qt::LeftButton, {}, QPoint(X(17), H / 2));
    const int v = Edit(SeqPolyClass::offset_NOTE(0, 14)) % 128;
    QVERIFY(v > 0 && v < 127);
    std::vector<Nrpn> expected{{SeqPolyClass::offset_NOTE(0, 2), 255}};
    for (int s = 14; s <= 17; ++s) expected.emplace_back(SeqPolyClass::offset_NOTE(0, s), v + 128);
    QCOMPARE(Sent(), expected);
    // "Slider": a sideways drag changes only the pressed step.
    Seq_Vez3_Module::Draw_Seq_Mode = 0;
    out.clear();
    QTest::mousePress(&lane, Qt::LeftButton, {}, QPoint(X(5), 0));
    Drag(lane, QPoint(X(8), 80 * H / 160));
    QTest::mouseRelease(&lane, Qt::LeftButton, {}, QPoint(X(8), 80));
    QCOMPARE(Sent().size(), std::size_t{2});
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(0, 8)), 0);
    QVERIFY(Edit(SeqPolyClass::offset_NOTE(0, 5)) % 128 < 127);
    // The wheel: up at 127 changes nothing, down steps once.
    out.clear();
    Wheel(lane, QPoint(X(2), 5), 120);
    QVERIFY(Sent().empty());
    Wheel(lane, QPoint(X(2), 5), -120);
    QCOMPARE(Edit(SeqPolyClass::offset_NOTE(0, 2)) % 128, 126);
    QVERIFY(newUpdateModule::UNDO_PARAM->UndoCount() == 0); // the track lane records no undo step
    // Bars: note 126 nearly fills the lane; the separator closes every step within the sequence.
    lane.PaintMe();
    QCOMPARE(lane.Strip().pixelColor(2 * 30 + 10, H - 2), QColor(154, 154, 154));
    QCOMPARE(lane.Strip().pixelColor(2 * 30 + 29, 5), QColor(78, 78, 78));
    QCOMPARE(lane.Strip().pixelColor(16 * 30 + 29, 5), QColor(12, 12, 12));
  }

  void ratchetOfLaneTwoIsEmptyAndAParameterTrackIsSixteenBit() {
    Put(428, 1);
    Put(SeqPolyClass::offset_RAT(0, 1), 1);
    SqS_Track_Control &lane = Open(2).STRK();
    QCOMPARE(lane.Max, 7.0f);
    Sequen_Module::SetCurTrack(2);
    QTest::mousePress(&lane, Qt::LeftButton, {}, QPoint(X(1), 0));
    Wheel(lane, QPoint(X(1), 5), -120);
    QVERIFY(Sent().empty());
    // A destination below 100: values 0 to 1022 around the centre line.
    Sequen_Module::SetCurTrack(0);
    Put(358 + 5, 12);
    SqS_Track_Control &p = Open(5).STRK();
    QCOMPARE(p.Max, 1022.0f);
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(X(3), 0));
    QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(X(3), 0));
    QCOMPARE(DM::EVL_SEQ->get_Value_Track(0, 5, 3), 1022);
    QCOMPARE(Sent(), (std::vector<Nrpn>{{SeqPolyClass::offset_Track_LSB(5, 3), 1022}}));
  }

  void velocityLaneEditsTheNoteStart() {
    Put(SeqPolyClass::offset_NOTE(0, 4), 60);
    Put(SeqPolyClass::Offset_VEL(0, 4), 90);
    SqS_Velocity_Control &lane = Open(16).SqZ_Vel();
    DM::EVL_SEQ->Send_Sequencer_Tie(0, 5, 1);
    DM::EVL_SEQ->Send_Sequencer_Tie(0, 6, 1);
    out.clear();
    // A press on the middle of the tied note sets its first step.
    QTest::mousePress(&lane, Qt::LeftButton, {}, QPoint(X(5), 10));
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(0, 4)) % 128, 127 - 10);
    QCOMPARE(newUpdateModule::UNDO_PARAM->Description[0], std::string("Note Velocity"));
    Drag(lane, QPoint(X(6), 27));
    QTest::mouseRelease(&lane, Qt::LeftButton, {}, QPoint(X(6), 27));
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(0, 4)) % 128, 100);
    const int o = SeqPolyClass::Offset_VEL(0, 4);
    QCOMPARE(Sent(), (std::vector<Nrpn>{{o, 117}, {o, 100}}));
    // The same value again: an undo step but nothing sent.
    out.clear();
    QTest::mousePress(&lane, Qt::LeftButton, {}, QPoint(X(4), 27));
    QTest::mouseRelease(&lane, Qt::LeftButton, {}, QPoint(X(4), 27));
    QVERIFY(Sent().empty());
    QCOMPARE(newUpdateModule::UNDO_PARAM->UndoCount(), 2u);
    // One bar from x 8 of the first step to x 22 of the last, 100 pixels high on a 127-pixel lane.
    const QImage &s = lane.Strip();
    const int H = lane.height();
    const int top = H - int(100 * float(H / 127.0));
    for (int x : {4 * 30 + 8, 4 * 30 + 29, 5 * 30, 6 * 30 + 21}) QCOMPARE(s.pixelColor(x, H - 1), QColor(154, 154, 154));
    QCOMPARE(s.pixelColor(4 * 30 + 7, H - 1), QColor(12, 12, 12));
    QCOMPARE(s.pixelColor(6 * 30 + 22, H - 1), QColor(12, 12, 12));
    QCOMPARE(s.pixelColor(4 * 30 + 10, top), QColor(154, 154, 154));
    QCOMPARE(s.pixelColor(4 * 30 + 10, top - 1), QColor(12, 12, 12));
    // Ctrl+Z puts the velocity back.
    newUpdateModule::UNDO_PARAM->Function_Undo();
    newUpdateModule::UNDO_PARAM->Function_Undo();
    QCOMPARE(Edit(SeqPolyClass::Offset_VEL(0, 4)), 90);
  }

  void screenshot() {
    const QByteArray folder = qgetenv("VEZ3_SHOTS");
    if (folder.isEmpty()) return;
    for (int s = 0; s < 16; ++s) {
      Put(SeqPolyClass::offset_NOTE(0, s), 40 + 3 * s);
      Put(SeqPolyClass::Offset_VEL(0, s), s % 5 == 0 ? 0 : 30 + 6 * s);
    }
    SeqTrackCont &stc = Open(0);
    (void)stc;
    SeqGP().resize(1100, 760);
    QTest::qWait(20);
    SeqGP().grab().save(QString::fromLocal8Bit(folder) + "/sequencer_notes_lane.png");
    SeqGP().STC().ArrangeTracks(16);
    QTest::qWait(20);
    SeqGP().grab().save(QString::fromLocal8Bit(folder) + "/sequencer_velocity_lane.png");
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  LaneTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "SeqValueLanes_test.moc"
