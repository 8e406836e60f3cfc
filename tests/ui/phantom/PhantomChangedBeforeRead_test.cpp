// The Phantom banks file rewritten in place by another program before this
// run read any of its banks, through the user's own path: the editor started
// over the file, the file rewritten, the Phantom window opened, then a real
// quit. No bank of this run is held, so the message promises no copy beside
// the file, the quit writes none and says so, and the new file survives.
#include <QDir>
#include <QFile>
#include <QtTest>

#include <chrono>
#include <filesystem>

#include "core/menus/ModPop.h"
#include "core/phantom/PhantomClass.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/editor/EditX.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"
#include "support/QuietEditor.h"
#include "support/TestFiles.h"
#include "ui/phantom/CollectionFiles.h"

using namespace vez3;
namespace fs = std::filesystem;

using namespace phantomfiles;

class PhantomChangedBeforeReadTest : public QObject {
  Q_OBJECT
  QStringList boxes;
  const QByteArray theirs =
      Q(PhantomFile::Write({{Bank(0x21, "Theirs A"), Bank(0x22, "Theirs B")}, {"Six", "Ten"}}));

private slots:
  void initTestCase() {
    // The collection an earlier run wrote, an hour ago.
    sim::Write(Collection(), Q(PhantomFile::Write({{Bank(0x11, "Mine A"), Bank(0x12, "Mine B")}, {"One", "Two"}})));
    fs::last_write_time(Collection().toStdString(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
  }

  void nothingIsPromisedAndNothingKept() {
    QCOMPARE(FileH::PhC->BANK_NAME, (std::vector<std::string>{"One", "Two"}));
    QFile file(Collection());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(theirs), theirs.size());
    file.close();
    boxes.clear();
    ModPop::AccessPRO(508); // "Phantom Program Banks": the first bank is shown
    QVERIFY(QTest::qWaitForWindowExposed(&ui::PhanSnd()));
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0], "message: The Phantom banks file \"" + Collection() +
                           "\" was changed by another program while the editor was running. The banks not read from "
                           "it before can no longer be had: \"One\", \"Two\". The file is left as it is now: the quit "
                           "does not write over it, and the next start reads it.");
    QCOMPARE(ui::PhanSnd().PCON()->Combo_Prog()->RowCount(), 0);

    const QStringList before = QDir(DataFolder()).entryList(QDir::Files);
    boxes.clear();
    QVERIFY(ui::EditX().close());
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1], "message: These files were left as they were:\n\"" + Collection() +
                           "\": another program changed it while the editor was running; none of this run's Phantom "
                           "banks could be read.");
    QCOMPARE(sim::Read(Collection()), theirs);
    QStringList after = QDir(DataFolder()).entryList(QDir::Files);
    QVERIFY2(after.filter(QStringLiteral("kept")).isEmpty(), qPrintable(after.join(", ")));
    QVERIFY(before.filter(QStringLiteral("kept")).isEmpty());
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(PhantomChangedBeforeReadTest)
#include "PhantomChangedBeforeRead_test.moc"
