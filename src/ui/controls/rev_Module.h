#pragma once
#include <QImage>
#include <stdexcept>

class QPainter;

namespace vez3 {

// Raised when a drawing routine is handed no graphics or no picture.
class MissingObject : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

namespace rev_Module {

// Draws the whole picture with its top left corner at (x, y), at its own
// size. Without graphics or without a picture nothing is drawn and
// MissingObject is raised to the caller.
void draw_picture(QPainter *g, const QImage *picture, int x, int y);

} // namespace rev_Module
} // namespace vez3
