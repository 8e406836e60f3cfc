#pragma once
// The main routine of a test that needs a real X server: an Xvfb of the
// test's own (with the named window manager on it, none for null), the
// application on it through the toolkit's X11 platform, the test run, and the
// server stopped.
#include <QByteArray>
#include <QTest>
#include <cstdio>
#include <string>

#include "x11/XKeyboard.h"

namespace vez3::xtest {

template <class App, class Test>
int RunOnXServer(int argc, char **argv, const char *windowManager, const std::string &screen = "1280x1024") {
  const std::string display = StartServer(screen);
  if (display.empty()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  std::string error;
  if (windowManager && *windowManager && !StartWindowManager(display, error, windowManager)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    StopServer();
    return 1;
  }
  qputenv("DISPLAY", QByteArray::fromStdString(display));
  qputenv("QT_QPA_PLATFORM", "xcb");
  int rc = 0;
  {
    App app(argc, argv);
    Test t;
    rc = QTest::qExec(&t, argc, argv);
  }
  StopServer();
  return rc;
}

} // namespace vez3::xtest
