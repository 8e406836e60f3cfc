/*
 * Keeps program snapshots in a growing list and hands them out by index. AddSnapShot stores a
 * copy, reports the new row to an open window and beeps; At checks the index before it gives
 * access.
 */
#include "core/library/QSnapShots.h"

#include "core/app/Hooks.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"

namespace vez3::QSnapShots {

std::vector<P3_program> SnapPrg;
std::int64_t SnapPrgCount = 0;

Services &services() {
  static Services s;
  return s;
}
VEZ3_REGISTER_HOOKS("QSnapShots::Services", services());

void AddSnapShot(const P3_program &source) {
  // Growing the vector can move its entries, so a pointer from At is good only until the next
  // snapshot or Reset.
  SnapPrg.resize(static_cast<std::size_t>(SnapPrgCount) + 1);
  P3_program copy;
  // A source without a block still takes up an entry, an empty one.
  if (source.HasBlock()) copy.CopyFrom(source);
  SnapPrg[static_cast<std::size_t>(SnapPrgCount)] = copy;
  if (Declaration_Module::Win_Open_SN == 1) Call(services().RowAdded, SnapPrgCount);
  ++SnapPrgCount;
  Call(services().Beep);
}

P3_program *At(std::int64_t index) {
  if (index < 0 || index >= SnapPrgCount || index >= static_cast<std::int64_t>(SnapPrg.size())) return nullptr;
  return &SnapPrg[static_cast<std::size_t>(index)];
}

void Reset() {
  SnapPrg.clear();
  SnapPrgCount = 0;
  services() = Services{};
}

} // namespace vez3::QSnapShots
