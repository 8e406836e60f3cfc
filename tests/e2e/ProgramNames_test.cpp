// A program whose name holds bytes no typing gives, received from the
// simulated Vez 3 through the private JACK server: C9h, a letter of the
// synthesizer's, and the control byte 05h. Every view that shows the name
// shows the same text, each byte as its Latin-1 letter and the control byte
// as nothing, as the bank rows draw it: the bank row, the top strip, the row
// menu's captions, the Phantom program list, the Bank Loader and the Program
// Bank Names listing with its clipboard text (which leaves the byte in the
// store); the file name the row menu's Save proposes is that text.
#include "support/DrawnText.h"
#include "support/EditorOnSim.h"
#include "support/Modal.h"
#include "support/QuietEditor.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/editor/ContentViews.h"
#include "core/library/Library_Class.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/params/MenuTree.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/PhantomCollection.h"
#include "core/menus/ModPop.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/LcdListBox.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/OLEDClass.h"
#include "ui/editor/TopFrame.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/files/FilesInstall.h"
#include "ui/files/PstLoader.h"
#include "ui/library/BankPreview.h"
#include "ui/menus/Commands.h"
#include "ui/menus/MenuBars.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"

#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

namespace {
constexpr int kBank = 0, kSlot = 5;
// The name as the synthesizer holds it and as every view shows it.
const std::string kBytes("ODD\xC9\x05NM2", 8);
const QString kShown = QString::fromLatin1("ODD\xC9NM2");

sim::Program Odd() {
  sim::Program p = sim::HeldProgram(6405, "");
  std::copy(kBytes.begin(), kBytes.end(), p.begin() + P3_program::kNameOffset);
  return p;
}

// Whether some text holds the name as shown (the control character would
// stand between its letters), and none a replacement mark.
QString NameProblem(const QStringList &texts) {
  if (!texts.filter(QChar(0xFFFD)).isEmpty()) return "a replacement mark in " + texts.join(" | ");
  if (texts.filter(kShown).isEmpty()) return "no text holds the name: " + texts.join(" | ");
  return {};
}
} // namespace

class ProgramNamesTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  EditXWindow *w = nullptr;
  QTemporaryDir tmp;
  QString openPath;

  List_Box_Class &list() { return *w->PRBK().BankHolder().PBGrid(kBank); }
  QPoint rowPoint() {
    List_Box_Class &l = list();
    l.scrollToItem(l.item(kSlot, 0));
    return QPoint(20, l.rowViewportPosition(kSlot) + 10);
  }
  // The row's menu opened with a right click: its captions, with the item of
  // that caption chosen.
  QStringList RowMenu(const QString &choose) {
    QStringList seen;
    sim::ChooseInPopup(choose, &seen);
    QTest::mouseClick(list().viewport(), Qt::RightButton, {}, rowPoint()); // returns once the menu closed
    return seen;
  }

