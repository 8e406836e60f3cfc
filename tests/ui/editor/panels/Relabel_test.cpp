// The effect panels relabel their knobs by effect type: captions, ranges and
// value texts, the sync controls shown only for the delay types, and the
// widened knobs showing the edit buffer's bytes again. Display only.
#include <QtTest>

#include "ui/editor/panels/EffectRelabel.h"
#include "ui/editor/panels/GroupTestUtil.h"

using namespace vez3;
using namespace vez3::ui;
using namespace panel_test;

namespace {

struct Expect {
  const char *c1, *c2, *c3;
  int max2, list2, max3, list3;
};
// Captions, ranges and lists by type, as each effect panel shows them.
const Expect kTable[10] = {
    {"PARAM 1", "PARAM 2", "PARAM 3", 255, 0, 255, 0},
    {"DELAY TIME", "FEEDBACK", "LPF CUTOFF", 255, 0, 255, 0},
    {"DELAY TIME", "FEEDBACK", "LPF CUTOFF", 255, 0, 255, 0},
    {"DEPTH", "RATE", "LPF CUTOFF", 255, 0, 255, 0},
    {"DEPTH", "RATE", "FEEDBACK", 255, 0, 255, 0},
    {"DEPTH", "RATE", "FEEDBACK", 255, 0, 255, 0},
    {"FREQUENCY", "RESONANCE", "PARAM 3", 255, 0, 255, 0},
    {"FREQUENCY", "TRACK", "SHAPE", 1, 12, 1, 324},
    {"DRIVE", "SPEED", "MIC DISTAN", 2, 329, 255, 0},
    {"TIME", "TONE", "PRE DELAY", 255, 0, 255, 0},
};

// Visibility of the first knob, sync and sync rate.
struct Shown3 {
  bool knob1, sync, rate;
  bool operator==(const Shown3 &o) const { return knob1 == o.knob1 && sync == o.sync && rate == o.rate; }
};
Shown3 Visibility(int base) { return {Obj(base + 3).Visible, Obj(base + 6).Visible, Obj(base + 7).Visible}; }

} // namespace

class RelabelTest : public QObject {
  Q_OBJECT
  Rig rig;

private slots:
  void init() { rig.Setup(); }
  void cleanup() { rig.Teardown(); }

  void everyTypeOfBothEffects() {
    for (int base : {EffectRelabel::kEffect1, EffectRelabel::kEffect2}) {
      RecordingPanel panel(nullptr, base == 70 ? 10 : 11);
      panel.Open();
      const int lastType = Obj(base + 1).Max; // effect 1 ends at 8, effect 2 at 9
      QCOMPARE(lastType, base == 70 ? 8 : 9);
      for (int sync : {0, 1}) {
        panel.Par_SetValue(base + 6, sync, false);
        for (int t = 0; t <= lastType; ++t) {
          panel.invalidated.clear();
          panel.Par_SetValue(base + 1, t, false);
          const Expect &e = kTable[t];
          QCOMPARE(Obj(base + 3).Caption, std::string(e.c1));
          QCOMPARE(Obj(base + 4).Caption, std::string(e.c2));
          QCOMPARE(Obj(base + 5).Caption, std::string(e.c3));
          QCOMPARE(Obj(base + 4).Max, e.max2);
          QCOMPARE(Obj(base + 4).Param, e.list2);
          QCOMPARE(Obj(base + 5).Max, e.max3);
          QCOMPARE(Obj(base + 5).Param, e.list3);
          // The first knob's range and the sync rate's never change.
          QCOMPARE(Obj(base + 3).Max, 255);
          QCOMPARE(Obj(base + 7).Max, 10);
          if (t == 1 || t == 2)
            QCOMPARE(Visibility(base), (Shown3{sync == 0, true, sync != 0}));
          else if (t >= 3)
            QCOMPARE(Visibility(base), (Shown3{true, false, false}));
          else
            QCOMPARE(Visibility(base).sync, false);
          // The type's own rectangle, then sync, the knobs and the rate.
          QCOMPARE(panel.InvalidatedParams({base + 1, base + 3, base + 4, base + 5, base + 6, base + 7}),
                   (std::vector<int>{base + 1, base + 6, base + 3, base + 4, base + 5, base + 7}));
        }
      }
    }
    QVERIFY(rig.messages.empty());
  }

