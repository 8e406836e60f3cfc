// The effect 2 panel names, ranges and shows its knobs by effect type and sync.
#include <QtTest>

#include "PanelBackFixture.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "ui/editor/panels/Effect2Captions.h"

using namespace vez3;
using namespace vez3::ui;
using namespace panel_test;

namespace {

// Usable only after BuildObjects() has made the controls, as the pointer is not checked.
QvmVirCont &Obj(int n) { return *ParCont(n); }

// What the relabelling may change on controls 83 to 87. The max fields hold the top of a knob's
// range, and the list fields the number of its value list, with 0 for plain numbers.
struct Shown {
  QString c83, c84, c85;
  int max84, list84, max85, list85;
  bool v83, v86, v87;
};

// The values are matched to the fields by position, so their order must follow the struct.
Shown Now() {
  auto cap = [](int n) { return QString::fromStdString(Obj(n).Caption); };
  return {cap(83), cap(84), cap(85), Obj(84).Max, Obj(84).Param, Obj(85).Max, Obj(85).Param,
          Obj(83).Visible, Obj(86).Visible, Obj(87).Visible};
}

} // namespace

// Lets the struct be a test data column. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Shown)

class Effect2CaptionsTest : public QObject {
  Q_OBJECT
  Recorded midi;

  // The panel as the catalogue makes it: every control visible, full ranges.
  void Fresh() {
    // The controls are shared objects that outlive a test, so a range narrowed or a knob hidden by
    // one test would otherwise reach the next.
    Panel scratch(11, 468, 176);
    for (int n = 83; n <= 87; ++n) Obj(n).setVisible(true, *scratch.g);
    Obj(84).changeMinMax(0, 255, 0);
    Obj(85).changeMinMax(0, 255, 0);
  }
  // Type and sync as the panel shows them, then the relabelling.
  std::vector<QRect> Relabel(int type, int sync) {
    Obj(81).xValue = type;
    Obj(86).xValue = sync;
    // A new panel for each call, so the returned rectangles belong to this relabelling alone.
    // Visibility is not reset here and carries over from one call to the next.
    Panel p(11, 468, 176);
    Effect2Captions::Par_SetValue_FX2_type(p.face);
    return p.invalidated;
  }

private slots:
  void initTestCase() { BuildObjects(); }
  void init() {
    midi.Start();
    Fresh();
  }
  void cleanup() {
    // Checked after each test, so a relabelling that sent a value back to the synthesizer would
    // fail whichever test caused it.
    QVERIFY(midi.out.empty()); // relabelling never sends
    midi.Stop();
  }

