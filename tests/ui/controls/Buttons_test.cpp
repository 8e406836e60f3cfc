// The skinned push button and the arrow button: what they raise, when, and
// how each state looks.
#include <QTemporaryDir>
#include <QTest>

#include "core/params/MenuTree.h"
#include "core/midi/MidiServices.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Folders.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/ControlTestUtil.h"

using namespace vez3;
using namespace ctl_test;

// Each slot builds its own button, drives it with synthetic mouse events or by setting fields,
// then checks the callbacks raised or the pixels painted. A QvmBut click can leave by two routes:
// its code goes to the command dispatcher, which ends in the midiServices() callbacks and fills
// commands, or the button calls its own members such as Changed, which fill log or a local
// counter. The services and the menu presenter outlive a single button, so they are reset around
// each slot.
class ButtonsTest : public QObject {
  Q_OBJECT
  QStringList commands; // what the command dispatcher ran
  // Callbacks in the order they came, so a test can check sequence as well as count. Kept apart
  // from commands to show which of the two routes a click took.
  QStringList log;

private slots:
  // QTest runs this before each slot. One fixture object serves all slots, so both lists still
  // hold the previous slot's entries until cleared here.
  void init() {
    commands.clear();
    log.clear();
    ResetMidiServices();
    midiServices().EditorsListMenu = [this](const std::string &w) { commands << QString::fromStdString(w); };
    midiServices().ArrangeMe = [this](int view) { commands << QStringLiteral("view %1").arg(view); };
    Declaration_Module::SetMenuPresenter({});
  }
  // Runs even after a failed check has left a slot early. The recorders hold this, and one
  // presenter holds references to a slot's locals, so neither may stay bound once the slot is
  // over.
  void cleanup() {
    ResetMidiServices();
    Declaration_Module::SetMenuPresenter({});
  }

  void skinnedButtonHandsItsCodeToTheDispatcher() {
    QvmBut b;
    b.resize(90, 15);
    b.Index = 3;
    b.SetMe(QStringLiteral("GLOBALS"), 106, QvmBut::kSkinned15);
    QCOMPARE(b.FontSize, 11);
    QCOMPARE(b.Justific, 1);
    QCOMPARE(b.topOffset, 1);
    QCOMPARE(b.leftOffset, 0);
    QCOMPARE(b.ForeColor, QColor(0, 0, 0));
    QCOMPARE(b.UpFrame, QColor(0x2D, 0x8C, 0xBA));
    b.Changed = [this] { log << QStringLiteral("Changed"); };
    Press(b, 10, 5);
    QVERIFY(b.Down);
    Release(b, 10, 5);
    QVERIFY(!b.Down);
    QCOMPARE(commands, QStringList{"Global"}); // code 106
    // Changed is bound but stays silent: without kRaiseChanged in CommandFlag the click goes to
    // the dispatcher alone.
    QVERIFY(log.isEmpty());
    // A second SetMe replaces the code on a live button. Code 1004 arrives through ArrangeMe as
    // view 4, while 106 went through EditorsListMenu.
    b.SetMe(QStringLiteral("VOICE"), 1004, QvmBut::kSkinned15);
    Press(b, 10, 5);
    Release(b, 10, 5);
    QCOMPARE(commands.last(), QStringLiteral("view 4"));
  }

  void setMeKeepsOffsetsForTheFlatLookAndSetsOnlyThreePropertiesForOthers() {
    QvmBut flat;
    // Values that differ from the 1 and 0 a skinned style sets, so an overwrite by SetMe would
    // show.
    flat.topOffset = 4;
    flat.leftOffset = 2;
    flat.SetMe(QStringLiteral("DRAW MODE"), 9999, QvmBut::kFlatTab);
    QCOMPARE(flat.FontSize, 11);
    QCOMPARE(flat.Justific, 1);
    QCOMPARE(flat.topOffset, 4);
    QCOMPARE(flat.leftOffset, 2);
    QCOMPARE(flat.BackColor, QColor(0x35, 0x2E, 0x43));
    QvmBut other;
    other.SetMe(QStringLiteral("X"), 5, 9);
    // Still the untouched default. For a style it has no look for, SetMe leaves fonts and colours
    // to the caller.
    QCOMPARE(other.FontSize, 0);
    QCOMPARE(other.BackColor, QColor(0, 0, 0));
    QCOMPARE(other.Style, 9);
  }

