/*
 * Pairs clicks by comparing each new one with the remembered place and tick.
 */
#include "core/app/DoubleClick.h"

#include <chrono>

namespace vez3 {

std::int64_t TickCount() {
  using namespace std::chrono;
  return duration_cast<duration<std::int64_t, std::ratio<1, 60>>>(steady_clock::now().time_since_epoch()).count();
}

bool DoubleClickMemory::is_DoubleClick(int x, int y) {
  const std::int64_t now = ticks_();
  if (now - m_Ticks < 30 && x > DB_X - 2 && x < DB_X + 2 && y > DB_Y - 2 && y < DB_Y + 2) {
    DB_X = -100;
    DB_Y = -100;
    m_Ticks = 0;
    return true;
  }
  // A click too late or too far away becomes the first of a new pair.
  DB_X = x;
  DB_Y = y;
  m_Ticks = ticks_();
  return false;
}

DoubleClickMemory &AppDoubleClick() {
  static DoubleClickMemory memory;
  return memory;
}

} // namespace vez3
