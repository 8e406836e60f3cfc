// The drawn scroll bars: positions, events, linked lists, clicks by zone,
// thumb drags, the wheel and the track painting.
#include <QTemporaryDir>
#include <QTest>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Folders.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/ControlTestUtil.h"

using namespace vez3;
using namespace ctl_test;

namespace {
class FakeList : public ScrollLinkedList {
public:
  std::int64_t rows = 30;
  int height = 200, rowHeight = 20;
  std::vector<std::int64_t> scrolled;
  std::int64_t ListRowCount() const override { return rows; }
  int ListHeight() const override { return height; }
  int ListDefaultRowHeight() const override { return rowHeight; }
  void SetListScrollPosition(std::int64_t top) override { scrolled.push_back(top); }
};

template <class Bar> void Shape(Bar &b, int w, int h, bool horizontal, std::int64_t max, std::int64_t large = 10) {
  b.resize(w, h);
  b.Orient = horizontal ? 1 : 0;
  b.Max = max;
  b.LargeChange = large;
}
} // namespace

class ScrollBarsTest : public QObject {
  Q_OBJECT

private slots:
  void setPositionClampsAndRaisesOnlyOnAChange() {
    LscrollClass b; // never shown: SetPosition works on a hidden bar
    Shape(b, 16, 200, false, 100);
    int changed = 0;
    b.Changed = [&] { ++changed; };
    const struct {
      std::int64_t start, ask, end;
      int raised;
    } cases[] = {{3, 3, 3, 0}, {3, -5, 0, 1}, {0, -5, 0, 0}, {3, 500, 100, 1}, {100, 101, 100, 0}, {3, 40, 40, 1}};
    for (const auto &c : cases) {
      b.Value = c.start;
      changed = 0;
      b.SetPosition(c.ask);
      QCOMPARE(b.Value, c.end);
      QCOMPARE(changed, c.raised);
    }
  }

  void linkedListSetsMaxVisibilityHeightAndScrollPosition() {
    QWidget holder;
    LscrollClass b(&holder);
    Shape(b, 16, 50, false, 100);
    holder.show();
    FakeList list;
    const struct {
      std::int64_t rows, max;
      bool visible;
    } cases[] = {{30, 21, true}, {10, 1, false}, {11, 2, true}};
    for (const auto &c : cases) {
      list.rows = c.rows;
      b.LSB = &list;
      b.SetMax();
      QCOMPARE(b.Max, c.max);
      QCOMPARE(b.isVisible(), c.visible);
      QCOMPARE(b.height(), 200);
    }
    list.rows = 30;
    b.SetMax();
    b.SetPosition(7);
    QCOMPARE(list.scrolled, std::vector<std::int64_t>{7});
    // A lower Max leaves Value alone until the next move.
    b.SetPosition(15);
    list.rows = 12;
    b.SetMax();
    QCOMPARE(b.Max, 3);
    QCOMPARE(b.Value, 15);
    b.SetPosition(b.Value + 1);
    QCOMPARE(b.Value, 3);
    QCOMPARE(list.scrolled, (std::vector<std::int64_t>{7, 15, 3}));
  }

  void clicksStepByZone() {
    const struct {
      bool horizontal;
      std::int64_t start;
      int m;
      std::int64_t end;
    } cases[] = {
        {false, 5, 3, 0},     // top arrow of a vertical bar: a whole page, clamped
        {true, 5, 3, 4},      // left arrow of a horizontal bar: one step
        {false, 5, 198, 15},  // bottom arrow: a page
        {true, 5, 278, 6},    // right arrow: one step
        {false, 50, 20, 40},  // page back
        {false, 50, 140, 60}, // page forward
    };
    for (const auto &c : cases) {
      LscrollClass b;
      c.horizontal ? Shape(b, 280, 16, true, 100) : Shape(b, 16, 200, false, 100);
      b.Value = c.start;
      const QPoint at = c.horizontal ? QPoint(c.m, 8) : QPoint(8, c.m);
      Press(b, at.x(), at.y());
      QCOMPARE(b.Value, c.end);
      // No drag follows a click outside the thumb.
      Drag(b, c.horizontal ? 140 : 8, c.horizontal ? 8 : 100);
      QCOMPARE(b.Value, c.end);
      Release(b, at.x(), at.y());
    }
  }

  void thumbZoneIncludesBothEnds() {
    LscrollClass b;
    Shape(b, 16, 200, false, 100);
    b.Value = 50; // r = 1.26 in single precision: 62.99.. cut to 62, so 78 .. 120
    QCOMPARE(b.CalculateTop(), 78);
    for (int m : {78, 120}) {
      Press(b, 8, m);
      QCOMPARE(b.Value, 50);
      Release(b, 8, m);
    }
    Press(b, 8, 121);
    QCOMPARE(b.Value, 60);
  }

