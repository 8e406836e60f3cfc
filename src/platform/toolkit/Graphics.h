#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>

#include "platform/toolkit/PictureFiles.h"

namespace vez3 {

// Loads the editor's own font (Liberation Sans) once; "System", "Arial" and
// "Helvetical" all map to it so pixel layouts hold on every machine.
void InitFonts();
// A font by the name the drawing code uses, sized in pixels.
QFont MakeFont(const QString &name, int pixelSize, bool bold = false, bool italic = false,
               bool underline = false);

// An off-screen picture of width x height x 32 bits with its own graphics.
class Picture {
public:
  Picture() = default;
  Picture(int width, int height, const QColor &fill = Qt::transparent);
  explicit Picture(QImage image) : image_(std::move(image)) {}

  bool isNull() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  QImage &image() { return image_; }
  const QImage &image() const { return image_; }

  // The picture's graphics; drawing through it changes the picture. Ends
  // any earlier painter on this picture.
  QPainter &Graphics();
  void EndDrawing() { painter_.reset(); }

private:
  QImage image_;
  std::unique_ptr<QPainter> painter_;
};

// Text placed by the left end of its baseline.
void DrawText(QPainter &g, const QString &text, int x, int baselineY);
int TextWidth(const QFont &font, const QString &text);

// A picture drawn from a source rectangle into a destination rectangle,
// stretched when the sizes differ.
void DrawPicture(QPainter &g, const QImage &pic, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                 int sh);
inline void DrawPicture(QPainter &g, const QImage &pic, int x, int y) {
  DrawPicture(g, pic, x, y, pic.width(), pic.height(), 0, 0, pic.width(), pic.height());
}

// The absolute brightness change: adds `delta` to red, green and blue, clamped.
QImage ChangeBrightness(const QImage &picture, int delta);

// A picture of the resource folder by file name, mapped from its decoded copy
// when the folder has a current one; a null image when missing.
QImage LoadResourcePicture(const QString &fileName);

} // namespace vez3
