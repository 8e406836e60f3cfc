#include "ui/librarian/CategoryName.h"

namespace vez3::ui::LibrarianNames {

namespace {
bool Digit(char c) { return c >= '0' && c <= '9'; }

bool HoldsMarker(const std::string &s) {
  static const std::string marker = "CATEGORY";
  for (std::size_t at = s.find(marker); at != std::string::npos; at = s.find(marker, at + 1)) {
    const std::size_t d = at + marker.size();
    if (d + 1 < s.size() && Digit(s[d]) && Digit(s[d + 1])) return true;
  }
  return false;
}

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

std::optional<std::string> CategoryNameFor(const std::string &typed) {
  if (typed.size() < 2) return std::nullopt;
  std::string name = typed;
  if (name.size() > kMaxNameBytes) {
    std::size_t cut = kMaxNameBytes;
    // Back to the first byte of the character that would be split.
    while (cut > 0 && Continuation(name[cut])) --cut;
    name.resize(cut);
  }
  if (HoldsMarker(name)) return std::nullopt;
  return name;
}

} // namespace vez3::ui::LibrarianNames
