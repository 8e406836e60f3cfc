#pragma once
#include <optional>
#include <string>

// The rules a new library category name passes before it is stored.
namespace vez3::ui::LibrarianNames {

// The longest name a category keeps, in bytes.
inline constexpr std::size_t kMaxNameBytes = 20;

// The name as it is stored, or nothing when it is refused: under 2 bytes, or
// holding "CATEGORY" followed by two digits (the library file separates its
// names by exactly that marker, so such a name would garble every later name
// when the file is read back). A longer name is cut to at most 20 bytes at a
// character boundary, so a multi-byte character is never split.
std::optional<std::string> CategoryNameFor(const std::string &typed);

} // namespace vez3::ui::LibrarianNames
