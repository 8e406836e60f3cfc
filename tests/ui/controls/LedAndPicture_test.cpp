// The LED check boxes, the picture canvas and the whole-picture drawing.
#include <QPainter>
#include <QTest>

#include "platform/toolkit/Application.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/MorphScreenClass.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/rev_Module.h"
#include "ui/controls/ControlTestUtil.h"

using namespace vez3;
using namespace ctl_test;

namespace {
// Where a picture lands in a shot: the first row and column that differ from
// the background colour.
QPoint FirstNot(const QImage &img, QRgb background) {
  // Rows are scanned from the top, so the first differing pixel fixes top, while left is the
  // smallest x over the whole image. The two may come from different pixels, and an image of plain
  // background gives (width, -1).
  int top = -1, left = img.width();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (Px(img, x, y) != background) {
        if (top < 0) top = y;
        left = std::min(left, x);
      }
  return {left, top};
}
} // namespace

// The slots share no state: each one builds its own widgets, so they can run in any order.
class LedAndPictureTest : public QObject {
  Q_OBJECT

private slots:
  void clickFlipsStoresThenRaisesAndKeepsNoMouse() {
    LedCheckClassLb lb;
    LedCheckClass bare;
    msCheckClass ms;
    for (QWidget *w : {static_cast<QWidget *>(&lb), static_cast<QWidget *>(&bare), static_cast<QWidget *>(&ms)})
      w->resize(30, 20);
    std::vector<bool> seen;
    // The callbacks read the value while the event is being raised, so a box that raised Clicked
    // before storing would record the old value.
    lb.Clicked = [&] { seen.push_back(lb.Value); };
    bare.Clicked = [&] { seen.push_back(bare.Value); };
    ms.Clicked = [&] { seen.push_back(ms.mValue); };
    for (QWidget *w : {static_cast<QWidget *>(&lb), static_cast<QWidget *>(&bare), static_cast<QWidget *>(&ms)}) {
      Press(*w, 3, 3);
      Release(*w, 3, 3);
      Press(*w, 3, 3);
    }
    // Two presses per box give true then false, in the order lb, bare, ms. Six entries also show
    // that the release in between raised nothing.
    QCOMPARE(seen, (std::vector<bool>{true, false, true, false, true, false}));
    QVERIFY(!lb.Event_MouseDown(1, 1)); // the press is the whole click
  }

  void setValuePaintsWithoutAnEvent() {
    LedCheckClass bare;
    bare.resize(30, 12);
    int clicked = 0;
    bare.Clicked = [&] { ++clicked; };
    const QImage off = Shot(bare);
    bare.SetValue(true);
    // Setting the same value again must stay silent too; both boxes count into the same variable,
    // so one zero at the end covers them.
    bare.SetValue(true);
    const QImage on = Shot(bare);
    QVERIFY(on != off);
    msCheckClass ms;
    ms.Clicked = [&] { ++clicked; };
    ms.SetValue(true);
    QVERIFY(ms.mValue);
    QCOMPARE(clicked, 0);
  }

  void openSetsTheFamilySizes() {
    QWidget holder;
    LedCheckClass bare(&holder);
    bare.resize(146, 13);
    QSize atOpen;
    bare.OpenMe = [&] {
      // The size is taken inside OpenMe and is already 30 by 12 instead of 146 by 13, so the box
      // sizes itself first and calls OpenMe afterwards. That order is what lets the holder's 40 by
      // 14 survive.
      atOpen = bare.size();
      bare.resize(40, 14); // a size set by the holder here stays
    };
    msCheckClass ms(&holder);
    ms.resize(50, 10);
    LedCheckClassLb lb(&holder);
    lb.resize(90, 16);
    int lbOpened = 0;
    lb.OpenMe = [&] { ++lbOpened; };
    holder.show();
    QCOMPARE(atOpen, QSize(30, 12));
    QCOMPARE(bare.size(), QSize(40, 14));
    QCOMPARE(ms.size(), QSize(20, 20));
    // Unlike the other two, this box keeps the size it was given before opening.
    QCOMPARE(lb.size(), QSize(90, 16));
    QCOMPARE(lbOpened, 1);
  }