  void eachTypeWithSyncOff_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<Shown>("shown");
    // 83 and 87 are visible here only because Fresh() left them so: OFF hides 86 and does not
    // touch the other two.
    QTest::newRow("OFF") << 0 << Shown{"PARAM 1", "PARAM 2", "PARAM 3", 255, 0, 255, 0, true, false, true};
    QTest::newRow("DELAY STEREO") << 1 << Shown{"DELAY TIME", "FEEDBACK", "LPF CUTOFF", 255, 0, 255, 0, true, true, false};
    QTest::newRow("BBD DELAY") << 2 << Shown{"DELAY TIME", "FEEDBACK", "LPF CUTOFF", 255, 0, 255, 0, true, true, false};
    QTest::newRow("CHORUS") << 3 << Shown{"DEPTH", "RATE", "LPF CUTOFF", 255, 0, 255, 0, true, false, false};
    QTest::newRow("FLANGER") << 4 << Shown{"DEPTH", "RATE", "FEEDBACK", 255, 0, 255, 0, true, false, false};
    QTest::newRow("PHASER") << 5 << Shown{"DEPTH", "RATE", "FEEDBACK", 255, 0, 255, 0, true, false, false};
    QTest::newRow("HP FILTER") << 6 << Shown{"FREQUENCY", "RESONANCE", "PARAM 3", 255, 0, 255, 0, true, false, false};
    // Both knobs become two-way choices: 84 runs from 0 to 1 with list 12, and 85 from 0 to 1 with
    // list 324.
    QTest::newRow("RING MOD") << 7 << Shown{"FREQUENCY", "TRACK", "SHAPE", 1, 12, 1, 324, true, false, false};
    QTest::newRow("ROTAR SPKR") << 8 << Shown{"DRIVE", "SPEED", "MIC DISTAN", 2, 329, 255, 0, true, false, false};
    QTest::newRow("SUPER PLATE") << 9 << Shown{"TIME", "TONE", "PRE DELAY", 255, 0, 255, 0, true, false, false};
  }
  void eachTypeWithSyncOff() {
    QFETCH(int, type);
    QFETCH(Shown, shown);
    const auto rects = Relabel(type, 0);
    const Shown now = Now();
    QCOMPARE(now.c83, shown.c83);
    QCOMPARE(now.c84, shown.c84);
    QCOMPARE(now.c85, shown.c85);
    QCOMPARE(now.max84, shown.max84);
    QCOMPARE(now.list84, shown.list84);
    QCOMPARE(now.max85, shown.max85);
    QCOMPARE(now.list85, shown.list85);
    QCOMPARE(now.v83, shown.v83);
    QCOMPARE(now.v86, shown.v86);
    QCOMPARE(now.v87, shown.v87);
    // Always the rectangles of 86, 83, 84, 85 and 87, in that order.
    std::vector<QRect> expected;
    // All five are invalidated even when hidden, so that a knob that has just disappeared is
    // painted over.
    for (int n : {86, 83, 84, 85, 87}) expected.emplace_back(Obj(n).Left, Obj(n).Top, Obj(n).Width, Obj(n).Height);
    QCOMPARE(rects, expected);
  }

  void syncSwapsTheDelayTimeForTheSyncRate() {
    // With sync on, 87 takes the place of 83, while the switch 86 stays visible in both states.
    Relabel(1, 1);
    QVERIFY(!Obj(83).Visible);
    QVERIFY(Obj(86).Visible);
    QVERIFY(Obj(87).Visible);
    Relabel(1, 0);
    QVERIFY(Obj(83).Visible);
    QVERIFY(!Obj(87).Visible);
    // Sync received under chorus shows neither sync nor its rate.
    Relabel(3, 1);
    QVERIFY(!Obj(86).Visible);
    QVERIFY(!Obj(87).Visible);
    QVERIFY(Obj(83).Visible);
  }

  // OFF after a delay with sync on keeps the first knob hidden and the rate shown.
  void offKeepsTheVisibilityTheDelayLeft() {
    // The delay hides 83 and shows 87; OFF then hides only 86, so the other two stay as the delay
    // left them.
    Relabel(2, 1);
    Relabel(0, 1);
    const Shown now = Now();
    QCOMPARE(now.c83, QString("PARAM 1"));
    QVERIFY(!now.v83);
    QVERIFY(!now.v86);
    QVERIFY(now.v87);
  }

  // A narrowed knob shows its value held to the range; widened again, it
  // shows the edit buffer's byte, so the next drag starts from the real value.
  void widenedKnobsShowTheEditBufferAgain() {
    auto &edit = *Declaration_Module::EVL_EDIT;
    // The buffer and the knobs start with the same values, so a later difference comes from the
    // relabelling.
    edit.SetByte(84, 200);
    edit.SetByte(85, 150);
    Obj(84).setValue(200, false);
    Obj(85).setValue(150, false);
    Relabel(7, 0);
    // 200 is held to the top of the range, 1, which list 12 shows as "ON".
    QCOMPARE(Obj(84).xValue, 1);
    QCOMPARE(QString::fromStdString(Obj(84).xCaption), QString("ON"));
    QCOMPARE(Obj(85).xValue, 1);
    QCOMPARE(QString::fromStdString(Obj(85).xCaption), QString("Saw"));
    Relabel(8, 0);
    // The range now ends at 2. The knob shows 2 and not the earlier 1, because the value is taken
    // again from the buffer's 200 and then held.
    QCOMPARE(Obj(84).xValue, 2);
    QCOMPARE(QString::fromStdString(Obj(84).xCaption), QString("Fast"));
    QCOMPARE(Obj(85).xValue, 150);
    Relabel(3, 0);
    QCOMPARE(Obj(84).xValue, 200);
    QCOMPARE(QString::fromStdString(Obj(84).xCaption), QString("200"));
    // Holding the shown value to a range never writes to the edit buffer.
    QCOMPARE(int(edit.Byte(84)), 200);
    QCOMPARE(int(edit.Byte(85)), 150);
  }

  void typeWithoutARowChangesNothingButStillInvalidates() {
    Relabel(4, 0);
    const Shown before = Now();
    // Type 12 has no row, so even sync on changes neither captions nor visibility, and the
    // settings of type 4 remain.
    const auto rects = Relabel(12, 1);
    const Shown after = Now();
    QCOMPARE(after.c83, before.c83);
    QCOMPARE(after.max84, before.max84);
    QCOMPARE(after.v86, before.v86);
    QCOMPARE(after.v87, before.v87);
    QCOMPARE(rects.size(), std::size_t(5));
    // Only the type, 81, and the sync switch, 86, call for a relabelling; their neighbours 80 and
    // 82 do not.
    QVERIFY(Effect2Captions::Relabels(81) && Effect2Captions::Relabels(86));
    QVERIFY(!Effect2Captions::Relabels(80) && !Effect2Captions::Relabels(82));
  }
};

QTEST_MAIN(Effect2CaptionsTest)
#include "Effect2Captions_test.moc"
