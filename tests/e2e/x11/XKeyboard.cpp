#include "x11/XKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vez3::xtest {

namespace {
pid_t gServer = -1;
::Display *D(void *p) { return static_cast<::Display *>(p); }
} // namespace

std::string StartServer() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  gServer = fork();
  if (gServer < 0) return {};
  if (gServer == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char *>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The server writes its display number and a new line once it is ready.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    StopServer();
    return {};
  }
  return ":" + number;
}

void StopServer() {
  if (gServer <= 0) return;
  kill(gServer, SIGTERM);
  waitpid(gServer, nullptr, 0);
  gServer = -1;
}

bool Keyboard::Open(const std::string &display, int repeatDelayMs, int repeatIntervalMs, std::string &error) {
  display_ = XOpenDisplay(display.c_str());
  if (!display_) {
    error = "cannot open the X display " + display;
    return false;
  }
  int event = 0, err = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(D(display_), &event, &err, &major, &minor)) {
    error = "the X server has no XTEST";
    return false;
  }
  XAutoRepeatOn(D(display_));
  if (!XkbSetAutoRepeatRate(D(display_), XkbUseCoreKbd, unsigned(repeatDelayMs), unsigned(repeatIntervalMs))) {
    error = "the X server's auto-repeat could not be set";
    return false;
  }
  XSync(D(display_), False);
  return true;
}

void Keyboard::Close() {
  if (!display_) return;
  DestroyOther();
  XCloseDisplay(D(display_));
  display_ = nullptr;
}

void Keyboard::Key(char c, bool down) {
  const char name[2] = {c, 0};
  XTestFakeKeyEvent(D(display_), XKeysymToKeycode(D(display_), XStringToKeysym(name)), down ? True : False,
                    CurrentTime);
  XFlush(D(display_));
}

unsigned long Keyboard::OtherWindow() {
  if (!other_) {
    other_ = XCreateSimpleWindow(D(display_), DefaultRootWindow(D(display_)), 0, 0, 200, 200, 0, 0, 0);
    XMapWindow(D(display_), other_);
    XSync(D(display_), False);
  }
  return other_;
}

void Keyboard::FocusOther() {
  XSetInputFocus(D(display_), OtherWindow(), RevertToParent, CurrentTime);
  XFlush(D(display_));
}

void Keyboard::Focus(unsigned long window) {
  XSetInputFocus(D(display_), window, RevertToParent, CurrentTime);
  XFlush(D(display_));
}

void Keyboard::DestroyOther() {
  if (!other_) return;
  XDestroyWindow(D(display_), other_);
  XSync(D(display_), False);
  other_ = 0;
}

} // namespace vez3::xtest
