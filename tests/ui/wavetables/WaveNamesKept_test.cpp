// A wave whose name holds bytes no text has (DEL, NUL, 05h), added with ADD
// and sent with SEND, across the editor's real start and quit: the quit's
// wave-name file is one the next start reads without a word, giving the
// same names; the wave itself keeps its name bytes in the list and the store.
#include <QtTest>

#include "core/params/ValueTexts.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditX.h"
#include "ui/menus/Commands.h"
#include "ui/wavetables/WaveMan.h"
#include "support/QuietEditor.h"
#include "support/TestFiles.h"

using namespace vez3;
namespace W = WaveTModule;

namespace {
QString NamesFile() { return SettingsFolder(true) + QStringLiteral("vez3wave.nam"); }
QString StoreFile() { return DataFolder(true) + QStringLiteral("Vez3wavlib.dat"); }

// A wavetable message for slot byte 32 (user slot 33) with that 8-byte name.
QByteArray Wave(const QByteArray &name) {
  QByteArray m("\xF0\x01\x31\x6A\x00\x00\x00\x20", 8);
  m += name;
  for (int i = 0; i < 200; ++i) m += char(i & 0x7F);
  return m + '\xF7';
}
} // namespace

class WaveNamesKeptTest : public QObject {
  Q_OBJECT
  QStringList boxes;
  QString openPath;
  const QByteArray name{"Bell\x7F\x00\x05X", 8};

private slots:
  void initTestCase() {
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      DialogAnswer a;
      if (kind == "open") a.path = openPath;
      return a;
    });
  }

  void aSentWavesNameComesBackAfterTheQuit() {
    openPath = QDir::temp().filePath(QStringLiteral("odd-name.syx"));
    sim::Write(openPath, Wave(name));
    QVERIFY(ui::App::_WaveTablesMenu_Action());
    WaveManWindow &w = WaveMan::WaveMan();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    boxes.clear();
    QTest::mouseClick(w.ButLoad(), Qt::LeftButton); // ADD
    QCOMPARE(boxes, QStringList{"open: Load Raw Sysex Data"});
    QCOMPARE(W::WaveSysexCol.size(), std::size_t(1));
    QTest::mouseClick(w.WaveGrid(), Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseClick(w.ButSend(), Qt::LeftButton);
    // The entry holds the name's 8 positions; the shape's value shows it as
    // the list shows the name, the bytes that show nothing left out; the wave
    // keeps them.
    const std::string shown = "33 BellX";
    QCOMPARE(W::WaveNames[38], "33 " + name.toStdString());
    QCOMPARE(Zaz_2_Module::SndValDes(767, 38), shown);
    QCOMPARE(W::get_Wave_Name(1), name.toStdString());

    QVERIFY(ui::EditX().close());
    w.close(); // as the application's windows close at quit
    QCOMPARE(sim::Read(StoreFile()), Wave(name));
    // The file's line keeps the 8 positions, a space for each control byte.
    const QByteArray written = sim::Read(NamesFile());
    QCOMPARE(written.count('\n'), 81);
    QCOMPARE(written.split('\n').value(38), QByteArray("33 Bell   X"));

    // The next start reads the file the quit wrote, without a word.
    boxes.clear();
    W::WaveNames = {};
    App::hooks().LoadWaves();
    QCoreApplication::processEvents();
    QCOMPARE(boxes, QStringList());
    QCOMPARE(W::NamesProblem, std::string());
    QCOMPARE(W::WaveNames[38], std::string("33 Bell   X"));
    QCOMPARE(Zaz_2_Module::SndValDes(767, 38), std::string("33 Bell   X"));
    QVERIFY(!QFile::exists(NamesFile() + ".bad"));
    QVERIFY(W::SaveWaveNames());
    QCOMPARE(sim::Read(NamesFile()), written);
    QFile::remove(openPath);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(WaveNamesKeptTest)
#include "WaveNamesKept_test.moc"