  void releaseZoneDecidesTheClick() {
    // W 40, H 16: x 0 is outside; y 0, x = W and y = H are inside.
    const struct {
      int x, y;
      bool clicks;
    } cases[] = {{0, 5, false}, {1, 0, true}, {40, 8, true}, {8, 16, true}, {41, 8, false}, {8, 17, false}};
    // The press is at the same inside point each time, so only the release position decides. The
    // last pixel of a 40 x 16 widget is (39, 15), so (40, 8) and (8, 16) are already one step past
    // it and still click.
    for (const auto &c : cases) {
      QvmBut b;
      b.resize(40, 16);
      b.CommandFlag = QvmBut::kRaiseChanged;
      int changed = 0;
      b.Changed = [&] { ++changed; };
      Press(b, 5, 5);
      Release(b, c.x, c.y);
      QCOMPARE(changed, c.clicks ? 1 : 0);
      // Down drops on a release that does not count as a click too, or the button would stay drawn
      // as pressed.
      QVERIFY(!b.Down);
    }
  }

  // SetMe is never called and CommandFlag keeps its default, so the click has neither a command to
  // run nor leave to raise Changed, although Changed is bound.
  void buttonLeftAtCodeZeroRunsNothing() {
    QvmBut b;
    b.resize(40, 16);
    int changed = 0;
    b.Changed = [&] { ++changed; };
    Press(b, 5, 5);
    Release(b, 5, 5);
    QVERIFY(commands.isEmpty());
    QCOMPARE(changed, 0);
  }

  void menuItemsOpenAMenuInsteadOfPressing() {
    QvmBut b;
    b.resize(60, 18);
    // Set so that a press slipping past the menu would leave "Changed" in the log.
    b.CommandFlag = QvmBut::kRaiseChanged;
    b.AddMenuItem(QStringLiteral("Copy"), false, true);
    b.AddMenuItem(QStringLiteral("-"), false, true);
    b.AddMenuItem(QStringLiteral("Paste"), true, false);
    QCOMPARE(b.MenuItemsCount, 3);
    std::vector<MenuNode> shown;
    // Plays the user: it keeps the nodes it was offered and answers with the tag of the chosen
    // one. Tags start at 1, so answering 3 picks the third item, and PopMenu receives the index
    // counted from 0, which is 2. The separator takes up a number as well.
    Declaration_Module::SetMenuPresenter([&](const MenuNode &root, const PopupPlace &) {
      log << QStringLiteral("menu");
      shown = root.children;
      return 3;
    });
    b.MenuStatus = [this] { log << QStringLiteral("MenuStatus"); };
    b.PopMenu = [this](int i) { log << QStringLiteral("PopMenu %1").arg(i); };
    b.Changed = [this] { log << QStringLiteral("Changed"); };
    Press(b, 5, 5);
    QVERIFY(!b.Down);
    Release(b, 5, 5); // no release reaches the button
    // MenuStatus comes before the menu is presented, and PopMenu only after an answer is back. The
    // missing "Changed" shows that the press and release did not also count as a click.
    QCOMPARE(log, QStringList({"MenuStatus", "menu", "PopMenu 2"}));
    QCOMPARE(shown.size(), std::size_t(3));
    QCOMPARE(shown[0].text, std::string("Copy"));
    QCOMPARE(shown[0].tag, 1);
    QVERIFY(shown[1].kind == MenuNode::Kind::Separator);
    QVERIFY(!shown[0].checked);
    // The first flag given to AddMenuItem is the tick: true for Paste, false for Copy.
    QVERIFY(shown[2].checked);
    QVERIFY(commands.isEmpty());
  }

  void dismissedMenuRaisesNothing() {
    QvmBut b;
    b.resize(60, 18);
    b.AddMenuItem(QStringLiteral("One"), false, true);
    // An answer of -1 means nothing was chosen. It matches no tag, and PopMenu must not be called
    // with an index made from it.
    Declaration_Module::SetMenuPresenter([](const MenuNode &, const PopupPlace &) { return -1; });
    int chosen = 0;
    b.PopMenu = [&](int) { ++chosen; };
    Press(b, 5, 5);
    QCOMPARE(chosen, 0);
  }

  void contextualClickGoesToTheOwnerFirst() {
    QvmBut handled;
    handled.resize(40, 16);
    handled.CommandFlag = QvmBut::kRaiseChanged;
    int changed = 0;
    handled.Changed = [&] { ++changed; };
    // Returning true claims the click. The button then never goes down, so the release that
    // follows has no press to complete.
    handled.Pop_Right = [] { return true; };
    Press(handled, 5, 5, Qt::RightButton);
    QVERIFY(!handled.Down);
    Release(handled, 5, 5, Qt::RightButton);
    QCOMPARE(changed, 0);

    // Not handled, or declined: a contextual click presses like a primary one.
    for (bool bind : {false, true}) {
      QvmBut b;
      b.resize(40, 16);
      b.CommandFlag = QvmBut::kRaiseChanged;
      if (bind) b.Pop_Right = [] { return false; };
      int clicks = 0;
      b.Changed = [&] { ++clicks; };
      Press(b, 5, 5, Qt::RightButton);
      QVERIFY(b.Down);
      Release(b, 5, 5, Qt::RightButton);
      QCOMPARE(clicks, 1);
    }
  }

