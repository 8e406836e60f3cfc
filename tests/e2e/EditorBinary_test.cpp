// The real editor binary, started as a user starts it, on an Xvfb of the
// test's own, with no MIDI service (no JACK server, no ALSA sequencer) and no
// session bus address:
// - it shows its window without starting any program (the D-Bus library
//   starts one to make a bus where it finds none, a fork beside the threads
//   of the start-up), and ends on SIGTERM, saving its stores; VEZ3_STARTS
//   starts (3 unless given) one after the other;
// - SIGTERM or SIGHUP at any moment of the start ends it, leaving no
//   temporary file behind;
// - a session bus that never answers holds the start up: SIGTERM ends it
//   all the same, long before the bus would have given up;
// - idle, nothing in it wakes: neither its main thread nor the thread that
//   reads the X server, also with MIDI Setup open, and while its JACK server
//   (the test's, stopped) takes no client;
// - the X server going away ends it without a crash, its stores saved.
// Every run is checked for a sanitizer's report.
#include "x11/WindowPainted.h"
#include "x11/XKeyboard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>

#include <chrono>
#include <functional>
#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kTitle[] = "Brennicolde";

QByteArray ReadFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A thread's (or, for the process, every thread's) wake-ups and processor
// time so far: the times it went to sleep (its voluntary context switches;
// a busy machine adds others, taking the processor from a thread awake), and
// utime + stime in clock ticks.
struct Activity {
  long long switches = 0, ticks = 0;
};
Activity ActivityOf(const QString &proc) {
  Activity a;
  for (const QByteArray &line : ReadFile(proc + "/status").split('\n'))
    if (line.startsWith("voluntary_ctxt_switches:"))
      a.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
  const QByteArray stat = ReadFile(proc + "/stat");
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  if (fields.size() > 12) a.ticks = fields[11].toLongLong() + fields[12].toLongLong();
  return a;
}

// The main thread and the thread that reads the X server, together.
Activity ActivityOfMainAndX(qint64 pid) {
  Activity sum;
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString task = tasks + "/" + tid;
    if (tid.toLongLong() != pid && ReadFile(task + "/comm").trimmed() != "QXcbEventQueue") continue;
    const Activity a = ActivityOf(task);
    sum.switches += a.switches;
    sum.ticks += a.ticks;
  }
  return sum;
}

// The processes the editor started: those running, and whether any that
// ended was waited for (their page faults are added to the editor's own).
QStringList Children(qint64 pid) {
  QStringList children;
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const QByteArray &child : ReadFile(tasks + "/" + tid + "/children").split(' '))
      if (!child.trimmed().isEmpty()) children << QString::fromLatin1(child.trimmed());
  return children;
}
long long ChildrensFaults(qint64 pid) {
  const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 8 ? fields[8].toLongLong() + fields[10].toLongLong() : -1; // cminflt, cmajflt
}

