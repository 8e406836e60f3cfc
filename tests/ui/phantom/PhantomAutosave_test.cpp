// The Phantom banks across the editor's start-up and quit: made after the
// library from "p3phantombanks.dat" of the data folder, written last by the
// quit's saves, read again by the next start; a damaged file is told, kept
// aside and never written over.
#include <QFile>
#include <QtTest>

#include "core/files/NewRejModule.h"
#include "core/menus/ModPop.h"
#include "core/model/P3_program.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/PhantomCollection.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "ui/app/App.h"
#include "ui/app/MOKBox.h"
#include "ui/editor/EditX.h"
#include "ui/menus/MenuBars.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"
#include "support/QuietEditor.h"

using namespace vez3;

class PhantomAutosaveTest : public QObject {
  Q_OBJECT
  QStringList boxes;
  QString savePath;

  static QString Path() { return QString::fromStdString(PhantomClass::Path_PhantomData()); }

private slots:
  void initTestCase() { QVERIFY(sim::StartEditorRecordingBoxes(boxes)); }

  void theQuitWritesWhatTheNextStartReads() {
    QVERIFY(FileH::PhC);
    QCOMPARE(Transmit_Support::PhC(), static_cast<Transmit_Support::PhantomCollection *>(FileH::PhC.get()));
    QCOMPARE(FileH::PhC->BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
    FileH::PhC->ACTIVE = true;
    FileH::PhC->EXE_AddInitializedBank();
    FileH::PhC->BANK_NAME[1] = "Kept Across";
    Miscellenous::SaveAll();
    QVERIFY(QFile::exists(Path()));
    QCOMPARE(QFile(Path()).size(), qint64(2 * 524288 + 10 + 18 + 13));

    FileH::PhC.reset();
    App::hooks().NewPhantom();
    QCOMPARE(FileH::PhC->BANK_NAME, (std::vector<std::string>{"INITIAL PROGRAMS", "Kept Across"}));
    QCOMPARE(App::hooks().PreSave_PHANTOM.file, PhantomClass::Path_PhantomData());
  }

  void aDamagedFileIsToldAndKeptAside() {
    QFile f(Path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a collection");
    f.close();
    boxes.clear();
    FileH::PhC.reset();
    App::hooks().NewPhantom();
    QCOMPARE(FileH::PhC->BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
    QTRY_COMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(Path() + ".bad"), qPrintable(boxes.first()));
    QVERIFY(App::hooks().PreSave_PHANTOM.save());
    QFile aside(Path() + ".bad");
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), QByteArray("not a collection"));
  }

  // The start takes a collection as the editor writes it with bit 7 set in a
  // few bytes as a received program would be taken: every byte as it is, a
  // category byte above 25 (bit 7 set in 14h: 148) too, without a word (the
  // editor wrote it so: such programs were told as they came in), and the
  // quit writes back what it read. One cut short is read as far as it goes,
  // told with what was left out and the programs that do not read as
  // programs, and kept aside; the quit writes it whole.
  void theStartTakesWhatADumpMayHoldAndSaysWhatWasLeftOut() {
    P3_program initial;
    initial.INITIALIZE();
    initial.SetCat(20);
    Bytes flipped;
    for (int k = 0; k < 128; ++k) flipped.insert(flipped.end(), initial.Block().begin(), initial.Block().end());
    flipped[3 * 4096 + P3_program::kCategory] |= 0x80;
    flipped[5 * 4096 + 700] |= 0x80;
    const auto write = [](const Bytes &b) {
      QFile f(Path());
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(reinterpret_cast<const char *>(b.data()), qint64(b.size()));
    };
    const auto read = [](const QString &path) {
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) return Bytes();
      const QByteArray a = f.readAll();
      return Bytes(a.begin(), a.end());
    };
    QFile::remove(Path() + ".bad");
    const Bytes file = PhantomFile::Write({{flipped}, {"Flipped"}});
    write(file);
    boxes.clear();
    FileH::PhC.reset();
    App::hooks().NewPhantom();
    QCOMPARE(FileH::PhC->BANK_NAME, std::vector<std::string>{"Flipped"});
    QVERIFY(FileH::PhC->export_Str(0) == flipped);
    QCOMPARE(FileH::PhC->get_prgData(0, 3)[P3_program::kCategory], 0);
    QVERIFY(App::hooks().PreSave_PHANTOM.save());
    QVERIFY(read(Path()) == file);
    QTRY_VERIFY(FirstPaintWorkDone(ui::EditX()));
    QCOMPARE(boxes, QStringList{});
    QCOMPARE(FileH::PhC->TellRecords(), std::string());
    QVERIFY(!QFile::exists(Path() + ".bad"));

