#pragma once
#include <QApplication>
#include <functional>
#include <string>

namespace vez3 {

// The application object. Every exception thrown by an event handler reaches
// notify(), which hands it to the unhandled-exception handler; the handler
// reports it and the program goes on.
class Application : public QApplication {
  Q_OBJECT
public:
  Application(int &argc, char **argv);
  // Waits for the session bus's helper, if it still runs, and ends the menu
  // bars kept for the windows: nothing of the toolkit outlives it.
  ~Application() override;
  // Reaches the desktop's session bus now, while the process is small, on a
  // helper thread: the main thread goes on building the window meanwhile, and
  // the menu bar's first contact finds the connection made (or waits for the
  // rest of it). Nothing is started where there is no bus to reach
  // (StartNoSessionBus): every contact then fails at once, on any thread.
  static void ReachSessionBus();
  // Runs `lost` once when the connection to the display breaks (the X
  // server went away), before the toolkit ends the process; the process then
  // ends at once, with status 1: without its display the toolkit cannot be
  // taken down in order.
  static void SetDisplayLost(std::function<void()> lost);
  bool notify(QObject *receiver, QEvent *event) override;

  // Reports an exception that nothing else handled. Returns true: handled.
  static bool UnhandledException(const std::string &what);
  // Replaces the report (tests record it instead of showing a box).
  static void SetExceptionReporter(std::function<void(const std::string &)> reporter);
  // Sees every unhandled exception before it is reported (the debug log).
  static void SetExceptionTrace(std::function<void(const std::string &)> trace);

  // True from the moment the quit sequence starts: windows that hide on close
  // then really close.
  static bool Quitting();
  static void SetQuitting(bool on);
};

} // namespace vez3
