// The indicator pictures laid behind the section and envelope knobs.
#include <QtTest>

#include "PanelBackFixture.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/panels/EnvIndicators.h"
#include "ui/editor/panels/SectionIndicators.h"

using namespace vez3;
using namespace vez3::ui;
using namespace panel_test;

namespace {

using Corners = std::vector<QPoint>;

// Where each placement's picture goes, from the objects' current positions.
Corners CornersOf(const std::vector<IndicatorPlacement> &list) {
  Corners c;
  for (const auto &p : list) {
    const QvmVirCont *knob = ParCont(p.param);
    c.emplace_back(knob->Left + p.dx, knob->Top + p.dy);
  }
  return c;
}

std::vector<IndicatorPlacement> Any(int group) {
  auto list = SectionIndicators::Placements(group);
  auto env = EnvIndicators::Placements(group);
  list.insert(list.end(), env.begin(), env.end());
  return list;
}

} // namespace

class IndicatorsTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { BuildObjects(); }

  void picturesStandWhereTheKnobsPlaceThem_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<Corners>("corners");
    const int y1 = 8, y2 = 88, y3 = 168;
    QTest::newRow("oscillators") << 1
        << Corners{{79, y1}, {79, y2}, {79, y3}, {157, y1}, {157, y2}, {235, y1}, {235, y2},
                   {235, y3}, {372, y1}, {372, y2}, {372, y3}};
    QTest::newRow("glide, with distortion") << 16 << Corners{{0, y1}, {0, y2}, {0, y3}, {84, y3}};
    QTest::newRow("mixer") << 2
        << Corners{{216, y1}, {216, y2}, {4, y1}, {4, y2}, {4, y3}, {72, y3}, {72, y1}, {72, y2},
                   {144, y1}, {144, y2}, {144, y3}};
    QTest::newRow("feedback") << 5 << Corners{{12, y2}, {12, y3}};
    // The catalogue places the cutoff knob at top 76, so its wheel starts at y 36.
    QTest::newRow("filter") << 4 << Corners{{86, 36}, {10, y2}, {10, y1}, {170, y3}, {170, y1}};
    QTest::newRow("arpeggiator") << 15 << Corners{{163, y1}};
    const Corners env{{46, 82}, {114, 82}, {182, 82}, {250, 82}, {318, 82}, {386, 82}};
    for (int g : {6, 7, 8, 9}) QTest::newRow(qPrintable(QString("envelope %1").arg(g))) << g << env;
    for (int g : {3, 10, 11, 12, 13, 14, 17, 18}) QTest::newRow(qPrintable(QString("none %1").arg(g))) << g << Corners{};
  }
  void picturesStandWhereTheKnobsPlaceThem() {
    QFETCH(int, group);
    QFETCH(Corners, corners);
    QCOMPARE(CornersOf(Any(group)), corners);
  }

  void whichPictureGoesWhere() {
    const QImage &(*blank)() = &_x_indi_p3_blank::indi_p3_blank;
    auto osc = SectionIndicators::Placements(1);
    for (int i = 0; i < 3; ++i) QVERIFY(osc[i].picture == &_x_indi_p3_zero::indi_p3_zero);
    for (int i = 3; i < 5; ++i) QVERIFY(osc[i].picture == &_x_indi_p3_shapes::indi_p3_shapes);
    for (std::size_t i = 5; i < osc.size(); ++i) QVERIFY(osc[i].picture == blank);
    QVERIFY(SectionIndicators::Placements(4)[0].picture == &_x_cutoffwheel::cutoffwheel);
    // The amount knobs of every envelope, whatever their range, get the blank picture;
    // velocity, loop and destination get none.
    for (int g : {6, 7, 8, 9}) {
      std::vector<int> params;
      for (const auto &p : EnvIndicators::Placements(g)) {
        QVERIFY(p.picture == blank);
        params.push_back(p.param);
      }
      const int k = g == 7 ? 0 : g == 6 ? 1 : g - 6;
      QCOMPARE(params, (std::vector<int>{134 + k, 138 + k, 142 + k, 146 + k, 150 + k, 126 + k}));
    }
    // Only the swing knob of the arpeggiator panel; no picture for its BPM knob.
    QCOMPARE(SectionIndicators::Placements(15).size(), std::size_t(1));
    QCOMPARE(SectionIndicators::Placements(15)[0].param, 302);
  }

  // Later pictures cover earlier ones; the panel's edge cuts them.
  void drawnUnscaledInOrderAndCutAtTheEdge() {
    const QImage &blank = _x_indi_p3_blank::indi_p3_blank();
    const QImage &wheel = _x_cutoffwheel::cutoffwheel();
    QVERIFY(!blank.isNull() && !wheel.isNull());

    Panel filter(4, 260, 266);
    QVERIFY(SectionIndicators::ForGroup(*filter.g, 4));
    QImage f = filter.Done();
    // The wheel between the blank pictures to its left (ending at 95) and right (from 170).
    QVERIFY(Holds(f, 96, 36, wheel, QRect(10, 0, 74, wheel.height())));
    QVERIFY(Holds(f, 10, 8, blank, blank.rect())); // drawn after the wheel, over it
    QVERIFY(Holds(f, 170, 8, blank, QRect(0, 0, 90, blank.height())));

    Panel arp(15, 242, 266);
    SectionIndicators::ForGroup(*arp.g, 15);
    QVERIFY(Holds(arp.Done(), 163, 8, blank, QRect(0, 0, 79, blank.height())));

    Panel env(8, 468, 176);
    QVERIFY(!SectionIndicators::ForGroup(*env.g, 8));
    QVERIFY(EnvIndicators::ForGroup(*env.g, 8));
    QImage e = env.Done();
    for (int x : {46, 114, 182, 250, 318})
      QVERIFY(Holds(e, x, 82, blank, QRect(0, 0, 68, 176 - 82)));
    QVERIFY(Holds(e, 386, 82, blank, QRect(0, 0, 468 - 386, 176 - 82)));
  }

  // The pictures never depend on values.
  void valuesDoNotMoveThePictures() {
    Panel a(1, 564, 266), b(1, 564, 266);
    ParCont(3)->setValue(0, false);
    SectionIndicators::ForGroup(*a.g, 1);
    ParCont(3)->setValue(1400, false);
    SectionIndicators::ForGroup(*b.g, 1);
    QCOMPARE(a.Done(), b.Done());
  }

  void screenshotsOfTheSectionPanels() {
    if (qEnvironmentVariableIsEmpty("VEZ3_SHOTS")) QSKIP("pictures only when VEZ3_SHOTS is set");
    struct Look {
      int group, width;
      const char *title;
    };
    for (const Look &l : {Look{1, 564, "OSCILLATORS"}, Look{2, 300, "MIXER"}, Look{4, 260, "FILTER"},
                          Look{5, 106, "FEEDBACK"}, Look{15, 242, "ARP"}, Look{16, 174, "GLIDE"}})
      Shot(SectionPanel(l.group, l.width, 266, 0, l.title), qPrintable(QString("section_%1").arg(l.title)));
  }
};

QTEST_MAIN(IndicatorsTest)
#include "Indicators_test.moc"
