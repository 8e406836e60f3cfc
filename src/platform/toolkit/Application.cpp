/*
 * Wraps the toolkit's application object so that an exception thrown while an event is handled is
 * reported and the event loop goes on. It also opens the session bus connection on a helper thread
 * and watches the toolkit's messages for the loss of the display. What to do in these cases is set
 * through the static setters and kept in function-local statics, which the notify and message
 * paths consult when something happens.
 */
#include "platform/toolkit/Application.h"
#include "platform/toolkit/WindowKeeper.h"

#include "core/app/Hooks.h"
#include "platform/toolkit/ListGestures.h"

#include <QMessageBox>
#ifdef VEZ3_HAVE_DBUS
#include <QDBusConnection>
#endif
#include <cstdio>
#include <exception>
#include <unistd.h>

#include "platform/os/SessionBus.h"
#include "platform/os/StartupHelper.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Menus.h"

namespace vez3 {

namespace {
// Created on first use, so code that runs before main can already ask for it.
std::function<void(const std::string &)> &Reporter() {
  static std::function<void(const std::string &)> reporter;
  return reporter;
}
std::function<void(const std::string &)> &Trace() {
  static std::function<void(const std::string &)> trace;
  return trace;
}
VEZ3_REGISTER_HOOK("Application exception reporter", Reporter());
VEZ3_REGISTER_HOOK("Application exception trace", Trace());
} // namespace

namespace {
StartupHelper &BusHelper() {
  static StartupHelper helper;
  return helper;
}
} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) { WindowKeeper::Install(*this); }

// The helper's connection needs the application object.
Application::~Application() {
  // Must come before the base class destructor, which runs after this body and takes the
  // application object down.
  BusHelper().Wait();
  EndSingleMenuBars();
}

void Application::ReachSessionBus() {
#ifdef VEZ3_HAVE_DBUS
  // Called only for its effect: the library keeps this connection, and later calls for the session
  // bus get the same one.
  if (SessionBusReachable()) BusHelper().Start([] { QDBusConnection::sessionBus(); });
#endif
}

namespace {
std::function<void()> &DisplayLost() {
  static std::function<void()> lost;
  return lost;
}
QtMessageHandler previousMessages = nullptr;

// Every message goes on as before; the toolkit's word that the display's
// connection broke comes just before it ends the process.
void Messages(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (previousMessages)
    previousMessages(type, context, text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
  static bool lost = false;
  if (lost || type != QtWarningMsg || !text.startsWith(QLatin1String("The X11 connection broke"))) return;
  // Set before the callback runs, so a further message raised inside it is only passed on and does
  // not enter here again.
  lost = true;
  if (DisplayLost()) {
    try {
      DisplayLost()();
    } catch (...) {
    }
  }
  // _exit runs no exit handlers or static destructors and flushes nothing itself, so buffered
  // output is written out first.
  std::fflush(nullptr);
  ::_exit(1);
}
} // namespace

void Application::SetDisplayLost(std::function<void()> lost) {
  static bool installed = false;
  DisplayLost() = std::move(lost);
  // The callback may be replaced at will, but the handler is installed once: a second install
  // would return Messages as its own predecessor, and each message would then call itself without
  // end.
  if (installed) return;
  installed = true;
  previousMessages = qInstallMessageHandler(Messages);
}

bool Application::notify(QObject *receiver, QEvent *event) {
  try {
    // Ctrl+click in a list that selects one row is a plain click.
    if (auto plain = ListGestures::WithoutCtrl(receiver, event)) {
      const bool done = QApplication::notify(receiver, plain.get());
      event->setAccepted(plain->isAccepted());
      return done;
    }
    return QApplication::notify(receiver, event);
  } catch (const std::exception &e) {
    UnhandledException(e.what());
  } catch (...) {
    UnhandledException("Unknown error");
  }
  // After an exception the event counts as handled.
  return true;
}

// Goes from the least demanding step to the most: stderr, then the trace, whose own exceptions are
// swallowed so that the report still follows, then the reporter or, without one, a message box.
// The box is left out where there is no widget application, and on the offscreen platform, where
// nobody could close it.
bool Application::UnhandledException(const std::string &what) {
  std::fprintf(stderr, "vez3-editor: unhandled exception: %s\n", what.c_str());
  if (Trace()) {
    try {
      Trace()(what);
    } catch (...) {
    }
  }
  if (Reporter()) {
    Reporter()(what);
  } else if (qobject_cast<QApplication *>(QCoreApplication::instance()) &&
             qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) {
    QMessageBox::warning(DialogOwner(), QStringLiteral("Vez 3 Editor"),
                         QStringLiteral("An error occurred: ") + QString::fromStdString(what));
  }
  return true;
}

namespace {
bool g_quitting = false;
}
bool Application::Quitting() { return g_quitting; }
void Application::SetQuitting(bool on) { g_quitting = on; }

void Application::SetExceptionTrace(std::function<void(const std::string &)> trace) { Trace() = std::move(trace); }

// An empty function removes the reporter and brings the message box back.
void Application::SetExceptionReporter(std::function<void(const std::string &)> reporter) {
  Reporter() = std::move(reporter);
}

} // namespace vez3
