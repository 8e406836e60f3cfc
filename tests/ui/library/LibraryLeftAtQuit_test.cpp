// The library's autosave "vez3_lib.ini" gone before its programs were read
// (deleted in the editor's first moments), across a real start and quit: it
// is told when the programs are needed; a library file another program puts
// there later survives the quit byte for byte, the quit's report says the
// file was left as it was (never that it could not be saved), and what this
// run's library holds is kept beside it.
#include <QFile>
#include <QtTest>

#include "core/library/Library_Class.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/editor/EditX.h"
#include "ui/library/LibraryFixture.h"
#include "support/QuietEditor.h"
#include "support/TestFiles.h"

using namespace vez3;
namespace NL = NewLibrary_Module;
using libtest::Record;

namespace {

QString Autosave() { return DataFolder(true) + QStringLiteral("vez3_lib.ini"); }
QString Kept() { return DataFolder(true) + QStringLiteral("vez3_lib kept.vez3l"); }

QByteArray LibraryFile(std::initializer_list<std::pair<const char *, int>> records) {
  Library_Class lib(false);
  for (const auto &[name, category] : records) lib.AddItem(Record(0x10, name, category), category);
  const Bytes b = lib.file_Collect();
  return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

} // namespace

class LibraryLeftAtQuitTest : public QObject {
  Q_OBJECT
  QStringList boxes;

private slots:
  void initTestCase() {
    sim::Write(Autosave(), LibraryFile({{"First", 3}, {"Second", 4}}));
    QVERIFY(sim::StartEditorRecordingBoxes(boxes, [] {
      // Only the names are read at the start; the file goes before the programs.
      QVERIFY(NL::PLIB && NL::PLIB->Pending());
      QVERIFY(QFile::remove(Autosave()));
    }));
    QVERIFY(!QFile::exists(Autosave()));
  }

  void theLossIsToldWhenTheProgramsAreNeeded() {
    QTRY_VERIFY(!NL::PLIB->Pending());
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0], "message: The program library \"" + Autosave() +
                           "\" was gone before its programs were read, so the library starts empty. No library is "
                           "written in its place when you quit; what the library holds then is saved beside it.");
    QCOMPARE(NL::PLIB->getCatSize(3), 0);
  }

  void theQuitLeavesWhatIsThereAndKeepsThisRunsLibrary() {
    // Another program puts its library there; this run's library takes a program.
    const QByteArray theirs = LibraryFile({{"Theirs", 8}});
    sim::Write(Autosave(), theirs);
    QVERIFY(NL::PLIB->AddItem(Record(0x10, "Added", 5), 5));
    boxes.clear();
    QVERIFY(ui::EditX().close());
    QCOMPARE(boxes, (QStringList{"yesno: Are you sure you want to exit?",
                                 "message: These files were left as they were:\n\"" + Autosave() +
                                     "\": it could not be read in this run, so it was not written over; this run's "
                                     "library was saved as \"" + Kept() + "\"."}));
    QCOMPARE(sim::Read(Autosave()), theirs);
    Library_Class kept(false);
    QCOMPARE(kept.file_Read(Kept().toStdString()), std::string());
    QCOMPARE(kept.getCatSize(5), std::int64_t(1));
    QCOMPARE(kept.get_Name(5, 0), std::string("Added               "));
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(LibraryLeftAtQuitTest)
#include "LibraryLeftAtQuit_test.moc"
