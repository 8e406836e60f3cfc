// Stores of the data folder across the editor's real start and quit, each run
// this program started again as the editor (the application object, the
// start-up and the event loop that main() runs, over the recording MIDI
// system), the user's path through it: the template and wavetable windows
// opened from their menus, wavetables added with ADD, the quit answered Yes.
// Whatever the editor cannot take (a store, a Phantom banks store with bytes
// before its first bank, a settings file) is told and kept aside byte for
// byte, what it can take of a store read in part is taken; what it writes it
// takes back without a word; a store another program puts in place of the
// library, or of a template or wavetable store, rewrites or cuts while the
// editor runs is still the user's after the quit, and this run's list is kept
// beside it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/app/Preferences_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/app/Startup.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditX.h"
#include "ui/menus/Commands.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"
#include "support/EditorProcess.h"
#include "ui/app/StoreWindows.h"

using namespace vez3;

namespace {

constexpr char kEditor[] = "--as-editor";

// ---- The editor's side -------------------------------------------------

void Say(const QString &line) {
  std::printf("%s\n", qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1String("\\n"))));
  std::fflush(stdout);
}

// What another program puts in the window stores' places while the editor
// runs: a store of two sequencer templates, one filter template, and the
// wavetable store cut to its first wave (each of another length than the
// store it replaces, as a file rewritten within one tick of the file
// system's clock keeps its time).
QByteArray TwoTemplates() { return "Vez3SeqTempl>" + QByteArray(2 * 4096, '\x13') + "<Vez3SeqTempl"; }
QByteArray OneFilterTemplate() { return "Vez3FltTempl>" + QByteArray(4096, '\x14') + "<Vez3FltTempl"; }

void ReplaceWindowStores() {
  const QString data = DataFolder();
  const QString seq = data + "Vez3seqlib.ini", flt = data + "Vez3fltlib.ini", waves = data + "Vez3wavlib.dat";
  // Renamed over the store, as a sync tool or another copy of the editor does.
  QFile next(seq + ".new");
  if (!next.open(QIODevice::WriteOnly) || next.write(TwoTemplates()) != TwoTemplates().size()) Say("not replaced");
  next.close();
  if (std::rename(qPrintable(seq + ".new"), qPrintable(seq)) != 0) Say("not replaced");
  // Written into the store's own file.
  QFile same(flt);
  if (!same.open(QIODevice::WriteOnly | QIODevice::Truncate) || same.write(OneFilterTemplate()) != OneFilterTemplate().size())
    Say("not rewritten");
  same.close();
  // Cut to its first wave.
  if (!QFile::resize(waves, WaveTModule::WaveSysexCol.front().size())) Say("not cut");
}

