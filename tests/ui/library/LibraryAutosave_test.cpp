// The library's autosave "vez3_lib.ini" across the editor's real start-up and
// quit: a damaged one is told, kept aside byte for byte and never written
// over; the category names the user gave come back after a restart even with
// no programs in the library, and a name with letters outside ASCII shows the
// same in the category field, the library rows, the bank rows and the
// snapshot rows.
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/controls/ProgramRows.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/LibraryPictures.h"
#include "ui/library/SNAP.h"
#include "support/ProgramImages.h"
#include "support/QuietEditor.h"
#include "support/TestFiles.h"

using namespace vez3;
namespace NL = NewLibrary_Module;

namespace {

QString Autosave() { return DataFolder(true) + QStringLiteral("vez3_lib.ini"); }

using sim::Read;
using sim::Write;

Bytes Record(const std::string &name, int category) {
  P3_program p;
  p.SetData(sim::ValuesInRange(Bytes(4096, 0x10)));
  p.SetNameA(name);
  p.SetByte(P3_program::kCategory, static_cast<std::uint8_t>(category));
  return p.GetData();
}

// The last column where the picture differs from the base within rows
// top..bottom: how far the text drawn there reaches.
int Reach(const QImage &picture, const QImage &base, int top, int bottom) {
  for (int x = picture.width() - 1; x >= 0; --x)
    for (int y = top; y <= bottom; ++y)
      if (picture.pixel(x, y) != base.pixel(x, y)) return x;
  return -1;
}

} // namespace

class LibraryAutosaveTest : public QObject {
  Q_OBJECT
  QStringList boxes;
  QByteArray damaged;

  // The quit's saves, then a new library made from the autosave as the start-up makes it.
  void QuitAndStart() {
    Miscellenous::SaveAll();
    Miscellenous::Reset();
    NL::PLIB.reset();
    App::hooks().NewLibrary();
  }

private slots:
  void initTestCase() {
    // A library of two programs, cut by one byte among the values of the
    // first program: what stands after it does not read as a program.
    Library_Class lib(false);
    lib.AddItem(Record("First", 3), 3);
    lib.AddItem(Record("Second", 4), 4);
    const Bytes whole = lib.file_Collect();
    damaged = QByteArray(reinterpret_cast<const char *>(whole.data()), static_cast<qsizetype>(whole.size()));
    damaged.remove(113, 1);
    Write(Autosave(), damaged);
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
  }

  void aDamagedAutosaveSurvivesAStartAndAQuit() {
    QTRY_COMPARE(boxes.size(), 1);
    const QString kept = Autosave() + QStringLiteral(".bad");
    QCOMPARE(boxes.first(), "message: The program library \"" + Autosave() +
                                "\" could not be used: the 8191 bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   "
                                "Libr\" are not a whole number of 4096-byte programs; it holds no programs: none of "
                                "its 1 record reads as a program. It was kept as \"" + kept +
                                "\", and the library starts empty.");
    for (int c = 0; c < 31; ++c) QCOMPARE(NL::PLIB->getCatSize(c), std::int64_t(0));
    Miscellenous::SaveAll();
    Miscellenous::Reset();
    QCOMPARE(Read(kept), damaged);
    QVERIFY(Read(Autosave()) != damaged);
  }

  void namesComeBackAndShowTheSameEverywhere() {
    // Typed into the librarian's category field, with nothing in the library.
    ui::P_BANKWindow &w = ui::P_BANK();
    const QString typed = QStringLiteral("Pano \u00fc Lead");
    w.CatToChange = 6;
    w.CatText_Show();
    w.CatText().setText(typed);
    QTest::keyClick(&w.CatText(), Qt::Key_Return);
    w.CatToChange = 7;
    w.CatText_Show();
    w.CatText().setText(QStringLiteral("Pano u Lead"));
    QTest::keyClick(&w.CatText(), Qt::Key_Return);
    QVERIFY(!NL::PLIB->hasData());

    QuitAndStart();
    Library_Class &lib = *NL::PLIB;
    QCOMPARE(QString::fromStdString(lib.Cat_Label[6]), typed);
    QCOMPARE(QString::fromStdString(lib.Cat_Label[7]), QStringLiteral("Pano u Lead"));
    QCOMPARE(w.CatBox_GetCaption(w.CatBox(6)), typed);

    // Programs in both categories, in the library, a bank and the snapshots.
    lib.AddItem(Record("Accent", 6), 6);
    lib.AddItem(Record("Accent", 7), 7);
    QuitAndStart();
    Library_Class &again = *NL::PLIB;
    QCOMPARE(QString::fromStdString(again.Cat_Label[6]), typed);
    QCOMPARE(again.getCatSize(6), std::int64_t(1));
    again.Cat_Label[8] = "";
    again.AddItem(Record("Accent", 8), 8);

    // Library rows: the label with the umlaut reaches exactly as far as the plain one.
    const auto libraryRow = [&](int c) { return LibraryPictures::RowPicture(again, false, c, 0, 307, 48); };
    const QImage bare = libraryRow(8);
    QCOMPARE(Reach(libraryRow(6), bare, 18, 34), Reach(libraryRow(7), bare, 18, 34));
    QVERIFY(Reach(libraryRow(6), bare, 18, 34) > 50);

    // Bank rows: a program of the bank store in each category.
    const auto bankRow = [](int c) {
      P3_program p;
      p.SetData(Record("Accent", c));
      return ProgramRows::Drag_Program(p, 0, 5, 307, 48);
    };
    QCOMPARE(Reach(bankRow(6), bankRow(8), 18, 34), Reach(bankRow(7), bankRow(8), 18, 34));

    // The librarian window showing that category, for a look (VEZ3_SHOT_DIR).
    again.Current_Cat = 6;
    w.show();
    w.DISPLAY_CATS();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.CatBox_GetCaption(w.CatBox(6)), typed);
    sim::Shot(w, QStringLiteral("librarian-category-names.png"));

    // Snapshot rows.
    P3_program snap;
    snap.SetData(Record("Accent", 6));
    QSnapShots::AddSnapShot(snap);
    ui::SNAPWindow &s = ui::SNAP();
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    const int row = s.SnGrid().rowCount() - 1;
    QCOMPARE(s.SnGrid().item(row, 2)->text(), typed);
    sim::Shot(s, QStringLiteral("snapshots-category-names.png"));
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(LibraryAutosaveTest)
#include "LibraryAutosave_test.moc"
