// A window's first paint: a surface readied before it is the one it draws into.
#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/toolkit/FirstPaint.h"

using namespace vez3;

class FirstPaintTest : public QObject {
  Q_OBJECT
private slots:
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
