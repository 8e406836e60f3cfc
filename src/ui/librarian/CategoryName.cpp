#include "ui/librarian/CategoryName.h"

#include "core/library/Library_Class.h"

namespace vez3::ui::LibrarianNames {

namespace {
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
  if (Library_Class::HoldsNameMarker(name)) return std::nullopt;
  return name;
}

} // namespace vez3::ui::LibrarianNames