  void openClearsStateAndRaisesOpenMe() {
    QvmBut b;
    b.Value = true;
    int opened = 0;
    // The check sits inside the callback to prove the order: Value is already false when OpenMe
    // runs, not merely after show() returns.
    b.OpenMe = [&] {
      QVERIFY(!b.Value);
      ++opened;
    };
    b.show();
    QCOMPARE(opened, 1);
  }

  void flatTabLooksByState() {
    QvmBut b;
    b.resize(80, 18);
    b.SetMe(QStringLiteral("DRAW MODE"), 9999, QvmBut::kFlatTab);
    // The 80 x 18 face without its one-pixel outline. In the last case the outline (0xC0C0C0) is
    // brighter than the text (0xB0B0B0) and would win the search for the brightest pixel.
    const QRect caption(1, 1, 78, 16);
    const struct {
      bool down, value;
      QRgb fill, outline, text;
    } cases[] = {{true, true, 0x000000, 0xDFDFDF, 0xF4F4F4},
                 {false, true, 0x494949, 0xFFFFFF, 0xFFFFFF},
                 {false, false, 0x000000, 0xC0C0C0, 0xB0B0B0}};
    for (const auto &c : cases) {
      // Both fields are set directly, so the pressed look can be combined with Value without
      // sending a mouse event.
      b.Down = c.down;
      b.Value = c.value;
      const QImage img = Shot(b);
      QCOMPARE(Px(img, 0, 0), c.outline);
      QCOMPARE(Px(img, 79, 17), c.outline);
      QCOMPARE(Px(img, 2, 2), c.fill);
      QCOMPARE(Brightest(img, caption), c.text);
    }
  }

