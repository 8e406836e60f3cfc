#pragma once
// Drawing helpers shared by the picture makers: one palette, one light direction
// (from the top left), deterministic textures, and the writers that save a
// picture under its exact name at 1x and 2x.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace resgen {

// The palette of the whole editor.
namespace pal {
inline const QColor panel(36, 38, 43);        // anodised panel, mean tone
inline const QColor panelDark(22, 23, 27);
inline const QColor well(10, 10, 10);          // the editor's own background
inline const QColor lcdTop(22, 26, 31);
inline const QColor lcdBottom(9, 11, 14);
inline const QColor amber(226, 170, 40);
inline const QColor blue(96, 152, 215);
inline const QColor valueText(187, 204, 244);
inline const QColor ledRed(255, 62, 38);
inline const QColor scale(150, 156, 166);      // engraved scale marks
inline const QColor scaleBright(215, 220, 228);
} // namespace pal

enum class Kind { Png, Bmp };

// One picture: its file stem, kind, size at 1x and how to draw it in 1x
// coordinates (the painter is already scaled for the 2x variant).
struct Picture {
  QString stem;
  Kind kind;
  int width;
  int height;
  std::function<void(QPainter &, int w, int h)> draw;
  // Pictures that are not drawn but made pixel by pixel (textures) give this instead.
  std::function<QImage(int scale)> make;
};

// A fresh transparent picture of w x h at the given scale.
QImage NewImage(int w, int h, int scale);
// A painter with antialiasing and smooth pixmap transforms, scaled to 1x coordinates.
void Prepare(QPainter &p, int scale);

// Writes "stem.png"/"stem.bmp" and "stem@2x.*"; BMP pictures are flattened to opaque RGB.
bool WritePicture(const QString &dir, const Picture &pic, QStringList &written);
bool SaveImage(const QImage &img, const QString &path, Kind kind);

// Deterministic value noise in [0, 1): a hash of integer coordinates and a seed.
double Hash01(int x, int y, uint32_t seed);

// Fonts, sized in pixels.
QFont Sans(double px, bool bold = false, bool italic = false);
void LoadFonts();

// Shapes in the shared style.
QColor Mix(const QColor &a, const QColor &b, double t);
void Bevel(QPainter &p, const QRectF &r, double radius, const QColor &hi, const QColor &lo);
void Recess(QPainter &p, const QRectF &r, double radius, const QColor &fill);
void DrawLed(QPainter &p, const QPointF &c, double r, bool lit, const QColor &colour, double glow = 1.0);
void Triangle(QPainter &p, const QPointF &a, const QPointF &b, const QPointF &c, const QColor &fill);
void TextCentred(QPainter &p, const QRectF &box, const QString &text, const QFont &f, const QColor &c);

// The panel texture at (x, y) of the picture: fine brushed grain whose pattern
// repeats every 20 pixels across and 10 down, so that both the 100 x 100 tile and
// the 960 x 630 whole join without a seam.
QRgb PanelTexel(int x, int y);

// Draws one knob frame centred at c with its pointer at `angle` degrees
// (0 = straight up, clockwise positive); `fraction` lights the value arc.
void DrawKnob(QPainter &p, const QPointF &c, double capRadius, double angle, double fraction);
// The angle of knob frame k of 55: 0 at -135 degrees to 54 at +135.
double FrameAngle(int k);
QPointF Polar(const QPointF &c, double r, double angleDeg);

} // namespace resgen
