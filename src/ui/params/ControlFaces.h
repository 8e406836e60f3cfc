#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <string>

// The faces that the program's parameter objects and the global controls
// draw alike into their own pictures.
namespace vez3::ui::ControlFaces {

// The picture filled with the area (left, top) of source at its own size;
// parts that the source does not cover stay in the dark panel colour.
void CopyArea(QPainter &g, const QImage &source, int left, int top, int width, int height);
// The left end of a text centred on a width, cut toward zero.
int Centred(float width, const QFont &font, const QString &text);
// The value frame of "LabelVez2.bmp" ending at width, with the text centred
// in it, baseline 12.
void DrawLabel(QPainter &g, float width, const std::string &text);
// Knob film frame `frame` (56 x 56) at (x, y); nothing without a film.
void DrawFilmFrame(QPainter &g, int frame, int x, int y);
// A knob: the film frame centred on a control `width` wide, the value's text
// in white, 10 pixels high, centred on mWidth at the baseline.
void DrawKnob(QPainter &g, int frame, int width, float mWidth, const std::string &text, int baseline);

} // namespace vez3::ui::ControlFaces