  void syncSwitchAndOffKeepTheirHistory() {
    RecordingPanel fx(nullptr, 10);
    fx.Open();
    fx.Par_SetValue(71, 1, false);
    fx.Par_SetValue(76, 1, false);
    QCOMPARE(Visibility(70), (Shown3{false, true, true}));
    fx.Par_SetValue(76, 0, false);
    QCOMPARE(Visibility(70), (Shown3{true, true, false}));
    fx.Par_SetValue(76, 1, false);
    // OFF after a synced delay: generic captions, sync hidden, the first knob
    // still hidden and the sync rate still shown.
    fx.Par_SetValue(71, 0, false);
    QCOMPARE(Visibility(70), (Shown3{false, false, true}));
    QCOMPARE(Obj(73).Caption, std::string("PARAM 1"));
    // A sync change under a non-delay type shows nothing.
    fx.Par_SetValue(71, 3, false);
    fx.Par_SetValue(76, 0, false);
    fx.Par_SetValue(76, 1, false);
    QCOMPARE(Visibility(70), (Shown3{true, false, false}));
    // A hidden control leaves the clean background in the panel's picture.
    QCOMPARE(fx.BackG.copy(RectOf(77)), sryle_Module::GrpBUFF[10].copy(RectOf(77)));
  }

  void narrowedKnobsShowTheEditBufferAgainWhenWidened() {
    auto &edit = *Declaration_Module::EVL_EDIT;
    edit.SetByte(84, 200);
    edit.SetByte(85, 180);
    RecordingPanel fx2(nullptr, 11);
    fx2.Open();
    fx2.ParamS_SetValueS();
    QCOMPARE(Obj(84).xValue, 200);
    fx2.Par_SetValue(81, 7, false); // RING MOD: 0-1 knobs
    QCOMPARE(Obj(84).xValue, 1);
    QCOMPARE(Obj(84).xCaption, std::string("ON"));
    QCOMPARE(Obj(85).xCaption, std::string("Saw"));
    fx2.Par_SetValue(81, 3, false); // CHORUS: the full range again
    QCOMPARE(Obj(84).xValue, 200);
    QCOMPARE(Obj(85).xValue, 180);
    QCOMPARE(Obj(84).xCaption, std::string("200"));
    QCOMPARE(int(edit.Byte(84)), 200);

    // ROTAR SPKR: SPEED reads Off, Slow, Fast; MIC DISTAN is a plain number.
    fx2.Par_SetValue(81, 8, false);
    const char *speed[] = {"Off", "Slow", "Fast"};
    for (int v = 0; v <= 2; ++v) {
      fx2.Par_SetValue(84, v, false);
      QCOMPARE(Obj(84).xCaption, std::string(speed[v]));
    }
    QCOMPARE(Obj(85).xCaption, std::string("180"));
    QVERIFY(rig.messages.empty());

    // A drag after widening starts from the real value: one step up sends 201.
    fx2.Par_SetValue(81, 3, false);
    const QPoint at = RectOf(84).center();
    Press(fx2, at);
    DragTo(fx2, at - QPoint(0, 1));
    Release(fx2, at - QPoint(0, 1));
    QCOMPARE(rig.nrpns, (std::vector<Nrpn>{{84, 201}}));
  }

  void typeWithoutARowChangesNothingButInvalidates() {
    RecordingPanel fx2(nullptr, 11);
    fx2.Open();
    fx2.Par_SetValue(81, 7, false);
    Obj(81).xValue = 12;
    fx2.invalidated.clear();
    fx2.Par_SetValue_FX2_type();
    QCOMPARE(Obj(84).Caption, std::string("TRACK"));
    QCOMPARE(Obj(84).Max, 1);
    QCOMPARE(fx2.InvalidatedParams({83, 84, 85, 86, 87}), (std::vector<int>{86, 83, 84, 85, 87}));
    QVERIFY(EffectRelabel::RowFor(10) == nullptr && EffectRelabel::RowFor(-1) == nullptr);
  }
};

QTEST_MAIN(RelabelTest)
#include "Relabel_test.moc"
