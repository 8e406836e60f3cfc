// The section panel: its size and list by group, its picture and clean
// background, the hit test and the mouse, the section menu's copy, paste and
// reset, and the value updates that only display.
#include <QtTest>

#include <algorithm>
#include <set>

#include "core/midi/ModuleNew.h"
#include "core/model/GroupCopy.h"
#include "core/model/ReceiveDumps.h"
#include "ui/editor/panels/GroupTestUtil.h"

using namespace vez3;
using namespace vez3::ui;
using namespace panel_test;

namespace {

// A panel of a group, opened inside a shown window.
struct Shown {
  QWidget window;
  RecordingPanel *panel;
  explicit Shown(int group) {
    window.resize(1000, 600);
    panel = new RecordingPanel(&window, group);
    panel->resize(150, 450);
    panel->Open();
    window.show();
    panel->ShowMe();
    panel->invalidated.clear();
  }
};

QPoint Centre(int n) { return RectOf(n).center(); }

bool SameArea(const QImage &a, const QImage &b, const QRect &r) { return a.copy(r) == b.copy(r); }

} // namespace

class GroupTest : public QObject {
  Q_OBJECT
  Rig rig;

private slots:
  void init() { rig.Setup(); }
  void cleanup() { rig.Teardown(); }

  void sizesAndListsFollowTheGroup() {
    struct Case { int group, width, height; };
    const Case cases[] = {{1, 564, 266}, {2, 300, 266}, {3, 174, 266}, {4, 260, 266},
                          {5, 106, 266}, {6, 468, 176}, {9, 468, 176}, {10, 468, 176},
                          {11, 468, 176}, {12, 468, 536}, {13, 950, 536}, {14, 950, 536},
                          {15, 242, 266}, {16, 174, 266}, {17, 150, 450}, {18, 150, 450}};
    // Parameters placed outside their panel's candidates are never listed.
    Obj(400).Group = 1;
    Obj(91).Group = 10;
    Obj(88).Group = 10;
    for (const Case &c : cases) {
      Group_Class panel(nullptr, c.group);
      panel.resize(150, 450); // the design size; only 17 and above keep it
      panel.Open();
      QCOMPARE(panel.width(), c.width);
      QCOMPARE(panel.height(), c.height);
      QCOMPARE(panel.BackG.size(), QSize(c.width, c.height));
      QCOMPARE(sryle_Module::GrpBUFF[static_cast<std::size_t>(c.group)].size(), QSize(c.width, c.height));
      if (c.group > 17) {
        QCOMPARE(panel.ParEnd, std::int64_t{0}); // the list keeps its initial state
        continue;
      }
      for (std::int64_t n : panel.Listed()) {
        if (c.group != 17) QCOMPARE(Obj(static_cast<int>(n)).Group, c.group);
        QVERIFY(n <= 357 || c.group == 17);
      }
    }
    Group_Class filter(nullptr, 4), mixer(nullptr, 2), fx1(nullptr, 10), seq(nullptr, 17);
    for (Group_Class *p : {&filter, &mixer, &fx1, &seq}) p->Open();
    const auto filterList = filter.Listed(), mixerList = mixer.Listed(), fxList = fx1.Listed();
    // 50 and 51 belong to the mixer though they lie in the filter's range.
    QVERIFY(std::all_of(filterList.begin(), filterList.end(), [](auto n) { return n >= 52 && n <= 60; }));
    QVERIFY(std::count(mixerList.begin(), mixerList.end(), 50) == 1);
    QCOMPARE(std::count(fxList.begin(), fxList.end(), 88), 1);
    QCOMPARE(std::count(fxList.begin(), fxList.end(), 91), 0);
    Group_Class osc(nullptr, 1);
    osc.Open();
    const auto oscList = osc.Listed();
    QCOMPARE(std::count(oscList.begin(), oscList.end(), 400), 0);
    QCOMPARE(seq.Listed(), (std::vector<std::int64_t>{357, 422, 423, 424, 426, 427, 428, 429, 430, 431,
                                                      432, 433, 434, 390}));
  }