// One session: the editor started, the template and wavetable windows opened
// from the menus, and the quit. "add" adds the wavetable files `files` (one
// path a line) with ADD, one after the other; "replace" puts the library
// file `files` in place of the library's store (as another program would, by
// renaming its new file over it) once the library's programs are read;
// "change" gives each window's list something of this run's and then
// replaces, rewrites and cuts their stores as another program would.
int RunEditor(int argc, char **argv, const QString &mode, const QString &files) {
  Application app(argc, argv);
  MidiLayer::Install(std::make_unique<RecordingMidiSystem>());
  // Every box is written to the standard output ("box kind: text") and
  // answered at once: OK, Yes, and each open dialog with the next file.
  auto chosen = std::make_shared<QStringList>(files.split(QLatin1Char('\n')));
  SetDialogAnswerer([chosen](const QString &kind, const QString &text) {
    Say(QStringLiteral("box %1: %2").arg(kind, text));
    DialogAnswer a;
    if (kind == QLatin1String("open") && !chosen->isEmpty()) a.path = chosen->takeFirst();
    return a;
  });
  const QString file = files;
  sim::StartEditorThen(&app, [=] {
    ui::EditX().MenuEdit().trigger(QStringLiteral("FileSequencerTemplates"));
    ui::EditX().MenuEdit().trigger(QStringLiteral("FileFilterTemplates"));
    ui::App::_WaveTablesMenu_Action();
    if (mode == QLatin1String("add"))
      for (int i = 0; i < files.count(QLatin1Char('\n')) + 1; ++i)
        QTest::mouseClick(WaveMan::WaveMan().ButLoad(), Qt::LeftButton);
    Say(QStringLiteral("waves: %1").arg(WaveTModule::WaveSysexCol.size()));
    // What the settings files and the wave-name file gave.
    Say(QStringLiteral("settings: window %1x%2, channel %3, velocity %4")
            .arg(Preferences_Module::ED_WIN_W)
            .arg(Preferences_Module::ED_WIN_H)
            .arg(Key_Piano_Module::MIDI_CH)
            .arg(Key_Piano_Module::MIDIVolume));
    Say(QStringLiteral("names: %1|%2|%3")
            .arg(QString::fromStdString(WaveTModule::WaveNames[0]), QString::fromStdString(WaveTModule::WaveNames[40]),
                 QString::fromStdString(WaveTModule::WaveNames[80])));
    for (std::size_t i = 0; i < WaveTModule::WaveSysexCol.size(); ++i)
      Say(QStringLiteral("wave %1: %2").arg(i + 1).arg(WaveMan::WaveMan().WaveGrid_GetCaption(GridModel::Int(i), 1)));
    if (mode == QLatin1String("change")) {
      storewindows::GiveEachSomethingToKeep();
      ReplaceWindowStores();
    }
    if (mode == QLatin1String("replace")) {
      // The session's work in the library, then the other program's file.
      P3_program program;
      program.SetData(Bytes(4096, 0x22));
      program.SetNameA("This Run");
      NewLibrary_Module::PLIB->AddItem(program.GetData(), 4);
      const QString store = DataFolder() + QLatin1String(Library_Module::kFileName);
      QFile::remove(store + ".new");
      if (!QFile::copy(file, store + ".new") || std::rename(qPrintable(store + ".new"), qPrintable(store)) != 0)
        Say(QStringLiteral("not replaced"));
    }
    // The messages the windows' opening has to tell come first.
    QTimer::singleShot(300, [] { ui::EditX().close(); });
  });
  const int code = app.exec();
  Say(QStringLiteral("ended"));
  return code;
}

// ---- The test's side ---------------------------------------------------

