#pragma once
// Pictures kept decoded beside the files they were decoded from: the resource
// generator writes the pixels of each shipped picture into "decoded/" of the
// resource folder, and a start maps them from the file cache instead of
// decoding the picture again. A decoded copy counts only while its source file
// has the size and modification time (to the second) it had when the copy was
// made, so a picture replaced later is decoded from the file as before.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vez3::PixelFiles {

struct Layout {
  int width = 0;
  int height = 0;
  int bytesPerLine = 0;
  int bytesPerPixel = 0;
  int format = 0; // the toolkit's pixel format number, kept as it was written
};

// The decoded copy of `name` (a file of `folder`, or a part of one) in `folder`.
std::string PathFor(const std::string &folder, const std::string &name);

// Writes `layout.bytesPerLine * layout.height` bytes of pixels, stamped with
// what `sourcePath` is now. The file is written beside its place and renamed
// over it, so an editor that has the earlier copy mapped goes on reading that.
bool Write(const std::string &path, const std::string &sourcePath, const Layout &layout, const void *pixels);

// A mapped decoded copy; `pixels` is null when there was none to map.
struct Mapped {
  const unsigned char *pixels = nullptr;
  Layout layout;
  void *base = nullptr;
  std::size_t length = 0;
  explicit operator bool() const { return pixels != nullptr; }
};

// Maps the copy at `path` when it is whole and was made from `sourcePath` as
// that file is now; otherwise nothing is mapped.
Mapped Map(const std::string &path, const std::string &sourcePath);
void Unmap(Mapped &mapped);

} // namespace vez3::PixelFiles
