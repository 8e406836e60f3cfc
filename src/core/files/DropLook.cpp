/*
 * Returns the first objection it finds, asking the file system first and looking for a
 * collection's layout last.
 */
#include "core/files/DropLook.h"

#include <filesystem>
#include <fstream>

#include "core/phantom/PhantomClass.h"

namespace vez3::DropLook {

Seen At(const std::string &path, std::size_t least, bool collections) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || ec) return Seen::Unreadable;
  const auto size = fs::file_size(path, ec);
  // The file is opened as a trial, since a size can be had without permission to read.
  if (ec || !std::ifstream(path, std::ios::binary).is_open()) return Seen::Unreadable;
  if (size < least) return Seen::TooShort;
  if (collections && PhantomFile::LooksLikeCollection(path)) return Seen::Collection;
  return Seen::Plain;
}

} // namespace vez3::DropLook
