/*
 * Turns paths into text and saves whole files, reporting a failed save as an exception rather than
 * a false result.
 */
#include "core/app/Migration_Module.h"

#include <stdexcept>

#include "core/files/WholeFile.h"

namespace fs = std::filesystem;

namespace vez3::Migration_Module {

std::string GetFolderPath(const std::filesystem::path &item) { return item.native(); }

bool Check_Path(const std::filesystem::path &item) { return !GetFolderPath(item).empty(); }

bool Save_File(const std::string &path, const Bytes &data) {
  std::error_code ec;
  // A bare name such as "a.bin" has no parent folder to check until it is made absolute; a path
  // ending in "/" has no file name and is refused.
  const fs::path target = fs::absolute(fs::path(path), ec);
  if (path.empty() || ec || !target.has_filename())
    throw std::runtime_error("Cannot write " + path);
  if (!fs::is_directory(target.parent_path(), ec))
    throw std::runtime_error("The folder of " + path + " does not exist");
  if (!ZZZZZ::Save_Settings(target.string(), data)) throw std::runtime_error("Cannot write " + path);
  return true;
}

} // namespace vez3::Migration_Module
