// What a window leaves for after its first paint: a piece held for something
// outside the event loop lets the pieces after it run, keeps the work counted
// as not done until it ran, and is asked again only when told; a surface readied before the first paint
// is the one that paint draws into.
#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <thread>

#include "platform/toolkit/FirstPaint.h"

using namespace vez3;

class FirstPaintTest : public QObject {
  Q_OBJECT
private slots:
  // First in the process, before anything watches for the asking: the
  // thread brings what the piece waits for right after it was asked, and
  // tells it then (the JACK client opened while the start looked).
  void aPieceToldRightAfterItWasAskedRuns() {
    QWidget window;
    bool answered = false, asked = false;
    bool ran = false;
    AfterFirstPaintWhen(
        window,
        [&] {
          if (asked) return answered;
          asked = true;
          std::thread([&answered] {
            answered = true;
            FirstPaintAskAgain();
          }).join();
          return false;
        },
        [&] { ran = true; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(ran);
    QVERIFY(FirstPaintWorkDone(window));
  }

  void aHeldPieceLetsTheOthersRun() {
    QWidget window;
    QStringList ran;
    bool answered = false;
    AfterFirstPaint(window, [&] { ran << "before"; });
    AfterFirstPaintWhen(window, [&] { return answered; }, [&] { ran << "held"; });
    AfterFirstPaint(window, [&] { ran << "after"; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(ran, (QStringList{"before", "after"}));
    QVERIFY(!FirstPaintWorkDone(window));

    // Asked again only when told that what it waits for may have come (from
    // the thread that brought it): nothing asks meanwhile.
    answered = true;
    QTest::qWait(400);
    QVERIFY(!FirstPaintWorkDone(window));
    std::thread([] { FirstPaintAskAgain(); }).join();
    QTRY_VERIFY(FirstPaintWorkDone(window));
    QCOMPARE(ran, (QStringList{"before", "after", "held"}));
  }

  void theFirstPaintDrawsIntoTheSurfaceReadied() {
    QWidget window;
    window.resize(640, 480);
    window.winId();
    ReadySurface(window);
    const QPaintDevice *readied = window.backingStore()->paintDevice();
    QVERIFY(readied && readied->devType() == QInternal::Image);
    // The picture's serial number: a surface made anew has another.
    const qint64 serial = static_cast<const QImage *>(readied)->cacheKey() >> 32;
    bool painted = false;
    AfterFirstPaint(window, [&] { painted = true; });
    window.show();
    QTRY_VERIFY(painted);
    const QPaintDevice *drawn = window.backingStore()->paintDevice();
    QCOMPARE(static_cast<const QImage *>(drawn)->cacheKey() >> 32, serial);
  }
};

QTEST_MAIN(FirstPaintTest)
#include "FirstPaint_test.moc"