  void thumbDragFollowsTheMouseAndClamps() {
    LscrollClass b;
    Shape(b, 280, 16, true, 100);
    int changed = 0;
    b.Changed = [&] { ++changed; };
    Press(b, 20, 8); // on the thumb at 0
    for (const auto &[x, v] : {std::pair{140, 50}, {0, 0}, {279, 100}, {140, 50}}) {
      Drag(b, x, 8);
      QCOMPARE(b.Value, v);
    }
    QCOMPARE(changed, 4);
    Release(b, 140, 8);

    HorScrollClass h;
    Shape(h, 301, 15, true, 7, 2);
    Press(h, 30, 7);
    Drag(h, 46 + 89, 7); // 2.98 steps: cut to 2
    QCOMPARE(h.Value, 2);
    Drag(h, 46 + 90, 7);
    QCOMPARE(h.Value, 3);
    Release(h, 0, 0);
    // The section bar's ends step by 1 though it shows no arrows.
    Press(h, 3, 7);
    Release(h, 3, 7);
    QCOMPARE(h.Value, 2);
    Press(h, 300, 7);
    Release(h, 300, 7);
    QCOMPARE(h.Value, 3);
  }

  void wheelStepsOncePerEventAndIsNotConsumed() {
    LscrollClass b;
    Shape(b, 16, 200, false, 100);
    b.Value = 10;
    QVERIFY(!b.Event_MouseWheel(0, 0, 0, -3));
    QCOMPARE(b.Value, 11);
    QVERIFY(!b.Event_MouseWheel(0, 0, 0, 2));
    QCOMPARE(b.Value, 10);
    b.Event_MouseWheel(0, 0, 5, 0); // only the vertical amount counts
    QCOMPARE(b.Value, 10);
    QVERIFY(!Wheel(b, true)); // a notch away from the user moves toward Max
    QCOMPARE(b.Value, 11);
  }

  void barWithoutStepsStaysSafe() {
    LscrollClass b;
    Shape(b, 280, 16, true, 0);
    Press(b, 150, 8);
    Drag(b, 200, 8);
    Release(b, 200, 8);
    QCOMPARE(b.Value, 0);
    Shot(b);
    b.resize(32, 16); // a track of no length
    Shot(b);
    b.resize(10, 16); // shorter than both ends
    Shot(b);
  }

  void verticalTrackAndThumb() {
    LscrollClass b;
    Shape(b, 16, 200, false, 100);
    b.Value = 50;
    const QImage img = Shot(b);
    QCOMPARE(Px(img, 8, 16 + 61), 0x808080u); // track just above the thumb at 62
    QVERIFY(Px(img, 8, 16 + 62 + 21) != 0x808080u);
    QCOMPARE(Px(img, 8, 16 + 62 + 42), 0x808080u); // just below it
  }

  void horizontalCaptionOnlyWhenTheOwnerGivesOne() {
    LscrollClass b;
    Shape(b, 280, 16, true, 100);
    b.Value = 50;
    const QImage bare = Shot(b);
    QCOMPARE(Px(bare, 280 - 17, 0), 0x616161u); // the track's outline
    QCOMPARE(Px(bare, 40, 8), 0x808080u);
    b.GetCaption = [] { return QString(); };
    QCOMPARE(Shot(b), bare);
    b.GetCaption = [] { return QStringLiteral("50%"); };
    const QImage captioned = Shot(b);
    QVERIFY(captioned != bare);
    // The text sits on the thumb (track 16 + offset 102, 42 long).
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 280; ++x)
        if (captioned.pixel(x, y) != bare.pixel(x, y)) QVERIFY(x >= 118 && x < 160);
  }

  void missingPicturesEndThePaint() {
    QTemporaryDir empty;
    SetResourceFolder(empty.path() + QLatin1Char('/'));
    ShippedPictures::ResetAll();
    LscrollClass v;
    Shape(v, 16, 120, false, 10);
    HorScrollClass h;
    Shape(h, 301, 15, true, 7);
    const QImage blankV = [&] {
      QWidget w;
      w.resize(16, 120);
      return Shot(w);
    }();
    QCOMPARE(Shot(v), blankV);
    Shot(h);
    SetResourceFolder(QString());
    ShippedPictures::ResetAll();
    QVERIFY(Shot(v) != blankV);
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  ScrollBarsTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "ScrollBars_test.moc"
