// The Phantom banks across the editor's start-up and quit: made after the
// library from "p3phantombanks.dat" of the data folder, written last by the
// quit's saves, read again by the next start; a damaged file is told, kept
// aside and never written over.
#include <QFile>
#include <QtTest>

#include "core/files/NewRejModule.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/PhantomCollection.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/App.h"
#include "support/QuietEditor.h"

using namespace vez3;

class PhantomAutosaveTest : public QObject {
  Q_OBJECT
  QStringList boxes;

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

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Miscellenous::Reset();
  }
};

QTEST_MAIN(PhantomAutosaveTest)
#include "PhantomAutosave_test.moc"
