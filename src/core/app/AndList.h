#pragma once
#include <string>
#include <vector>

namespace vez3 {

// Items as a sentence lists them: "a", "a and b", "a, b and c".
inline std::string AndList(const std::vector<std::string> &items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

} // namespace vez3