  void pictureHoldsControlsOverTheCleanBackground() {
    Obj(54).setValue(10, false);
    Obj(55).Visible = false; // listed but not drawn
    Group_Class panel(nullptr, 4);
    panel.Open();
    const QImage &clean = sryle_Module::GrpBUFF[4];
    QVERIFY(!SameArea(panel.BackG, clean, RectOf(54)));
    QVERIFY(SameArea(panel.BackG, clean, RectOf(55)));
    QVERIFY(SameArea(panel.BackG, clean, QRect(0, 0, 260, 20))); // title strip: no control there
    // The frame covers W - 1 by H - 1 pixels.
    QCOMPARE(clean.pixel(0, 0), qRgb(0x1F, 0x1F, 0x1F));
    QCOMPARE(clean.pixel(258, 264), qRgb(0x1F, 0x1F, 0x1F));
    QVERIFY(clean.pixel(259, 265) != qRgb(0x1F, 0x1F, 0x1F));
    // A control repaints its own rectangle from the clean background.
    QCOMPARE(ParamPictures::GrpBUFF(4), clean);

    // A group without a panel keeps the skin alone: no title, no frame.
    Group_Class stray(nullptr, 18);
    stray.resize(40, 40);
    stray.Open();
    QVERIFY(stray.BackG.pixel(0, 0) != qRgb(0x1F, 0x1F, 0x1F));
  }

  void lfoAndModulationBars() {
    Group_Class lfo(nullptr, 12), mods(nullptr, 13);
    lfo.Open();
    mods.Open();
    const QRgb black = qRgb(0, 0, 0);
    const QImage &l = sryle_Module::GrpBUFF[12], &m = sryle_Module::GrpBUFF[13];
    for (int x : {158, 159, 314, 315}) QCOMPARE(l.pixel(x, 300), black);
    QCOMPARE(l.pixel(157, 300) == black, false);
    QCOMPARE(l.pixel(400, 23), black);
    QCOMPARE(l.pixel(400, 24) == black, false);
    for (int k = 1; k <= 7; ++k) QCOMPARE(m.pixel(118 * k + 6, 400), black);
    QCOMPARE(m.pixel(120 * 1, 400) == black, false); // not on the captions' 120-pixel pitch
    QCOMPARE(m.pixel(900, 251), black);
    QCOMPARE(m.pixel(900, 252) == black, false);
  }

  void hitTestEdgesOverlapsAndHiddenObjects() {
    Group_Class fx(nullptr, 10);
    fx.Open();
    Obj(77).Visible = true;
    struct Case { int x, y; std::int64_t hit; };
    const Case cases[] = {
        {138, 50, -1}, {139, 50, 72},  // the mix knob's left edge belongs to no object
        {150, 24, -1}, {150, 25, 72},  // its top edge
        {150, 89, -1}, {150, 88, 72},  // its bottom edge
        {315, 130, 74},                // PARAM 2 and SYNC RATE overlap: the earlier one wins
        {0, 0, -1},
    };
    for (const Case &c : cases) QCOMPARE(fx.FindControl(c.x, c.y), c.hit);
    Obj(74).Visible = false;
    QCOMPARE(fx.FindControl(315, 130), std::int64_t{77}); // the one under a hidden object
    QCOMPARE(fx.FindControl(250, 130), std::int64_t{-1});
  }

