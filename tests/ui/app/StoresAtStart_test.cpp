// Stores of the data folder that the editor's real start-up meets as their
// windows open: a template store with bytes before or after its templates
// gives its templates, says what was left out and is kept aside byte for
// byte; a wavetable store that cannot be read or is too short to hold a
// wavetable is told and kept aside, as a damaged one, while an empty one (the
// list the user emptied) is the empty list. The quit writes over none of
// what was kept.
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include "core/files/Seq_Module.h"
#include "core/wavetables/WaveTModule.h"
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

QString Data(const char *name) { return DataFolder(true) + QLatin1String(name); }

QString KeptAside(const char *what, const QString &path, const char *how, const QString &leftOut) {
  return QStringLiteral("message: The %1 \"%2\" %3: %4. It was kept as \"%2.bad\"; the list holds what could be "
                        "read from it.")
      .arg(QLatin1String(what), path, QLatin1String(how), leftOut);
}

} // namespace

class StoresAtStartTest : public QObject {
  Q_OBJECT
  QStringList boxes;
  QByteArray seq, flt;

private slots:
  void initTestCase() {
    // Three sequencer templates and 1000 bytes after their end; two filter
    // templates with 5 bytes before their beginning; a wavetable store of 16 bytes.
    seq = "Vez3SeqTempl>" + QByteArray(3 * 4096, '\x11') + "<Vez3SeqTempl" + QByteArray(1000, '\x0A');
    flt = QByteArray(5, 'x') + "Vez3FltTempl>" + QByteArray(2 * 4096, '\x12') + "<Vez3FltTempl";
    Write(Data("Vez3seqlib.ini"), seq);
    Write(Data("Vez3fltlib.ini"), flt);
    Write(Data("Vez3wavlib.dat"), QByteArray(16, '\x05'));
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
  }

  void templateStoresSayWhatWasLeftOut() {
    boxes.clear();
    MenuBar &bar = ui::EditX().MenuEdit();
    QVERIFY(bar.trigger(QStringLiteral("FileSequencerTemplates")));
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0], KeptAside("sequencer template store", Data("Vez3seqlib.ini"), "holds bytes after its templates",
                                 "the 1000 bytes after \"<Vez3SeqTempl\", where its templates end, were left out"));
    QCOMPARE(Seq_Module::SEQ_COL_count, 3);
    QVERIFY(bar.trigger(QStringLiteral("FileFilterTemplates")));
    QTRY_COMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1], KeptAside("filter template store", Data("Vez3fltlib.ini"), "holds bytes before its templates",
                                 "the 5 bytes before \"Vez3FltTempl>\", where its templates begin, were left out"));
    QCOMPARE(Seq_Module::FLT_COL_count, 2);
    QCOMPARE(Read(Data("Vez3seqlib.ini.bad")), seq);
    QCOMPARE(Read(Data("Vez3fltlib.ini.bad")), flt);
  }

  // Each store met as the Wavetables window opens (closed for good and opened
  // again between them, as at the next start).
  void anUnusableWavetableStoreIsToldAndKeptAside() {
    const QString store = Data("Vez3wavlib.dat");
    const QString told = QStringLiteral("message: The wavetable store \"%1\" could not be used: %2. It was kept as "
                                        "\"%1.bad\", and the list starts empty.");
    struct Case {
      const char *what;
      QByteArray content; // a folder when null
      QString message;    // none: the store is the empty list, left as it is
    };
    const std::vector<Case> cases = {
        {"16 bytes", QByteArray(16, '\x05'), told.arg(store, "it holds no system-exclusive message")},
        {"a folder", QByteArray(), told.arg(store, "it could not be read")},
        {"empty", QByteArray(""), QString()},
    };
    for (const Case &c : cases) {
      if (WaveMan::Exists()) {
        WaveMan::Destroy();
        QDir(store + ".bad").removeRecursively();
        QFile::remove(store + ".bad");
        if (c.content.isNull()) QVERIFY(QDir().mkpath(store));
        else Write(store, c.content);
      }
      boxes.clear();
      QVERIFY(ui::App::_WaveTablesMenu_Action());
      QVERIFY(QTest::qWaitForWindowExposed(&WaveMan::WaveMan()));
      // What the store's reading has to say is told as soon as the window is
      // up (a timer set as it opened): a timer set now runs after it.
      bool after = false;
      QTimer::singleShot(0, [&after] { after = true; });
      QVERIFY(QTest::qWaitFor([&after] { return after; }));
      QCOMPARE(boxes, c.message.isEmpty() ? QStringList() : QStringList{c.message});
      QVERIFY2(W::WaveSysexCol.empty(), c.what);
      if (c.message.isEmpty()) {
        QVERIFY2(QFile::exists(store) && !QFile::exists(store + ".bad"), c.what);
      } else {
        QVERIFY2(!QFile::exists(store), c.what);
        if (c.content.isNull()) QVERIFY2(QFileInfo(store + ".bad").isDir(), c.what);
        else QCOMPARE(Read(store + ".bad"), c.content);
      }
    }
  }

  void theQuitWritesOverNoneOfWhatWasKept() {
    storewindows::QuitWithThemOpen();
    QCOMPARE(Read(Data("Vez3seqlib.ini.bad")), seq);
    QCOMPARE(Read(Data("Vez3fltlib.ini.bad")), flt);
    // The template stores hold the templates read; the empty wavetable store
    // is still the empty list.
    QCOMPARE(Read(Data("Vez3seqlib.ini")), seq.left(seq.size() - 1000));
    QCOMPARE(Read(Data("Vez3fltlib.ini")), flt.mid(5));
    QVERIFY(QFile::exists(Data("Vez3wavlib.dat")));
    QCOMPARE(Read(Data("Vez3wavlib.dat")), QByteArray());
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(StoresAtStartTest)
#include "StoresAtStart_test.moc"
