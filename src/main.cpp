#include "platform/os/FontWarmup.h"
#include "platform/os/StartupHeap.h"
#include "platform/toolkit/Application.h"
#include "ui/app/App.h"
#include "ui/app/Startup.h"

int main(int argc, char **argv) {
  // Before anything writes a file (the font configuration's cache too).
  vez3::App::LetWritesFailPastSizeLimit();
  vez3::PrepareStartupHeap();
  vez3::StartFontWarmup();
  vez3::Application app(argc, argv);
  vez3::Application::ReachSessionBus();
  // What the helpers readied beside the connection serves the window's building.
  vez3::StartupHeapReady();
  vez3::FontWarmupDone();
  vez3::ui::Startup();
  if (vez3::Miscellenous::QUITED) return 0;
  return app.exec();
}
