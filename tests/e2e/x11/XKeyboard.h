#pragma once
// A real X server for the tests that need one (an Xvfb of the test's own) and
// a keyboard on it: keys pressed and released through the server (XTEST), so
// the application sees exactly what a keyboard gives it, the server's
// auto-repeat included; and a window of another application to take the focus.
// Kept apart from the Qt code: the X headers' names clash with the toolkit's.
#include <string>

namespace vez3::xtest {

// Starts an Xvfb on a free display; its name (":N"), or empty when it did not
// start. The server ends with this process or at StopServer.
std::string StartServer();
void StopServer();

class Keyboard {
public:
  ~Keyboard() { Close(); }
  // Connects to the display and sets the server's auto-repeat on with the
  // given delay and interval; false (with the reason) when it could not.
  bool Open(const std::string &display, int repeatDelayMs, int repeatIntervalMs, std::string &error);
  void Close();
  // Presses or releases the key of a Latin-1 character (a letter).
  void Key(char c, bool down);
  // A window of another application, shown; and giving it the focus.
  unsigned long OtherWindow();
  void FocusOther();
  // Gives the focus to a window of the application under test (what a window
  // manager does when the user clicks it).
  void Focus(unsigned long window);
  void DestroyOther();

private:
  void *display_ = nullptr;
  unsigned long other_ = 0;
};

} // namespace vez3::xtest
