// Random input over every window of the editor, as a user who tries
// everything at once gives it. The editor's own binary (this build's, with
// its sanitizers) runs as a user runs it: a process of its own on an X server
// with a window manager (the one VEZ3_RANDOM_WM names: openbox, metacity or
// xfwm4), a session bus, a settings folder of its own that it keeps from one
// start to the next, and the simulated Vez 3 on the JACK server answering
// 2 s late. Through the X server, at random places of the windows it shows:
// clicks and double clicks, right clicks with a pick in the menu that opens,
// the menu bars with picks in their menus, drags inside a window and from one
// window to another, the wheel, keys and typed text (Escape and Return among
// them, for the boxes), the menus' shortcuts (those that open every window
// among them), the window manager's activation and close, and files dropped
// from another program (whole, cut short, of another kind).
//
// The editor must not crash, report a sanitizer finding or a failed
// assertion, nor stop answering (the window manager's ping, which its event
// loop answers, unanswered for 30 s; a long wait in a box or a menu answers
// it). A quit that the input chose ends the editor normally: it is started
// again, reading what it saved. At the end it is ended as a log-out ends it
// (SIGTERM), and must end whole.
//
// The editor runs in a sandbox (bwrap): everything but its own folder is
// read-only to it, so a save the random input makes in a file dialog lands
// nowhere else (its temporary files go to its folder too). Nothing is hidden
// from it: it sees the file system as the test does, so the build it runs,
// its resources and libraries are there wherever the build stands (/tmp
// among the places).
//
// The input is drawn from a seed, printed at the start; VEZ3_RANDOM_SEED
// replays it (the editor's timing aside), VEZ3_RANDOM_SECONDS sets how long the
// input goes on (60 s), VEZ3_RANDOM_VERBOSE prints every action as it is done,
// VEZ3_RANDOM_ASAN_OPTIONS adds to the editor's sanitizer options for a replay.
// A failure prints the seed, the window manager, the last actions and the
// editor's output, and keeps the editor's folder.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <functional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/library/Library_Class.h"
#include "core/model/Bytes.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/phantom/PhantomClass.h"
#include "support/SimVez3.h"

#include "x11/AppWindows.h"
#include "x11/Drags.h"
#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

namespace {

constexpr int kHangMs = 30000;          // the ping unanswered this long: a hang
constexpr int kStartMs = 120000;        // from the start to the first window
constexpr int kNoWindowMs = 90000;      // running with no window (a quit that does not end)
constexpr int kEndMs = 90000;           // from SIGTERM to the end
constexpr std::size_t kActionsShown = 40;
constexpr int kScreenW = 1920, kScreenH = 1200;
using Rect = xtest::Keyboard::Rect;

QString Env(const char *name, const QString &otherwise = {}) {
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? otherwise : value;
}

void WriteFile(const QString &path, const Bytes &bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

QByteArray ReadFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the editor wrote to its standard error that is a fault: a sanitizer's
// report, a failed assertion of the toolkit's or the editor's, a fatal error.
QString Fault(const QByteArray &errors) {
  static const char *const kMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                       "SUMMARY: UndefinedBehaviorSanitizer", "ASSERT", "Assertion",
                                       "terminate called"};
  const QList<QByteArray> lines = errors.split('\n');
  for (int i = 0; i < lines.size(); ++i)
    for (const char *mark : kMarks)
      if (lines[i].contains(mark)) {
        QStringList shown;
        for (int j = std::max(0, i - 3); j < std::min<int>(int(lines.size()), i + 60); ++j)
          shown << QString::fromLocal8Bit(lines[j]);
        return shown.join(QLatin1Char('\n'));
      }
  return {};
}

// The editor's binary in its sandbox, started and watched from outside.
class EditorProcess {
public:
  ~EditorProcess() { Kill(); }

