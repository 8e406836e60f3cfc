#pragma once
// The main routine of a test that needs a real X server: an Xvfb of the
// test's own (with the named window manager on it, none for null), the
// application on it through the toolkit's X11 platform, the test run, and the
// server stopped.
#include <QByteArray>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

// `run` once for each of the values named, each time in a process of its
// own (this program started again), with the value in the environment's
// `variable`; a process that finds the variable set is such a run, and
// returns what `run` returns. Fails when any run fails.
template <class Run>
int RunInProcessEach(char **argv, const char *variable, std::initializer_list<const char *> values, Run run) {
  if (std::getenv(variable)) return run();
  int failed = 0;
  for (const char *value : values) {
    std::fprintf(stderr, "== %s=%s\n", variable, value);
    const pid_t child = fork();
    if (child == 0) {
      setenv(variable, value, 1);
      execv("/proc/self/exe", argv);
      _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  return failed == 0 ? 0 : 1;
}

// The test run once under each of the window managers named (an empty name
// for none), each in a process and on an X server of its own (a screen of
// the size given); the manager of the run is in the environment's
// VEZ3_XTEST_WM while it runs. Fails when any run fails.
template <class App, class Test>
int RunUnderEachWindowManager(int argc, char **argv, std::initializer_list<const char *> managers,
                              const std::string &screen = "1280x1024") {
  const char *const kManagerVar = "VEZ3_XTEST_WM";
  return RunInProcessEach(argv, kManagerVar, managers, [&] {
    return RunOnXServer<App, Test>(argc, argv, std::getenv(kManagerVar), screen);
  });
}

} // namespace vez3::xtest
