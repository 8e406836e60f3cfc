// The editor quit on a full disk (no byte can be written, as when the disk
// holds no free block, here a file-size limit of 0 with SIGXFSZ left as the
// editor sets it): the one message names every store the quit could not
// write, the template and wavetable windows' stores among them, and no store
// is left half written.
#include <QDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "core/menus/ModPop.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "support/QuietEditor.h"
#include "ui/app/StoreWindows.h"
#include "ui/app/App.h"
#include "ui/editor/EditX.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"

using namespace vez3;

class QuitOnFullDiskTest : public QObject {
  Q_OBJECT
  QStringList boxes;

private slots:
  void initTestCase() {
    // The default, which ends the process at the first write past the limit,
    // whatever started this test: the editor's start-up sees to it.
    std::signal(SIGXFSZ, SIG_DFL);
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
  }

  void everyStoreTheQuitCouldNotWriteIsNamed() {
    // The windows as the user opens them, each with something to keep.
    for (const char *window : {"Seq_Lib_Win", "Flt_Lib_Win", "WaveMan"}) QVERIFY(Windows::ShowWindow(window));
    storewindows::GiveEachSomethingToKeep();
    QCoreApplication::processEvents();

    // The disk full: files can be made, but no byte goes into them.
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = 0;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    boxes.clear();
    const bool closed = ui::EditX().close();
    setrlimit(RLIMIT_FSIZE, &before);
    QVERIFY(closed);

    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], QStringLiteral("yesno: Are you sure you want to exit?"));
    QStringList lines = boxes[1].split(QLatin1Char('\n'));
    QCOMPARE(lines.takeFirst(), QStringLiteral("message: These files could not be saved:"));
    const QString data = DataFolder();
    QStringList names;
    for (const QString &line : lines) {
      QVERIFY2(line.startsWith("\"" + data) && line.endsWith(QLatin1Char('"')), qPrintable(line));
      names << line.mid(data.size() + 1).chopped(1);
    }
    for (const char *name : {"Vez3seqlib.ini", "Vez3fltlib.ini", "vez3wave.nam", "Vez3wavlib.dat", "vez3_lib.ini",
                             "VEZ_3_user.dat", "p3phantombanks.dat", "vez3pro.ini", "vez3rf.ini"})
      QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(", ")));
    // Nothing half written is left behind.
    QCOMPARE(QDir(data).entryList({QStringLiteral("*.tmp*")}, QDir::Files), QStringList());
    for (const char *name : {"Vez3seqlib.ini", "Vez3fltlib.ini", "Vez3wavlib.dat"})
      QVERIFY2(!QFileInfo::exists(data + QLatin1String(name)), name);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(QuitOnFullDiskTest)
#include "QuitOnFullDisk_test.moc"
