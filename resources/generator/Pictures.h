#pragma once
#include "Canvas.h"

namespace resgen {
// Every picture the editor ships, with its file stem, kind and size.
std::vector<Picture> AllPictures();
// The knob film strip (55 frames of 56 x 56) with its alpha, at the given scale.
QImage KnobFilm(int scale);
// The logo as a mask picture: black where the logo shows, white elsewhere.
QImage LogoMask();
} // namespace resgen
