// The editor as a process of its own, quit the way a musician's session quits
// it: under a file-size limit (ulimit -f) with SIGXFSZ at its default, and by
// SIGTERM (a log-out, a shutdown) while a question or a dialog is open. Each
// run is this program started again as the editor: the application object,
// the start-up and the event loop that main() runs, over the recording MIDI
// system, with a session that leaves something in every store it can.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/phantom/PhantomClass.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"
#include "ui/menus/MenuBars.h"
#include "support/EditorProcess.h"

using namespace vez3;

namespace {

constexpr char kEditor[] = "--as-editor";

// ---- The editor's side -------------------------------------------------

// The session's work, kept by the quit: the mark as the name of a library
// program, of the first user bank program and of the first Phantom bank; the
// keyboards' velocity in "vez3pro.ini".
void LeaveSession(const std::string &mark, int velocity) {
  P3_program program;
  program.CopyFrom(*Declaration_Module::EVL_EDIT);
  program.SetNameA(mark);
  NewLibrary_Module::PLIB->AddItem(program.GetData(), 0);
  Declaration_Module::P3_PROG[0][0]->SetNameA(mark);
  FileH::PhC->BANK_NAME[0] = mark;
  Key_Piano_Module::MIDIVolume = velocity;
}

// What the run leaves open when the session ends: "quit" answers the quit
// question Yes at once, "question" leaves it open, "pad" too with the X-Y Pad
// window open and every message shown, "report" answers it Yes and leaves the
// quit's message open, "phantom" leaves the Phantom window's "Save Current
// Collection?" open, "dialog" the file dialog of its "Load Bank Collection".
int RunEditor(int argc, char **argv, const QString &open, const std::string &mark, int velocity) {
  Application app(argc, argv);
  MidiLayer::Install(std::make_unique<RecordingMidiSystem>());
  // Every box shown is written to the standard output ("box kind: text", new
  // lines as "\n"); boxes not left open are answered at once, Yes and OK.
  SetDialogAnswerer([open](const QString &kind, const QString &text) {
    QString line = QStringLiteral("box %1: %2").arg(kind, text);
    std::printf("%s\n", qPrintable(line.replace(QLatin1Char('\n'), QLatin1String("\\n"))));
    std::fflush(stdout);
    DialogAnswer a;
    a.real = (kind == QLatin1String("yesno") && (open == QLatin1String("question") || open == QLatin1String("pad"))) ||
             (kind == QLatin1String("open") && open == QLatin1String("dialog")) ||
             (kind == QLatin1String("message") && (open == QLatin1String("report") || open == QLatin1String("pad")));
    return a;
  });
  sim::StartEditorThen(&app, [=, &app] {
    LeaveSession(mark, velocity);
    // Says what is open once it is, for the test to end the session then.
    auto *watch = new QTimer(&app);
    QObject::connect(watch, &QTimer::timeout, [watch] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      watch->stop();
      std::printf("shown: %s\n", modal->metaObject()->className());
      std::fflush(stdout);
    });
    watch->start(20);
    if (open == QLatin1String("pad")) Windows::ShowWindow("MousePad");
    if (open != QLatin1String("phantom") && open != QLatin1String("dialog")) {
      ui::EditX().close();
    } else {
      ModPop::AccessPRO(508); // the Phantom window
      ui::Menu_Phantom().trigger(open == QLatin1String("phantom") ? "EditNewCollection"
                                                                  : "FileLoadBankCollectionFile");
    }
  });
  const int code = app.exec();
  std::printf("ended\n");
  std::fflush(stdout);
  return code;
}

} // namespace

// ---- The test's side ---------------------------------------------------

class QuitProcessTest : public QObject {
  Q_OBJECT

  QString data; // the data folder the editor runs write into
  // Above the small files' sizes, below the bank and Phantom stores'.
  static constexpr rlim_t kLimit = 64 * 1024;

  struct Run {
    bool ended = false; // on its own, within the time given
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QStringList boxes;
    QString shown; // the question or dialog open when SIGTERM came
    QByteArray errors;
  };