  void dragOnAKnobSendsItsParameterUntilTheRelease() {
    Shown s(4);
    Group_Class &p = *s.panel;
    const QPoint at = Centre(54); // resonance, 0-255, shows 0
    Press(p, at);
    DragTo(p, at - QPoint(0, 20));
    QCOMPARE(rig.nrpns, (std::vector<Nrpn>{{54, 20}}));
    QCOMPARE(int(Declaration_Module::EVL_EDIT->Byte(54)), 20);
    // Off the knob and off the panel the same knob keeps the mouse.
    DragTo(p, QPoint(-50, at.y() - 30));
    QCOMPARE(rig.nrpns.back(), (Nrpn{54, 30}));
    Release(p, QPoint(-50, at.y() - 30));
    const auto sentBefore = rig.nrpns.size();
    DragTo(p, at - QPoint(0, 60));
    QCOMPARE(rig.nrpns.size(), sentBefore);

    // While received data is shown the edit still lands in the edit buffer but nothing leaves.
    Declarations::GONOT = true;
    Press(p, at);
    DragTo(p, at - QPoint(0, 80));
    Release(p, at - QPoint(0, 80));
    Declarations::GONOT = false;
    QCOMPARE(rig.nrpns.size(), sentBefore);
    QCOMPARE(rig.messages.size(), sentBefore * 4);

    // A press on no object is refused and no drag follows.
    Press(p, QPoint(255, 5));
    DragTo(p, QPoint(255, 0));
    Release(p, QPoint(255, 0));
    QCOMPARE(rig.nrpns.size(), sentBefore);
  }

  void wheelActsOnTheObjectUnderTheLastMouseMove() {
    Shown s(4);
    Group_Class &p = *s.panel;
    Declaration_Module::EVL_EDIT->SetByte(54, 100);
    Obj(54).setValue(100, false);
    // Before any move the wheel searches at (0, 0): nothing there.
    Wheel(p, Centre(54), 1);
    QVERIFY(rig.nrpns.empty());
    MoveTo(p, Centre(54));
    Wheel(p, QPoint(5, 5), 1); // the event's own position is not used
    QCOMPARE(rig.nrpns.size(), std::size_t{1});
    QCOMPARE(rig.nrpns[0].number, 54);
    QCOMPARE(std::abs(rig.nrpns[0].value - 100), 1);
  }

  void contextualClickOpensTheSectionMenuOnly() {
    Shown s(4);
    rig.menuChoice = -1;
    Press(*s.panel, Centre(54), Qt::RightButton);
    DragTo(*s.panel, Centre(54) - QPoint(0, 30));
    Release(*s.panel, Centre(54) - QPoint(0, 30));
    QCOMPARE(rig.menuShown, (std::vector<std::string>{"Copy FILTER", "Paste FILTER", "", "Reset FILTER"}));
    QVERIFY(rig.messages.empty());
    QCOMPARE(Obj(54).xValue, 0);
    QCOMPARE(Group_Class(nullptr, 15).MenuTexts()[0], std::string("Copy ARP"));
  }

  void sectionMenuCopiesPastesAndResetsTheGroup() {
    auto &edit = *Declaration_Module::EVL_EDIT;
    Group_Class filter(nullptr, 4), mixer(nullptr, 2);
    filter.Open();
    mixer.Open();

    // Paste before this group was copied changes and sends nothing, even
    // when another group was copied.
    mixer.MenuAction(1);
    edit.SetByte(54, 9);
    filter.MenuAction(2);
    QCOMPARE(int(edit.Byte(54)), 9);
    QVERIFY(rig.messages.empty());

    filter.MenuAction(1); // copy: nothing shown or sent
    QVERIFY(rig.messages.empty());
    edit.SetByte(54, 200);
    edit.SetByte(43, 50); // a mixer byte: not part of the filter
    filter.MenuAction(2);
    QCOMPARE(int(edit.Byte(54)), 9);
    QCOMPARE(int(edit.Byte(43)), 50);
    QCOMPARE(rig.EditDumps(), 1);

    // Reset returns the section to the bank store's copy of the current program.
    auto stored = std::make_shared<P3_program>();
    Bytes block(4096, 0);
    block[54] = 77;
    block[43] = 11;
    stored->SetData(block);
    Program_Module::Cur_SBn = 2;
    Program_Module::Cur_SPr = 5;
    Declaration_Module::P3_PROG[2][5] = stored;
    filter.MenuAction(4);
    QCOMPARE(int(edit.Byte(54)), 77);
    QCOMPARE(int(edit.Byte(43)), 50);
    QCOMPARE(rig.EditDumps(), 2);

    // Chosen from the pop-up at the mouse.
    rig.menuChoice = 4;
    edit.SetByte(54, 1);
    filter.PopParMenu(0, 0);
    QCOMPARE(int(edit.Byte(54)), 77);
  }

