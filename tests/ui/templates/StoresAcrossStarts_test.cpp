// The template stores across the editor's real start and quit, each run this
// program started again as the editor (the application object, the start-up
// and the event loop that main() runs, over the recording MIDI system): both
// template windows opened from their menus, the quit answered Yes. Stores
// planted in the data folder, their templates drawn at random from a seed
// with names that hold any byte or are named like every marker, every third
// with a byte of a value's 7th bit set (outside its range), are read back and
// written by the quit byte for byte, without a word; damaged ones give only
// the templates that stand whole where the layout puts them, say what is
// wrong, and are kept aside byte for byte.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <random>

#include "core/files/Seq_Module.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/editor/EditX.h"
#include "ui/menus/Commands.h"
#include "support/EditorProcess.h"
#include "support/GeneratedPrograms.h"
#include "support/ProgramImages.h"
#include "support/TestFiles.h"

using namespace vez3;

namespace {

using sim::Say;

// The editor's side: started, both template windows opened from the menus,
// what their lists hold said, and the quit.
int RunEditor(int argc, char **argv) {
  Application app(argc, argv);
  MidiLayer::Install(std::make_unique<RecordingMidiSystem>());
  SetDialogAnswerer([](const QString &kind, const QString &text) {
    Say(QStringLiteral("box %1: %2").arg(kind, text));
    return DialogAnswer{};
  });
  sim::StartEditorThen(&app, [] {
    ui::EditX().MenuEdit().trigger(QStringLiteral("FileSequencerTemplates"));
    ui::EditX().MenuEdit().trigger(QStringLiteral("FileFilterTemplates"));
    Say(QStringLiteral("templates: %1 %2").arg(Seq_Module::SEQ_COL_count).arg(Seq_Module::FLT_COL_count));
    // What the windows' opening has to tell comes first.
    QTimer::singleShot(300, [] { ui::EditX().close(); });
  });
  const int code = app.exec();
  Say(QStringLiteral("ended"));
  return code;
}

QByteArray AsQBytes(const Bytes &b) { return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size())); }

// A store as the editor writes it: its markers around `n` templates drawn
// from `rng`, the first named like every marker in turn; the last named
// `last` when given; every third with oscillator 3's shape's 7th bit set.
QByteArray Store(const char *open, const char *close, int n, std::mt19937 &rng, const char *last = nullptr) {
  QByteArray out(open);
  for (int i = 0; i < n; ++i) {
    Bytes t = sim::ValuesInRange(
        sim::RandomProgram(rng, i, i + 1 == n && last ? last : i < 13 ? sim::kFileMarkers[i] : nullptr), i);
    if (i % 3 == 2) t[11] |= 0x80;
    out += AsQBytes(t);
  }
  return out + close;
}

} // namespace

class StoresAcrossStartsTest : public QObject {
  Q_OBJECT

  QString seq, flt;
  const QString quit = QStringLiteral("yesno: Are you sure you want to exit?");

  using Run = sim::EditorRun;

  static Run RunEditor() { return sim::RunAsEditor({}); }

private slots:
  void initTestCase() {
    const QString data = DataFolder(true);
    QVERIFY(!data.isEmpty());
    seq = data + "Vez3seqlib.ini";
    flt = data + "Vez3fltlib.ini";
  }

  // 20 sequencer and 15 filter templates: read at the start, and the quit
  // writes each store back as it was.
  void plantedStoresReadBackWithoutAWord() {
    constexpr std::uint32_t kSeed = 80;
    std::mt19937 rng(kSeed);
    const QByteArray seqStore = Store("Vez3SeqTempl>", "<Vez3SeqTempl", 20, rng);
    const QByteArray fltStore = Store("Vez3FltTempl>", "<Vez3FltTempl", 15, rng);
    sim::Write(seq, seqStore);
    sim::Write(flt, fltStore);
    const Run run = RunEditor();
    QVERIFY2(run.ended, run.errors.constData());
    QCOMPARE(run.boxes, QStringList{quit});
    QVERIFY2(run.said.contains(QStringLiteral("templates: 20 15")), qPrintable(run.said.join('|')));
    QVERIFY2(sim::Read(seq) == seqStore, qPrintable(QStringLiteral("seed %1").arg(kSeed)));
    QVERIFY2(sim::Read(flt) == fltStore, qPrintable(QStringLiteral("seed %1").arg(kSeed)));
    QVERIFY(!QFile::exists(seq + ".bad") && !QFile::exists(flt + ".bad"));
  }

  // A sequencer store cut 100 bytes into its last template, which is named
  // like its closing marker, gives its 4 whole templates; a filter store of
  // 28 templates with 100 bytes after its first gives all 28, each whole in
  // its place. Both are told and kept aside; the quit writes the lists, and
  // the next start says nothing.
  void damagedStoresGiveOnlyWholeTemplatesInTheirPlaces() {
    std::mt19937 rng(81);
    const QByteArray whole = Store("Vez3SeqTempl>", "<Vez3SeqTempl", 5, rng, "<Vez3SeqTempl");
    const QByteArray cut = whole.left(13 + 4 * 4096 + 100);
    const QByteArray filters = Store("Vez3FltTempl>", "<Vez3FltTempl", 28, rng);
    QByteArray inside = filters;
    inside.insert(13 + 4096, QByteArray(100, '\x5A'));
    sim::Write(seq, cut);
    sim::Write(flt, inside);
    const Run run = RunEditor();
    QVERIFY2(run.ended, run.errors.constData());
    QCOMPARE(run.boxes,
             (QStringList{QStringLiteral("message: The sequencer template store \"%1\" ends without "
                                         "\"<Vez3SeqTempl\": the 100 bytes after its 4 whole templates were left "
                                         "out. It was kept as \"%1.bad\"; the list holds what could be read from it.")
                              .arg(seq),
                          QStringLiteral("message: The filter template store \"%1\" holds bytes among its "
                                         "templates: the 100 bytes between its templates 1 and 2 were left out. It "
                                         "was kept as \"%1.bad\"; the list holds what could be read from it.")
                              .arg(flt),
                          quit}));
    QVERIFY2(run.said.contains(QStringLiteral("templates: 4 28")), qPrintable(run.said.join('|')));
    QCOMPARE(sim::Read(seq + ".bad"), cut);
    QCOMPARE(sim::Read(flt + ".bad"), inside);
    QCOMPARE(sim::Read(seq), whole.left(13 + 4 * 4096) + "<Vez3SeqTempl");
    QCOMPARE(sim::Read(flt), filters);

    const Run again = RunEditor();
    QVERIFY2(again.ended, again.errors.constData());
    QCOMPARE(again.boxes, QStringList{quit});
    QCOMPARE(sim::Read(seq), whole.left(13 + 4 * 4096) + "<Vez3SeqTempl");
    QCOMPARE(sim::Read(seq + ".bad"), cut);
    QCOMPARE(sim::Read(flt), filters);
  }
};

int main(int argc, char **argv) {
  if (argc >= 2 && std::strcmp(argv[1], sim::kAsEditor) == 0) {
    int n = 1;
    return RunEditor(n, argv);
  }
  QApplication app(argc, argv);
  StoresAcrossStartsTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "StoresAcrossStarts_test.moc"