  // One editor run under `limit` bytes a file, SIGXFSZ at its
  // default whatever this test process does with it; with `terminate`, sent
  // SIGTERM once what it was to leave open is open.
  static Run RunEditor(const QString &open, const QString &mark, int velocity, rlim_t limit, bool terminate) {
    QProcess editor;
    editor.setProgram(QCoreApplication::applicationFilePath());
    editor.setArguments({QString::fromLatin1(kEditor), open, mark, QString::number(velocity)});
    editor.setChildProcessModifier([limit] {
      std::signal(SIGXFSZ, SIG_DFL);
      rlimit r{};
      getrlimit(RLIMIT_FSIZE, &r);
      r.rlim_cur = limit;
      setrlimit(RLIMIT_FSIZE, &r);
    });
    Run run;
    editor.start();
    if (!editor.waitForStarted(30000)) return run;
    QByteArray out;
    QDeadlineTimer startUp(120000); // a loaded machine and sanitizers start slowly
    while (terminate && !out.contains("shown: ") && !startUp.hasExpired() && editor.state() == QProcess::Running) {
      editor.waitForReadyRead(500);
      out += editor.readAllStandardOutput();
    }
    if (terminate && out.contains("shown: ")) editor.terminate(); // SIGTERM
    run.ended = editor.waitForFinished(terminate ? 60000 : 120000);
    if (!run.ended) {
      editor.kill();
      editor.waitForFinished(10000);
    }
    out += editor.readAllStandardOutput();
    run.errors = editor.readAllStandardError();
    run.status = editor.exitStatus();
    run.code = editor.exitCode();
    for (const QByteArray &line : out.split('\n')) {
      if (line.startsWith("box "))
        run.boxes << QString::fromUtf8(line.mid(4)).replace(QLatin1String("\\n"), QLatin1String("\n"));
      if (line.startsWith("shown: ")) run.shown = QString::fromUtf8(line.mid(7));
    }
    if (!out.contains("ended")) run.ended = false;
    return run;
  }

  static QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList StoresHolding(const QString &mark) const {
    QStringList holding;
    for (const char *name : {"vez3_lib.ini", "VEZ_3_user.dat", "p3phantombanks.dat"})
      if (Read(data + QLatin1String(name)).contains(mark.toLatin1())) holding << QLatin1String(name);
    return holding;
  }
  // The files a report names, each on a line of its own in quotes after its
  // heading, sorted.
  static inline const QString kUnsaved = QStringLiteral("These files could not be saved:");
  static QStringList Named(const QString &report) {
    QStringList lines = report.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && !lines.first().endsWith(kUnsaved)) lines.removeFirst();
    QStringList named;
    for (int i = 1; i < lines.size() && lines[i].startsWith(QLatin1Char('"')); ++i) named << lines[i].mid(1).chopped(1);
    named.sort();
    return named;
  }
  // "vez3pro.ini" keeps the keyboards' velocity on a line of its own.
  bool HoldsVelocity(int velocity) const {
    return Read(data + "vez3pro.ini").split('\n').contains(QByteArray::number(velocity));
  }
  QStringList Temporaries() const { return QDir(data).entryList({QStringLiteral("*.tmp*")}, QDir::Files); }

