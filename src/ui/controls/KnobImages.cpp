#include "ui/controls/KnobImages.h"

#include "core/app/ShippedData.h"
#include "platform/toolkit/Graphics.h"

#include <QPainter>
#include <stdexcept>

namespace vez3 {

QImage Additions_Module::KnobFilmImage;
QImage appMode_Module::VEZ3_Logo_mask;

namespace {
QImage Decode(const std::string &blob, int offset, int length, const char *what) {
  if (blob.size() < static_cast<std::size_t>(offset) + static_cast<std::size_t>(length))
    throw std::runtime_error(std::string("The picture data is too short for the ") + what + ".");
  QImage img;
  if (!img.loadFromData(reinterpret_cast<const uchar *>(blob.data()) + offset, length))
    throw std::runtime_error(std::string("The ") + what + " in the picture data cannot be read.");
  return img;
}
} // namespace

void Load_Knob_PH(const std::string &blob) {
  using namespace BasicRez;
  const QImage strip = Decode(blob, kFilmOffset, kFilmLength, "knob film");
  const QImage mask = Decode(blob, kMaskOffset, kMaskLength, "knob film mask");
  appMode_Module::VEZ3_Logo_mask = Decode(blob, kLogoOffset, kLogoLength, "logo mask");
  // A 32-bit picture of the strip's size with the strip drawn in and the mask
  // as its alpha (black opaque, white transparent).
  QImage film(strip.size(), QImage::Format_ARGB32);
  film.fill(Qt::transparent);
  {
    QPainter g(&film);
    g.drawImage(0, 0, strip);
  }
  Additions_Module::KnobFilmImage = ApplyMask(film, mask);
}

void Load_Knob_PH() { Load_Knob_PH(_x_basicrez::basicrez()); }

} // namespace vez3