private slots:
  void initTestCase() {
    QVERIFY(tmp.isValid());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    SetDialogAnswerer([this](const QString &kind, const QString &) {
      DialogAnswer a;
      a.real = kind == "save"; // its proposed name is read in the dialog
      if (kind == "open") a.path = openPath;
      return a;
    });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    InstallPopupMenu();
    InstallCommands();
    InstallFiles();
    InstallPhantom();
    sim::LoadShippedBankStore();
    if (!NewLibrary_Module::PLIB) NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
    Library_Module::Install();
    P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
    QVERIFY(QTest::qWaitForWindowExposed(&w->PRBK()));
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      rig.Synth().Synth().Banks[kBank][kSlot] = Odd();
    }
    // A click on the row reads the program from the synthesizer.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, rowPoint());
    QTRY_COMPARE_WITH_TIMEOUT(sim::EditorSlot(kBank, kSlot), sim::ToBytes(Odd()), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(DM::EVL_EDIT->GetData(), sim::ToBytes(Odd()), 5000);
  }

  void theBankRowAndTheTopStripDrawIt() {
    const QString row = NameProblem(sim::DrawnTexts(*list().viewport()));
    QVERIFY2(row.isEmpty(), qPrintable("bank row: " + row));
    OLEDClass &oled = w->DSPL().OLED();
    QTRY_COMPARE(oled.CurSndT, kShown);
    const QString strip = NameProblem(sim::DrawnTexts(oled));
    QVERIFY2(strip.isEmpty(), qPrintable("top strip: " + strip));
  }

  // Copy, Paste, Rename and Save name the program alike; Save proposes the
  // name as shown for the file.
  void theRowMenuNamesItAndSaveProposesAFileName() {
    QStringList seen = RowMenu(QStringLiteral("Copy ") + kShown);
    QVERIFY2(seen.contains(QStringLiteral("Rename ") + kShown), qPrintable(seen.join(" | ")));
    QTRY_COMPARE_WITH_TIMEOUT(NewLibrary_Module::PLIB->COPY_COUNT, std::int64_t(1), 5000);
    seen = RowMenu(QStringLiteral("Copy ") + kShown);
    QVERIFY2(seen.contains(QStringLiteral("Paste ") + kShown), qPrintable(seen.join(" | ")));

    QString proposed;
    bool asked = false;
    sim::AnswerModal<QFileDialog>([&](QFileDialog &d) {
      asked = true;
      if (auto *name = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) proposed = name->text();
      d.reject();
    });
    RowMenu(QStringLiteral("Save ") + kShown);
    QTRY_VERIFY_WITH_TIMEOUT(asked, 8000);
    QCOMPARE(proposed, kShown);
  }

  void thePhantomProgramListShowsIt() {
    FileH::PhC = std::make_unique<PhantomClass>(std::string());
    Transmit_Support::SetPhantomCollection(FileH::PhC.get());
    ModPop::AccessPRO(508);
    QTRY_VERIFY_WITH_TIMEOUT(PhanSndOpen() && PhanSndOpen()->isVisible(), 5000);
    QVERIFY(Menu_Phantom().trigger("UserBankBank", kBank)); // the user bank into a Phantom bank
    PhantomProgListClass *programs = PhanSndOpen()->PCON()->Combo_Prog();
    QTRY_COMPARE(programs->rowCount(), 128);
    programs->scrollToItem(programs->item(kSlot, 1));
    QCOMPARE(QString::fromStdString(programs->Cell(kSlot, 1)).trimmed(), kShown);
    const QString drawn = NameProblem(sim::DrawnTexts(*programs->viewport()));
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
    PhanSndOpen()->close();
  }

  // The received program's dump in a file, opened in the Bank Loader.
  void theBankLoaderListsIt() {
    sim::SimVez3 maker;
    maker.Banks[kBank][kSlot] = Odd();
    const sim::Message dump = maker.ProgramDump(kBank, kSlot);
    openPath = tmp.filePath("odd.syx");
    std::ofstream(openPath.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char *>(dump.data()), std::streamsize(dump.size()));
    QVERIFY(w->MenuEdit().trigger("FileLoadSysexFile"));
    PstLoaderWindow *loader = PstLoaderOpen();
    QVERIFY(loader);
    QTRY_VERIFY_WITH_TIMEOUT(loader->isVisible(), 5000);
    QTest::mouseClick(loader->PushL(kBank), Qt::LeftButton);
    QTableWidget *rows = loader->LDbank();
    QTRY_VERIFY(rows->item(kSlot, 1));
    QCOMPARE(rows->item(kSlot, 1)->text().trimmed(), kShown);
    rows->scrollToItem(rows->item(kSlot, 1));
    const QString drawn = NameProblem(sim::DrawnTexts(*rows->viewport()));
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
    // Its row menu names it too.
    QStringList captions;
    DM::SetMenuPresenter([&captions](const MenuNode &root, const PopupPlace &) {
      for (const MenuNode &item : root.children) captions << QString::fromStdString(item.text);
      return -1;
    });
    rows->clearSelection();
    rows->selectionModel()->select(rows->model()->index(kSlot, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(rows->viewport(), Qt::RightButton, {}, QPoint(20, rows->rowViewportPosition(kSlot) + 5));
    DM::SetMenuPresenter(nullptr);
    const QString menu = NameProblem(captions);
    QVERIFY2(menu.isEmpty(), qPrintable(menu));
    loader->close();
  }

  // The listing reads as everywhere else, in the window and in the clipboard,
  // and leaves the name's bytes in the bank store as they are.
  void theProgramBankNamesListingShowsIt() {
    QVERIFY(w->MenuEdit().trigger("FileProgramBankNames"));
    BankPreviewWindow &names = BankPreview();
    QTest::mouseClick(&names.QvmBut(kBank), Qt::LeftButton);
    const QString line = QStringLiteral("06 ") + kShown.leftJustified(20) + '\n';
    QVERIFY2(names.EditField1().toPlainText().contains(line), qPrintable(names.EditField1().toPlainText().left(200)));
    QTest::mouseClick(&names.scl(), Qt::LeftButton);
    QVERIFY(QGuiApplication::clipboard()->text().contains(line));
    names.close();
    QCOMPARE(sim::EditorSlot(kBank, kSlot), sim::ToBytes(Odd()));
  }

  void cleanupTestCase() {
    delete PhanSndOpen();
    Transmit_Support::SetPhantomCollection(nullptr);
    FileH::PhC.reset();
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(ProgramNamesTest)
#include "ProgramNames_test.moc"
