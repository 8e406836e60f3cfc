/*
 * Loads files, cleans proposed names and passes dialog requests on to the registered file
 * services. Only the save path cleans the name.
 */
#include "core/files/FileH.h"

#include <exception>
#include <string_view>

#include "core/files/FileServices.h"
#include "core/files/WholeFile.h"
#include "core/midi/Call.h"

namespace vez3::FileH {

Bytes Load_Binary_File(const std::string &path) {
  try {
    // A failed read gives the same empty result as an empty file, so callers cannot tell them
    // apart.
    return ZZZZZ::Open_File(path);
  } catch (const std::exception &) {
    return {};
  }
}

std::string checkFileName(const std::string &name) {
  constexpr std::string_view kUnsafe = "/\\|.,:;\x7F";
  // Reading past the end gives 0, so a lone C2h as last byte is not taken for a control character.
  const auto byte = [&name](std::size_t i) { return i < name.size() ? static_cast<unsigned char>(name[i]) : 0; };
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    // U+0080 to U+009F are C2h followed by 80h to 9Fh.
    const bool c1 = byte(i) == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F;
    if (c1 || byte(i) < 0x20 || kUnsafe.find(name[i]) != std::string_view::npos) out.push_back(' ');
    else out.push_back(name[i]);
    // Skips the second byte, so the pair becomes one space and no stray half is left.
    if (c1) ++i;
  }
  const auto first = out.find_first_not_of(' ');
  // A name with nothing but spaces left comes back empty.
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string Dialog_Load(const std::string &title, const std::vector<const FileType *> &types,
                        const std::string &name) {
  return Call(fileServices().OpenDialog, title, types, name);
}

std::string Dialog_Save(const std::string &title, const std::vector<const FileType *> &types,
                        const std::string &name) {
  return Call(fileServices().SaveDialog, title, types, checkFileName(name));
}

} // namespace vez3::FileH
