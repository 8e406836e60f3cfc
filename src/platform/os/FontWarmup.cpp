#include "platform/os/FontWarmup.h"

#include "platform/os/StartupHelper.h"

#if defined(VEZ3_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace vez3 {

namespace {
StartupHelper &Helper() {
  static StartupHelper helper;
  return helper;
}
} // namespace

void StartFontWarmup() {
#if defined(VEZ3_HAVE_FONTCONFIG)
  // The library loads its configuration once per process and may be called
  // from any thread: the toolkit's own first call finds it loaded.
  Helper().Start([] { FcInit(); });
#endif
}

void FontWarmupDone() { Helper().Wait(); }

} // namespace vez3
