/*
 * Matches port names without regard to letter case and turns an endpoint's connection bytes into
 * device IDs. Nothing here keeps state; FindLast compares through SameName, which folds both names
 * with Lower.
 */
#include "core/midi/ports/PortNames.h"

namespace vez3::PortNames {

std::string Lower(const std::string &text) {
  std::string out = text;
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool SameName(const std::string &a, const std::string &b) { return a.size() == b.size() && Lower(a) == Lower(b); }

int FindLast(const NameTable &names, int count, const std::string &wanted) {
  if (wanted.empty()) return -1;
  int found = -1;
  // Position i reads entry i + 1, and the loop runs on after a match so that a later one replaces
  // it.
  for (int i = 0; i < Listed(count); ++i)
    if (SameName(names[static_cast<std::size_t>(i + 1)], wanted)) found = i;
  return found;
}

std::string DisplayName(const std::string &model, const std::string &name, const std::string &device) {
  std::string shown = model + ":" + name;
  if (!device.empty()) shown += ":" + device;
  return shown;
}

std::vector<std::uint32_t> ConnectionIDs(const Bytes &data) {
  std::vector<std::uint32_t> ids;
  // Bytes 00 00 01 02 give the ID 258; of ten bytes the last two are left unread.
  for (std::size_t k = 0; k + 4 <= data.size(); k += 4) {
    const std::uint32_t id = (std::uint32_t{data[k]} << 24) | (std::uint32_t{data[k + 1]} << 16) |
                             (std::uint32_t{data[k + 2]} << 8) | std::uint32_t{data[k + 3]};
    if (id != 0) ids.push_back(id);
  }
  return ids;
}

} // namespace vez3::PortNames
