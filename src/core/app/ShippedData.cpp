#include "core/app/ShippedData.h"

#include <fstream>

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
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return permaText;
  in.exceptions(std::ios::badbit);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  permaText.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.read(permaText.data(), static_cast<std::streamsize>(permaText.size()));
  permaText.resize(static_cast<std::size_t>(in.gcount()));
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