  void valueUpdatesJoinWideValuesAndNeverSend() {
    auto &edit = *Declaration_Module::EVL_EDIT;
    edit.SetByte(3, 120);
    edit.SetByte(6, 2);
    edit.SetByte(4, 255);
    edit.SetByte(5, 255);
    edit.SetByte(8, 6); // 1791: above the pitch's range
    edit.SetByte(52, 10);
    edit.SetByte(53, 3);
    edit.SetByte(54, 40);
    Group_Class osc(nullptr, 1), filter(nullptr, 4);
    osc.Open();
    filter.Open();
    osc.ParamS_SetValueS();
    filter.ParamS_SetValueS();
    QCOMPARE(Obj(3).xValue, 632);
    QCOMPARE(Obj(4).xValue, 255);
    QCOMPARE(Obj(5).xValue, Obj(5).Max);
    QCOMPARE(Obj(52).xValue, 778);
    QCOMPARE(Obj(54).xValue, 40);
    QVERIFY(rig.messages.empty());

    // A panel shows a single value in its picture and repaints only its rectangle.
    RecordingPanel fx(nullptr, 10);
    fx.Open();
    fx.invalidated.clear();
    fx.Par_SetValue(72, 64, false);
    QCOMPARE(fx.InvalidatedParams({70, 71, 72, 73, 74, 75, 76, 77}), (std::vector<int>{72}));
    QCOMPARE(Obj(72).xValue, 64);
    QCOMPARE(fx.BackG.copy(RectOf(72)), Obj(72).ImageX);
    for (int n : {71, 76}) {
      fx.invalidated.clear();
      fx.Par_SetValue(n, 1, false);
      QCOMPARE(fx.InvalidatedParams({70, 71, 72, 73, 74, 75, 76, 77}),
               (std::vector<int>{n, 76, 73, 74, 75, 77}));
    }
    // A whole reload invalidates each object once, the relabelled ones last.
    fx.invalidated.clear();
    fx.ParamS_SetValueS();
    QCOMPARE(fx.InvalidatedParams({70, 71, 72, 73, 74, 75, 76, 77}),
             (std::vector<int>{70, 71, 72, 76, 73, 74, 75, 77}));
    // The effect 1 type shown on the effect 2 panel does not relabel it.
    RecordingPanel fx2(nullptr, 11);
    fx2.Open();
    fx2.invalidated.clear();
    fx2.Par_SetValue(71, 3, false);
    QCOMPARE(fx2.invalidated.size(), std::size_t{1});

    // Panels of no group ignore both; the sequencer panel skips objects without value texts.
    Group_Class stray(nullptr, 18);
    stray.Open();
    Obj(72).setValue(64, false);
    stray.Par_SetValue(72, 5, false);
    QCOMPARE(Obj(72).xValue, 64);
    Group_Class seq(nullptr, 17);
    seq.Open();
    Obj(429).Param = -1;
    seq.Par_SetValue(429, 1, false);
    QCOMPARE(Obj(429).xValue, 0);
    edit.SetByte(429, 1);
    seq.ParamS_SetValueS();
    QCOMPARE(Obj(429).xValue, 1);
    QVERIFY(rig.messages.empty());
  }

  void showHideAndPosition() {
    QWidget window;
    auto *p = new Group_Class(&window, 5);
    p->Open();
    p->setPosition(30, 40);
    QCOMPARE(p->pos(), QPoint(30, 40));
    p->move(10, 10); // moved by someone else; the same position again still records it
    p->setPosition(10, 10);
    QCOMPARE(p->mLeft, std::int64_t{10});
    Declaration_Module::EVL_EDIT->SetByte(67, 12);
    p->ShowMe();
    QVERIFY(p->isVisible && !p->isHidden());
    QCOMPARE(Obj(67).xValue, 12); // showing reloads
    p->HideMe();
    QVERIFY(!p->isVisible && p->isHidden());
  }
};

QTEST_MAIN(GroupTest)
#include "Group_test.moc"