  // Starts it with the environment given (added to this process's own);
  // its standard output and error go to `log`. False with the reason.
  bool Start(const QString &editor, const QString &folder, const QStringList &env, const QString &log,
             std::string &error) {
    int info[2];
    if (pipe2(info, O_CLOEXEC) != 0) {
      error = "no pipe";
      return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &v : env) environment.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environment);
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(log, QIODevice::Append);
    process_->setStandardErrorFile(log, QIODevice::Append);
    // Of this process's files only the pipe's end for bwrap is handed on (no
    // JACK or X connection of the test's); nothing that allocates after the fork.
    const int infoOut = info[1];
    process_->setChildProcessModifier([infoOut] {
      fcntl(infoOut, F_SETFD, 0);
      close_range(3, unsigned(infoOut) - 1, 0);
      close_range(unsigned(infoOut) + 1, ~0U, 0);
    });
    process_->start(QStringLiteral("bwrap"),
                    {QStringLiteral("--die-with-parent"), QStringLiteral("--ro-bind"), QStringLiteral("/"),
                     QStringLiteral("/"), QStringLiteral("--dev-bind"), QStringLiteral("/dev"), QStringLiteral("/dev"),
                     QStringLiteral("--proc"), QStringLiteral("/proc"), QStringLiteral("--bind"), folder, folder,
                     QStringLiteral("--info-fd"), QString::number(infoOut), QStringLiteral("--"), editor});
    close(info[1]);
    // bwrap says the editor's own process once it has started it.
    std::string said;
    pollfd p{info[0], POLLIN, 0};
    char buffer[256];
    QElapsedTimer waited;
    waited.start();
    while (said.find('}') == std::string::npos && waited.elapsed() < 30000 && !Ended()) {
      if (poll(&p, 1, 200) <= 0) continue;
      const ssize_t n = read(info[0], buffer, sizeof buffer);
      if (n <= 0) break;
      said.append(buffer, std::size_t(n));
    }
    close(info[0]);
    const std::size_t at = said.find("\"child-pid\":");
    if (at == std::string::npos) {
      error = "bwrap did not start the editor (is bubblewrap installed, and may it make namespaces?) " +
              process_->errorString().toStdString() + ": " + ReadFile(log).right(2000).toStdString();
      Kill();
      return false;
    }
    pid_ = pid_t(std::atol(said.c_str() + at + 12));
    return true;
  }

  pid_t Pid() const { return pid_; }
  // True once it has ended (the sandbox's end is the editor's).
  bool Ended() {
    if (!process_) return true;
    if (process_->state() != QProcess::NotRunning && !process_->waitForFinished(0)) return false;
    // bwrap ends with the editor's code, 128 + the signal's number for a signal.
    code_ = process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : 128;
    process_.reset();
    pid_ = -1;
    return true;
  }
  // Its exit code (128 + n: ended by signal n).
  int Code() const { return code_; }
  void Terminate() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  void Kill() {
    if (!process_) return;
    if (pid_ > 0) kill(pid_, SIGKILL);
    process_->kill();
    process_->waitForFinished(10000);
    process_.reset();
    pid_ = -1;
  }

private:
  std::unique_ptr<QProcess> process_;
  pid_t pid_ = -1;
  int code_ = -1;
};

// What the threads of a process are doing, when gdb is there to say it.
QString Stacks(pid_t pid) {
  if (pid <= 0 || QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty()) return {};
  QProcess gdb;
  gdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
                                    QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30")});
  if (!gdb.waitForFinished(60000)) gdb.kill();
  return QString::fromLocal8Bit(gdb.readAllStandardOutput()).right(12000);
}

// A session bus of the test's own, as a desktop gives one: its address, or
// empty when it did not start. It ends with the process.
std::string StartSessionBus(QProcess &bus, const QString &folder) {
  bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                            QStringLiteral("--print-address=1"),
                                            QStringLiteral("--address=unix:dir=") + folder});
  QElapsedTimer waited;
  waited.start();
  while (!bus.canReadLine() && waited.elapsed() < 20000 && bus.state() != QProcess::NotRunning) bus.waitForReadyRead(200);
  return bus.readLine().trimmed().toStdString();
}

using Window = xtest::AppWindows::Window;

// A window of the toolkit's own that takes a pick: a menu (the menus opened
// from the editor's controls say they are "normal" windows), a combo box's
// list; not a tooltip nor a drag's picture.
bool IsMenu(const Window &w) {
  return !w.managed && w.type != "tooltip" && w.type != "dnd" && w.type != "notification";
}

} // namespace

class RandomInputTest : public QObject {
  Q_OBJECT

