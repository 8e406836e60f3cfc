/*
 * Supplies the initial program from a cached image, loading it on first demand and falling back to
 * the built-in copy when the size is wrong. The path, built-in copy and report have to be set
 * before that first call to have an effect on it.
 */
#include "core/model/_x_BasicProgram.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "core/app/Hooks.h"
#include "core/model/P3_program.h"

namespace vez3::_x_BasicProgram {

namespace {
std::string gPath;
// Unset means not read yet; an empty image means that a reading gave nothing, and it is not tried
// again.
std::optional<Bytes> gImage;
Bytes gBuiltIn;
std::string gProblem;
std::function<void(const std::string &)> gReport;
VEZ3_REGISTER_HOOK("BasicProgram report", gReport);

Bytes ReadFile(bool &opened) {
  Bytes content;
  opened = false;
  if (gPath.empty()) return content;
  std::ifstream in(gPath, std::ios::binary);
  if (!in) return content;
  opened = true;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return content;
}
} // namespace

const Bytes &BasicProgram() {
  if (!gImage) {
    bool opened = false;
    gImage = ReadFile(opened);
    if (gImage->size() != static_cast<std::size_t>(P3_program::kSize) && !gBuiltIn.empty()) {
      gProblem = std::string("The initial program \"") + kFileName + "\" " +
                 (opened ? "is damaged (" + std::to_string(gImage->size()) + " bytes instead of 4096)"
                         : std::string("is missing")) +
                 "; the editor's built-in copy is used.";
      // The image and the problem text are in place before the report runs, so a report that calls
      // BasicProgram gets the built-in copy.
      gImage = gBuiltIn;
      if (gReport) gReport(gProblem);
    }
  }
  return *gImage;
}

void SetPath(const std::string &path) {
  gPath = path;
  // Makes the next BasicProgram call read again; references handed out earlier no longer hold.
  gImage.reset();
  gProblem.clear();
}

void SetBuiltIn(const Bytes &image) {
  if (image.size() == static_cast<std::size_t>(P3_program::kSize)) gBuiltIn = image;
}

void SetImage(const Bytes &image) { gImage = image; }

const std::string &Problem() { return gProblem; }

void SetProblemReport(std::function<void(const std::string &)> report) { gReport = std::move(report); }

void Reset() {
  gPath.clear();
  gImage.reset();
  gBuiltIn.clear();
  gProblem.clear();
  gReport = nullptr;
}

} // namespace vez3::_x_BasicProgram
