#pragma once
#include <cstdint>
#include <functional>

namespace vez3 {

// The tick count of the platform clock: 60 ticks a second.
std::int64_t TickCount();

// The application's double-click memory (App.is_DoubleClick): the place and
// time of the last single click. A second click within 30 ticks and at most one
// pixel away on each axis completes a double click, which clears the memory so
// that a third quick click starts a new pair.
class DoubleClickMemory {
public:
  explicit DoubleClickMemory(std::function<std::int64_t()> ticks = TickCount) : ticks_(std::move(ticks)) {}

  bool is_DoubleClick(int x, int y);

  int DB_X = 0;
  int DB_Y = 0;
  std::int64_t m_Ticks = 0;

private:
  std::function<std::int64_t()> ticks_;
};

// The application object's memory, shared by every caller.
DoubleClickMemory &AppDoubleClick();

} // namespace vez3
