// The Phantom banks file rewritten in place by another program while the
// editor runs ("cat other.dat > p3phantombanks.dat"), through the user's own
// path: the editor started over the file, a bank shown, the file rewritten,
// the next bank clicked, then a real quit. The change is told once, no
// program of the new file is shown under the old bank names, the new file
// survives the quit byte for byte, this run's banks are kept beside it, the
// quit's report says the file was left as it was, and the next start reads
// the new file.
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

#include <chrono>
#include <filesystem>

#include "core/menus/ModPop.h"
#include "core/model/P3_program.h"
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

namespace {

using namespace phantomfiles;
QString Kept() { return DataFolder(true) + QStringLiteral("p3phantombanks kept.vez3_banks"); }

} // namespace

class PhantomChangedOnDiskTest : public QObject {
  Q_OBJECT
  QStringList boxes;
  // Another collection of the same size: other programs, other names.
  const QByteArray theirs = Q(PhantomFile::Write({{Bank(0x21, "Theirs A"), Bank(0x22, "Theirs B"), Bank(0x23, "Theirs C")},
                                                  {"Six", "Ten", "Seven"}}));

  ui::Phantom_control &Panel() { return *ui::PhanSnd().PCON(); }
  void ClickBank(int row) {
    QTableWidget *list = Panel().Combo_Bank();
    const QPoint at(list->columnViewportPosition(1) + list->columnWidth(1) / 2, list->rowViewportPosition(row) + 11);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  QString ProgramName(int row) { return Panel().Combo_Prog()->item(row, 1)->text().trimmed(); }

private slots:
  void initTestCase() {
    // The collection an earlier run wrote, an hour ago.
    sim::Write(Collection(), Q(PhantomFile::Write({{Bank(0x11, "Mine A"), Bank(0x12, "Mine B"), Bank(0x13, "Mine C")},
                                                   {"One", "Two", "Three"}})));
    QCOMPARE(qsizetype(QFile(Collection()).size()), theirs.size());
    fs::last_write_time(Collection().toStdString(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
  }

  void theChangeIsToldOnceAndNothingIsMixed() {
    QVERIFY(FileH::PhC);
    QCOMPARE(FileH::PhC->BANK_NAME, (std::vector<std::string>{"One", "Two", "Three"}));
    ModPop::AccessPRO(508); // "Phantom Program Banks"
    QVERIFY(QTest::qWaitForWindowExposed(&ui::PhanSnd()));
    ClickBank(0);
    QCOMPARE(Panel().Combo_Prog()->RowCount(), 128);
    QCOMPARE(ProgramName(0), QStringLiteral("Mine A 1"));

    // Rewritten in place, the same size.
    QFile file(Collection());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(theirs), theirs.size());
    file.close();
    boxes.clear();
    ClickBank(1);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith("message: The Phantom banks file \"" + Collection() +
                                 "\" was changed by another program while the editor was running. The banks not "
                                 "read from it before can no longer be had: \"Two\", \"Three\";"),
             qPrintable(boxes[0]));
    QVERIFY2(boxes[0].contains("the quit does not write over it"), qPrintable(boxes[0]));
    // No program of the new file under the old bank name.
    QCOMPARE(Panel().Combo_Prog()->RowCount(), 0);
    QCOMPARE(Panel().Stat()->text(), QStringLiteral("The bank \"Two\" is not available."));
    ClickBank(2);
    QCOMPARE(Panel().Combo_Prog()->RowCount(), 0);
    // The bank read before is as it was.
    ClickBank(0);
    QCOMPARE(Panel().Combo_Prog()->RowCount(), 128);
    QCOMPARE(ProgramName(127), QStringLiteral("Mine A 128"));
    QCOMPARE(boxes.size(), 1);
  }

  // The quit leaves the user's file as it is, keeps this run's banks beside
  // it and says so; the next start reads the user's file.
  void theQuitLeavesTheNewFileAndKeepsThisRunsBanks() {
    boxes.clear();
    QVERIFY(ui::EditX().close());
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], QStringLiteral("yesno: Are you sure you want to exit?"));
    QCOMPARE(boxes[1], "message: These files were left as they were:\n\"" + Collection() +
                           "\": another program changed it while the editor was running; this run's Phantom banks "
                           "were saved as \"" + Kept() + "\", without the 2 that could no longer be read.");
    QCOMPARE(sim::Read(Collection()), theirs);
    const auto kept = PhantomFile::Read(B(sim::Read(Kept())));
    QVERIFY(kept);
    QCOMPARE(kept->names, std::vector<std::string>{"One"});
    QVERIFY(kept->banks[0] == Bank(0x11, "Mine A"));

    FileH::PhC.reset();
    App::hooks().NewPhantom();
    QCOMPARE(FileH::PhC->BANK_NAME, (std::vector<std::string>{"Six", "Ten", "Seven"}));
    QVERIFY(FileH::PhC->export_Str(1) == Bank(0x22, "Theirs B"));
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(PhantomChangedOnDiskTest)
#include "PhantomChangedOnDisk_test.moc"
