#include "ui/controls/KnobImages.h"

#include "core/app/ShippedData.h"
#include "platform/toolkit/Graphics.h"

#include <QFileInfo>
#include <QPainter>
#include <stdexcept>

namespace vez3 {

QImage Additions_Module::KnobFilmImage;
QImage appMode_Module::VEZ3_Logo_mask;

namespace {
QImage Decode(const std::string &blob, int offset, int length, const char *what, const std::string &source) {
  if (blob.size() < static_cast<std::size_t>(offset) + static_cast<std::size_t>(length))
    throw std::runtime_error("The " + source + " is too short for the " + what + ".");
  QImage img;
  if (!img.loadFromData(reinterpret_cast<const uchar *>(blob.data()) + offset, length))
    throw std::runtime_error(std::string("The ") + what + " in the " + source + " cannot be read.");
  return img;
}
} // namespace

void Load_Knob_PH(const std::string &blob, const std::string &source) {
  using namespace BasicRez;
  QImage strip = Decode(blob, kFilmOffset, kFilmLength, "knob film", source);
  const QImage mask = Decode(blob, kMaskOffset, kMaskLength, "knob film mask", source);
  appMode_Module::VEZ3_Logo_mask = Decode(blob, kLogoOffset, kLogoLength, "logo mask", source);
  // A 32-bit picture of the strip with the mask as its alpha (black opaque,
  // white transparent).
  Additions_Module::KnobFilmImage = ApplyMask(std::move(strip), mask);
}

void Load_Knob_PH() {
  // Without the blob no knob and no logo can be drawn: the user is told which
  // file is wanted and where it was looked for.
  const std::string folder = ShippedData::ResourceFolder();
  const std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + _x_basicrez::kFileName;
  const std::string name = std::string("The picture file \"") + _x_basicrez::kFileName + "\"";
  const char *undrawn = "The knobs and the logo cannot be drawn.";
  // Copies decoded from this very blob are mapped, not decoded again.
  const QString qFolder = QString::fromStdString(folder), qPath = QString::fromStdString(path);
  if (!folder.empty()) {
    QImage film = DecodedPicture(qFolder, QLatin1String(BasicRez::kDecodedFilm), qPath);
    QImage logo = film.isNull() ? QImage() : DecodedPicture(qFolder, QLatin1String(BasicRez::kDecodedLogo), qPath);
    if (!film.isNull() && !logo.isNull()) {
      Additions_Module::KnobFilmImage = std::move(film);
      appMode_Module::VEZ3_Logo_mask = std::move(logo);
      return;
    }
  }
  const std::string &blob = _x_basicrez::basicrez();
  if (blob.empty() && folder.empty())
    throw std::runtime_error(name + " was not found: the editor's resource folder is unknown. " + undrawn);
  if (blob.empty() && !QFileInfo::exists(qPath))
    throw std::runtime_error(name + " was not found in \"" + folder + "\". " + undrawn);
  Load_Knob_PH(blob, "picture file \"" + path + "\"");
}

} // namespace vez3
