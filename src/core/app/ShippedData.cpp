#include "core/app/ShippedData.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vez3 {
namespace ShippedData {
namespace {
std::string &Folder() {
  static std::string folder;
  return folder;
}
DataFile &Blob() {
  static DataFile f(_x_basicrez::kFileName);
  return f;
}
DataFile &Factory() {
  static DataFile f("VEZ_3_factory.dat");
  return f;
}
} // namespace

void SetResourceFolder(const std::string &folder) { Folder() = folder; }
const std::string &ResourceFolder() { return Folder(); }

const std::string &DataFile::Get() {
  if (loaded) return permaText;
  loaded = true; // before reading: the file is never read twice, whatever happens
  const std::string &folder = Folder();
  if (folder.empty()) return permaText;
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += fileName_;
  // Read in one piece: the picture blob is a megabyte.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return permaText;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    permaText.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < permaText.size()) {
      const ssize_t n = ::read(fd, permaText.data() + got, permaText.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    permaText.resize(got);
  }
  ::close(fd);
  return permaText;
}

void ResetAll() {
  Folder().clear();
  Blob().Reset();
  Factory().Reset();
}

// Accessors reach the kept files through these.
DataFile &BlobFile() { return Blob(); }
DataFile &FactoryFile() { return Factory(); }

} // namespace ShippedData

namespace _x_basicrez {
const std::string &basicrez() { return ShippedData::BlobFile().Get(); }
} // namespace _x_basicrez

namespace _x_VEZ_3_factory {
const std::string &VEZ_3_factory() { return ShippedData::FactoryFile().Get(); }
} // namespace _x_VEZ_3_factory

} // namespace vez3
