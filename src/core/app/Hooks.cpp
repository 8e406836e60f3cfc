/*
 * Collects hook tables as they register and lists their empty members.
 */
#include "core/app/Hooks.h"

namespace vez3::hooks {

std::vector<Table> &Tables() {
  // A local static exists before the first registrar uses it, whatever order the files initialise
  // in.
  static std::vector<Table> tables;
  return tables;
}

Registrar::Registrar(const char *name, Walk walk) { Tables().push_back(Table{name, std::move(walk)}); }

std::vector<std::string> UnsetMembers() {
  std::vector<std::string> unset;
  for (const Table &table : Tables())
    table.walk([&](const char *member, bool set) {
      if (set) return;
      unset.push_back(*member ? table.name + "." + member : table.name);
    });
  return unset;
}

} // namespace vez3::hooks
