#include "core/files/FileH.h"

#include <exception>

#include "core/files/FileServices.h"
#include "core/files/WholeFile.h"
#include "core/midi/Call.h"

namespace vez3::FileH {

Bytes Load_Binary_File(const std::string &path) {
  try {
    return ZZZZZ::Open_File(path);
  } catch (const std::exception &) {
    return {};
  }
}

std::string checkFileName(const std::string &name) {
  std::string out = name;
  for (char &c : out)
    switch (c) {
    case '/': case '\\': case '|': case '.': case ',': case ':': case ';': c = ' '; break;
    default: break;
    }
  const char *space = " \t\r\n\v\f";
  const auto first = out.find_first_not_of(space);
  if (first == std::string::npos) return {};
  const auto last = out.find_last_not_of(space);
  return out.substr(first, last - first + 1);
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