  void captionedBoxLayout() {
    const QImage led = _x_LED_Ch0::LED_Ch0();
    QVERIFY(!led.isNull());
    LedCheckClassLb lb;
    lb.resize(120, 40);
    // Without a caption: the LED at the top left even in a tall box, no text.
    const QImage bare = Shot(lb);
    QCOMPARE(Px(bare, 119, 39), 0x282828u);
    QCOMPARE(Px(bare, 60, 20), 0x282828u);
    // The LED is converted to RGB32 because comparing two QImages also compares their pixel
    // formats.
    QCOMPARE(Shot(lb).copy(0, 0, led.width(), led.height()), QImage(led).convertToFormat(QImage::Format_RGB32));
    // With a caption: the LED at (0, 14) and the text from x 24.
    lb.Caption = QStringLiteral("Auto");
    lb.hasOwnColor = true;
    lb.meColor = QColor(0x14, 0x16, 0x18);
    const QImage captioned = Shot(lb);
    QCOMPARE(Px(captioned, 119, 0), 0x141618u);
    QCOMPARE(captioned.copy(0, 14, led.width(), led.height()), QImage(led).convertToFormat(QImage::Format_RGB32));
    // The gap between the LED's right edge and the text must be plain ground over the full height,
    // so neither may spill into it.
    for (int x = led.width(); x < 24; ++x)
      for (int y = 0; y < 40; ++y) QCOMPARE(Px(captioned, x, y), 0x141618u);
    QVERIFY(qGray(Brightest(captioned, QRect(24, 0, 90, 40))) > 0xF0); // white text
    // A box 10 high: the LED starts one pixel above the box.
    lb.resize(120, 10);
    // With the top LED row cut off, shot rows 0 to 8 must equal LED rows 1 to 9.
    QCOMPARE(Shot(lb).copy(0, 0, led.width(), 9),
             QImage(led).convertToFormat(QImage::Format_RGB32).copy(0, 1, led.width(), 9));
  }

  void msBoxCentresTheLedWithHalfPixels() {
    const QImage led = _x_LED_Ch1::LED_Ch1();
    msCheckClass ms;
    ms.resize(20, 20);
    ms.SetValue(true);
    const QImage img = Shot(ms);
    const QRgb back = Px(img, 0, 0);
    const QPoint at = FirstNot(img, back);
    // Integer division drops a half pixel: an LED 15 wide gives 2 where the true centre offset is
    // 2.5. Drawing may round either way, hence the tolerance of one pixel.
    const int expectX = (20 - led.width()) / 2, expectY = (20 - led.height()) / 2;
    QVERIFY(std::abs(at.x() - expectX) <= 1);
    QVERIFY(std::abs(at.y() - expectY) <= 1);
  }

  void morphScreenStartsAnEmptyPictureOnEverySetBounds() {
    MorphScreenClass m;
    QVERIFY(m.PPP.isNull());
    Shot(m); // a paint before setBounds shows nothing and does no harm
    m.setBounds(10, 10, 607, 130);
    QCOMPARE(m.geometry(), QRect(10, 10, 607, 130));
    QCOMPARE(m.PPP.Width(), 607);
    QCOMPARE(m.PPP.Height(), 130);
    m.PPP.Graphics().fillRect(0, 0, 607, 130, QColor(0x20, 0x60, 0xA0));
    m.PPP.EndDrawing();
    QCOMPARE(Px(Shot(m), 300, 60), 0x2060A0u);
    m.setBounds(0, 0, 300, 50);
    QCOMPARE(m.PPP.Width(), 300);
    // The pixel is compared with its alpha included, so 0 means fully transparent, not black: the
    // blue fill must not survive the second setBounds.
    QCOMPARE(m.PPP.image().pixel(10, 10), 0u); // empty again
  }

  void drawPictureCoversExactlyItsRectangle() {
    QImage canvas(40, 80, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QImage pic(16, 40, QImage::Format_RGB32);
    pic.fill(Qt::white);
    {
      // The inner block ends this painter before the canvas is read and before another painter is
      // opened on it; a QImage takes only one active painter at a time.
      QPainter g(&canvas);
      rev_Module::draw_picture(&g, &pic, 0, 16);
    }
    int inside = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 40; ++x) {
        // A 16 by 40 picture placed at (0, 16) covers x 0 to 15 and y 16 to 55, which makes the
        // 640 pixels counted below.
        const bool in = x < 16 && y >= 16 && y < 56;
        QCOMPARE(Px(canvas, x, y), in ? 0xFFFFFFu : 0u);
        inside += in;
      }
    QCOMPARE(inside, 640);
    QPainter g(&canvas);
    QVERIFY_THROWS_EXCEPTION(MissingObject, rev_Module::draw_picture(&g, nullptr, 0, 0));
    QVERIFY_THROWS_EXCEPTION(MissingObject, rev_Module::draw_picture(nullptr, &pic, 0, 0));
  }
};

int main(int argc, char **argv) {
  vez3::Application app(argc, argv);
  LedAndPictureTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "LedAndPicture_test.moc"
