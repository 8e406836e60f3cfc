// The sequencer group panel: its background and the band of scene switches
// or sequence length chosen by the sequencer mode.
#include <QtTest>

#include "PanelBackFixture.h"
#include "ui/editor/panels/SeqGroupPanel.h"

using namespace vez3;
using namespace vez3::ui;
using namespace panel_test;

namespace {

const QColor kBack(20, 22, 24);
const int kW = 300, kH = 140;

// The panel as it opens: background, then the controls, then the band.
struct SeqPanel : Panel {
  SeqPanel() : Panel(SeqGroupPanel::kGroup, kW, kH) { SeqGroupPanel::MakeSEQ(*g, kW, kH); }
  QRect Band(int mode) {
    ParCont(SeqGroupPanel::kSeqMode)->setValue(mode, false);
    ParCont(SeqGroupPanel::kSeqMode)->GetImage(*g);
    return SeqGroupPanel::ParamS_SetValueS_Seq(face);
  }
};

bool White(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }
bool AnyWhite(const QImage &img, const QRect &r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (White(img.pixel(x, y))) return true;
  return false;
}

} // namespace

class SeqGroupPanelTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { BuildObjects(); }

  void backgroundIsDarkWithTheModeLabelRightAligned() {
    SeqPanel p;
    const QImage img = p.Done();
    const QvmVirCont *mode = ParCont(430);
    QCOMPARE(mode->Left, 80);
    QCOMPARE(mode->Top, 52);
    QVERIFY(Near(img.pixel(kW - 1, kH - 1), kBack));
    QVERIFY(Near(img.pixel(0, 0), kBack));
    const int w = TextWidth(MakeFont(QStringLiteral("System"), 11), QStringLiteral("SEQ MODE"));
    const auto [first, last] = Columns(img, QRect(0, mode->Top, mode->Left, 13), Qt::white, 60);
    QVERIFY(first >= mode->Left - 10 - w - 1 && first <= mode->Left - 10 - w + 2);
    QVERIFY(last <= mode->Left - 10 && last >= mode->Left - 13);
    // Capitals standing on the baseline Top + 12.
    QVERIFY(AnyWhite(img, QRect(0, mode->Top + 11, mode->Left, 1)));
    QVERIFY(!AnyWhite(img, QRect(0, mode->Top - 3, mode->Left, 5)));
  }

  void sceneModeShowsTheFourSwitchesWithTheirLetters() {
    SeqPanel p;
    const QRect band = p.Band(0);
    QCOMPARE(band, QRect(0, ParCont(390)->Top - 2, kW, 36));
    QCOMPARE(p.invalidated, std::vector<QRect>{band});
    QVERIFY(!ParCont(390)->Visible);
    const QImage img = p.Done();
    Shot(img, "sequencer_panel_scene");
    for (int n = 431; n <= 434; ++n) {
      const QvmVirCont *s = ParCont(n);
      QVERIFY(s->Visible);
      // The letter stands above the switch, from Left + 8, ending on the row above Top - 2.
      QVERIFY(AnyWhite(img, QRect(s->Left + 8, s->Top - 12, 9, 10)));
      QVERIFY(!AnyWhite(img, QRect(s->Left - 4, s->Top - 12, 11, 10)));
    }
    // No length label left of the length control.
    QVERIFY(!AnyWhite(img, QRect(0, ParCont(390)->Top, 15, 13)));
  }

  void extendedModeShowsTheLengthAndItsLabel() {
    SeqPanel p;
    ParCont(390)->setValue(16, false);
    p.Band(1);
    const QvmVirCont *len = ParCont(390);
    QVERIFY(len->Visible);
    for (int n = 431; n <= 434; ++n) QVERIFY(!ParCont(n)->Visible);
    const QImage img = p.Done();
    Shot(img, "sequencer_panel_extended");
    const int w = TextWidth(MakeFont(QStringLiteral("System"), 11), QStringLiteral("SEQ LENGTH"));
    const auto [first, last] = Columns(img, QRect(0, len->Top, len->Left, 13), Qt::white, 60);
    QVERIFY(first >= len->Left - 6 - w - 1 && first <= len->Left - 6 - w + 2);
    QVERIFY(last <= len->Left - 6 && last >= len->Left - 9);
    // The letters of the right-hand switches are gone, and nothing stands right of the length.
    for (int n : {433, 434})
      QVERIFY(!AnyWhite(img, QRect(ParCont(n)->Left + 8, ParCont(n)->Top - 12, 9, 10)));
    QVERIFY(!AnyWhite(img, QRect(len->Left + len->Width, len->Top - 2, kW - len->Left - len->Width, 36)));
  }

  // The band is filled before it is drawn: a switch back leaves no trace, and
  // a scene switch change redraws the same band.
  void switchingModesLeavesNoTrace() {
    SeqPanel fresh;
    fresh.Band(0);
    const QImage scene = fresh.Done();

    SeqPanel p;
    p.Band(1);
    p.Band(0);
    QCOMPARE(p.Done(), scene);
    ParCont(432)->setValue(0, false);
    p.Band(0);
    QCOMPARE(p.Done(), scene);
    // The mode label belongs to the background and is never touched by the band.
    QVERIFY(!p.invalidated.empty());
    for (const QRect &r : p.invalidated) QVERIFY(!r.intersects(QRect(0, ParCont(430)->Top, 80, 13)));
  }

  void bandFollowsOnlyTheModeAndSceneParameters() {
    for (int n : {430, 431, 432, 433, 434}) QVERIFY(SeqGroupPanel::ChangesBand(n));
    for (int n : {429, 435, 390}) QVERIFY(!SeqGroupPanel::ChangesBand(n));
  }
};

QTEST_MAIN(SeqGroupPanelTest)
#include "SeqGroupPanel_test.moc"
