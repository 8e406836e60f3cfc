// The envelope graph editor on screen: its two styles, its place and zoom on
// the canvas, the value text while a handle is held, and mouse drags that
// leave as NRPN changes.
#include <QtTest>

#include "PanelBackFixture.h"
#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "ui/controls/ControlTestUtil.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/EnvClass.h"

using namespace vez3;
using namespace vez3::ui;
using namespace panel_test;

namespace {

const QColor kArea(107, 107, 107), kLine(185, 185, 185), kFace(41, 84, 84);

// The brightest grey of a rectangle of the graph picture (value text is 205).
int Brightest(const QImage &img, const QRect &r) {
  int best = 0;
  for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), img.height() - 1); ++y)
    for (int x = std::max(r.left(), 0); x <= std::min(r.right(), img.width() - 1); ++x)
      best = std::max(best, qGray(img.pixel(x, y)));
  return best;
}

// An envelope panel with its editor over it, as the parameter area shows them.
QImage PanelWithGraph(EnvClass &env, int group) {
  static const char *kTitles[] = {"AMP ENVELOPE", "FILTER ENVELOPE", "AUX 1 ENVELOPE", "AUX 2 ENVELOPE"};
  QImage img = SectionPanel(group, 468, 176, PanelBackgrounds::kEnvelopeCapofs, kTitles[group - 6]);
  QPainter g(&img);
  g.drawImage(240 + 10, 8 + 10, env.SLF);
  return img;
}

} // namespace

class EnvClassTest : public QObject {
  Q_OBJECT
  Recorded midi;
  Bytes &out = midi.out;

  // The parameter area's set-up of the amplifier envelope's editor.
  static void Amp(EnvClass &env) {
    env.InitializePar(139, 143, 147, 151);
    env.InitializeNR(139, 143, 147, 151);
    env.resize(218, 80);
  }

private slots:
  void initTestCase() { BuildObjects(); }
  void init() { midi.Start(); }
  void cleanup() { midi.Stop(); }

  void opensWithItsPicturesAndAllValuesAtZero() {
    EnvClass env;
    QCOMPARE(env.SLF.size(), QSize(200, 58));
    QCOMPARE(env.SLFbk.size(), QSize(200, 58));
    QVERIFY(env.HasBk && env.HasGrid && !env.HasMidGrid);
    QCOMPARE(env.XX[4], std::int64_t(32));
    // The background picture is copied in, unscaled, where nothing is drawn over it.
    const QImage bk = Premul(_x_EnvBkNew::EnvBkNew());
    QCOMPARE(Premul(env.SLF).pixel(150, 10), bk.pixel(150, 10));
  }

  void backgroundStyleFillsTheAreaUnderTheCurve() {
    EnvClass env;
    env.SetValueS(64, 64, 64, 64); // x 0, 26, 52, 84, 110; sustain at y 28
    const QImage img = Premul(env.SLF);
    QVERIFY(Near(img.pixel(60, 45), kArea));  // under the sustain stretch
    QVERIFY(Near(img.pixel(26, 2), kLine, 30)); // the attack handle
    QVERIFY(Near(img.pixel(70, 28), kLine));    // the sustain line
    QCOMPARE(img.pixel(60, 15), Premul(_x_EnvBkNew::EnvBkNew()).pixel(60, 15)); // above it
    QCOMPARE(img.pixel(150, 45), Premul(_x_EnvBkNew::EnvBkNew()).pixel(150, 45)); // after the release
  }

  void flatStyleDrawsGridAndFrame() {
    EnvClass env;
    env.resize(218, 80);
    env.SetValueS(64, 64, 64, 64);
    env.PaintMe();
    QImage img = Premul(env.SLF);
    Shot(img, "envelope_graph_flat");
    QVERIFY(Near(img.pixel(150, 10), kFace));
    QVERIFY(Near(img.pixel(150, 16), kArea)); // grid line b + 3 (b = 13)
    QVERIFY(Near(img.pixel(150, 29), kArea)); // middle line 2b + 3
    QVERIFY(Near(img.pixel(143, 40), kArea)); // vertical line at 11 b
    QVERIFY(Near(img.pixel(150, 1), Qt::black));
    QVERIFY(Near(img.pixel(1, 30), Qt::black));
    QVERIFY(Near(img.pixel(150, 57), QColor(245, 245, 245)));
    QVERIFY(Near(img.pixel(199, 30), QColor(245, 245, 245)));
    env.HasMidGrid = true;
    env.PaintMe();
    QVERIFY(Near(Premul(env.SLF).pixel(150, 29), QColor(0, 138, 35)));
  }