  QString manager = Env("VEZ3_RANDOM_WM", QStringLiteral("openbox"));
  std::uint64_t seed = 0;
  std::mt19937_64 random;
  xtest::Keyboard x;
  xtest::AppWindows windows;
  QTemporaryDir run; // the editor's folder (its home) and the dropped files
  QString home, drops;
  std::vector<QString> dropFiles;
  QStringList editorEnv;
  EditorProcess editor;
  int starts = 0, quits = 0, actions = 0;
  QElapsedTimer clock;
  std::deque<std::string> done; // the last actions, with when
  const bool verbose = !qEnvironmentVariableIsEmpty("VEZ3_RANDOM_VERBOSE"); // every action printed as it is done
  QString log;                  // the editor's output, every start's
  qint64 logSeen = 0;           // what of it was looked at

  // ---- drawing from the seed -------------------------------------------
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  template <class T> const T &OneOf(const std::vector<T> &from) { return from[std::size_t(Between(0, int(from.size()) - 1))]; }

  void Did(const std::string &what) {
    ++actions;
    char when[32];
    std::snprintf(when, sizeof when, "%7.2f s  ", double(clock.elapsed()) / 1000.0);
    done.push_back(when + what);
    if (verbose) std::fprintf(stderr, "  %s\n", done.back().c_str());
    while (done.size() > kActionsShown) done.pop_front();
  }

  std::string Where(const Window &w, QPoint p) const {
    return "\"" + w.title + "\" (" + (w.type.empty() ? std::string("window") : w.type) + ") at " +
           std::to_string(p.x() - w.inner.x) + ", " + std::to_string(p.y() - w.inner.y) + " [" + std::to_string(p.x()) +
           ", " + std::to_string(p.y()) + "]";
  }

  // What a failure prints (whole, on the standard error: the test's own
  // message keeps only its first line): what went wrong, how to run it
  // again, what was done, what the editor said.
  QString Report(const QString &what) {
    QString text = what + QStringLiteral("\nseed %1 under %2 (run again with VEZ3_RANDOM_SEED=%1 VEZ3_RANDOM_WM=%2); "
                                         "%3 actions, %4 starts; the last actions:\n")
                              .arg(seed)
                              .arg(manager)
                              .arg(actions)
                              .arg(starts);
    for (const std::string &line : done) text += QString::fromStdString("  " + line + "\n");
    const QByteArray said = ReadFile(log);
    text += QStringLiteral("the editor's output (its end):\n") + QString::fromLocal8Bit(said.right(6000));
    run.setAutoRemove(false);
    text += QStringLiteral("\nthe editor's folder and output are kept in ") + run.path();
    std::fprintf(stderr, "==== random input failed\n%s\n====\n", qPrintable(text));
    return what.section(QLatin1Char('\n'), 0, 0) + QStringLiteral(" (seed %1 under %2; the report is above)").arg(seed).arg(manager);
  }

  // A fault the editor wrote since it was last looked at, else empty (a
  // line it is still writing is looked at again, whole, the next time).
  QString NewFault() {
    const QByteArray said = ReadFile(log);
    const QString fault = Fault(said.mid(logSeen));
    logSeen = std::max(logSeen, qint64(said.lastIndexOf('\n') + 1));
    return fault;
  }

