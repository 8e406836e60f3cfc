#pragma once
// Hook tables: the places where one part of the program calls another that it
// cannot include (the core calling a window, a window calling a window that is
// built later). Each table is declared once, as a list, and that one list
// makes both the members and a walk over them, so a check can go through
// every member of every table and find one that the editor's wiring left
// empty.
//
//   #define MY_TABLE(HOOK)  (each line but the last ending in a backslash)
//     /* what the first one does */
//     HOOK(First, std::function<void(int)>)
//     HOOK(Second, std::function<bool()>)
//   struct MyTable {
//     VEZ3_HOOKS(MY_TABLE)
//   };
//   VEZ3_REGISTER_HOOKS("MyTable", myTable());   // in the accessor's .cpp
#include <functional>
#include <string>
#include <vector>

namespace vez3::hooks {

// A member of a table: its name and whether it is set.
using Visit = std::function<void(const char *member, bool set)>;
using Walk = std::function<void(const Visit &)>;

struct Table {
  std::string name;
  Walk walk;
};

// Every table registered, in the order their files were loaded.
std::vector<Table> &Tables();

// The "Table.member" names of every member left empty.
std::vector<std::string> UnsetMembers();

struct Registrar {
  Registrar(const char *name, Walk walk);
};

template <typename F> bool IsSet(const std::function<F> &f) { return static_cast<bool>(f); }
inline bool IsSet(const std::string &text) { return !text.empty(); }

} // namespace vez3::hooks

#define VEZ3_HOOK_MEMBER(name, ...) __VA_ARGS__ name;
#define VEZ3_HOOK_VISIT(name, ...) visit(#name, IsSet(name));

// The table's members, and ForEachHook(visit): visit(name, set) for each.
#define VEZ3_HOOKS(LIST)                                                                                     \
  LIST(VEZ3_HOOK_MEMBER)                                                                                     \
  void ForEachHook(const ::vez3::hooks::Visit &visit) const {                                                \
    using ::vez3::hooks::IsSet;                                                                              \
    LIST(VEZ3_HOOK_VISIT)                                                                                    \
  }

#define VEZ3_HOOKS_CAT2(a, b) a##b
#define VEZ3_HOOKS_CAT(a, b) VEZ3_HOOKS_CAT2(a, b)

// Registers a table reached through `accessor` (an expression) under `name`.
#define VEZ3_REGISTER_HOOKS(name, accessor)                                                                  \
  static const ::vez3::hooks::Registrar VEZ3_HOOKS_CAT(vez3HookTable_, __LINE__)(                            \
      name, [](const ::vez3::hooks::Visit &visit) { (accessor).ForEachHook(visit); })

// Registers one hook that stands alone (a variable) under `name`.
#define VEZ3_REGISTER_HOOK(name, variable)                                                                   \
  static const ::vez3::hooks::Registrar VEZ3_HOOKS_CAT(vez3Hook_, __LINE__)(                                 \
      name, [](const ::vez3::hooks::Visit &visit) {                                                          \
        using ::vez3::hooks::IsSet;                                                                          \
        visit("", IsSet(variable));                                                                          \
      })
