/*
 * Stores decoded pixels in a file and maps them back into memory. The file is one 4096-byte page
 * that begins with the Header, followed by the pixel lines without gaps. Write and Map share two
 * checks: Sound for the layout and StampOf for the source file's size and time. What Map returns
 * stays mapped until it is given to Unmap.
 */
#include "platform/os/PixelFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vez3::PixelFiles {

namespace {

// A change to Header needs another value here, or Map would read files of the earlier layout
// through the new fields.
constexpr char kMagic[8] = {'V', 'E', 'Z', '3', 'P', 'I', 'X', '2'};
// The pixels start on a page of their own.
constexpr std::size_t kHeaderSize = 4096;
constexpr int kLargestSide = 16384;

// Copied to and from the file as raw memory, so the order and size of the fields are the file
// format.
struct Header {
  char magic[8];
  std::int32_t width, height, bytesPerLine, bytesPerPixel, format;
  // Fills the gap after five 4-byte fields: 8 + 20 + 4 = 32, which puts the 8-byte sourceSize on a
  // multiple of 8.
  std::int32_t unused;
  std::uint64_t sourceSize;
  std::int64_t sourceSeconds; // whole seconds: an install copies a file's time without its fraction
  std::uint64_t pixelBytes;
};

struct Stamp {
  std::uint64_t size;
  std::int64_t seconds;
};

bool StampOf(const std::string &path, Stamp &stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = {static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec)};
  return true;
}

// Applied before writing and again to what a file claims. A line may be longer than its pixels but
// must be a multiple of 4: 101 pixels of 3 bytes take 303, so 304 is the shortest line accepted.
bool Sound(const Layout &l) {
  return l.width > 0 && l.height > 0 && l.width <= kLargestSide && l.height <= kLargestSide && l.bytesPerPixel > 0 &&
         l.bytesPerPixel <= 8 && l.bytesPerLine % 4 == 0 &&
         static_cast<std::int64_t>(l.bytesPerLine) >= static_cast<std::int64_t>(l.width) * l.bytesPerPixel &&
         l.bytesPerLine <= kLargestSide * 8;
}

bool WriteAll(int fd, const void *data, std::size_t length) {
  const auto *p = static_cast<const char *>(data);
  while (length > 0) {
    const ssize_t n = ::write(fd, p, length);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the data, hence the loop; a result of 0 counts as failure, so
    // it cannot spin without progress.
    if (n <= 0) return false;
    p += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

} // namespace

std::string PathFor(const std::string &folder, const std::string &name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "decoded/" + name + ".pix";
}

bool Write(const std::string &path, const std::string &sourcePath, const Layout &layout, const void *pixels) {
  Stamp stamp{};
  if (!Sound(layout) || pixels == nullptr || !StampOf(sourcePath, stamp)) return false;
  const auto slash = path.rfind('/');
  // The result is not looked at: the folder usually exists already, and if it could not be made,
  // the open below fails.
  if (slash != std::string::npos) ::mkdir(path.substr(0, slash).c_str(), 0755);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = layout.width;
  h.height = layout.height;
  h.bytesPerLine = layout.bytesPerLine;
  h.bytesPerPixel = layout.bytesPerPixel;
  h.format = layout.format;
  h.sourceSize = stamp.size;
  h.sourceSeconds = stamp.seconds;
  // Multiplied in 64 bits: the largest layout gives 131072 * 16384 = 2^31, one more than an int
  // holds.
  h.pixelBytes = static_cast<std::uint64_t>(layout.bytesPerLine) * static_cast<std::uint64_t>(layout.height);
  char page[kHeaderSize] = {};
  std::memcpy(page, &h, sizeof h);
  const std::string temporary = path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, page, sizeof page) && WriteAll(fd, pixels, h.pixelBytes);
  // Closed even after a failed write, and its result counts because a file system may report a
  // write error only here.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

Mapped Map(const std::string &path, const std::string &sourcePath) {
  Stamp stamp{};
  if (!StampOf(sourcePath, stamp)) return {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  Mapped m;
  Header h{};
  struct stat st {};
  const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ::pread(fd, &h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
  m.layout = {h.width, h.height, h.bytesPerLine, h.bytesPerPixel, h.format};
  // The size must match exactly, since reading mapped pages past the end of a short file would
  // kill the process. For 100 x 50 pixels of 4 bytes that is 4096 + 20000 = 24096.
  const bool whole = read && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && Sound(m.layout) &&
                     h.pixelBytes == static_cast<std::uint64_t>(h.bytesPerLine) * static_cast<std::uint64_t>(h.height) &&
                     static_cast<std::uint64_t>(st.st_size) == kHeaderSize + h.pixelBytes;
  const bool current = h.sourceSize == stamp.size && h.sourceSeconds == stamp.seconds;
  if (whole && current) {
    // Mapped from offset 0 with the header included; the mapping remains after the descriptor is
    // closed.
    void *base = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (base != MAP_FAILED) {
      m.base = base;
      m.length = static_cast<std::size_t>(st.st_size);
      m.pixels = static_cast<const unsigned char *>(base) + kHeaderSize;
    }
  }
  ::close(fd);
  // m.layout is already filled from the file at this point, so a failure returns a fresh, empty
  // Mapped instead.
  if (!m) return {};
  return m;
}

// Resetting makes a second call on the same object harmless; a copy of it would still hold the old
// address and must not be unmapped too.
void Unmap(Mapped &mapped) {
  if (mapped.base) ::munmap(mapped.base, mapped.length);
  mapped = Mapped{};
}

} // namespace vez3::PixelFiles
