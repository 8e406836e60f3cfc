/*
 * Blocks the calling thread for a positive, finite time.
 */
#include "platform/midi/DelayPlug.h"
#include <chrono>
#include <cmath>
#include <thread>

namespace vez3 {

void DelayPlug(double seconds) {
  // The negated test also catches NaN, which compares false.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace vez3
