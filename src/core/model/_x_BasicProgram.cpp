#include "core/model/_x_BasicProgram.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace vez3::_x_BasicProgram {

namespace {
std::string gPath;
std::optional<Bytes> gImage;
} // namespace

const Bytes &BasicProgram() {
  if (!gImage) {
    gImage.emplace();
    if (!gPath.empty()) {
      std::ifstream in(gPath, std::ios::binary);
      if (in) gImage->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return *gImage;
}

void SetPath(const std::string &path) {
  gPath = path;
  gImage.reset();
}

void SetImage(const Bytes &image) { gImage = image; }

void Reset() {
  gPath.clear();
  gImage.reset();
}

} // namespace vez3::_x_BasicProgram
