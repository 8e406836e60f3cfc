#include <QTimer>

#include "platform/os/FontWarmup.h"
#include "platform/os/QuitSignals.h"
#include "platform/os/SessionBus.h"
#include "platform/os/StartupHeap.h"
#include "platform/toolkit/Application.h"
#include "ui/app/App.h"
#include "ui/app/Startup.h"

int main(int argc, char **argv) {
  // Before anything writes a file (the font configuration's cache too).
  vez3::App::LetWritesFailPastSizeLimit();
  // Before any thread starts: the environment is changed only now.
  vez3::StartNoSessionBus();
  vez3::QuitSignals::Install();
  vez3::PrepareStartupHeap();
  vez3::StartFontWarmup();
  vez3::Application app(argc, argv);
  vez3::Application::ReachSessionBus();
  // What the helpers readied beside the connection serves the window's building.
  vez3::StartupHeapReady();
  vez3::FontWarmupDone();
  vez3::ui::Startup();
  int code = 0;
  if (!vez3::Miscellenous::QUITED) {
    QTimer::singleShot(0, [] { vez3::QuitSignals::Running(); });
    code = app.exec();
  }
  vez3::QuitSignals::Saved();
  return code;
}
