#include "platform/os/FontWarmup.h"

#include <system_error>
#include <thread>

#if defined(VEZ3_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace vez3 {

namespace {

struct Warmup {
  ~Warmup() { Done(); }
  void Done() {
    if (helper.joinable()) helper.join();
  }
  std::thread helper;
};

Warmup &FontWarmup() {
  static Warmup warmup;
  return warmup;
}

} // namespace

void StartFontWarmup() {
#if defined(VEZ3_HAVE_FONTCONFIG)
  Warmup &w = FontWarmup();
  if (w.helper.joinable()) return;
  try {
    // The library loads its configuration once per process and may be called
    // from any thread: the toolkit's own first call finds it loaded.
    w.helper = std::thread([] { FcInit(); });
  } catch (const std::system_error &) {
    // No thread to spare: the toolkit loads it at the first text.
  }
#endif
}

void FontWarmupDone() { FontWarmup().Done(); }

} // namespace vez3
