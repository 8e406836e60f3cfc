#include "core/files/FileH.h"

#include <exception>

#include "core/files/WholeFile.h"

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

} // namespace vez3::FileH