  // ---- the editor --------------------------------------------------------
  bool StartEditor(QString &failure) {
    std::string error;
    ++starts;
    if (!editor.Start(Env("VEZ3_EDITOR"), run.path(), editorEnv, log, error)) {
      failure = QString::fromStdString(error);
      return false;
    }
    Did("the editor started (pid " + std::to_string(editor.Pid()) + ")");
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartMs) {
      if (editor.Ended()) {
        failure = Report(QStringLiteral("the editor ended at its start with code %1").arg(editor.Code()));
        return false;
      }
      for (const Window &w : windows.List())
        if (w.managed && w.shown) return true;
      QTest::qWait(100);
    }
    const QString stacks = Stacks(editor.Pid());
    failure = Report(QStringLiteral("the editor showed no window within %1 s of its start\n").arg(kStartMs / 1000) + stacks);
    return false;
  }

  // The editor's end looked at: empty when it ended well (a quit), else
  // what went wrong.
  QString Ended(const char *how) {
    const QString fault = NewFault();
    if (editor.Code() == 0 && fault.isEmpty()) return {};
    QString what = QStringLiteral("the editor ended %1 with code %2").arg(QLatin1String(how)).arg(editor.Code());
    if (editor.Code() > 128) what += QStringLiteral(" (signal %1)").arg(editor.Code() - 128);
    if (!fault.isEmpty()) what += QStringLiteral(":\n") + fault;
    return Report(what);
  }

  // ---- places ------------------------------------------------------------
  QPoint Inside(const Rect &r, int margin = 2) {
    const int m = std::min({margin, r.width / 2, r.height / 2});
    return {Between(r.x + m, r.x + std::max(m, r.width - 1 - m)), Between(r.y + m, r.y + std::max(m, r.height - 1 - m))};
  }
  // A point of the window as a user aims at it: mostly inside, sometimes on
  // the frame the window manager put around it (the title bar's buttons too).
  QPoint Aim(const Window &w) {
    if (w.managed && Chance(0.08) && w.outer.height > w.inner.height) {
      const Rect title{w.outer.x, w.outer.y, w.outer.width, std::max(1, w.inner.y - w.outer.y)};
      return Inside(title, 1);
    }
    return Inside(w.inner);
  }
  static QPoint Clamp(QPoint p) { return {std::clamp(p.x(), 0, kScreenW - 1), std::clamp(p.y(), 0, kScreenH - 1)}; }

  struct Shown {
    std::vector<Window> framed; // the managed windows shown, bottom first
    std::vector<Window> menus;  // open menus and lists, bottom first
    std::vector<Window> all;    // every managed window, shown or not
  };
  Shown Look() {
    Shown s;
    for (const Window &w : windows.List()) {
      if (w.managed) {
        s.all.push_back(w);
        if (w.shown && w.inner.width > 0) s.framed.push_back(w);
      } else if (IsMenu(w) && w.inner.width > 4 && w.inner.height > 4) {
        s.menus.push_back(w);
      }
    }
    return s;
  }
  // Mostly the window in front (a box waiting for an answer is there), else any.
  const Window &Pick(const Shown &s) { return Chance(0.5) ? s.framed.back() : OneOf(s.framed); }

  // ---- the mouse and the keyboard ------------------------------------------
  void Click(QPoint p, int button = 1) {
    p = Clamp(p);
    x.MoveTo(p.x(), p.y());
    QTest::qWait(Between(10, 60));
    x.Button(button, true);
    QTest::qWait(Between(10, 90));
    x.Button(button, false);
  }
  void Drag(QPoint from, QPoint to) {
    from = Clamp(from);
    to = Clamp(to);
    x.MoveTo(from.x(), from.y());
    QTest::qWait(40);
    x.Button(1, true);
    QTest::qWait(Between(50, 200));
    const int steps = Between(4, 14);
    for (int i = 1; i <= steps; ++i) {
      x.MoveTo(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps);
      QTest::qWait(30);
    }
    // A drag between windows is told where it is as the pointer moves.
    for (int i = 0; i < 3; ++i) {
      x.MoveTo(to.x() + i % 2, to.y());
      QTest::qWait(80);
    }
    x.Button(1, false);
  }
  void Keys(const std::vector<const char *> &chord) {
    x.Chord(chord);
    QTest::qWait(20);
  }
  static std::string Named(const std::vector<const char *> &chord) {
    std::string text;
    for (const char *k : chord) text += (text.empty() ? "" : "+") + std::string(k);
    return text;
  }

  // The menus open after a click: a pick in the one in front (or Escape),
  // again while a submenu opens.
  void PickInMenus() {
    for (int level = 0; level < 3; ++level) {
      Shown s;
      QElapsedTimer waited;
      waited.start();
      do {
        QTest::qWait(60);
        s = Look();
      } while (s.menus.empty() && waited.elapsed() < 2500);
      if (s.menus.empty()) return;
      if (Chance(0.15)) {
        Keys({"Escape"});
        Did("  Escape in the menu");
        return;
      }
      const Window &menu = s.menus.back();
      const QPoint p = Inside(menu.inner, 3);
      x.MoveTo(p.x(), p.y());
      QTest::qWait(Between(150, 400)); // a submenu opens as the pointer rests on its item
      Click(p);
      Did("  pick in the menu " + Where(menu, p));
    }
  }

  // ---- the actions -------------------------------------------------------
  static inline const std::vector<std::vector<const char *>> kShortcuts = {
      // the windows
      {"Control_L", "l"}, {"Control_L", "Shift_L", "Alt_L", "l"}, {"Control_L", "Shift_L", "l"},
      {"Control_L", "m"}, {"Control_L", "g"}, {"Control_L", "apostrophe"}, {"Control_L", "p"},
      {"Control_L", "Shift_L", "p"}, {"Control_L", "Shift_L", "g"}, {"Control_L", "Shift_L", "m"},
      {"Control_L", "Shift_L", "Super_L", "p"}, {"Control_L", "b"}, {"Control_L", "f"},
      {"Control_L", "Shift_L", "Alt_L", "a"},
      // the commands
      {"Control_L", "0"}, {"Control_L", "s"}, {"Control_L", "q"}, {"Control_L", "v"}, {"Control_L", "c"},
      {"Control_L", "w"}, {"Control_L", "n"}, {"Control_L", "i"}, {"Control_L", "r"}, {"Control_L", "t"},
      {"Control_L", "a"}, {"Control_L", "o"}, {"Control_L", "e"}, {"Control_L", "Shift_L", "o"},
      {"Control_L", "Shift_L", "s"}, {"Control_L", "Shift_L", "Alt_L", "c"}, {"Control_L", "Shift_L", "Alt_L", "v"},
      {"Control_L", "Shift_L", "Alt_L", "x"}, {"Control_L", "Shift_L", "Alt_L", "d"},
      {"Control_L", "Shift_L", "Alt_L", "e"}, {"Control_L", "Shift_L", "Alt_L", "n"},
      // the parameter views
      {"Alt_L", "o"}, {"Alt_L", "e"}, {"Alt_L", "f"}, {"Alt_L", "l"}, {"Alt_L", "m"}, {"Alt_L", "n"}, {"Alt_L", "s"},
      {"Alt_L", "x"}};
  static inline const std::vector<const char *> kKeys = {
      "Escape", "Return", "KP_Enter", "Tab", "ISO_Left_Tab", "space", "BackSpace", "Delete", "Up", "Down", "Left",
      "Right", "Page_Up", "Page_Down", "Home", "End", "a", "c", "d", "g", "k", "q", "s", "x", "z", "1", "5", "0",
      "minus", "plus", "F1", "F5", "Menu", "Shift_L", "Control_L"};

  // One action drawn from the seed, on what is shown now.
  void Act(const Shown &s) {
    const int roll = Between(0, 99);
    if (roll < 20) { // a click
      const bool onMenu = !s.menus.empty() && Chance(0.5);
      const Window &w = onMenu ? s.menus.back() : Pick(s);
      const QPoint p = onMenu ? Inside(w.inner, 3) : Aim(w);
      Click(p);
      Did("click on " + Where(w, p));
    } else if (roll < 24) { // a double click
      const Window &w = Pick(s);
      const QPoint p = Inside(w.inner);
      Click(p);
      QTest::qWait(Between(40, 150));
      Click(p);
      Did("double click on " + Where(w, p));
    } else if (roll < 34) { // a right click, a pick in its menu
      const Window &w = Pick(s);
      const QPoint p = Inside(w.inner);
      Click(p, 3);
      Did("right click on " + Where(w, p));
      PickInMenus();
    } else if (roll < 44) { // the menu bar, a pick in its menus
      const Window &w = Pick(s);
      const QPoint p(w.inner.x + Between(4, std::max(4, std::min(w.inner.width - 4, 400))), w.inner.y + Between(3, 18));
      Click(p);
      Did("click on the menu bar of " + Where(w, p));
      PickInMenus();
    } else if (roll < 50) { // a drag inside a window
      const Window &w = Pick(s);
      // (from the title bar now and then: the window moves)
      const QPoint from = Aim(w), to = Chance(0.3) ? from + QPoint(Between(-40, 40), Between(-60, 60)) : Inside(w.inner);
      Drag(from, to);
      Did("drag in " + Where(w, from) + " to " + std::to_string(to.x() - w.inner.x) + ", " +
          std::to_string(to.y() - w.inner.y));
    } else if (roll < 54) { // a drag from one window to another
      const Window &a = OneOf(s.framed), &b = OneOf(s.framed);
      const QPoint from = Inside(a.inner), to = Inside(b.inner);
      Drag(from, to);
      Did("drag from " + Where(a, from) + " to " + Where(b, to));
    } else if (roll < 60) { // the wheel
      const Window &w = Pick(s);
      const QPoint p = Inside(w.inner);
      const int button = Chance(0.5) ? 4 : 5, turns = Between(1, 8);
      x.MoveTo(p.x(), p.y());
      for (int i = 0; i < turns; ++i) {
        x.Button(button, true);
        x.Button(button, false);
        QTest::qWait(15);
      }
      Did(std::string("wheel ") + (button == 4 ? "up" : "down") + " x" + std::to_string(turns) + " on " + Where(w, p));
    } else if (roll < 70) { // a key, sometimes with modifiers
      std::vector<const char *> chord;
      if (Chance(0.2)) chord.push_back("Shift_L");
      if (Chance(0.08)) chord.push_back("Control_L");
      if (Chance(0.04)) chord.push_back("Alt_L");
      chord.push_back(OneOf(kKeys));
      const int times = Chance(0.2) ? Between(2, 6) : 1;
      for (int i = 0; i < times; ++i) Keys(chord);
      Did("key " + Named(chord) + (times > 1 ? " x" + std::to_string(times) : std::string()));
    } else if (roll < 74) { // text typed
      static const char kTyped[] = "abcdefghijklmnopqrstuvwxyz0123456789 ";
      std::string text;
      for (int i = Between(1, 10); i > 0; --i) text += kTyped[Between(0, int(sizeof kTyped) - 2)];
      for (char c : text) {
        const char name[2] = {c, 0};
        Keys({c == ' ' ? "space" : name});
      }
      Did("typed \"" + text + "\"");
    } else if (roll < 86) { // a shortcut of the menus
      const std::vector<const char *> &chord = OneOf(kShortcuts);
      Keys(chord);
      Did("shortcut " + Named(chord));
    } else if (roll < 89) { // Escape or Return, as for a box
      const char *key = Chance(0.5) ? "Escape" : "Return";
      Keys({key});
      Did(std::string("key ") + key);
    } else if (roll < 96) { // files dropped from another program
      DropFiles(s);
    } else if (roll < 98) { // the window manager activates a window (the task bar)
      const Window &w = OneOf(s.all);
      x.AskToActivate(w.id);
      Did("activate \"" + w.title + "\"");
    } else if (roll < 99) { // the window manager's close
      const Window &w = Pick(s);
      x.CloseWindow(w.id);
      Did("close \"" + w.title + "\"");
    } else if (Chance(0.5)) { // the quit, its question answered (a start follows, with what it saved)
      Keys({"Control_L", "q"});
      QTest::qWait(Between(200, 800));
      Keys({"Return"});
      Did("quit: Control_L+q, then Return");
    } else {
      const int ms = Between(500, 3000);
      QTest::qWait(ms);
      Did("waited " + std::to_string(ms) + " ms");
    }
  }

  void DropFiles(const Shown &s) {
    QStringList files = {OneOf(dropFiles)};
    if (Chance(0.25)) files << OneOf(dropFiles);
    const Window &w = Pick(s);
    const QPoint to = Inside(w.inner);
    // The other program's window stands where the target is not.
    const QPoint at(to.x() < kScreenW / 2 ? kScreenW - 200 : 20, to.y() < kScreenH / 2 ? kScreenH - 150 : 20);
    QStringList names;
    for (const QString &f : files) names << QFileInfo(f).fileName();
    const std::string what = "drop of " + names.join(QStringLiteral(", ")).toStdString() + " from another program on " +
                             Where(w, to);
    xtest::DragSource source;
    std::string error;
    if (!source.Start(files, at, error)) {
      Did(what + ": " + error);
      return;
    }
    const QPoint from = source.Middle();
    x.MoveTo(from.x(), from.y());
    QTest::qWait(50);
    x.Button(1, true);
    QElapsedTimer waited;
    waited.start();
    while (!source.Dragging() && waited.elapsed() < 10000) QTest::qWait(20);
    for (int i = 1; i <= 12; ++i) {
      x.MoveTo(from.x() + (to.x() - from.x()) * i / 12, from.y() + (to.y() - from.y()) * i / 12);
      QTest::qWait(30);
    }
    for (int i = 0; i < 6; ++i) {
      x.MoveTo(to.x() + i % 2, to.y());
      QTest::qWait(100);
    }
    x.Button(1, false);
    waited.restart();
    while (source.Dropped() < 0 && waited.elapsed() < 8000) QTest::qWait(20);
    const int action = source.Dropped();
    Did(what + (action < 0 ? ": no end of the drag yet" : action == 0 ? ": refused" : ": taken"));
  }

  // ---- the files dropped ----------------------------------------------------
  void MakeDropFiles() {
    QDir().mkpath(drops);
    std::mt19937 bytes{std::uint32_t(seed)};
    const auto noise = [&](std::size_t n) {
      Bytes b(n);
      for (auto &v : b) v = std::uint8_t(bytes());
      return b;
    };
    const auto cut = [&](const Bytes &b) {
      return Bytes(b.begin(), b.begin() + std::ptrdiff_t(b.empty() ? 0 : std::size_t(bytes()) % b.size()));
    };
    const auto program = [](int n) {
      const sim::Program p = sim::SimVez3::Named(n, "Dropped " + std::to_string(n));
      return Bytes(p.begin(), p.end());
    };
    Bytes bank, dumps;
    for (int i = 0; i < 128; ++i) {
      const Bytes p = program(300 + i);
      bank.insert(bank.end(), p.begin(), p.end());
      P3_program one;
      one.SetData(p);
      const Bytes dump = ZZZZZ::Format_P3_program(one, 0, i);
      dumps.insert(dumps.end(), dump.begin(), dump.end());
    }
    Library_Class library(false);
    for (int i = 0; i < 20; ++i) library.AddItem(program(700 + i), i % 8);
    const Bytes libraryFile = library.file_Collect();
    const Bytes collection = PhantomFile::Write({{bank, bank}, {"Dropped One", "Dropped Two"}});
    Bytes allBanks;
    for (int i = 0; i < 4; ++i) allBanks.insert(allBanks.end(), dumps.begin(), dumps.end());
    const std::vector<std::pair<const char *, Bytes>> files = {
        {"program.vez3p", program(1)},
        {"cut program.vez3p", cut(program(2))},
        {"noise.vez3p", noise(4096)},
        {"bank.vez3b", dumps},
        {"cut bank.vez3b", cut(dumps)},
        {"bank.syx", dumps},
        {"noise.vez3b", noise(20000)},
        {"library.vez3l", libraryFile},
        {"cut library.vez3l", cut(libraryFile)},
        {"noise.vez3l", noise(9000)},
        {"collection.vez3_banks", collection},
        {"cut collection.vez3_banks", cut(collection)},
        {"p3phantombanks.dat", collection},
        {"banks.vez3", allBanks},
        {"cut banks.vez3", cut(allBanks)},
        {"noise.vez3", noise(3000)},
        {"templates.vez3flt", noise(700)},
        {"wavetables.vez3wt", noise(5000)},
        {"empty.vez3p", {}},
        {"notes.txt", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
    };
    for (const auto &[name, content] : files) {
      const QString path = drops + QLatin1Char('/') + QLatin1String(name);
      WriteFile(path, content);
      dropFiles.push_back(path);
    }
  }

private slots:
  void randomInputOverEveryWindowLeavesTheEditorWhole() {
    bool given = false;
    seed = Env("VEZ3_RANDOM_SEED").toULongLong(&given);
    if (!given) seed = std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ULL;
    random.seed(seed);
    const int seconds = Env("VEZ3_RANDOM_SECONDS", QStringLiteral("60")).toInt();
    std::fprintf(stderr, "random input: seed %llu under %s for %d s (VEZ3_RANDOM_SEED=%llu replays it)\n",
                 static_cast<unsigned long long>(seed), qPrintable(manager), seconds,
                 static_cast<unsigned long long>(seed));
    QVERIFY2(!Env("VEZ3_EDITOR").isEmpty(), "VEZ3_EDITOR does not name the editor");
    QVERIFY(run.isValid());
    home = run.path() + QStringLiteral("/home");
    drops = home + QStringLiteral("/Dropped");
    log = run.path() + QStringLiteral("/editor.log");
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config")));
    MakeDropFiles();

    const std::string display = qgetenv("DISPLAY").toStdString();
    std::string error;
    QVERIFY2(x.Open(display, 500, 33, error), error.c_str());
    QVERIFY2(windows.Open(display, "vez3-editor", x, error), error.c_str());
    QProcess bus;
    const std::string address = StartSessionBus(bus, run.path());
    QVERIFY2(!address.empty(), "the session bus did not start");
    QVERIFY(QDir().mkpath(run.path() + QStringLiteral("/runtime")));
    chmod(qPrintable(run.path() + QStringLiteral("/runtime")), 0700);
    QVERIFY(QDir().mkpath(run.path() + QStringLiteral("/tmp")));
    editorEnv = {QStringLiteral("HOME=") + home, QStringLiteral("XDG_CONFIG_HOME=") + home + QStringLiteral("/.config"),
                 QStringLiteral("XDG_RUNTIME_DIR=") + run.path() + QStringLiteral("/runtime"),
                 QStringLiteral("TMPDIR=") + run.path() + QStringLiteral("/tmp"),
                 QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + QString::fromStdString(address),
                 QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=") + QString::fromStdString(display)};
    // More of the sanitizer's say for a replay (fast_unwind_on_malloc=0: whole stacks of frees).
    if (const QString more = Env("VEZ3_RANDOM_ASAN_OPTIONS"); !more.isEmpty())
      editorEnv << QStringLiteral("ASAN_OPTIONS=") + Env("ASAN_OPTIONS") + QLatin1Char(':') + more;

    // The synthesizer, found by the editor by its ports' names, answering late.
    sim::SimVez3Client synth("vez3", "sound", "kbd/knob");
    QVERIFY2(synth.Error.empty(), synth.Error.c_str());
    synth.Delay = 2000;

    clock.start();
    QString failure;
    QVERIFY2(StartEditor(failure), qPrintable(failure));
    QElapsedTimer alone; // running with no window
    bool windowless = false;
    while (clock.elapsed() < qint64(seconds) * 1000) {
      if (editor.Ended()) {
        const QString bad = Ended("after the input");
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        ++quits;
        Did("the editor quit");
        QVERIFY2(StartEditor(failure), qPrintable(failure));
        continue;
      }
      const QString fault = NewFault();
      if (!fault.isEmpty()) QFAIL(qPrintable(Report(QStringLiteral("the editor reported:\n") + fault)));
      const Shown s = Look();
      if (s.framed.empty()) {
        if (!windowless) alone.start();
        windowless = true;
        if (alone.elapsed() > kNoWindowMs)
          QFAIL(qPrintable(Report(QStringLiteral("the editor ran %1 s with no window shown\n").arg(kNoWindowMs / 1000) +
                                  Stacks(editor.Pid()))));
        // Minimized windows are brought back as from the task bar.
        if (!s.all.empty() && Chance(0.2)) {
          x.AskToActivate(s.all.back().id);
          Did("activate \"" + s.all.back().title + "\" (no window shown)");
        }
        QTest::qWait(200);
        continue;
      }
      windowless = false;
      Act(s);
      // The editor's event loop answers before the next action.
      bool answered = false, ended = false;
      for (const Window &w : Look().all) {
        answered = windows.Ping(w.id, kHangMs, [&] { return !(ended = editor.Ended()) && windows.Exists(w.id); });
        if (answered || ended) break;
        if (windows.Exists(w.id)) {
          const QString stacks = Stacks(editor.Pid());
          QFAIL(qPrintable(Report(QStringLiteral("the editor did not answer for %1 s\n").arg(kHangMs / 1000) + stacks)));
        }
      }
      if (!ended) QTest::qWait(Between(30, 300));
    }
    Did("the end: SIGTERM");
    editor.Terminate();
    QElapsedTimer waited;
    waited.start();
    while (!editor.Ended() && waited.elapsed() < kEndMs) QTest::qWait(100);
    if (waited.elapsed() >= kEndMs) {
      const QString stacks = Stacks(editor.Pid());
      QFAIL(qPrintable(Report(QStringLiteral("SIGTERM did not end the editor within %1 s\n").arg(kEndMs / 1000) + stacks)));
    }
    const QString bad = Ended("on SIGTERM");
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
    if (verbose) std::fprintf(stderr, "the editor's output:\n%s\n", ReadFile(log).constData());
    std::fprintf(stderr, "random input: seed %llu under %s: %d actions, %d starts, %d quits, %d messages to the "
                         "synthesizer%s\n",
                 static_cast<unsigned long long>(seed), qPrintable(manager), actions, starts, quits,
                 synth.Received.load(),
                 synth.Received.load() == 0 ? " (the editor's MIDI did not reach it: see its output)" : "");
  }
};

int main(int argc, char **argv) {
  // The test's function runs as long as it is asked to, and more (starts,
  // the end), past the toolkit test's own limit.
  const int seconds = qEnvironmentVariableIsEmpty("VEZ3_RANDOM_SECONDS") ? 60 : qEnvironmentVariableIntValue("VEZ3_RANDOM_SECONDS");
  qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((qint64(seconds) + 900) * 1000));
  const QByteArray manager = qgetenv("VEZ3_RANDOM_WM");
  return xtest::RunOnXServer<QCoreApplication, RandomInputTest>(
      argc, argv, manager.isEmpty() ? "openbox" : manager.constData(), "1920x1200");
}
#include "RandomInput_test.moc"
