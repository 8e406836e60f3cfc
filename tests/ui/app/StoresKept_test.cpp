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
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "core/app/Preferences_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/editor/ContentViews.h"
#include "core/generators/engine/PadPresetClass.h"
#include "core/library/Library_Class.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/phantom/PhantomClass.h"
#include "core/midi/MIDI_Module.h"
#include "core/transfer/WinPrgSend_supportModule.h"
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
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/generators/MousePad.h"
#include "ui/generators/panels/MorpherCont.h"
#include "ui/generators/panels/SndMutCont.h"
#include "ui/menus/Commands.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"
#include "support/EditorProcess.h"
#include "support/GeneratedPrograms.h"
#include "support/ProgramImages.h"
#include "support/Generated.h"
#include "ui/app/StoreWindows.h"

using namespace vez3;

namespace {

using sim::Say;

// ---- The editor's side -------------------------------------------------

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

// Both breeding panels shown and the X-Y Pad window opened, so that their
// settings files are read and the quit writes them; with a seed, every
// setting the quit writes made up from it first, as the editor may hold it:
// kept lines of any bytes but a line end, numbers and switches across their
// ranges, the names sent waves give, whole messages, exclusion flags and pad
// presets whose names are any bytes.
void SettingsSession(const QString &seed) {
  namespace PF = ui::P3_FunctionsModule;
  PF::OrganizeEdit(ContentViews::kGenetics);
  PF::OrganizeEdit(ContentViews::kMorpher);
  MousePad::Show(true);
  if (seed.isEmpty()) return;
  std::mt19937 rng(seed.toUInt());
  const auto between = [&rng](int low, int high) { return generated::Between(rng, low, high); };
  const auto text = [&](int length, int low) {
    std::string t;
    while (int(t.size()) < length) t += char(between(low, 0xFF));
    for (char &c : t) c = c == '\n' || c == '\x7F' ? ' ' : c;
    return t;
  };
  Declarations::ssA[0] = text(between(0, 30), 0);
  Declarations::ssA[1] = text(between(0, 30), 0) + "\r";
  Key_Piano_Module::MIDI_CH = between(0, 15);
  Key_Piano_Module::MIDIVolume = between(1, 127);
  WinPrgSend_supportModule::TimerSpoolPeriod = between(0, 5000);
  MIDI_Module::ClockOn = between(0, 1), MIDI_Module::VsysexOn = between(0, 1);
  MIDI_Module::RealTmCnt = false, Declarations::XP_ON = between(0, 1);
  for (std::size_t i = 0; i < 6; ++i) {
    Preferences_Module::PrefColor[i] = text(between(0, 20), 0x20);
    for (char &c : Preferences_Module::PrefColor[i]) c = char(c & 0x7F) == 0x7F ? ' ' : char(c & 0x7F); // text
  }
  Preferences_Module::Pref_Control[0] = between(0, 1) ? 1 : -1;
  Preferences_Module::Pref_Control[1] = between(0, 2);
  for (std::size_t i = 2; i < 21; ++i) Preferences_Module::Pref_Control[i] = between(-100000, 100000);
  Preferences_Module::ED_TYPE = between(0, 9), Preferences_Module::ED_V_SCALE = between(0, 9);
  Preferences_Module::ED_H_SCALE = between(0, 9);
  for (std::size_t e = 0; e <= 80; ++e)
    WaveTModule::WaveNames[e] = e >= 6 && e < 70 ? std::to_string(e - 5) + " " + text(8, 0x20) : text(between(1, 12), 0x21);
  WaveTModule::WaveSysexCol.clear();
  for (int k = 0; k < 3; ++k) {
    Bytes m{0xF0, 0x01, 0x31, std::uint8_t(k == 1 ? 0x02 : 0x6A), 0, 0, 0, std::uint8_t(between(32, 63))};
    for (int i = between(8, 200); i > 0; --i) m.push_back(std::uint8_t(between(0, 0x7F)));
    m.push_back(0xF7);
    WaveTModule::WaveSysexCol.push_back(m);
  }
  const auto preset = [&] {
    PadPresetClass presets;
    const auto axis = [&] { return between(0, 3) == 0 ? -1 : between(0, 10000); };
    std::string name = text(between(0, 60), 0);
    while (!name.empty() && name.back() == '\0') name.pop_back();
    presets.AddPreset(name, axis(), axis(), axis(), axis());
    presets.set_CurPad(presets.Size());
    return presets.Pad_Collect();
  };
  // The rows of the table and the switches the exclusion panel has.
  for (GeneratParClass *g : {&ui::EditX().SndMut().GEN_OBJ, &ui::EditX().Morpher().GEN_OBJ}) {
    for (int r = 0; r <= int(g->GenPar_Count); ++r) g->set_ParFilter(r, between(0, 1));
    for (int k = 0; k < GeneratParClass::kSwitchesRead; ++k) g->set_ButFilter(k, between(0, 1));
  }
  ui::EditX().SndMut().PadC().LoadPad(preset());
  ui::EditX().Morpher().PadC().LoadPad(preset());
  MousePad::MousePad().PadC()->LoadPad(preset());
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
    if (mode == QLatin1String("settings")) SettingsSession(file);
    Say(QStringLiteral("window: %1x%2").arg(ui::EditX().width()).arg(ui::EditX().height()));
    if (mode == QLatin1String("change")) {
      storewindows::GiveEachSomethingToKeep();
      ReplaceWindowStores();
    }
    if (mode == QLatin1String("replace")) {
      // The session's work in the library, then the other program's file.
      P3_program program;
      program.SetData(sim::ValuesInRange(Bytes(4096, 0x22)));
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

// A library file of two programs, named and filed as given.
Bytes TwoPrograms(const std::array<const char *, 2> &names, const std::array<int, 2> &categories) {
  Library_Class two(false);
  for (int k = 0; k < 2; ++k) {
    P3_program program;
    program.SetData(sim::ValuesInRange(Bytes(4096, 0x21)));
    program.SetNameA(names[std::size_t(k)]);
    two.AddItem(program.GetData(), categories[std::size_t(k)]);
  }
  return two.file_Collect();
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

  using Run = sim::EditorRun;

  static Run RunEditor(const QString &mode, const QString &file = {}) { return sim::RunAsEditor({mode, file}); }

  static QString Kept(const QString &what, const QString &path, const QString &reason, const QString &instead) {
    return QStringLiteral("message: The %1 \"%2\" could not be used: %3. It was kept as \"%2.bad\", and %4.")
        .arg(what, path, reason, instead);
  }
  // A settings file read in part: what it holds, what was left out, and
  // what holds what could be read of it.
  // `holder` with its verb: "the editor holds", "the Phantom banks hold".
  static QString KeptInPart(const QString &what, const QString &path, const QString &told, const QString &holder) {
    return QStringLiteral("message: The %1 \"%2\" %3. It was kept as \"%2.bad\"; %4 what could be read from it.")
        .arg(what, path, told, holder);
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
             (QStringList{QStringLiteral("message: The wavetable store \"%1\" holds bytes after its last whole "
                                         "message: the 1000 bytes after its last whole message were left out. It was "
                                         "kept as \"%1.bad\"; the list holds what could be read from it.")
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
    const QStringList told = {
        KeptInPart(QStringLiteral("settings file"), ini,
                   QStringLiteral("holds what the editor does not write: line 33 does not read as a number from 0 to "
                                  "127, so it was left out; lines 3, 4, 5 and 31 are empty, where the editor writes "
                                  "values"),
                   QStringLiteral("the editor holds")),
        KeptInPart(QStringLiteral("preferences file"), prefs,
                   QStringLiteral("holds more than the 34 lines the editor writes: the 1000 bytes after its 34 lines "
                                  "were left out"),
                   QStringLiteral("the editor holds")),
        KeptInPart(QStringLiteral("wave-name file"), names,
                   QStringLiteral("holds more than the 81 lines the editor writes: the 1000 bytes after its 81 lines "
                                  "were left out"),
                   QStringLiteral("the wave-name list holds")),
        KeptInPart(QStringLiteral("filter template store"), flt,
                   QStringLiteral("ends without \"<Vez3FltTempl\": the 100 bytes after its 2 whole templates were "
                                  "left out"),
                   QStringLiteral("the list holds")),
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
    program.SetData(sim::ValuesInRange(Bytes(4096, 0x21)));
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
  // its first bank (where its banks stand cannot be told: they read as
  // programs from either place) and settings files the user cannot read: each
  // named at the start, with what it is, and kept aside byte for byte, and
  // nothing written that the next start sets aside.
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
        QStringLiteral("message: The Phantom banks file \"%1\" could not be used: it holds 4096 bytes more than its "
                       "one named bank before \"endofbanks\", and its records read as programs both from its first "
                       "byte and from byte 4096, so where its banks stand cannot be told. It was kept as \"%1.bad\"; "
                       "the Phantom banks begin with one bank of initial programs.")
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
    QVERIFY(Read(phantom) == collection); // the one bank of initial programs the first run held too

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
    const Bytes whole = TwoPrograms({"<VEZ 3   Libr", "Second Cut"}, {3, 3});
    const QByteArray cutLibrary = QByteArray(reinterpret_cast<const char *>(whole.data()), 13 + 4096 + 2000);
    QVERIFY(Write(library, cutLibrary));
    // The Phantom banks store cut inside its marker, after its one bank.
    const QByteArray cutPhantom = collection.left(524288 + 5);
    QVERIFY(Write(phantom, cutPhantom));

    const Run start = RunEditor(QStringLiteral("open"));
    QVERIFY2(start.ended, start.errors.constData());
    const QStringList told = {
        KeptInPart(QStringLiteral("bank store"), factory,
               QStringLiteral("is cut short: its banks end without \"<Vez 3   Data\" after 300 whole programs; the 1000 "
                              "bytes after them, not a whole program, were left out; the slots from F7 P 45 on hold "
                              "the shipped factory banks' programs"),
               QStringLiteral("the editor's copy of the factory banks holds")),
        KeptInPart(QStringLiteral("program library"), library,
               QStringLiteral("is cut short: it ends after one whole program, without \"<VEZ 3   Libr\" or its "
                              "category names; the 2000 bytes after them, not a whole 4096-byte record, were left out"),
               QStringLiteral("the library holds")),
        KeptInPart(QStringLiteral("Phantom banks file"), phantom,
               QStringLiteral("is not as the editor writes it: it ends after its one whole bank with no "
                              "\"endofbanks\" and no bank names, and the 5 bytes after them, not a whole bank, were "
                              "left out"),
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

  // Phantom banks stores planted in the settings folder, through the real
  // start and quit. A collection as the editor writes it, of programs as the
  // synthesizer sends them (names of any byte, names like each marker, a
  // bank named "endofbanks"), comes back byte for byte without a word, and so
  // does one of whose programs one holds a value outside its range. One whose
  // last bank is cut short, with such a program, gives its two whole banks,
  // says so and is kept aside. One whose sizes add up with its records
  // shifted (1000 bytes before its banks, its last bank 1000 bytes short), and
  // one of random bytes, hold no programs: told (the first once the window has
  // been drawn), kept aside byte for byte, the Phantom banks beginning with one
  // bank of initial programs, and the next start takes what the quit wrote
  // silently.
  void phantomStoresAreReadWhereTheirLayoutPutsThem() {
    const QString phantom = data + "p3phantombanks.dat";
    const QString quit = QStringLiteral("yesno: Are you sure you want to exit?");
    std::mt19937 rng(81);
    std::vector<Bytes> banks(3);
    for (Bytes &bank : banks)
      for (int p = 0; p < 128; ++p) {
        const Bytes program = sim::ReceivedProgram(rng);
        bank.insert(bank.end(), program.begin(), program.end());
      }
    const auto bytes = [](const Bytes &b) { return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size())); };
    const std::vector<std::string> names{"RÄÉ Pads", "endofbanks", "<Vez 3   Data"};
    const QByteArray whole = bytes(PhantomFile::Write({banks, names}));
    std::vector<Bytes> odd = banks;
    odd[1][5 * 4096 + P3_program::kTempo] = 23;
    const QByteArray withOdd = bytes(PhantomFile::Write({odd, names}));
    const QByteArray lastCut = withOdd.left(3 * 524288 - 1000) + withOdd.mid(3 * 524288);
    const QByteArray twoBanks = bytes(PhantomFile::Write({{odd[0], odd[1]}, {names[0], names[1]}}));
    QByteArray shifted = QByteArray(1000, '\x0A') + whole.left(3 * 524288 - 1000) + whole.mid(3 * 524288);
    QByteArray random(2 * 524288 + 77, Qt::Uninitialized);
    for (char &c : random) c = char(rng() & 0xFF);
    const QString keptAside = "It was kept as \"" + phantom + ".bad\"; the Phantom banks begin with one bank of initial "
                              "programs.";
    const struct {
      const char *what;
      QByteArray planted, afterQuit; // after the quit: empty where the start kept the file aside for initial programs
      QString told;                  // the message, empty for none
    } cases[] = {
        {"as the editor writes it", whole, whole, {}},
        {"a program with a value outside its range", withOdd, withOdd, {}},
        {"its last bank 1000 bytes short, a program with a value outside its range", lastCut, twoBanks,
         "message: The Phantom banks file \"" + phantom + "\" is not as the editor writes it: it holds 1000 bytes "
         "fewer than its 3 named banks before \"endofbanks\": its 2 banks were read from its first byte, where its "
         "records read as programs, and not from byte 523288, where they do not; 1 of its 256 programs does not read "
         "as a program (program 6 of bank \"endofbanks\": its parameter 298 (BPM) is 23, outside 30 to 250). It was "
         "kept as \"" + phantom + ".bad\"; the Phantom banks hold what could be read from it."},
        {"shifted, its sizes adding up", shifted, {},
         "message: The Phantom banks file \"" + phantom + "\" could not be used: it holds no programs: none of the 384 "
         "records of its 3 banks reads as a program. " + keptAside},
        {"random bytes", random, {},
         "message: The Phantom banks file \"" + phantom + "\" could not be used: it holds no programs: none of the 256 "
         "records of its 2 whole banks reads as a program, and it has no \"endofbanks\". " + keptAside},
    };
    for (const auto &c : cases) {
      QFile::remove(phantom + ".bad");
      QVERIFY(Write(phantom, c.planted));
      const Run start = RunEditor(QStringLiteral("open"));
      QVERIFY2(start.ended, start.errors.constData());
      QCOMPARE(start.boxes.last(), quit);
      if (c.told.isEmpty()) {
        QVERIFY2(start.boxes.size() == 1, qPrintable(QLatin1String(c.what) + ": " + start.boxes.join('\n')));
      } else {
        QCOMPARE(start.boxes.size(), 2);
        QCOMPARE(start.boxes[0], c.told);
      }
      const bool asideForInitial = c.afterQuit.isEmpty();
      if (!asideForInitial) QVERIFY2(Read(phantom) == c.afterQuit, c.what);
      QCOMPARE(QFile::exists(phantom + ".bad"), !c.told.isEmpty());
      if (!c.told.isEmpty()) QVERIFY2(Read(phantom + ".bad") == c.planted, c.what);
      const QByteArray written = Read(phantom);
      if (asideForInitial) {
        const auto collection = PhantomFile::Read(Bytes(written.begin(), written.end()));
        QVERIFY(collection && collection->names == std::vector<std::string>{"INITIAL PROGRAMS"});
      }
      const Run again = RunEditor(QStringLiteral("open"));
      QVERIFY2(again.ended, again.errors.constData());
      QCOMPARE(again.boxes, QStringList{quit});
      QVERIFY2(Read(phantom) == written, c.what);
    }
  }

  // What the start would change of the stores it reads, it keeps aside first
  // and tells: a factory bank store with bit 7 set in three category bytes,
  // and a library whose record has it set in its category byte. The quit
  // writes what was read, which the next start takes without a word; the
  // user's bytes stay as they were.
  void storesTheStartWouldChangeAreKeptAsideFirst() {
    const QString factory = data + "VEZ_3_factory.dat", library = data + "vez3_lib.ini";
    const QString quit = QStringLiteral("yesno: Are you sure you want to exit?");
    for (const QString &path : {factory, library}) {
      QFile::remove(path);
      QFile::remove(path + ".bad");
    }
    const Run first = RunEditor(QStringLiteral("open"));
    QVERIFY2(first.ended, first.errors.constData());
    QByteArray flipped = Read(factory);
    QCOMPARE(flipped.size(), 2097178);
    for (const int k : {2, 130, 400}) flipped[13 + k * 4096 + P3_program::kCategory] = char(flipped[13 + k * 4096 + P3_program::kCategory] | 0x80);
    QVERIFY(Write(factory, flipped));
    const Bytes written = TwoPrograms({"First", "Second"}, {3, 4});
    QByteArray flippedLibrary(reinterpret_cast<const char *>(written.data()), qsizetype(written.size()));
    flippedLibrary[13 + P3_program::kCategory] = char(3 | 0x80);
    QVERIFY(Write(library, flippedLibrary));

    const Run start = RunEditor(QStringLiteral("open"));
    QVERIFY2(start.ended, start.errors.constData());
    QCOMPARE(start.boxes.size(), 3);
    QCOMPARE(start.boxes.last(), quit);
    const QString bank = "message: The bank store \"" + factory + "\" holds category bytes above 25: 3 of its 512 "
                         "programs do not read as programs (the first, F5 P 3: its category byte is ";
    const QString lib = "message: The program library \"" + library + "\" is not as the editor writes it: 1 of its 2 "
                        "programs has a category byte above 30, which the library reads as 0; 1 of its 2 programs "
                        "does not read as a program (program 1: its category byte is 131, above 30). It was kept as \"" +
                        library + ".bad\"; the library holds what could be read from it.";
    QVERIFY2(start.boxes.filter(bank).size() == 1, qPrintable(start.boxes.join('\n')));
    QVERIFY2(start.boxes.contains(lib), qPrintable(start.boxes.join('\n')));
    QCOMPARE(Read(factory + ".bad"), flipped);
    QCOMPARE(Read(library + ".bad"), flippedLibrary);
    for (const int k : {2, 130, 400}) QCOMPARE(int(Read(factory)[13 + k * 4096 + P3_program::kCategory]), 0);
    QVERIFY(Read(library).contains("First") && Read(library).contains("Second"));

    const Run again = RunEditor(QStringLiteral("open"));
    QVERIFY2(again.ended, again.errors.constData());
    QCOMPARE(again.boxes, QStringList{quit});
    QCOMPARE(Read(factory + ".bad"), flipped);
    QCOMPARE(Read(library + ".bad"), flippedLibrary);
    for (const QString &path : {factory, library}) QFile::remove(path + ".bad");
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

private:
  // The settings files, the wave-name file, the wavetable store and the
  // breeding panels' and X-Y pad's files, as the user's last quit left them
  // (the first of the two runs below): kept here for the damage that follows.
  QMap<QString, QByteArray> written;
  static QStringList SettingsFiles() {
    return {"qvmmidivez3.ini", "vez3pro.ini",     "vez3rf.ini",      "vez3wave.nam",
            "Vez3wavlib.dat",  "soundGen.prfn",   "soundMorph.prfn", "soundPad.prfn"};
  }
  // A file without the window's place (lines 31 and 32 of the preferences
  // file), which each quit stores as the window stands.
  static QByteArray WithoutPlace(const QString &name, const QByteArray &bytes) {
    if (name != QLatin1String("vez3rf.ini")) return bytes;
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() > 32) lines[30] = lines[31] = "place";
    return lines.join('\n');
  }
  // What the runs before kept aside of the settings files (a folder, where
  // the user could not read a file), so that each is kept as ".bad".
  void RemoveKept() const {
    for (const QString &name : SettingsFiles())
      for (const QString &kept : QDir(data).entryList({name + ".bad*"}, QDir::AllEntries | QDir::NoDotAndDotDot))
        if (!QFile::remove(data + kept)) QDir(data + kept).removeRecursively();
  }

private slots:
  // Every setting made up from a seed in a fresh settings folder and written
  // by the quit is read back by the next start without a word, and that
  // start's quit writes the same bytes.
  void settingsTheQuitWroteAreReadBackWithEveryValue() {
    RemoveKept();
    for (const QString &name : SettingsFiles()) QFile::remove(data + name);
    const QString seed = QString::number(generated::FirstSeed(1913));
    const QString quit = QStringLiteral("yesno: Are you sure you want to exit?");
    const Run made = RunEditor(QStringLiteral("settings"), seed);
    QVERIFY2(made.ended, made.errors.constData());
    QVERIFY2(made.boxes == QStringList{quit}, qPrintable("seed " + seed + ":\n" + made.boxes.join('\n')));
    for (const QString &name : SettingsFiles()) {
      written[name] = Read(data + name);
      QVERIFY2(!written[name].isEmpty(), qPrintable(name));
    }
    const Run next = RunEditor(QStringLiteral("settings"));
    QVERIFY2(next.ended, next.errors.constData());
    QVERIFY2(next.boxes == QStringList{quit}, qPrintable("seed " + seed + ":\n" + next.boxes.join('\n')));
    for (const QString &name : SettingsFiles()) {
      const QByteArray now = WithoutPlace(name, Read(data + name)), then = WithoutPlace(name, written[name]);
      qsizetype at = 0;
      while (at < now.size() && at < then.size() && now[at] == then[at]) ++at;
      QVERIFY2(now == then, qPrintable(QStringLiteral("seed %1: %2 differs from byte %3 on").arg(seed, name).arg(at)));
    }
  }

  // Those files as a user may find them: the preferences file with a line end
  // turned into another byte (lines 32 and 33 joined), the general settings
  // file holding 16 as the channel, the MIDI settings file cut after line 7,
  // random bytes with no line end as the wave-name file, and the generator's
  // file with 100 random bytes after it. The start names each with what is
  // wrong and where, keeps each aside byte for byte and takes only what stands
  // in place: the MIDI file's lines it does not hold read as empty lines (the
  // real-time switch on), the general settings file's kept lines written back
  // with every byte, the generator's settings written back as they were (the
  // bytes after them read as its parent slots, which are not written).
  void damagedSettingsFilesAreToldWhereAndKeptAside() {
    QVERIFY(!written.isEmpty());
    std::mt19937 rng(generated::FirstSeed(1913));
    const QString prefs = data + "vez3rf.ini", ini = data + "vez3pro.ini", midi = data + "qvmmidivez3.ini",
                  names = data + "vez3wave.nam", gen = data + "soundGen.prfn";
    RemoveKept();
    for (const QString &name : SettingsFiles()) QVERIFY(Write(data + name, written[name]));
    const auto lineEnd = [](const QByteArray &t, int n) {
      int at = -1;
      while (n-- > 0) at = t.indexOf('\n', at + 1);
      return at;
    };
    QByteArray joined = written["vez3rf.ini"];
    joined[lineEnd(joined, 32)] = '*';
    const QByteArray ini16 = written["vez3pro.ini"].left(lineEnd(written["vez3pro.ini"], 29) + 1) + "16" +
                             written["vez3pro.ini"].mid(lineEnd(written["vez3pro.ini"], 30));
    const QByteArray midi7 = written["qvmmidivez3.ini"].left(lineEnd(written["qvmmidivez3.ini"], 7) + 1);
    QByteArray random;
    for (const std::uint8_t b : generated::RandomBytes(rng, 300)) random += char(b == '\n' || b == '\r' ? 0x05 : b);
    QByteArray longer = written["soundGen.prfn"];
    for (const std::uint8_t b : generated::RandomBytes(rng, 100)) longer += char(b);
    const QMap<QString, QByteArray> planted{{prefs, joined}, {ini, ini16}, {midi, midi7}, {names, random}, {gen, longer}};
    for (auto p = planted.begin(); p != planted.end(); ++p) QVERIFY(Write(p.key(), p.value()));

    const Run start = RunEditor(QStringLiteral("settings"));
    QVERIFY2(start.ended, start.errors.constData());
    const QStringList told = {
        KeptInPart(QStringLiteral("preferences file"), prefs,
               QStringLiteral("holds fewer than the 34 lines the editor writes: line 32 does not hold a number, so it "
                              "and what follows it were left out, as they may not stand where the editor writes "
                              "them; it ends after line 33, so line 34 is not in it"),
               QStringLiteral("the editor holds")),
        KeptInPart(QStringLiteral("settings file"), ini,
               QStringLiteral("holds what the editor does not write: line 30 does not read as a number from 0 to 15, "
                              "so it was left out"),
               QStringLiteral("the editor holds")),
        KeptInPart(QStringLiteral("MIDI settings file"), midi,
               QStringLiteral("holds fewer than the 10 lines the editor writes: it ends after line 7, so lines 8 to 10 "
                              "are not in it"),
               QStringLiteral("the editor holds")),
        KeptInPart(QStringLiteral("generator settings file"), gen,
               QStringLiteral("holds more than the 2100 bytes the editor writes: its bytes 2100 to 2199 are read as "
                              "those of its longer form, but not written back"),
               QStringLiteral("the panel holds")),
    };
    for (const QString &box : told)
      QVERIFY2(start.boxes.contains(box), qPrintable(box + "\nnot among\n" + start.boxes.join('\n')));
    const QStringList notText = start.boxes.filter(
        QStringLiteral("message: The wave-name file \"%1\" could not be used: it is not a text file: its byte ").arg(names));
    QCOMPARE(notText.size(), 1);
    QVERIFY2(notText[0].endsWith(QStringLiteral(". It was kept as \"%1.bad\", and the built-in wave names are used.")
                                     .arg(names)),
             qPrintable(notText[0]));
    QCOMPARE(start.boxes.size(), told.size() + 2);
    for (auto p = planted.begin(); p != planted.end(); ++p) QCOMPARE(Read(p.key() + ".bad"), p.value());

    // What the quit wrote: the kept lines with every byte, the channel as the
    // start left it, the real-time switch the cut file did not hold on, the
    // lines before the joined one, the generator's settings as they were.
    const QList<QByteArray> iniNow = Read(ini).split('\n'), iniThen = written["vez3pro.ini"].split('\n');
    QCOMPARE(iniNow.mid(0, 29), iniThen.mid(0, 29));
    QCOMPARE(iniNow[29], QByteArray("0"));
    const QList<QByteArray> midiNow = Read(midi).split('\n');
    QCOMPARE(midiNow.mid(0, 7), written["qvmmidivez3.ini"].split('\n').mid(0, 7));
    QCOMPARE(midiNow[7], QByteArray("on"));
    QCOMPARE(Read(prefs).split('\n').mid(0, 30), written["vez3rf.ini"].split('\n').mid(0, 30));
    QCOMPARE(Read(gen), written["soundGen.prfn"]);
    RemoveKept();
  }

  // A preferences file that ends after the window's width: the width is kept
  // (fitted on its own, centred), the file named and kept aside.
  void aWindowWidthWhoseHeightIsMissingIsKept() {
    RemoveKept();
    const QString prefs = data + "vez3rf.ini";
    QList<QByteArray> lines = Read(prefs).split('\n');
    QCOMPARE(lines.size(), 35);
    lines[32] = "620";
    const QByteArray cut = lines.mid(0, 33).join('\n') + '\n';
    QVERIFY(Write(prefs, cut));
    const Run start = RunEditor(QStringLiteral("settings"));
    QVERIFY2(start.ended, start.errors.constData());
    QVERIFY2(start.boxes.contains(KeptInPart(QStringLiteral("preferences file"), prefs,
                                             QStringLiteral("holds fewer than the 34 lines the editor writes: it "
                                                            "ends after line 33, so line 34 is not in it"),
                                             QStringLiteral("the editor holds"))),
             qPrintable(start.boxes.join('\n')));
    QVERIFY2(!start.said.filter(QRegularExpression(QStringLiteral("^window: 620x"))).isEmpty(),
             qPrintable(start.said.join('\n')));
    QCOMPARE(Read(prefs + ".bad"), cut);
    RemoveKept();
  }
};

int main(int argc, char **argv) {
  if (argc >= 4 && std::strcmp(argv[1], sim::kAsEditor) == 0) {
    int n = 1;
    return RunEditor(n, argv, QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  QApplication app(argc, argv);
  StoresKeptTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "StoresKept_test.moc"
