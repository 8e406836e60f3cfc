/*
 * Checks the arithmetic of window placement and background tiling, then the calls that apply it to
 * real widgets and images. The placement and keep-inside rules run as tables: Qt calls the slot
 * with the _data suffix first to fill the rows, then the slot of the same name once per row. The
 * widget tests take their expected positions from the first screen's available area, so they
 * depend on no particular screen size.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <QtTest>

#include "platform/toolkit/WindowUtil.h"

using namespace vez3::Declaration_Module;

class WindowUtilTest : public QObject {
  Q_OBJECT
private slots:
  void centerPosition_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("centred") << QRect(0, 0, 1000, 800) << QSize(400, 300) << QPoint(300, 250);
    // Spaces of 601 and 501 halve to 300 and 250: the spare pixel goes to the right and the
    // bottom.
    QTest::newRow("odd space truncates") << QRect(0, 0, 1001, 801) << QSize(400, 300)
                                         << QPoint(300, 250);
    QTest::newRow("one pixel narrower") << QRect(0, 0, 1000, 800) << QSize(999, 799)
                                        << QPoint(0, 0);
    // The space is negative here (1000 - 1500), yet the result stays at the area's origin, so that
    // the window's top left corner remains on the screen.
    QTest::newRow("larger than the area") << QRect(0, 0, 1000, 800) << QSize(1500, 900)
                                          << QPoint(0, 0);
    QTest::newRow("area below a top panel") << QRect(0, 32, 1000, 768) << QSize(400, 300)
                                            << QPoint(300, 32 + 234);
    // Each axis is settled alone: 2000 is wider than 1000, so x stays at the area's left edge
    // 1920, while y is still centred at (800 - 300) / 2 = 250.
    QTest::newRow("second area origin") << QRect(1920, 0, 1000, 800) << QSize(2000, 300)
                                        << QPoint(1920, 250);
  }
  void centerPosition() {
    QFETCH(QRect, available);
    QFETCH(QSize, window);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CenterPosition(available, window), topLeft);
  }

  // A frame of 4 px sides and a 20 px title bar, in an area of 1000 x 800
  // below a 30 px panel.
  void keptInside_data() {
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("kept");
    const QSize fixed(0, 0);
    QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << fixed << QRect(100, 100, 400, 300);
    QTest::newRow("frame just inside") << QRect(4, 50, 400, 756) << fixed << QRect(4, 50, 400, 756);
    // The frame would end at 530 + 300 + 4 = 834, past the area's end at 30 + 800 = 830, so the
    // client moves up by 4.
    QTest::newRow("bottom edge below by the frame") << QRect(100, 530, 400, 300) << fixed << QRect(100, 526, 400, 300);
    QTest::newRow("right edge out") << QRect(700, 100, 400, 300) << fixed << QRect(596, 100, 400, 300);
    QTest::newRow("title bar under the panel") << QRect(-50, 35, 400, 300) << fixed << QRect(4, 50, 400, 300);
    // The height left for the client is 800 - 20 - 4 = 776, and its top goes to 30 + 20 = 50.
    QTest::newRow("too tall, resizable") << QRect(10, 40, 400, 900) << QSize(100, 100) << QRect(10, 50, 400, 776);
    // The minimum wins over the area: the height stops at 850 and the window overhangs the bottom,
    // with its title bar still in view.
    QTest::newRow("too tall, to its minimum") << QRect(10, 40, 400, 900) << QSize(100, 850) << QRect(10, 50, 400, 850);
    QTest::newRow("too wide and tall") << QRect(-10, 0, 1200, 900) << QSize(0, 0) << QRect(4, 50, 992, 776);
  }
  void keptInside() {
    QFETCH(QRect, client);
    QFETCH(QSize, minimum);
    QFETCH(QRect, kept);
    QCOMPARE(KeptInside(client, QMargins(4, 20, 4, 4), QRect(0, 30, 1000, 800), minimum), kept);
  }
  void keptInsideWithoutAFrame() { // no window manager: the window itself
    QCOMPARE(KeptInside(QRect(700, 600, 400, 300), QMargins(), QRect(0, 0, 1024, 768), QSize()), QRect(624, 468, 400, 300));
  }

  // Tiles start every 960 px across and 630 px down, listed row by row. The far edge counts: width
  // 960 already gives a second column, and 1920 x 0 gives x = 0, 960 and 1920 in one row.
  void backgroundTiles() {
    QCOMPARE(BackgroundTiles(959, 629), std::vector<QPoint>{QPoint(0, 0)});
    const std::vector<QPoint> four{QPoint(0, 0), QPoint(960, 0), QPoint(0, 630), QPoint(960, 630)};
    QCOMPARE(BackgroundTiles(960, 630), four);
    QCOMPARE(BackgroundTiles(1920, 0).size(), std::size_t(3));
    QVERIFY(BackgroundTiles(-1, 100).empty());
  }

  // The tile is only 10 x 10, so red squares at the four starts, with black just beyond them, show
  // that the spacing does not follow the image's size.
  void paintBackgroundDrawsAtEveryTile() {
    QImage target(1000, 700, QImage::Format_ARGB32);
    target.fill(Qt::black);
    QImage tile(10, 10, QImage::Format_ARGB32);
    tile.fill(Qt::red);
    {
      // The inner scope ends the painter before the pixels are read.
      QPainter g(&target);
      PaintBackground(g, target.width(), target.height(), tile);
    }
    for (QPoint p : {QPoint(0, 0), QPoint(9, 9), QPoint(960, 0), QPoint(969, 639)})
      QCOMPARE(target.pixelColor(p), QColor(Qt::red));
    for (QPoint p : {QPoint(10, 10), QPoint(500, 300), QPoint(970, 0), QPoint(0, 640)})
      QCOMPARE(target.pixelColor(p), QColor(Qt::black));
  }

  void centerWithSizeShowsAndPlaces() {
    QWidget w;
    w.resize(300, 200);
    CenterWithSize(&w);
    QVERIFY(w.isVisible());
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    // The frame is centred, not the window inside it.
    QCOMPARE(w.frameGeometry().topLeft(), CenterPosition(area, w.frameGeometry().size()));
    CenterWithSize(nullptr); // nothing to place
  }

  // Over the middle of its owner, framed as the owner is, and whole on the
  // screen where the owner stands near its edge.
  void placeOverCentresOnTheOwnerInsideTheScreen() {
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    QWidget owner;
    // The second owner reaches about 200 px past the right edge, so its centre lies near that edge
    // and a window 320 px wide cannot be centred there.
    for (QRect ownerAt : {QRect(area.x() + 100, area.y() + 80, 700, 500), QRect(area.right() - 200, area.y() + 40, 400, 60)}) {
      owner.setGeometry(ownerAt);
      owner.show();
      QVERIFY(QTest::qWaitForWindowExposed(&owner));
      QWidget window;
      window.resize(320, 116);
      PlaceOver(&window, &owner);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      // The native window handles are compared only after both widgets are shown, since a widget
      // may have none before.
      QCOMPARE(window.windowHandle()->transientParent(), owner.windowHandle());
      const QRect frame = window.frameGeometry();
      const QPoint centre = owner.frameGeometry().center();
      // Centres are whole pixels, so frames of odd and even size may differ by one.
      QVERIFY(qAbs(frame.center().y() - centre.y()) <= 1);
      if (centre.x() + frame.width() / 2 < area.right()) QVERIFY(qAbs(frame.center().x() - centre.x()) <= 1);
      else QCOMPARE(frame.right(), area.right());
    }
  }
};

// Widgets need a full QApplication, so the main without a GUI would not do here.
QTEST_MAIN(WindowUtilTest)
#include "WindowUtil_test.moc"