private slots:
  void initTestCase() {
    data = DataFolder();
    QVERIFY(!data.isEmpty());
  }

  // The quit under a limit that the bank and Phantom stores pass and the
  // small files do not: the limit stops those stores, the one message names
  // each by its whole path, they keep what the last run wrote, and every
  // store before and after them is written.
  void aQuitUnderAFileSizeLimitNamesWhatItStoppedAndWritesWhatFits() {
    QDir(data).removeRecursively();
    const Run first = RunEditor(QStringLiteral("quit"), QStringLiteral("FIRSTRUN"), 101, RLIM_INFINITY, false);
    QVERIFY2(first.ended && first.status == QProcess::NormalExit && first.code == 0, first.errors.constData());
    QCOMPARE(first.boxes, QStringList{QStringLiteral("yesno: Are you sure you want to exit?")});
    QCOMPARE(StoresHolding(QStringLiteral("FIRSTRUN")).size(), 3);

    QMap<QString, QByteArray> before;
    QStringList stopped;
    for (const QFileInfo &f : QDir(data).entryInfoList(QDir::Files)) {
      before[f.fileName()] = Read(f.filePath());
      if (rlim_t(f.size()) > kLimit) stopped << data + f.fileName();
    }
    QVERIFY2(stopped.contains(data + "VEZ_3_user.dat") && stopped.contains(data + "p3phantombanks.dat"),
             qPrintable(stopped.join(", ")));
    QVERIFY(!stopped.contains(data + "vez3_lib.ini") && !stopped.contains(data + "vez3pro.ini"));

    const Run limited = RunEditor(QStringLiteral("quit"), QStringLiteral("LIMITED"), 102, kLimit, false);
    QVERIFY2(limited.ended && limited.status == QProcess::NormalExit && limited.code == 0,
             qPrintable(QStringLiteral("status %1, code %2\n%3")
                            .arg(int(limited.status))
                            .arg(limited.code)
                            .arg(QString::fromLocal8Bit(limited.errors))));
    QCOMPARE(limited.boxes.size(), 2);
    QCOMPARE(limited.boxes[0], QStringLiteral("yesno: Are you sure you want to exit?"));
    QVERIFY(limited.boxes[1].startsWith(QStringLiteral("message: ") + kUnsaved));
    stopped.sort();
    QCOMPARE(Named(limited.boxes[1]), stopped);
    for (const QString &path : stopped) QVERIFY2(Read(path) == before[QFileInfo(path).fileName()], qPrintable(path));
    // Written before the first store the limit stopped, and after it.
    QCOMPARE(StoresHolding(QStringLiteral("LIMITED")), QStringList{QStringLiteral("vez3_lib.ini")});
    QVERIFY(HoldsVelocity(102));
    QCOMPARE(Temporaries(), QStringList());

    // Ended by SIGTERM at the quit question under the same limit: nobody is
    // there to read a message; the standard error stream names the stores.
    const Run ended = RunEditor(QStringLiteral("question"), QStringLiteral("SIGNALED"), 103, kLimit, true);
    QVERIFY2(ended.ended && ended.status == QProcess::NormalExit && ended.code == 0, ended.errors.constData());
    QCOMPARE(ended.boxes, QStringList{QStringLiteral("yesno: Are you sure you want to exit?")});
    QVERIFY2(ended.errors.contains("vez3-editor: " + kUnsaved.toLatin1()), ended.errors.constData());
    QCOMPARE(Named(QString::fromLocal8Bit(ended.errors)), stopped);
    QCOMPARE(StoresHolding(QStringLiteral("SIGNALED")), QStringList{QStringLiteral("vez3_lib.ini")});
    QCOMPARE(Temporaries(), QStringList());
  }

  // SIGTERM with a question, a message or a dialog open: the editor saves what
  // the quit saves, writes its window's bounds and ends, without waiting for
  // an answer. The quit's own report of what it could not save is the
  // message, under a file-size limit.
  void aQuitSignalSavesAndEndsWhateverIsOpen_data() {
    QTest::addColumn<QString>("open");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("boxes"); // the first line of each
    const QString quit = QStringLiteral("yesno: Are you sure you want to exit?");
    QTest::newRow("the quit question") << "question" << false << "QMessageBox" << QStringList{quit};
    QTest::newRow("a window's question") << "phantom" << false << "vez3::MesQ" << QStringList();
    QTest::newRow("a file dialog") << "dialog" << false << "QFileDialog"
                                   << QStringList{QStringLiteral("open: Load Program Banks Collection")};
    QTest::newRow("the quit's report") << "report" << true << "QMessageBox"
                                       << QStringList{quit, QStringLiteral("message: ") + kUnsaved};
  }
  void aQuitSignalSavesAndEndsWhateverIsOpen() {
    QFETCH(QString, open);
    QFETCH(bool, limited);
    QFETCH(QString, shown);
    QFETCH(QStringList, boxes);
    QDir(data).removeRecursively();
    const QString mark = QStringLiteral("TERM") + open.toUpper().left(4);
    const Run run = RunEditor(open, mark, 99, limited ? kLimit : RLIM_INFINITY, true);
    QCOMPARE(run.shown, shown);
    QVERIFY2(run.ended, "the editor did not end on SIGTERM");
    QVERIFY2(run.status == QProcess::NormalExit && run.code == 0, run.errors.constData());
    QStringList firstLines;
    for (const QString &box : run.boxes) firstLines << box.section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(firstLines, boxes);
    const QStringList all{"vez3_lib.ini", "VEZ_3_user.dat", "p3phantombanks.dat"};
    QCOMPARE(StoresHolding(mark), limited ? all.mid(0, 1) : all);
    QVERIFY(HoldsVelocity(99));
    QVERIFY(QFile::exists(data + "vez3rf.ini"));
    QCOMPARE(Temporaries(), QStringList());
  }

  // SIGTERM on a full disk with the X-Y Pad window open, whose store is
  // written as the editor ends, after its event loop: that failure, like the
  // quit's report, is named on the standard error stream, and nothing waits
  // for an answer.
  void aQuitSignalOnAFullDiskWaitsForNoAnswer() {
    QDir(data).removeRecursively();
    const Run run = RunEditor(QStringLiteral("pad"), QStringLiteral("FULLDISK"), 98, 0, true);
    QCOMPARE(run.shown, QStringLiteral("QMessageBox"));
    QVERIFY2(run.ended, "the editor did not end on SIGTERM");
    QVERIFY2(run.status == QProcess::NormalExit && run.code == 0, run.errors.constData());
    QVERIFY2(run.errors.contains("vez3-editor: Could not save soundPad.prfn."), run.errors.constData());
    QVERIFY(Named(QString::fromLocal8Bit(run.errors)).contains(data + "VEZ_3_user.dat"));
    QCOMPARE(QDir(data).entryList(QDir::Files), QStringList());
  }
};

int main(int argc, char **argv) {
  if (argc >= 5 && std::strcmp(argv[1], kEditor) == 0) {
    int n = 1;
    return RunEditor(n, argv, QString::fromLatin1(argv[2]), argv[3], std::atoi(argv[4]));
  }
  QApplication app(argc, argv);
  QuitProcessTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "QuitProcess_test.moc"