  void paintCopiesThePictureAtItsPlaceAndZoom() {
    EnvClass env;
    env.resize(218, 80);
    env.SetValueS(64, 64, 64, 64);
    const QImage pic = env.SLF.convertToFormat(QImage::Format_RGB32);
    QImage shot = ctl_test::Shot(env);
    for (QPoint p : {QPoint(60, 45), QPoint(26, 2), QPoint(150, 10)})
      QCOMPARE(ctl_test::Px(shot, 10 + p.x(), 10 + p.y()), pic.pixel(p) & 0xFFFFFF);
    env.ScaleMe(2.0f);
    env.resize(436, 160);
    shot = ctl_test::Shot(env);
    QCOMPARE(ctl_test::Px(shot, 20 + 120 + 1, 20 + 90 + 1), pic.pixel(60, 45) & 0xFFFFFF);
  }

  void mouseDragLeavesAsNrpnAndShowsTheValueWhileHeld() {
    EnvClass env;
    Amp(env);
    editorViews().EnvelopeSetValue = [&env](int group, int stage, std::int64_t v) {
      if (group == 6) env.SetValue(stage, v);
    };
    env.SetValueS(64, 64, 64, 64);
    const int x = 10 + 52, y = 10 + 28; // the decay/sustain handle
    ctl_test::Press(env, x, y);
    QVERIFY(env.Down);
    QVERIFY(out.empty());
    ctl_test::Drag(env, x + 3, y - 2);
    // Decay 67 then sustain 66, each as four control changes on channel 1.
    QCOMPARE(out, (Bytes{0xB0, 99, 1, 0xB0, 98, 15, 0xB0, 6, 0, 0xB0, 38, 67,
                         0xB0, 99, 1, 0xB0, 98, 19, 0xB0, 6, 0, 0xB0, 38, 66}));
    QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(143)), 67);
    QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(147)), 66);
    // "67 , 66" right of the handle while it is held.
    // Above the baseline, which lies on the sustain line itself.
    const QRect text(int(env.XX[2]) + 5, int(env.ValueTextBaseline()) - 9, 40, 8);
    Shot(env.SLF.scaled(800, 232), "envelope_graph_held");
    QVERIFY(Brightest(env.SLF, text) > 150);
    ctl_test::Release(env, x + 3, y - 2);
    QVERIFY(!env.Down);
    QVERIFY(Brightest(env.SLF, text) < 110);

    out.clear();
    Declarations::GONOT = true;
    ctl_test::Press(env, 10 + int(env.XX[4]), 10 + 55);
    ctl_test::Drag(env, 10 + int(env.XX[4]) + 5, 10 + 55);
    ctl_test::Release(env, 10 + int(env.XX[4]) + 5, 10 + 55);
    QVERIFY(out.empty());
    QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(151)), 69);
  }

  void screenshotsOfBothStylesOnTheirPanels() {
    if (qEnvironmentVariableIsEmpty("VEZ3_SHOTS")) QSKIP("pictures only when VEZ3_SHOTS is set");
    EnvClass env;
    env.resize(218, 80);
    struct Look {
      int group, a, d, s, r;
      const char *name;
    };
    for (const Look &l : {Look{6, 10, 50, 90, 60, "envelope_amp"}, Look{7, 0, 0, 127, 0, "envelope_filter_zero"},
                          Look{8, 127, 127, 127, 127, "envelope_aux1_full"}, Look{9, 40, 90, 20, 127, "envelope_aux2"}}) {
      env.SetValueS(l.a, l.d, l.s, l.r);
      Shot(PanelWithGraph(env, l.group), l.name);
    }
    env.SetValueS(30, 60, 80, 50);
    env.PaintMe();
    Shot(PanelWithGraph(env, 6), "envelope_amp_flat");
  }
};

QTEST_MAIN(EnvClassTest)
#include "EnvClass_test.moc"
