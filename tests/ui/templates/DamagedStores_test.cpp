// Damaged template stores, wavetable store and wave-name file across the
// editor's real start-up, the opening of their windows and the quit: each is
// told once, naming the file and the fault (what was left out of it, when
// its whole records or lines were taken), kept aside byte for byte, and never
// written over.
#include <QFile>
#include <QtTest>

#include "core/files/Seq_Module.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/editor/EditX.h"
#include "ui/menus/Commands.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"
#include "support/QuietEditor.h"
#include "ui/app/StoreWindows.h"
#include "support/TestFiles.h"

using namespace vez3;
namespace W = WaveTModule;

namespace {

using sim::Read;
using sim::Write;

QByteArray Wave(int slot, const char *name) {
  QByteArray m("\xF0\x01\x31\x6A\x00\x00\x00", 7);
  m += char(slot);
  m += QByteArray(name).leftJustified(8, ' ');
  for (int i = 0; i < 200; ++i) m += char(i & 0x7F);
  return m + '\xF7';
}

QString Data(const char *name) { return DataFolder(true) + QLatin1String(name); }
QString NamesFile() { return SettingsFolder(true) + QStringLiteral("vez3wave.nam"); }

} // namespace

class DamagedStoresTest : public QObject {
  Q_OBJECT
  QStringList boxes;
  QByteArray seq, flt, waves, names;

private slots:
  void initTestCase() {
    // Three sequencer templates, one byte short; random bytes for the filter
    // templates; two waves, one with a data byte of 94h; a name file of three
    // lines, one with a NUL byte.
    seq = "Vez3SeqTempl>" + QByteArray(3 * 4096, '\x11') + "<Vez3SeqTempl";
    seq.chop(1);
    std::uint32_t x = 9;
    for (int i = 0; i < 5000; ++i) flt += char((x = x * 1103515245u + 12345u) >> 24);
    waves = Wave(32, "One") + Wave(33, "Two");
    waves[250] = '\x94';
    names = QByteArray("Off\nSaw\0\nSine Two\n", 18);
    Write(Data("Vez3seqlib.ini"), seq);
    Write(Data("Vez3fltlib.ini"), flt);
    Write(Data("Vez3wavlib.dat"), waves);
    Write(NamesFile(), names);
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
  }

  void aDamagedWaveNameFileIsToldAtStartUp() {
    QTRY_COMPARE(boxes.size(), 1);
    // The file ends early, so a line end may be lost: its names are taken up
    // to the damaged line, the built-in ones stand for the rest.
    QCOMPARE(boxes[0], QStringLiteral("message: The wave-name file \"%1\" holds fewer than the 81 lines the editor "
                                      "writes: line 2 holds a byte that no name holds (byte 8 of the file, 00h), so it "
                                      "and what follows it were left out, as they may not stand where the editor "
                                      "writes them; it ends after line 3, so lines 4 to 81 are not in it. It was kept "
                                      "as \"%1.bad\"; the wave-name list holds what could be read from it. The wave "
                                      "names it does not give are the built-in ones.")
                           .arg(NamesFile()));
    QCOMPARE(W::WaveNames[0], std::string("Off"));
    QCOMPARE(W::WaveNames[1], std::string("Saw"));
    QCOMPARE(W::WaveNames[2], std::string("SSaw"));
    QCOMPARE(W::WaveNames[38], std::string("33 SEQUNTL"));
    QCOMPARE(Read(NamesFile() + ".bad"), names);
  }

  void eachDamagedStoreIsToldOnceWhenItsWindowOpens() {
    boxes.clear();
    MenuBar &bar = ui::EditX().MenuEdit();
    QVERIFY(bar.trigger(QStringLiteral("FileSequencerTemplates")));
    QTRY_COMPARE(boxes.size(), 1);
    // Its whole templates are taken.
    QCOMPARE(boxes[0], QStringLiteral("message: The sequencer template store \"%1\" ends without \"<Vez3SeqTempl\": "
                                      "the 12 bytes after its 3 whole templates were left out. It was kept as "
                                      "\"%1.bad\"; the list holds what could be read from it.")
                           .arg(Data("Vez3seqlib.ini")));
    QCOMPARE(Seq_Module::SEQ_COL_count, 3);
    QVERIFY(bar.trigger(QStringLiteral("FileFilterTemplates")));
    QTRY_COMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].startsWith("message: The filter template store \"" + Data("Vez3fltlib.ini") +
                                 "\" could not be used: it does not begin with \"Vez3FltTempl>\".") &&
                 boxes[1].contains("It was kept as \"" + Data("Vez3fltlib.ini") + ".bad\""),
             qPrintable(boxes[1]));
    QCOMPARE(Seq_Module::FLT_COL_count, 0);
    QVERIFY(ui::App::_WaveTablesMenu_Action());
    QTRY_COMPARE(boxes.size(), 3);
    // The whole wave before the damaged one is taken.
    QCOMPARE(boxes[2], QStringLiteral("message: The wavetable store \"%1\" holds bytes after its last whole message: "
                                      "the 217 bytes "
                                      "from its message 2 on were left out, as message 2 is not whole: its byte 34 "
                                      "is 94h; data bytes must be below 80h. It was kept as \"%1.bad\"; the list "
                                      "holds what could be read from it.")
                           .arg(Data("Vez3wavlib.dat")));
    QCOMPARE(W::WaveSysexCol.size(), std::size_t(1));
    // Closed and shown again: nothing more is said.
    for (QWidget *w : {static_cast<QWidget *>(&Seq_Lib_Win::Seq_Lib_Win()),
                       static_cast<QWidget *>(&Flt_Lib_Win::Flt_Lib_Win()), static_cast<QWidget *>(&WaveMan::WaveMan())})
      w->close();
    QVERIFY(bar.trigger(QStringLiteral("FileSequencerTemplates")));
    QVERIFY(ui::App::_WaveTablesMenu_Action());
    QTest::qWait(50);
    QCOMPARE(boxes.size(), 3);
  }

  void theQuitNeverWritesOverThem() {
    storewindows::QuitWithThemOpen();
    QCOMPARE(Read(Data("Vez3seqlib.ini.bad")), seq);
    QCOMPARE(Read(Data("Vez3fltlib.ini.bad")), flt);
    QCOMPARE(Read(Data("Vez3wavlib.dat.bad")), waves);
    QCOMPARE(Read(NamesFile() + ".bad"), names);
    // The lists hold what could be read of the stores, and are written so:
    // the sequencer templates, no filter template, the wave before the
    // damaged one.
    QCOMPARE(Read(Data("Vez3seqlib.ini")), "Vez3SeqTempl>" + QByteArray(3 * 4096, '\x11') + "<Vez3SeqTempl");
    QCOMPARE(Read(Data("Vez3fltlib.ini")), QByteArray("Vez3FltTempl><Vez3FltTempl"));
    QCOMPARE(Read(Data("Vez3wavlib.dat")), Wave(32, "One"));
    QCOMPARE(Read(NamesFile()).count('\n'), 81);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(DamagedStoresTest)
#include "DamagedStores_test.moc"
