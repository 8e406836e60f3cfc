// The track headers in the open sequencer window: captions, the compact and
// open layouts, a click opening the row, the destination menu (its choice
// written and sent, the edit buffer asked for) and the control copy.
#include <QtTest>

#include "core/model/Declaration_Module.h"
#include "core/params/MenuTree.h"
#include "core/params/VirContLogic.h"
#include "platform/toolkit/Application.h"
#include "ui/sequencer/SeqWindowFixture.h"
#include "ui/sequencer/controls/TrackTypeClass.h"
#include "ui/sequencer/window/SeqTrackCont.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;
using seq_test::Nrpn;

class HeaderTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> out;
  std::vector<std::string> commands;
  int pick = -1;
  int menus = 0;

  SeqTrackCont &Open() {
    Call(editXServices().SeqGP_ShowMe, 0);
    out.clear();
    return SeqGP().STC();
  }

private slots:
  void initTestCase() { seq_test::InstallPanels(); }
  void init() {
    seq_test::FreshWindowState(out);
    commands.clear();
    pick = -1;
    menus = 0;
    midiServices().EditorsListMenu = [this](const std::string &name) { commands.push_back(name); };
    // The value menu of the destination parameter (list 77) answers `pick`, -1 dismissed.
    midiServices().Menu_Parameter = [this](int list) {
      ++menus;
      return list == 77 ? pick : -2;
    };
  }
  void cleanup() {
    seq_test::CloseWindow();
    midiServices().Menu_Parameter = nullptr;
  }

  void captionsAndLayouts() {
    DM::EVL_EDIT->SetByte(358 + 3, 24);
    DM::EVL_EDIT->SetByte(358 + 7, 4);
    SeqTrackCont &stc = Open();
    QCOMPARE(stc.TrkTyp(0).Cap, QStringLiteral("Notes"));
    QCOMPARE(stc.TrkTyp(2).Cap, QStringLiteral("Ratchet"));
    QCOMPARE(stc.TrkTyp(16).Cap, QStringLiteral("Velocity"));
    TrackTypeClass &cutoff = stc.TrkTyp(3);
    QCOMPARE(cutoff.Cap, QStringLiteral("Cutoff"));
    QCOMPARE(cutoff.parIndex, 52);
    QCOMPARE(QPoint(cutoff.XarV->Left, cutoff.XarV->Top), QPoint((cutoff.width() - 60) / 2, 50));
    // "Osc All Coarse": no control copy; a press in the lower area is not taken.
    QCOMPARE(stc.TrkTyp(7).Cap, QStringLiteral("Osc All Coarse"));
    QCOMPARE(stc.TrkTyp(7).parIndex, -1);
    // Closed: black below 20 pixels; open: the dark ground.
    cutoff.init_BUFF();
    QCOMPARE(cutoff.Buffer().pixelColor(60, 2), QColor(0, 0, 0));
    QCOMPARE(cutoff.Buffer().pixelColor(0, 5), QColor(128, 128, 128));
    stc.ArrangeTracks(3);
    QVERIFY(cutoff.height() > 100);
    cutoff.init_BUFF();
    QCOMPARE(cutoff.Buffer().pixelColor(5, 45), QColor(20, 22, 24));
    // set_Track_no on a parameter track keeps its caption; setTrackCaption on a fixed one changes nothing.
    cutoff.set_Track_no(3);
    QCOMPARE(cutoff.Cap, QStringLiteral("Cutoff"));
    stc.TrkTyp(1).setTrackCaption(40);
    QCOMPARE(stc.TrkTyp(1).Cap, QStringLiteral("Duration"));
  }

  void clicksOpenRows() {
    DM::EVL_EDIT->SetByte(358 + 4, 40);
    SeqTrackCont &stc = Open();
    QTest::mousePress(&stc.TrkTyp(0), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(stc.CurTR, 0);
    QTest::mousePress(&stc.TrkTyp(5), Qt::LeftButton, {}, QPoint(5, 10)); // "Off"
    QCOMPARE(stc.CurTR, 0);
    QTest::mousePress(&stc.TrkTyp(4), Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(stc.CurTR, 4);
    QCOMPARE(menus, 0);
  }

  void destinationMenu() {
    SeqTrackCont &stc = Open();
    TrackTypeClass &h = stc.TrkTyp(5);
    pick = 40; // "LFO 1 Freq"
    QTest::mousePress(&h, Qt::RightButton, {}, QPoint(30, 10));
    QCOMPARE(menus, 1);
    QCOMPARE(int(DM::EVL_EDIT->Byte(363)), 40);
    QCOMPARE(seq_test::Nrpns(out), (std::vector<Nrpn>{{363, 40}}));
    QCOMPARE(commands, std::vector<std::string>{"Receive"});
    QCOMPARE(h.Cap, QStringLiteral("LFO 1 Freq"));
    QCOMPARE(h.parIndex, 90);
    // Dismissed (Ctrl+click): nothing changes but the edit buffer is still asked for.
    pick = -1;
    out.clear();
    QTest::mousePress(&h, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 10));
    QCOMPARE(menus, 2);
    QVERIFY(out.empty());
    QCOMPARE(commands.size(), std::size_t{2});
  }

  void controlCopySetsItsParameter() {
    DM::EVL_EDIT->SetByte(358 + 3, 31); // "Panning", a 0-127 parameter
    SeqTrackCont &stc = Open();
    stc.ArrangeTracks(3);
    TrackTypeClass &h = stc.TrkTyp(3);
    QCOMPARE(h.parIndex, 296);
    const QPoint c(h.XarV->Left + 30, h.XarV->Top + 30);
    // A right-click in the copy goes to the copy, not to the destination menu.
    QTest::mousePress(&h, Qt::LeftButton, {}, c);
    QMouseEvent drag(QEvent::MouseMove, c - QPoint(0, 40), h.mapToGlobal(c - QPoint(0, 40)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(&h, &drag);
    QTest::mouseRelease(&h, Qt::LeftButton, {}, c);
    QCOMPARE(menus, 0);
    const std::vector<Nrpn> sent = seq_test::Nrpns(out);
    QVERIFY(!sent.empty());
    QCOMPARE(sent.back().first, 296);
    QCOMPARE(h.XarV->xValue, Zaz_2_Module::ParObj(296)->xValue);
  }

  void screenshot() {
    const QByteArray folder = qgetenv("VEZ3_SHOTS");
    if (folder.isEmpty()) return;
    DM::EVL_EDIT->SetByte(358 + 3, 24);
    DM::EVL_EDIT->SetByte(358 + 5, 40);
    SeqTrackCont &stc = Open();
    stc.ArrangeTracks(3);
    SeqGP().resize(1100, 760);
    QTest::qWait(20);
    SeqGP().grab().save(QString::fromLocal8Bit(folder) + "/sequencer_track_header.png");
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  HeaderTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "TrackTypeClass_test.moc"
