#pragma once
// Small helpers for driving and photographing drawn controls offscreen.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace ctl_test {

inline QImage Shot(QWidget &w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline QRgb Px(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

inline void Press(QWidget &w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mousePress(&w, b, {}, QPoint(x, y));
}
inline void Release(QWidget &w, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseRelease(&w, b, {}, QPoint(x, y));
}
// A move with the left button held: a drag.
inline void Drag(QWidget &w, int x, int y) {
  QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
}
// One wheel notch; up = away from the user.
inline bool Wheel(QWidget &w, bool up) {
  QWheelEvent we(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w, &we);
  return we.isAccepted();
}

// The brightest pixel of a rectangle (the full colour of a caption's stems).
inline QRgb Brightest(const QImage &img, const QRect &r) {
  QRgb best = 0;
  int bestSum = -1;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      const int s = qRed(p) + qGreen(p) + qBlue(p);
      if (s > bestSum) {
        bestSum = s;
        best = p & 0xFFFFFF;
      }
    }
  return best;
}

} // namespace ctl_test