// Whether the process catches the signal (/proc's mask of caught signals).
bool Catches(qint64 pid, int signal) {
  for (const QByteArray &line : ReadFile(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
    if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

// What a sanitizer says when it finds a fault, and a crash.
bool SanitizerSaid(const QByteArray &errors) {
  return errors.contains("AddressSanitizer") || errors.contains("LeakSanitizer") ||
         errors.contains("runtime error:") || errors.contains("SEGV");
}

} // namespace

class EditorBinaryTest : public QObject {
  Q_OBJECT

  std::string display;
  // Watches the display from the start to the end: the X server, never left
  // without a client, never resets between runs.
  std::unique_ptr<vez3::xtest::WindowPainted> watching;
  QTemporaryDir runtime; // XDG_RUNTIME_DIR: no user's bus in it
  QTemporaryDir folders; // a settings folder per run below it
  QTemporaryFile noAlsa;

  struct Run {
    QString config; // XDG_CONFIG_HOME
    std::unique_ptr<QProcess> editor = std::make_unique<QProcess>();
    bool ended = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray errors;

    QString data() const { return config + "/Brennicolde/"; }
    qint64 pid() const { return editor->processId(); }
    bool running() const { return editor->state() != QProcess::NotRunning; }
    ~Run() {
      if (!running()) return;
      editor->kill();
      editor->waitForFinished(10000);
    }
    // Waits for its end (the time given at most, then kills it).
    void Finish(int ms) {
      ended = editor->waitForFinished(ms);
      if (!ended) {
        editor->kill();
        editor->waitForFinished(10000);
      }
      status = editor->exitStatus();
      code = editor->exitCode();
      errors += editor->readAllStandardError();
    }
    QString Said() const { return QString::fromLocal8Bit(errors.right(3000)); }
  };

  // Starts the editor on the test's display with a settings folder of the
  // name given (kept from run to run) and, unless given, no JACK server and
  // no session bus address.
  std::unique_ptr<Run> Start(const QString &folder, const QString &busAddress = {}, const QString &jack = {}) {
    auto run = std::make_unique<Run>();
    run->config = folders.filePath(folder);
    QDir().mkpath(run->config);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    if (!busAddress.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_CONFIG_HOME", run->config);
    env.insert("DISPLAY", QString::fromStdString(display));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("JACK_DEFAULT_SERVER",
               jack.isEmpty() ? QStringLiteral("vez3_none_%1").arg(QCoreApplication::applicationPid()) : jack);
    // No ALSA sequencer on any machine: an ALSA configuration that names none.
    env.insert("ALSA_CONFIG_PATH", noAlsa.fileName());
    run->editor->setProcessEnvironment(env);
    run->editor->setProgram(QString::fromLocal8Bit(qgetenv("VEZ3_EDITOR")));
    run->editor->setStandardOutputFile(QProcess::nullDevice());
    run->editor->start();
    return run;
  }

  std::optional<vez3::xtest::WindowPainted::Times> Painted(Run &run, vez3::xtest::WindowPainted &watch,
                                                           Clock::time_point start) {
    return watch.Wait(kTitle, start, std::chrono::seconds(120), [&run] { return run.running(); });
  }

  // Waits (60 s at most) until `ticks` (processor time) stayed the same for
  // `looks` looks `lookMs` apart.
  static bool Still(const std::function<long long()> &ticks, unsigned long lookMs, int looks) {
    QElapsedTimer clock;
    clock.start();
    long long last = ticks();
    int still = 0;
    while (clock.elapsed() < 60000 && still < looks) {
      QThread::msleep(lookMs);
      const long long now = ticks();
      still = now == last ? still + 1 : 0;
      last = now;
    }
    return still >= looks;
  }
  // Neither the main thread nor the X thread used processor time for two
  // seconds: the work that follows the first paint is done.
  static bool Settled(qint64 pid) {
    return Still([pid] { return ActivityOfMainAndX(pid).ticks; }, 1000, 2);
  }
  // The main thread used none for a second and a half: it waits for something.
  static bool MainThreadWaits(qint64 pid) {
    const QString main = QStringLiteral("/proc/%1/task/%1").arg(pid);
    return Still([main] { return ActivityOf(main).ticks; }, 250, 6);
  }

  // 20 s of the running editor left alone.
  void Idle(Run &run, const char *shown) {
    const QString proc = QStringLiteral("/proc/%1").arg(run.pid());
    const Activity before = ActivityOfMainAndX(run.pid()), all = ActivityOf(proc);
    QThread::sleep(20);
    const Activity after = ActivityOfMainAndX(run.pid()), allAfter = ActivityOf(proc);
    const long long woken = after.switches - before.switches;
    QVERIFY2(woken <= 8, qPrintable(QStringLiteral("%1: woken %2 times in 20 s").arg(shown).arg(woken)));
    const long long ms = (allAfter.ticks - all.ticks) * 1000 / sysconf(_SC_CLK_TCK);
    QVERIFY2(ms <= 50, qPrintable(QStringLiteral("%1: %2 ms of processor time in 20 s").arg(shown).arg(ms)));
  }

private slots:
  void initTestCase() {
    QVERIFY2(QFileInfo(qEnvironmentVariable("VEZ3_EDITOR")).isExecutable(), "run through ctest: VEZ3_EDITOR");
    QVERIFY(runtime.isValid() && folders.isValid() && noAlsa.open());
    noAlsa.close();
    display = vez3::xtest::StartServer();
    QVERIFY2(!display.empty(), "Xvfb did not start (is xvfb installed?)");
    watching = std::make_unique<vez3::xtest::WindowPainted>(display);
    QVERIFY2(watching->ok, "the X server has no DAMAGE extension");
  }

  void startsWithNoSessionBusStartingNothingAndEndsOnSigterm() {
    const int starts = qEnvironmentVariableIsSet("VEZ3_STARTS") ? qEnvironmentVariableIntValue("VEZ3_STARTS") : 3;
    vez3::xtest::WindowPainted &watch = *watching;
    for (int i = 1; i <= starts; ++i) {
      watch.Drain();
      const Clock::time_point t0 = Clock::now();
      auto run = Start("nobus");
      const auto times = Painted(*run, watch, t0);
      const QString which = QStringLiteral("start %1 of %2: ").arg(i).arg(starts);
      if (!times) {
        run->Finish(1000);
        QFAIL(qPrintable(which + "the main window was not painted within 120 s\n" + run->Said()));
      }
      const QStringList children = Children(run->pid());
      const long long faults = ChildrensFaults(run->pid());
      const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
      ::kill(pid_t(run->pid()), SIGTERM);
      run->Finish(60000);
      QVERIFY2(children.isEmpty(), qPrintable(which + "the editor runs other programs: " + children.join(' ')));
      QVERIFY2(faults == 0, qPrintable(which + "the editor started a program that has ended"));
      QVERIFY2(run->ended, qPrintable(which + "the editor did not end within 60 s of SIGTERM"));
      QVERIFY2(run->status == QProcess::NormalExit && run->code == 0,
               qPrintable(which + QStringLiteral("ended with %1\n").arg(run->code) + run->Said()));
      QVERIFY2(!SanitizerSaid(run->errors), qPrintable(which + run->Said()));
      // The quit's saves, the main window's bounds among them.
      QVERIFY2(QFileInfo(run->data() + "vez3rf.ini").lastModified() >= before, qPrintable(which + "nothing saved"));
    }
    qInfo("%d starts with no session bus address: each showed its window and ended on SIGTERM", starts);
  }

  // The signal at moments spread over the start, from the program's loading
  // on; the last ones come when the window is up.
  void aQuitSignalAtAnyMomentOfTheStartEndsIt_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("signal");
    bool hangUp = false;
    for (int ms : {0, 15, 40, 80, 150, 300, 600, 1200, 2500}) {
      QTest::addRow("%d ms, %s", ms, hangUp ? "SIGHUP" : "SIGTERM") << ms << (hangUp ? SIGHUP : SIGTERM);
      hangUp = !hangUp;
    }
  }
  void aQuitSignalAtAnyMomentOfTheStartEndsIt() {
    QFETCH(int, ms);
    QFETCH(int, signal);
    auto run = Start("moments");
    QVERIFY(run->editor->waitForStarted(30000));
    QThread::msleep(static_cast<unsigned long>(ms));
    const bool caught = Catches(run->pid(), signal);
    ::kill(pid_t(run->pid()), signal);
    run->Finish(60000);
    QVERIFY2(run->ended, "the editor did not end within 60 s of the signal");
    // Before main catches it (a loaded machine loads the program slowly), the
    // signal ends the editor as it does by default.
    if (caught)
      QVERIFY2(run->status == QProcess::NormalExit && run->code == 0,
               qPrintable(QStringLiteral("ended with %1\n").arg(run->code) + run->Said()));
    else
      QVERIFY2(run->status == QProcess::CrashExit && run->code == signal,
               qPrintable(QStringLiteral("not caught, ended with %1\n").arg(run->code) + run->Said()));
    QVERIFY2(!SanitizerSaid(run->errors), qPrintable(run->Said()));
    const QStringList left = QDir(run->data()).entryList({"*.tmp*"}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
  }

  // A bus that takes the connection and never answers: the D-Bus library
  // waits 25 s for its greeting, and the start waits for the library.
  void aQuitSignalEndsAStartHeldUpByTheSessionBus() {
    const QString socketPath = runtime.filePath("silent-bus");
    const int bus = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(bus >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path);
    QVERIFY(::bind(bus, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(::listen(bus, 8) == 0);
    auto run = Start("silentbus", "unix:path=" + socketPath);
    QVERIFY(run->editor->waitForStarted(30000));
    QVERIFY2(MainThreadWaits(run->pid()), "the start did not wait for the bus");
    QElapsedTimer sinceSignal;
    ::kill(pid_t(run->pid()), SIGTERM);
    sinceSignal.start();
    run->Finish(60000);
    ::close(bus);
    QVERIFY2(run->ended, "the editor did not end within 60 s of SIGTERM");
    QVERIFY2(sinceSignal.elapsed() < 15000,
             qPrintable(QStringLiteral("the editor ended %1 ms after SIGTERM").arg(sinceSignal.elapsed())));
    QVERIFY2(run->status == QProcess::NormalExit && run->code == 0,
             qPrintable(QStringLiteral("ended with %1\n").arg(run->code) + run->Said()));
    QVERIFY2(!SanitizerSaid(run->errors), qPrintable(run->Said()));
    QVERIFY2(run->errors.contains("a quit signal came while the editor was starting; it ends."),
             qPrintable(run->Said()));
  }

  // With no MIDI service and nothing to do, nothing in the editor wakes: over
  // 20 s its main thread and its X thread are woken at most a few times (the
  // clean-ups the toolkit does once; a timer of 2 s would wake them ten
  // times), and use next to no processor time; so
  // too with MIDI Setup open, which has nothing to watch before a Reset.
  void anIdleEditorDoesNotWake() {
    vez3::xtest::WindowPainted &watch = *watching;
    watch.Drain();
    const Clock::time_point t0 = Clock::now();
    auto run = Start("idle");
    QVERIFY2(Painted(*run, watch, t0), "the main window was not painted within 120 s");
    QVERIFY2(Settled(run->pid()), "the editor did not come to rest within 60 s of its first paint");
    Idle(*run, "with its main window");

    // The start's message says there is no MIDI; Return closes it, Ctrl+M
    // opens MIDI Setup.
    QVERIFY2(watch.Wait("Vez 3 Editor", t0, std::chrono::seconds(60), {}, 300, 100), "no message of no MIDI");
    std::string error;
    vez3::xtest::Keyboard keys;
    QVERIFY2(keys.Open(display, 500, 30, error), error.c_str());
    keys.Chord({"Return"});
    QThread::msleep(500);
    keys.Chord({"Control_L", "m"});
    QVERIFY2(watch.Wait("MIDI Setup", Clock::now(), std::chrono::seconds(60), {}, 300, 200), "MIDI Setup did not open");
    QVERIFY(Settled(run->pid()));
    Idle(*run, "with MIDI Setup open");
    ::kill(pid_t(run->pid()), SIGTERM);
    run->Finish(60000);
    QVERIFY2(run->ended && run->code == 0, qPrintable(run->Said()));
  }

  // The editor's JACK server taking no new client (stopped, as one held up
  // by a busy machine or a debugger is): the MIDI start waits for it without
  // asking again and again.
  void nothingWakesWhileTheJackServerTakesNoClient() {
    const QString server = qEnvironmentVariable("JACK_DEFAULT_SERVER");
    QVERIFY2(!server.isEmpty(), "run through ctest: the fixture starts JACK");
    QFile pidFile(qEnvironmentVariable("VEZ3_JACK_STATE") + "/jackd-" + server + ".pid");
    QVERIFY2(pidFile.open(QIODevice::ReadOnly), qPrintable(pidFile.fileName()));
    const pid_t jackd = static_cast<pid_t>(pidFile.readAll().trimmed().toLong());
    QVERIFY(jackd > 0 && ::kill(jackd, 0) == 0);
    QVERIFY(::kill(jackd, SIGSTOP) == 0);
    // Whatever happens to the test, the server runs again.
    struct Resume {
      pid_t pid;
      ~Resume() { ::kill(pid, SIGCONT); }
    } resume{jackd};
    vez3::xtest::WindowPainted &watch = *watching;
    watch.Drain();
    const Clock::time_point t0 = Clock::now();
    auto run = Start("stoppedjack", {}, server);
    QVERIFY2(Painted(*run, watch, t0), "the main window was not painted within 120 s");
    QVERIFY2(Settled(run->pid()), "the editor did not come to rest within 60 s of its first paint");
    Idle(*run, "while its JACK server takes no client");
    ::kill(jackd, SIGCONT);
    ::kill(pid_t(run->pid()), SIGTERM);
    run->Finish(60000);
    QVERIFY2(run->ended && run->status == QProcess::NormalExit && run->code == 0, qPrintable(run->Said()));
    QVERIFY2(!SanitizerSaid(run->errors), qPrintable(run->Said()));
  }

  // The last: the display is gone for good.
  void theXServerGoingAwayEndsItWithItsStoresSaved() {
    vez3::xtest::WindowPainted &watch = *watching;
    watch.Drain();
    const Clock::time_point t0 = Clock::now();
    auto run = Start("xgone");
    QVERIFY2(Painted(*run, watch, t0), "the main window was not painted within 120 s");
    QVERIFY(Settled(run->pid()));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    vez3::xtest::StopServer();
    run->Finish(60000);
    QVERIFY2(run->ended, "the editor did not end within 60 s of the X server's end");
    QVERIFY2(run->status == QProcess::NormalExit && run->code == 1,
             qPrintable(QStringLiteral("ended with %1\n").arg(run->code) + run->Said()));
    QVERIFY2(!SanitizerSaid(run->errors), qPrintable(run->Said()));
    QVERIFY2(run->errors.contains("vez3-editor: the display went away"), qPrintable(run->Said()));
    for (const char *file : {"vez3pro.ini", "vez3rf.ini", "VEZ_3_user.dat"})
      QVERIFY2(QFileInfo(run->data() + file).lastModified() >= before, file);
  }

  void cleanupTestCase() {
    watching.reset();
    vez3::xtest::StopServer();
  }
};

QTEST_GUILESS_MAIN(EditorBinaryTest)
#include "EditorBinary_test.moc"
