/*
 * Collects a widget's texts by rendering it onto a paint device whose engine puts nothing on a
 * surface. DrawnTexts sizes the device like the widget, QWidget::render paints through it, and the
 * engine's drawTextItem appends each string to one list, which is copied out at the end. Pixmaps,
 * paths and polygons are dropped.
 */
#include "support/DrawnText.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>
#include <climits>

namespace vez3::sim {

namespace {

class TextEngine : public QPaintEngine {
public:
  QStringList texts;
  // With every feature claimed, QPainter has less reason to emulate one through other drawing
  // calls, which this engine drops.
  TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState &) override {}
  void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
  void drawPath(const QPainterPath &) override {}
  void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
  Type type() const override { return QPaintEngine::User; }
};

class TextDevice : public QPaintDevice {
public:
  explicit TextDevice(QSize size) : size_(size) {}
  // Mutable because paintEngine() is const yet must return a writable engine.
  mutable TextEngine engine;
  QPaintEngine *paintEngine() const override { return &engine; }

protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Integer form of 25.4 mm per inch at 96 dpi: 960 pixels give 254 mm.
    case PdmWidthMM: return size_.width() * 254 / 960;
    case PdmHeightMM: return size_.height() * 254 / 960;
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

private:
  QSize size_;
};

} // namespace

QStringList DrawnTexts(QWidget &widget) {
  TextDevice device(widget.size());
  widget.render(&device);
  return device.engine.texts;
}

} // namespace vez3::sim