  void skinnedFaceDarkensWhenPressedAndTheCaptionStays() {
    QvmBut b;
    b.resize(120, 18);
    // An empty caption leaves bare skin at the sample points, so no text pixel can upset the
    // arithmetic.
    b.SetMe(QString(), 9999, QvmBut::kSkinned18);
    const QImage up = Shot(b);
    b.Down = true;
    const QImage down = Shot(b);
    for (const QPoint p : {QPoint(3, 3), QPoint(60, 9), QPoint(115, 14)}) {
      const QRgb u = up.pixel(p), d = down.pixel(p);
      // Pressing takes 30 off a channel and stops at 0: 100 becomes 70, and 12 becomes 0 rather
      // than wrapping round.
      QCOMPARE(qRed(d), std::max(0, qRed(u) - 30));
      QCOMPARE(qBlue(d), std::max(0, qBlue(u) - 30));
    }
    // SetValue changes nothing on a skinned button.
    b.Down = false;
    b.Caption = QStringLiteral("SAVE");
    const QImage before = Shot(b);
    b.SetValue(true, QColor(255, 0, 0), QColor(0, 255, 0));
    QCOMPARE(Shot(b), before);
    // The caption is drawn at the same place pressed or not: the darker
    // picture alone shows the press.
    b.Down = true;
    const QImage pressed = Shot(b);
    int same = 0, diff = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 120; ++x) {
        // Pixels with a gray below 20 are taken for the caption. Pressing only darkens the skin,
        // so a caption that stays put keeps all its dark pixels dark, while one that moved could
        // uncover lighter skin and raise diff.
        const bool darkU = qGray(before.pixel(x, y)) < 20, darkD = qGray(pressed.pixel(x, y)) < 20;
        if (darkU && !darkD) ++diff;
        if (darkU && darkD) ++same;
      }
    // Without this, a caption that was not drawn at all would pass, since diff would be 0 then
    // too.
    QVERIFY(same > 10);
    QCOMPARE(diff, 0);
  }

  void missingSkinPaintsNothingAndStyle5PaintsNothingButClicks() {
    QvmBut plain;
    plain.resize(60, 18);
    plain.Style = 5;
    // The reference for "nothing painted": whatever the widget background looks like here, later
    // shots are compared with it.
    const QImage blank = Shot(plain);

    QTemporaryDir empty;
    // An empty folder makes the skin file impossible to find. ResetAll must follow, because a
    // picture loaded by an earlier slot would otherwise still be used.
    SetResourceFolder(empty.path() + QLatin1Char('/'));
    ShippedPictures::ResetAll();
    QvmBut b;
    b.resize(60, 18);
    b.SetMe(QStringLiteral("BANKS"), 99, QvmBut::kSkinned15);
    QCOMPARE(Shot(b), blank);
    SetResourceFolder(QString());
    ShippedPictures::ResetAll();
    QVERIFY(Shot(b) != blank); // the next paint tries again

    plain.Caption = QStringLiteral("X");
    plain.CommandFlag = QvmBut::kRaiseChanged;
    // Style 5 ignores the caption as well, yet the click below still raises Changed: painting and
    // clicking are independent.
    QCOMPARE(Shot(plain), blank);
    int clicks = 0;
    plain.Changed = [&] { ++clicks; };
    Press(plain, 5, 5);
    Release(plain, 5, 5);
    QCOMPARE(clicks, 1);
  }

  void bevelledCaptionMovesWhenPressed() {
    QvmBut b;
    b.resize(60, 20);
    b.BackColor = QColor(0x30, 0x30, 0x30);
    b.BackColorDn = QColor(0x10, 0x10, 0x10);
    b.ForeColor = QColor(0xFF, 0xFF, 0xFF);
    b.UpFrame = QColor(0xA0, 0xA0, 0xA0);
    b.DnFrame = QColor(0x05, 0x05, 0x05);
    b.FontSize = 12;
    b.topOffset = 3;
    b.Caption = QStringLiteral("I");
    const QImage up = Shot(b);
    QCOMPARE(Px(up, 5, 0), 0xA0A0A0u); // top edge light
    QCOMPARE(Px(up, 5, 19), 0x050505u); // bottom edge dark
    QCOMPARE(Px(up, 30, 10), 0x303030u);
    b.Down = true;
    const QImage down = Shot(b);
    QCOMPARE(Px(down, 5, 0), 0x050505u); // edges swap
    QCOMPARE(Px(down, 5, 19), 0xA0A0A0u);
    // The caption's box moves one right and one up.
    auto box = [](const QImage &img) {
      QRect r;
      for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 59; ++x)
          if (qGray(img.pixel(x, y)) > 200) r |= QRect(x, y, 1, 1);
      return r;
    };
    QCOMPARE(box(down).topLeft(), box(up).topLeft() + QPoint(1, -1));
  }

  void arrowButtonRaisesActionOnlyOnAReleaseStrictlyInside() {
    // Stricter than QvmBut: on this 34 x 141 button x = 0, y = 0 and x = 34 all miss, and (33,
    // 140), the last pixel, still counts.
    const struct {
      int x, y;
      bool action;
    } cases[] = {{10, 10, true}, {0, 10, false}, {10, 0, false}, {34, 10, false}, {60, 200, false}, {33, 140, true}};
    for (const auto &c : cases) {
      ArrowButton a;
      a.resize(34, 141);
      int actions = 0;
      a.Action = [&] { ++actions; };
      Press(a, 5, 5);
      QVERIFY(a.Arbdowm);
      // (2, 2) lies on the face and (0, 0) on the frame. Both lighten while the button is held and
      // return after the release, whether or not Action was raised.
      QCOMPARE(Px(Shot(a), 2, 2), 0x494949u);
      QCOMPARE(Px(Shot(a), 0, 0), 0x888888u);
      Release(a, c.x, c.y);
      QCOMPARE(actions, c.action ? 1 : 0);
      QVERIFY(!a.Arbdowm);
      QCOMPARE(Px(Shot(a), 2, 2), 0x383838u);
      QCOMPARE(Px(Shot(a), 0, 0), 0x6A6A6Au);
    }
    ArrowButton unhandled;
    unhandled.resize(34, 141);
    Press(unhandled, 5, 5);
    Release(unhandled, 5, 5); // nothing to raise to: no harm
    QVERIFY(!unhandled.Arbdowm);
  }

  void arrowPictureByFacing() {
    ArrowButton a;
    a.resize(34, 141);
    // Facing 2 draws no arrow, which gives a bare face to compare the other two with.
    a.Facing = 2;
    const QImage none = Shot(a);
    for (int y = 1; y < 140; ++y) QCOMPARE(Px(none, 17, y), 0x383838u);
    a.Facing = 0;
    const QImage left = Shot(a);
    a.Facing = 1;
    const QImage right = Shot(a);
    QVERIFY(left != none);
    QVERIFY(right != left);
    // The arrow stays inside its 28 x 31 place at (3, 55).
    for (const QImage *img : {&left, &right})
      for (int y = 1; y < 140; ++y)
        if (y < 55 || y >= 86) QCOMPARE(Px(*img, 17, y), 0x383838u);
  }
};

// Widgets need a living application object, so it is created first. The result of qExec becomes
// the exit code and is nonzero when a slot failed.
int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  ButtonsTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "Buttons_test.moc"
