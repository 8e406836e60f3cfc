#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/app/Hooks.h"
#include "core/model/P3_program.h"

namespace vez3::QSnapShots {

// The snapshots: copies of programs in the order they were taken; entries
// 0 .. SnapPrgCount - 1 are in use. Memory only.
extern std::vector<P3_program> SnapPrg;
extern std::int64_t SnapPrgCount;

// Appends a copy of the program (its own bytes), tells the snapshots window
// when it is open and beeps once.
void AddSnapShot(const P3_program &source);
// The snapshot at an index below the count, else null.
P3_program *At(std::int64_t index);

// What the snapshots window and the platform register.
#define VEZ3_SNAPSHOT_SERVICES(HOOK)                                             \
  /* The window's grid grows by one row. */                                 \
  HOOK(RowAdded, std::function<void(std::int64_t index)>)                   \
  HOOK(Beep, std::function<void()>)
struct Services {
  VEZ3_HOOKS(VEZ3_SNAPSHOT_SERVICES)
};
Services &services();

// Empty list, services unset (tests).
void Reset();

} // namespace vez3::QSnapShots