    boxes.clear();
    const Bytes whole = PhantomFile::Write({{flipped, flipped}, {"One", "Two"}});
    const Bytes cut(whole.begin(), whole.end() - 1);
    write(cut);
    FileH::PhC.reset();
    App::hooks().NewPhantom();
    QCOMPARE(FileH::PhC->BANK_NAME, (std::vector<std::string>{"One", "Two"}));
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first(), "message: The Phantom banks file \"" + Path() +
                                "\" is not as the editor writes it: the name of bank 2 does not end in CR LF; 2 of its "
                                "256 programs do not read as programs (the first, program 4 of bank \"One\": its "
                                "category byte is 148, above 25). It was kept as \"" + Path() +
                                ".bad\"; the Phantom banks hold what could be read from it.");
    QVERIFY(read(Path() + ".bad") == cut);
    QVERIFY(App::hooks().PreSave_PHANTOM.save());
    QVERIFY(read(Path()) == whole);
  }

  // "New Collection" answered Yes replaces the collection only once it is
  // saved: a cancelled or failed save keeps every bank, and the quit writes
  // them.
  void newCollectionWaitsForItsSave() {
    delete ui::PhanSndOpen();
    FileH::PhC.reset();
    QFile::remove(Path());
    App::hooks().NewPhantom();
    ModPop::AccessPRO(508);
    QVERIFY(ui::PhanSndOpen());
    QVERIFY(ui::Menu_Phantom().trigger("EditAddIntializedbank"));
    FileH::PhC->BANK_NAME[1] = "Mine";
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      DialogAnswer a;
      if (kind == "save") a.path = savePath;
      return a;
    });
    ZZZZZ::SetMOKBoxAnswerer([this](const std::string &text, bool, bool, bool) {
      boxes << QString::fromStdString("question: " + text);
      return 1;
    });
    const QString folder = QFileInfo(Path()).absolutePath();
    QFile blocker(folder + "/not-a-folder");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Cancelled, then failed (the folder is a file).
    const QString unwritable = folder + "/not-a-folder/saved.vez3_banks";
    for (const QString &path : {QString(), unwritable}) {
      boxes.clear();
      savePath = path;
      QVERIFY(ui::Menu_Phantom().trigger("EditNewCollection"));
      QCOMPARE(boxes.mid(0, 2), (QStringList{"question: Save Current Collection?",
                                             "save: Save Program Banks Collection"}));
      if (path.isEmpty()) QCOMPARE(boxes.size(), 2);
      else QCOMPARE(boxes.last(), "message: The file \"" + unwritable +
                                      "\" could not be written. A file already there was left as it was.");
      QCOMPARE(FileH::PhC->BANK_NAME, (std::vector<std::string>{"INITIAL PROGRAMS", "Mine"}));
      QCOMPARE(ui::PhanSnd().PCON()->Combo_Bank()->RowCount(), 2);
    }
    Miscellenous::SaveAll();
    delete ui::PhanSndOpen();
    FileH::PhC.reset();
    App::hooks().NewPhantom();
    QCOMPARE(FileH::PhC->BANK_NAME, (std::vector<std::string>{"INITIAL PROGRAMS", "Mine"}));

    // A save that is written: the collection is in the file, then replaced.
    ModPop::AccessPRO(508);
    savePath = folder + "/saved.vez3_banks";
    QVERIFY(ui::Menu_Phantom().trigger("EditNewCollection"));
    QCOMPARE(FileH::PhC->BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
    QVERIFY(FileH::PhC->PreLoad_PHANTOM(savePath.toStdString()));
    QCOMPARE(FileH::PhC->BANK_NAME, (std::vector<std::string>{"INITIAL PROGRAMS", "Mine"}));
    ZZZZZ::SetMOKBoxAnswerer(nullptr);
    delete ui::PhanSndOpen();
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(PhantomAutosaveTest)
#include "PhantomAutosave_test.moc"
