// What the quit saves is what the editor read, repaired once where it came
// in, whatever was drawn or scrolled past meanwhile: across a real start and
// quit, a user bank store holding categories above 25 is told and kept aside
// as it was at the start, and written back with them read as 0 and every
// other byte as read (names included), and a library file imported through
// the librarian and scrolled through halfway is written into the library's
// autosave with every record's name bytes below 20 made spaces and a
// category above 30 filed as 0.
#include <QScrollBar>
#include <QtTest>

#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/app/App.h"
#include "ui/editor/EditX.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "support/ProgramImages.h"
#include "support/QuietEditor.h"
#include "support/TestFiles.h"

using namespace vez3;
namespace VOD = VOD_FileL_Module;
namespace NL = NewLibrary_Module;

namespace {

QString Folder() { return DataFolder(true); }
QByteArray Q(const Bytes &b) { return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size())); }
void Append(Bytes &to, const std::string &text) { to.insert(to.end(), text.begin(), text.end()); }

// Program n of a store or file: its own bytes, a name with NUL padding and a
// control byte, and its category (above 25 for every fifth).
Bytes Image(int n, int category) {
  Bytes b(4096);
  for (int i = 0; i < 4096; ++i) b[std::size_t(i)] = std::uint8_t((i * 3 + n) % 128);
  b = sim::ValuesInRange(b, n);
  const std::string name = "P" + std::to_string(n) + std::string("\x05", 1) + "x";
  std::fill(b.begin() + 321, b.begin() + 341, 0);
  std::copy(name.begin(), name.end(), b.begin() + 321);
  b[341] = std::uint8_t(category);
  return b;
}

// The user store as read and as the quit must write it.
Bytes UserStore(bool repaired) {
  Bytes out = VOD::Marker(VOD::kDataOpen);
  for (int n = 0; n < 512; ++n) {
    const int category = n % 5 == 0 ? 26 + n % 200 : n % 26;
    const Bytes image = Image(n, repaired && category > 25 ? 0 : category);
    out.insert(out.end(), image.begin(), image.end());
  }
  Append(out, VOD::kDataClose);
  Append(out, VOD::kPListOpen);
  Append(out, VOD::kPListClose);
  return out;
}

// 60 records of category 0, every third one's category byte 77; filed, the
// library keeps them in slot 0 with their name bytes below 20 as spaces.
Bytes LibraryRecords(bool filed) {
  Bytes out;
  for (int n = 0; n < 60; ++n) {
    Bytes r = Image(1000 + n, n % 3 == 0 ? 77 : 0);
    r[330] = std::uint8_t(n % 20); // one more byte below 20
    if (filed) {
      r[341] = 0;
      for (int i = 321; i < 341; ++i)
        if (r[std::size_t(i)] < 20) r[std::size_t(i)] = ' ';
    }
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

Bytes LibraryFile(bool filed) {
  Bytes out;
  Append(out, Library_Module::kOpen);
  const Bytes records = LibraryRecords(filed);
  out.insert(out.end(), records.begin(), records.end());
  Append(out, Library_Module::kClose);
  Append(out, Library_Class(false).cat_getCategories());
  return out;
}

} // namespace

class SavedAsReadTest : public QObject {
  Q_OBJECT
  QStringList boxes;

private slots:
  void initTestCase() {
    sim::Write(Folder() + QString::fromStdString(Declaration_Module::Data_User_File_Name()), Q(UserStore(false)));
    sim::Write(Folder() + "import.vez3l", Q(LibraryFile(false)));
    QVERIFY(sim::StartEditorRecordingBoxes(boxes));
    QTRY_VERIFY(VOD::UserStoreLoaded());
    // What the quit will write otherwise than the store holds is told, and
    // the user's bytes are kept first.
    const QString store = Folder() + QString::fromStdString(Declaration_Module::Data_User_File_Name());
    QTRY_COMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith("message: The bank store \"" + store + "\" holds category bytes above 25: 103 of its "
                                 "512 programs do not read as programs (the first, U1 P 1: its category byte is 26, "
                                 "above 25); the editor reads a category byte above 25 as 0. It was kept as \"" +
                                 store + ".bad\""),
             qPrintable(boxes[0]));
    QVERIFY(sim::Read(store + ".bad") == Q(UserStore(false)));
  }

  void aLibraryFileImportedAndScrolledHalfway() {
    QVERIFY(ui::EditX().MenuEdit().trigger("FileZav308BankManagerLibrarian"));
    ui::P_BANKWindow *librarian = ui::P_BANKOpen();
    QVERIFY(librarian);
    QTRY_VERIFY(librarian->isVisible());
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      if (kind == "open") return DialogAnswer{1, Folder() + "import.vez3l"};
      boxes << kind + ": " + text;
      return DialogAnswer{};
    });
    boxes.clear();
    QVERIFY(librarian->MenuBank().trigger("Librarian_LoadFile"));
    // Taken whole; its records that do not read as programs told as they come in.
    QCOMPARE(boxes, QStringList{"message: The file \"" + Folder() + "import.vez3l\" was loaded, but 20 of its 60 "
                                "programs do not read as programs (the first, program 1: its category byte is 77, "
                                "above 30)."});
    ui::ListBox_ProgLib_Class &list = librarian->LibGrid();
    QTRY_COMPARE(list.rowCount(), 60);
    // Some rows drawn, then scrolled to the middle and drawn there; the rest never are.
    librarian->grab();
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
    librarian->grab();
    QTest::qWait(50);
  }

  void theQuitWritesWhatWasReadRepairedOnce() {
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      return DialogAnswer{};
    });
    boxes.clear();
    QVERIFY(ui::EditX().close());
    QCOMPARE(boxes, QStringList{"yesno: Are you sure you want to exit?"});
    QVERIFY(sim::Read(Folder() + QString::fromStdString(Declaration_Module::Data_User_File_Name())) ==
            Q(UserStore(true)));
    QVERIFY(sim::Read(Folder() + "vez3_lib.ini") == Q(LibraryFile(true)));
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(SavedAsReadTest)
#include "SavedAsRead_test.moc"