QByteArray Read(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Write(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Root reads every file: for root a folder holding the bytes stands in for a
// file the user cannot read.
bool PlantUnreadable(const QString &path, const QByteArray &bytes) {
  QFile::remove(path);
  if (geteuid() == 0) return QDir().mkpath(path) && Write(path + "/inside", bytes);
  return Write(path, bytes) && chmod(qPrintable(path), 0) == 0;
}

QByteArray ReadUnreadable(const QString &path) {
  if (geteuid() == 0) return Read(path + "/inside");
  chmod(qPrintable(path), 0644);
  return Read(path);
}

// A whole wavetable message of 40 bytes for user slot 33.
QByteArray Wave40() {
  QByteArray m("\xF0\x01\x31\x6A\x00\x00\x00\x20" "Forty   ", 16);
  while (m.size() < 39) m += char(m.size() & 0x7F);
  return m + '\xF7';
}

// A whole wavetable message too short to hold a slot and a name.
QByteArray Five() { return QByteArray("\xF0\x01\x31\x6A\xF7", 5); }

} // namespace

class StoresKeptTest : public QObject {
  Q_OBJECT

  QString data; // the data folder the editor runs read and write
  QTemporaryDir files;

  struct Run {
    bool ended = false;
    QStringList boxes;
    QStringList said; // the other lines the editor wrote
    QByteArray errors;
  };

  static Run RunEditor(const QString &mode, const QString &file = {}) {
    QProcess editor;
    editor.setProgram(QCoreApplication::applicationFilePath());
    editor.setArguments({QString::fromLatin1(kEditor), mode, file});
    Run run;
    editor.start();
    if (!editor.waitForStarted(30000)) return run;
    run.ended = editor.waitForFinished(180000); // a loaded machine and sanitizers start slowly
    if (!run.ended) {
      editor.kill();
      editor.waitForFinished(10000);
    }
    const QByteArray out = editor.readAllStandardOutput();
    run.errors = editor.readAllStandardError();
    run.ended = run.ended && editor.exitStatus() == QProcess::NormalExit && editor.exitCode() == 0;
    for (const QByteArray &line : out.split('\n')) {
      const QString text = QString::fromUtf8(line).replace(QLatin1String("\\n"), QLatin1String("\n"));
      if (text.startsWith(QLatin1String("box "))) run.boxes << text.mid(4);
      else if (!text.isEmpty()) run.said << text;
    }
    if (!run.said.contains(QLatin1String("ended"))) run.ended = false;
    return run;
  }

  static QString Kept(const QString &what, const QString &path, const QString &reason, const QString &instead) {
    return QStringLiteral("message: The %1 \"%2\" could not be used: %3. It was kept as \"%2.bad\", and %4.")
        .arg(what, path, reason, instead);
  }

private slots:
  void initTestCase() {
    QVERIFY(files.isValid());
    data = DataFolder(true);
    QVERIFY(!data.isEmpty());
  }

  // Two wavetables added with ADD, one of 40 bytes and one of 5 (a file of
  // one wavetable message too short to hold a slot and a name), kept by the
  // quit; then a template store and a wave-name file the editor cannot read
  // and a library store of 50 bytes planted beside it. The next start names
  // those three and keeps them aside, and shows the waves; after its quit
  // every byte the user had is still on disk.
  void aStartKeepsEveryByteItCannotTakeAndTakesBackWhatItWrote() {
    const QString wavePath = files.filePath(QStringLiteral("forty.syx")), fivePath = files.filePath("five.syx");
    QVERIFY(Write(wavePath, Wave40()));
    QVERIFY(Write(fivePath, Five()));
    const Run add = RunEditor(QStringLiteral("add"), wavePath + '\n' + fivePath);
    QVERIFY2(add.ended, add.errors.constData());
    QCOMPARE(add.boxes, (QStringList{QStringLiteral("open: Load Raw Sysex Data"),
                                     QStringLiteral("open: Load Raw Sysex Data"),
                                     QStringLiteral("yesno: Are you sure you want to exit?")}));
    QVERIFY(add.said.contains(QStringLiteral("waves: 2")));
    QVERIFY(add.said.contains(QStringLiteral("wave 1: Forty   ")));
    QVERIFY(add.said.contains(QStringLiteral("wave 2: No slot or name")));
    QCOMPARE(Read(data + "Vez3wavlib.dat"), Wave40() + Five());

    // Two sequencer templates the user cannot read.
    const QString seqStore = data + "Vez3seqlib.ini", library = data + "vez3_lib.ini";
    const QByteArray templates = "Vez3SeqTempl>" + QByteArray(2 * 4096, '\x15') + "<Vez3SeqTempl";
    QCOMPARE(templates.size(), 8218);
    QVERIFY(QFile::remove(seqStore)); // the empty list the last quit wrote
    QVERIFY(PlantUnreadable(seqStore, templates));
    const QByteArray fifty = "VEZ 3   Libr>" + QByteArray(24, ' ') + "<VEZ 3   Libr";
    QCOMPARE(fifty.size(), 50);
    QVERIFY(Write(library, fifty));
    // The user's wave names, unreadable in the same way.
    const QString namesFile = data + "vez3wave.nam";
    const QByteArray names = "OFF\nSaw\nSSaw\n";
    QFile::remove(namesFile);
    QVERIFY(PlantUnreadable(namesFile, names));

    const Run start = RunEditor(QStringLiteral("open"));
    QVERIFY2(start.ended, start.errors.constData());
    QVERIFY(start.said.contains(QStringLiteral("waves: 2")));
    const QStringList told = {
        Kept(QStringLiteral("program library"), library,
             QStringLiteral("the 24 bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number of "
                            "4096-byte programs"),
             QStringLiteral("the library starts empty")),
        Kept(QStringLiteral("wave-name file"), namesFile, QStringLiteral("it could not be read"),
             QStringLiteral("the built-in wave names are used")),
        Kept(QStringLiteral("sequencer template store"), seqStore, QStringLiteral("it could not be read"),
             QStringLiteral("the list starts empty")),
        QStringLiteral("yesno: Are you sure you want to exit?"),
    };
    QCOMPARE(start.boxes, told);

    // Every byte the user had: the stores kept aside and the wave's store.
    QCOMPARE(ReadUnreadable(seqStore + ".bad"), templates);
    QCOMPARE(ReadUnreadable(namesFile + ".bad"), names);
    QCOMPARE(Read(library + ".bad"), fifty);
    QCOMPARE(Read(data + "Vez3wavlib.dat"), Wave40() + Five());
    // The quit wrote the lists as they are now beside them.
    QCOMPARE(Read(seqStore), QByteArray("Vez3SeqTempl><Vez3SeqTempl"));
    QVERIFY(Read(library).startsWith("VEZ 3   Libr><VEZ 3   Libr"));
  }

  // A wavetable store with bytes after its last message gives its waves and
  // says what it left out, and is kept aside byte for byte; the store the
  // quit then writes, the next start reads back without a word.
  void aWavetableStoreWithBytesAfterItsLastMessageGivesItsWaves() {
    const QString store = data + "Vez3wavlib.dat";
    const QByteArray planted = Wave40() + Five() + QByteArray(1000, 'x');
    QFile::remove(store + ".bad");
    QVERIFY(Write(store, planted));
    const Run start = RunEditor(QStringLiteral("open"));
    QVERIFY2(start.ended, start.errors.constData());
    QVERIFY(start.said.contains(QStringLiteral("waves: 2")));
    QCOMPARE(start.boxes,
             (QStringList{QStringLiteral("message: The wavetable store \"%1\" is cut short or damaged: the 1000 bytes "
                                         "after its last whole message were left out. It was kept as \"%1.bad\"; the "
                                         "list holds what could be read from it.")
                              .arg(store),
                          QStringLiteral("yesno: Are you sure you want to exit?")}));
    QCOMPARE(Read(store + ".bad"), planted);
    QCOMPARE(Read(store), Wave40() + Five());

    const Run again = RunEditor(QStringLiteral("open"));
    QVERIFY2(again.ended, again.errors.constData());
    QVERIFY(again.said.contains(QStringLiteral("waves: 2")));
    QCOMPARE(again.boxes, QStringList{QStringLiteral("yesno: Are you sure you want to exit?")});
    QCOMPARE(Read(store), Wave40() + Five());
  }

  // A settings folder with a preferences file 1000 bytes longer than its
  // lines, a settings file whose note velocity has a bit flipped, a
  // wave-name file with 1000 bytes after its 81 lines and a filter template
  // store cut inside its third template: the start (and the window, as it
  // opens) names each with what it left out, takes what it holds whole (the
  // window's size, the channel, every name in its place, two templates) and
  // keeps each aside byte for byte; the quit writes them whole beside, and
  // the next start says nothing.
  void settingsFilesWithBytesAfterTheirLinesGiveWhatTheyHoldWhole() {
    const QString prefs = data + "vez3rf.ini", ini = data + "vez3pro.ini", names = data + "vez3wave.nam",
                  flt = data + "Vez3fltlib.ini";
    const QString quit = QStringLiteral("yesno: Are you sure you want to exit?");
    const Run first = RunEditor(QStringLiteral("open"));
    QVERIFY2(first.ended, first.errors.constData());
    // What the earlier sessions kept aside (a folder, where the user could not read a file).
    for (const QString &f : {prefs, ini, names, flt})
      if (!QFile::remove(f + ".bad")) QDir(f + ".bad").removeRecursively();
    QByteArray random(1000, '\0');
    std::uint32_t x = 77;
    for (char &c : random) c = char((x = x * 1103515245u + 12345u) >> 24);
    // The preferences the last quit wrote, with a window of 1100 by 700.
    QList<QByteArray> lines = Read(prefs).split('\n');
    QCOMPARE(lines.size(), 35);
    lines[32] = "1100";
    lines[33] = "700";
    const QByteArray longer = lines.join('\n') + random;
    QVERIFY(Write(prefs, longer));
    QByteArray settings;
    for (int line = 1; line <= 49; ++line)
      settings += line == 30 ? QByteArray("5\n") : line == 33 ? QByteArray("1\xB2" "0\n") : QByteArray("\n");
    QVERIFY(Write(ini, settings));
    QByteArray nameLines;
    for (int i = 0; i <= 80; ++i) nameLines += "Wave " + QByteArray::number(i) + '\n';
    QVERIFY(Write(names, nameLines + random));
    const QByteArray templates = "Vez3FltTempl>" + QByteArray(2 * 4096, '\x12');
    QVERIFY(Write(flt, templates + QByteArray(100, '\x13')));

    const Run start = RunEditor(QStringLiteral("open"));
    QVERIFY2(start.ended, start.errors.constData());
    const QString partly = QStringLiteral("message: The %1 \"%2\" is cut short or damaged: %3. It was kept as "
                                          "\"%2.bad\"; %4 holds what could be read from it.");
    const QStringList told = {
        partly.arg(QStringLiteral("settings file"), ini,
                   QStringLiteral("line 33 does not read as a number from 0 to 127, so it was left out"),
                   QStringLiteral("the editor")),
        partly.arg(QStringLiteral("preferences file"), prefs,
                   QStringLiteral("the 1000 bytes after its 34 lines were left out"), QStringLiteral("the editor")),
        partly.arg(QStringLiteral("wave-name file"), names,
                   QStringLiteral("the 1000 bytes after its 81 lines were left out"),
                   QStringLiteral("the wave-name list")),
        partly.arg(QStringLiteral("filter template store"), flt,
                   QStringLiteral("its templates do not end with \"<Vez3FltTempl\": the 100 bytes after its 2 whole "
                                  "templates were left out"),
                   QStringLiteral("the list")),
    };
    QCOMPARE(start.boxes.size(), told.size() + 1);
    for (const QString &box : told)
      QVERIFY2(start.boxes.contains(box), qPrintable(box + "\nnot among\n" + start.boxes.join('\n')));
    QCOMPARE(start.boxes.last(), quit);
    // Channel 6 (5 from 0) taken, the velocity's start value kept.
    QVERIFY2(start.said.contains(QStringLiteral("settings: window 1100x700, channel 5, velocity 100")),
             qPrintable(start.said.join('\n')));
    QVERIFY(start.said.contains(QStringLiteral("names: Wave 0|Wave 40|Wave 80")));

    // Every byte the user had; the names written whole, each in its place.
    QCOMPARE(Read(prefs + ".bad"), longer);
    QCOMPARE(Read(ini + ".bad"), settings);
    QCOMPARE(Read(names + ".bad"), nameLines + random);
    QCOMPARE(Read(names), nameLines);
    QCOMPARE(Read(flt + ".bad"), templates + QByteArray(100, '\x13'));
    QCOMPARE(Read(flt), templates + "<Vez3FltTempl");
    QCOMPARE(Read(prefs).count('\n'), 34);

    const Run again = RunEditor(QStringLiteral("open"));
    QVERIFY2(again.ended, again.errors.constData());
    QCOMPARE(again.boxes, QStringList{quit});
    QVERIFY(again.said.contains(QStringLiteral("names: Wave 0|Wave 40|Wave 80")));
    QVERIFY(again.said.filter(QStringLiteral("channel 5, velocity 100")).size() == 1);
    QCOMPARE(Read(names), nameLines);
    QCOMPARE(Read(flt), templates + "<Vez3FltTempl");
    for (const QString &f : {prefs, ini, names, flt}) QFile::remove(f + ".bad");
  }

  // Another copy of the editor, a sync tool or the user restoring a backup
  // puts another library file in place of the store while the editor runs:
  // the quit leaves it as it is, keeps this run's library beside it and says
  // so; the next start reads the user's file.
  void aLibraryStoreReplacedWhileTheEditorRunsIsStillTheUsersAfterTheQuit() {
    const QString library = data + "vez3_lib.ini", kept = data + "vez3_lib kept.vez3l";
    QFile::remove(kept);
    Library_Class other(false);
    P3_program program;
    program.SetData(Bytes(4096, 0x21));
    program.SetNameA("From Backup");
    other.AddItem(program.GetData(), 3);
    const Bytes bytes = other.file_Collect();
    const QByteArray backup(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    const QString backupPath = files.filePath(QStringLiteral("backup.vez3l"));
    QVERIFY(Write(backupPath, backup));

    const Run run = RunEditor(QStringLiteral("replace"), backupPath);
    QVERIFY2(run.ended, run.errors.constData());
    QVERIFY(!run.said.contains(QStringLiteral("not replaced")));
    QCOMPARE(Read(library), backup);
    QVERIFY(Read(kept).startsWith("VEZ 3   Libr>"));
    QVERIFY(Read(kept).contains("This Run"));
    QCOMPARE(run.boxes.size(), 2);
    QCOMPARE(run.boxes[1], QStringLiteral("message: These files were left as they were:\n\"%1\": another program "
                                          "changed it while the editor was running; this run's library was saved "
                                          "as \"%2\".")
                               .arg(library, kept));
  }

  // A settings folder with a user bank store with 100 bytes after its end,
  // the Phantom banks store the last quit wrote with one whole program before
  // its first bank (read from the start, every slot would hold the program of
  // the slot before) and settings files the user cannot read: each named at
  // the start, with what it is, and kept aside byte for byte, the banks taken
  // from where they stand and written back whole, and nothing written that
  // the next start sets aside.
  void aSettingsFolderOfDamagedStoresAndUnreadableSettingsKeepsEveryByte() {
    const QString user = data + "VEZ_3_user.dat", ini = data + "vez3pro.ini", midi = data + "qvmmidivez3.ini",
                  prefs = data + "vez3rf.ini", phantom = data + "p3phantombanks.dat";
    const QString quit = QStringLiteral("yesno: Are you sure you want to exit?");
    const Run first = RunEditor(QStringLiteral("open"));
    QVERIFY2(first.ended, first.errors.constData());
    QCOMPARE(first.boxes, QStringList{quit});
    const QByteArray banks = Read(user);
    QCOMPARE(banks.size(), 2097204);
    const QByteArray collection = Read(phantom);
    QVERIFY(collection.size() > 524288);

    const QByteArray store = banks + QByteArray(100, 'Z');
    QVERIFY(Write(user, store));
    const QByteArray shifted = collection.left(4096) + collection; // its first program, whole
    for (const QString &aside : {phantom + ".bad", phantom + ".bad2"}) QFile::remove(aside);
    QVERIFY(Write(phantom, shifted));
    QByteArray settings;
    for (int line = 1; line <= 49; ++line) settings += line == 30 ? "5\n" : line == 33 ? "64\n" : "\n";
    const QByteArray ports = "0\n0\n0\nSynth In\n\nSynth Out\noff\non\noff\noff\n";
    const QByteArray preferences = Read(prefs);
    QVERIFY(PlantUnreadable(ini, settings));
    QVERIFY(PlantUnreadable(midi, ports));
    QVERIFY(PlantUnreadable(prefs, preferences));

    const Run start = RunEditor(QStringLiteral("open"));
    QVERIFY2(start.ended, start.errors.constData());
    const auto unreadable = [](const QString &what, const QString &path, const QString &instead) {
      return Kept(what, path, QStringLiteral("it could not be read"), instead);
    };
    const QStringList told = {
        unreadable(QStringLiteral("settings file"), ini,
                   QStringLiteral("the default MIDI channel, bank transmission interval and note velocity are used")),
        unreadable(QStringLiteral("preferences file"), prefs,
                   QStringLiteral("the default preferences and window size are used")),
        unreadable(QStringLiteral("MIDI settings file"), midi, QStringLiteral("no saved MIDI port choice is used")),
        QStringLiteral("message: The bank store \"%1\" holds bytes after its end: the 100 bytes after \"<VEZ 3  "
                       "pList\", where it ends, were left out. It was kept as \"%1.bad\"; the editor's copy of the "
                       "user banks holds what could be read from it.")
            .arg(user),
        QStringLiteral("message: The Phantom banks file \"%1\" holds bytes before its first bank: the 4096 bytes "
                       "before its first bank, where a bank collection file begins, were left out. It was kept as "
                       "\"%1.bad\"; the Phantom banks hold what could be read from it.")
            .arg(phantom),
    };
    QCOMPARE(start.boxes.size(), told.size() + 1);
    for (const QString &box : told) QVERIFY2(start.boxes.contains(box), qPrintable(start.boxes.join('\n')));
    QCOMPARE(start.boxes.last(), quit);

    // Every byte the user had; the banks taken and written back whole.
    QCOMPARE(Read(user + ".bad"), store);
    QCOMPARE(Read(user), banks);
    QCOMPARE(ReadUnreadable(ini + ".bad"), settings);
    QCOMPARE(ReadUnreadable(midi + ".bad"), ports);
    QCOMPARE(ReadUnreadable(prefs + ".bad"), preferences);
    QCOMPARE(Read(phantom + ".bad"), shifted);
    QVERIFY(Read(phantom) == collection); // its banks as they stand, not shifted

    const Run again = RunEditor(QStringLiteral("open"));
    QVERIFY2(again.ended, again.errors.constData());
    QCOMPARE(again.boxes, QStringList{quit});
    QCOMPARE(Read(user), banks);
    QVERIFY(!QFile::exists(phantom + ".bad2"));
    QCOMPARE(Read(phantom + ".bad"), shifted);
    QVERIFY(Read(phantom) == collection);
  }

  // Stores cut short inside what they hold, and a user bank store with a
  // play-list section of four lists, planted in the settings folder, each
  // with a program named like a marker of its own file: the play-list
  // section is the store's own, read without a word and written back as it
  // was; each cut store gives what it holds whole, is named with what was
  // left out and kept aside byte for byte, and the quit writes what was
  // read, which the next start takes without a word.
  void storesCutShortGiveWhatTheyHoldWhole() {
    const QString user = data + "VEZ_3_user.dat", factory = data + "VEZ_3_factory.dat",
                  library = data + "vez3_lib.ini", phantom = data + "p3phantombanks.dat";
    const QString quit = QStringLiteral("yesno: Are you sure you want to exit?");
    for (const QString &path : {user, factory, library, phantom}) {
      QFile::remove(path);
      QFile::remove(path + ".bad");
    }
    const Run first = RunEditor(QStringLiteral("open"));
    QVERIFY2(first.ended, first.errors.constData());
    const QByteArray banks = Read(user), factoryBanks = Read(factory), collection = Read(phantom);
    QCOMPARE(banks.size(), 2097204);
    QCOMPARE(factoryBanks.size(), 2097178);

    // The user store with a play-list section of four lists.
    const QByteArray lists = "VEZ 3  pList>" + QByteArray(320, '\x03') + "<VEZ 3  pList";
    QByteArray listed = banks.left(banks.size() - 26) + lists;
    listed.replace(13 + 5 * 4096 + 321, 13, "VEZ 3  pList>");
    QVERIFY(Write(user, listed));
    // The factory store cut inside its 301st program, its first one named
    // like the closing marker of its banks.
    QByteArray cutFactory = factoryBanks.left(13 + 300 * 4096 + 1000);
    cutFactory.replace(13 + 321, 13, "<Vez 3   Data");
    QVERIFY(Write(factory, cutFactory));
    // A library of two programs cut inside its second one.
    Library_Class two(false);
    for (int k = 0; k < 2; ++k) {
      P3_program program;
      program.SetData(Bytes(4096, 0x21));
      program.SetNameA(k == 0 ? "<VEZ 3   Libr" : "Second Cut");
      two.AddItem(program.GetData(), 3);
    }
    const Bytes whole = two.file_Collect();
    const QByteArray cutLibrary = QByteArray(reinterpret_cast<const char *>(whole.data()), 13 + 4096 + 2000);
    QVERIFY(Write(library, cutLibrary));
    // The Phantom banks store cut inside its marker, after its one bank.
    const QByteArray cutPhantom = collection.left(524288 + 5);
    QVERIFY(Write(phantom, cutPhantom));

    const Run start = RunEditor(QStringLiteral("open"));
    QVERIFY2(start.ended, start.errors.constData());
    const auto partly = [](const QString &what, const QString &path, const QString &how, const QString &holder) {
      return QStringLiteral("message: The %1 \"%2\" %3. It was kept as \"%2.bad\"; %4 what could be read from it.")
          .arg(what, path, how, holder);
    };
    const QStringList told = {
        partly(QStringLiteral("bank store"), factory,
               QStringLiteral("is cut short: its banks end without \"<Vez 3   Data\" after 300 whole programs; the 1000 "
                              "bytes after them, not a whole program, were left out; the slots from F7 P 45 on hold "
                              "the shipped factory banks' programs"),
               QStringLiteral("the editor's copy of the factory banks holds")),
        partly(QStringLiteral("program library"), library,
               QStringLiteral("is cut short: it ends after one whole program, without \"<VEZ 3   Libr\" or its "
                              "category names; the 2000 bytes after them, not a whole 4096-byte record, were left out"),
               QStringLiteral("the library holds")),
        partly(QStringLiteral("Phantom banks file"), phantom,
               QStringLiteral("is cut short: it ends after its one whole bank, without \"endofbanks\" or its bank "
                              "names; the 5 bytes after them, not a whole bank, were left out"),
               QStringLiteral("the Phantom banks hold")),
    };
    QCOMPARE(start.boxes.size(), told.size() + 1);
    for (const QString &box : told) QVERIFY2(start.boxes.contains(box), qPrintable(start.boxes.join('\n')));
    QCOMPARE(start.boxes.last(), quit);

    // Every byte the user had; what was read written whole.
    QVERIFY(Read(user) == listed);
    QVERIFY(!QFile::exists(user + ".bad"));
    QVERIFY(Read(factory + ".bad") == cutFactory);
    QVERIFY(Read(factory) == cutFactory.left(13 + 300 * 4096) + factoryBanks.mid(13 + 300 * 4096));
    QVERIFY(Read(library + ".bad") == cutLibrary);
    QVERIFY(Read(library).mid(13 + 321, 13) == "<VEZ 3   Libr" && !Read(library).contains("Second Cut"));
    QVERIFY(Read(phantom + ".bad") == cutPhantom);
    QVERIFY(Read(phantom) == collection.left(524288) + "endofbanksBANK 1\r\n");

    const Run again = RunEditor(QStringLiteral("open"));
    QVERIFY2(again.ended, again.errors.constData());
    QCOMPARE(again.boxes, QStringList{quit});
    QVERIFY(Read(user) == listed);
    QVERIFY(Read(factory).startsWith(cutFactory.left(13 + 300 * 4096)));
  }

  // While the editor runs, another program renames a store of two templates
  // over the sequencer template store, writes one template into the filter
  // template store and cuts the wavetable store to its first wave: the quit
  // leaves each as that program made it, keeps this run's lists beside them
  // in files the windows' Load opens, and says so; the next start reads the
  // user's files without a word.
  void templateAndWavetableStoresChangedWhileTheEditorRunsAreStillTheUsersAfterTheQuit() {
    const QString seq = data + "Vez3seqlib.ini", flt = data + "Vez3fltlib.ini", waves = data + "Vez3wavlib.dat";
    const QString seqKept = data + "Vez3seqlib kept.vez3sq", fltKept = data + "Vez3fltlib kept.vez3flt",
                  wavesKept = data + "Vez3wavlib kept.vez3wt";
    for (const QString &kept : {seqKept, fltKept, wavesKept}) QFile::remove(kept);
    const QByteArray seqAtStart = "Vez3SeqTempl>" + QByteArray(4096, '\x11') + "<Vez3SeqTempl";
    const QByteArray fltAtStart = "Vez3FltTempl>" + QByteArray(2 * 4096, '\x12') + "<Vez3FltTempl";
    QVERIFY(Write(seq, seqAtStart));
    QVERIFY(Write(flt, fltAtStart));
    QVERIFY(Write(waves, Wave40() + Five()));

    const Run run = RunEditor(QStringLiteral("change"));
    QVERIFY2(run.ended, run.errors.constData());
    QVERIFY(!run.said.contains(QStringLiteral("not replaced")) && !run.said.contains(QStringLiteral("not rewritten")) &&
            !run.said.contains(QStringLiteral("not cut")));
    QCOMPARE(Read(seq), TwoTemplates());
    QCOMPARE(Read(flt), OneFilterTemplate());
    QCOMPARE(Read(waves), Wave40());
    // This run's lists: what was read and what the run added.
    QCOMPARE(Read(seqKept), QByteArray("Vez3SeqTempl>" + QByteArray(4096, '\x11') + QByteArray(4096, '\x22') +
                                       "<Vez3SeqTempl"));
    QCOMPARE(Read(fltKept), QByteArray("Vez3FltTempl>" + QByteArray(2 * 4096, '\x12') + QByteArray(4096, '\x21') +
                                       "<Vez3FltTempl"));
    QVERIFY(Read(wavesKept).startsWith(Wave40() + Five() + QByteArray("\xF0\x01\x31\x6A\x00\x00\x00\x28Kept", 12)));
    const QString changed = QStringLiteral("another program changed it while the editor was running");
    QCOMPARE(run.boxes,
             (QStringList{QStringLiteral("yesno: Are you sure you want to exit?"),
                          QStringLiteral("message: These files were left as they were:\n"
                                         "\"%1\": %4; this run's sequencer templates were saved as \"%5\".\n"
                                         "\"%2\": %4; this run's filter templates were saved as \"%6\".\n"
                                         "\"%3\": %4; this run's wavetables were saved as \"%7\".")
                              .arg(seq, flt, waves, changed, seqKept, fltKept, wavesKept)}));

    const Run next = RunEditor(QStringLiteral("open"));
    QVERIFY2(next.ended, next.errors.constData());
    QCOMPARE(next.boxes, QStringList{QStringLiteral("yesno: Are you sure you want to exit?")});
    QVERIFY(next.said.contains(QStringLiteral("waves: 1")));
    QCOMPARE(Read(seq), TwoTemplates());
    QCOMPARE(Read(flt), OneFilterTemplate());
    QCOMPARE(Read(waves), Wave40());
  }
};

int main(int argc, char **argv) {
  if (argc >= 4 && std::strcmp(argv[1], kEditor) == 0) {
    int n = 1;
    return RunEditor(n, argv, QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  QApplication app(argc, argv);
  StoresKeptTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "StoresKept_test.moc"
