// The Snapshots window (grid, cell clicks, menus, File, timer), the Search
// window's keys and matches, the add-to-library dialog and the bank names
// listing with its clipboard.
#include <QClipboard>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>
#include <QtTest>

#include "support/Typing.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "core/menus/ModPop.h"
#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "platform/toolkit/Timer.h"
#include "LibraryFixture.h"
#include "ui/library/AddToWin.h"
#include "ui/library/BankPreview.h"
#include "ui/library/ProgSearch.h"
#include "ui/library/SNAP.h"

using namespace vez3;
using namespace vez3::ui;
namespace NL = NewLibrary_Module;
using Int = std::int64_t;

namespace {
using libtest::Record;
P3_program Prog(int seed, const std::string &name, int category = 0) {
  P3_program p;
  p.SetData(Record(seed, name, category));
  return p;
}
} // namespace

class LibraryWindowsTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> sent;
  QStringList menu;
  int pick = -1;

  Bytes All() const {
    Bytes all;
    for (const Bytes &b : sent) all.insert(all.end(), b.begin(), b.end());
    return all;
  }
  int Count(const Bytes &head) const {
    const Bytes all = All();
    int n = 0;
    for (std::size_t i = 0; i + head.size() <= all.size(); ++i) n += std::equal(head.begin(), head.end(), all.begin() + i);
    return n;
  }
  int AllNotesOff() const {
    int n = 0;
    for (int ch = 0; ch < 16; ++ch) n += Count(Bytes{static_cast<std::uint8_t>(0xB0 + ch), 123, 0});
    return n;
  }

private slots:
  void initTestCase() { Zaz_2_Module::Load_P12_Parameters(); }

  void init() {
    libtest::ResetModel([](int b, int p) { return "B" + std::to_string(b) + "P" + std::to_string(p); },
                        [](int) { return 0; });
    sent.clear();
    midiServices().Output = [this](const Bytes &b) {
      sent.push_back(b);
      return true;
    };
    menu.clear();
    pick = -1;
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      menu.clear();
      for (const MenuNode &n : root.children) menu << QString::fromStdString(n.text);
      return pick;
    });
  }
  void cleanup() {
    DestroySNAP();
    Library_Module::Reset();
  }

  void snapshotsGrid() {
    QSnapShots::AddSnapShot(Prog(1, "First", 2));
    SNAPWindow &w = SNAP();
    QCOMPARE(Declaration_Module::Win_Open_SN, Int(1));
    QCOMPARE(w.SnGrid().rowCount(), 1);
    // Added while open (even hidden): a new last row.
    QSnapShots::AddSnapShot(Prog(2, "Second", 3));
    QSnapShots::AddSnapShot(Prog(3, "Third", 5));
    QCOMPARE(w.SnGrid().rowCount(), 3);
    QCOMPARE(w.SnGrid().item(2, 0)->text(), QString("3"));
    QCOMPARE(w.SnGrid().item(2, 1)->text(), QString("Third               "));
    QCOMPARE(w.SnGrid().item(2, 2)->text(), QString("Bright Lead"));
    // The Send cell: sent, status for a second, then all notes off.
    w.SnGrid().selectRow(2);
    QVERIFY(!w.SnGrid_CellClick(2, 3, false));
    QCOMPARE(Count(Bytes{0xF0, 0x01, 0x31, 0x03}), 1);
    QCOMPARE(AllNotesOff(), 16);
    QCOMPARE(w.Stat().text(), QString("Sent: Third"));
    QVERIFY(w.TimerStat().running());
    QTRY_COMPARE_WITH_TIMEOUT(w.Stat().text(), QString(), 5000);
    // Any other cell: only the all-notes-off.
    sent.clear();
    w.SnGrid_CellClick(0, 1, false);
    QCOMPARE(Count(Bytes{0xF0, 0x01, 0x31, 0x03}), 0);
    QCOMPARE(AllNotesOff(), 16);
    // GONOT: nothing.
    sent.clear();
    Declarations::GONOT = true;
    QVERIFY(!w.SnGrid_CellClick(0, 3, false));
    Declarations::GONOT = false;
    QVERIFY(sent.empty());
    // Category cell: the pop-up's choice (tags count from 1) or nothing.
    pick = 9; // the category pop-up's tags are the categories
    w.SnGrid_CellClick(1, 2, false);
    QCOMPARE(w.SnGrid().item(1, 2)->text(), QString("Bright Bass"));
    pick = -1;
    w.SnGrid_CellClick(1, 2, false);
    QCOMPARE(w.SnGrid().item(1, 2)->text(), QString("Bright Bass"));
  }

  void snapshotsMenusAndFile() {
    for (int i = 0; i < 7; ++i) QSnapShots::AddSnapShot(Prog(i + 1, "Snap" + std::to_string(i)));
    SNAPWindow &w = SNAP();
    w.SnGrid().selectRow(6);
    QVERIFY(w.SnGrid_CellClick(6, 1, true));
    QCOMPARE(w.ContextTexts(), (QStringList{"Copy 007 Snap6", "Paste", "Rename 007 Snap6"}));
    w.SnGrid_ContextualMenuAction(1);
    QCOMPARE(NL::PLIB->COPY_COUNT, Int(1));
    QCOMPARE(w.ContextTexts()[1], QString("Paste Snap6"));
    w.SnGrid_ContextualMenuAction(2);
    w.SnGrid_ContextualMenuAction(2);
    QCOMPARE(QSnapShots::SnapPrgCount, Int(9));
    QCOMPARE(w.SnGrid().rowCount(), 9);
    // Copy with no selected row leaves the buffer empty.
    w.SnGrid().clearSelection();
    w.mnuCopy();
    QCOMPARE(NL::PLIB->COPY_COUNT, Int(0));
    // A double click opens the name for editing; what is typed is stored at once, 20 characters of it.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect cell = w.SnGrid().visualRect(w.SnGrid().model()->index(0, 1));
    QTest::mouseDClick(w.SnGrid().viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY(w.SnGrid().item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
    w.SnGrid().item(0, 1)->setText(QString(25, 'N'));
    QCOMPARE(QSnapShots::SnapPrg[0].Name(), std::string(20, 'N'));
    QCOMPARE(w.SnGrid().item(0, 1)->text(), QString(25, 'N'));
    // Clear the list: the next snapshot is number 1; a stale CurSnap is not valid.
    w.FileCommand(3);
    QCOMPARE(w.SnGrid().rowCount(), 0);
    QCOMPARE(w.ContextTexts(), (QStringList{"Copy", "Paste", "Rename"}));
    QSnapShots::AddSnapShot(Prog(1, "Again"));
    QCOMPARE(w.SnGrid().item(0, 0)->text(), QString("1"));
    // Closing hides; the same rows come back.
    w.show();
    w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(SNAPExists());
    QSnapShots::AddSnapShot(Prog(2, "Hidden"));
    QCOMPARE(SNAP().SnGrid().rowCount(), 2);
    // "Send" button: the selected snapshot into the edit buffer, no all-notes-off.
    sent.clear();
    w.SnGrid().selectRow(1);
    w.PushSend_Action();
    QCOMPARE(Declaration_Module::EVL_EDIT->trimName(), std::string("Hidden"));
    QCOMPARE(AllNotesOff(), 0);
  }

  void searchKeysAndMatches() {
    Declaration_Module::P3_PROG[1][4]->SetNameA("Bass");
    Declaration_Module::P3_PROG[5][2]->SetNameA("BASS");
    ProgSearchWindow &w = ProgSearch();
    QCOMPARE(w.SearchBox_prg().count(), 1024);
    QCOMPARE(w.STAT().text(), QString("Search for Program:"));
    w.SearchBox_prg().setEditText("bas");
    QCOMPARE(w.STAT().text(), QString("Search for Program:"));
    w.SearchBox_prg().setEditText("bass");
    QCOMPARE(w.STAT().text(), QString("U2 P 05   Bass"));
    QCOMPARE(Program_Module::Cur_SBn, Int(1));
    QCOMPARE(Count(Bytes{0xF0, 0x01, 0x31, 0x05, 0x01, 0x04, 0xF7}), 1);
    // A picked duplicate stays picked.
    w.SearchBox_prg().setCurrentIndex(5 * 128 + 2);
    QCOMPARE(Program_Module::Cur_SBn, Int(5));
    QCOMPARE(Program_Module::Cur_SPr, Int(2));
    // Backspace and Delete edit; keys without text never close; Tab, Return, Enter close.
    for (const QString &k : {QString(QChar(8)), QString(QChar(127)), QString(), QStringLiteral("a")})
      QVERIFY(!w.SearchBox_prg().Event_KeyDown(k));
    QVERIFY(ProgSearchOpen());
    QVERIFY(w.SearchBox_prg().Event_KeyDown(QStringLiteral("\t")));
    QTRY_VERIFY(!ProgSearchOpen());
    // A second opening starts afresh.
    ProgSearchWindow &again = ProgSearch();
    QCOMPARE(again.STAT().text(), QString("Search for Program:"));
    QVERIFY(!again.Event_KeyDown(QStringLiteral("x")));
    QVERIFY(again.Event_KeyDown(QString(QChar(27))));
    QTRY_VERIFY(!ProgSearchOpen());
  }

  // Without a window manager too, the search opens over the middle of the
  // window in front (the main window or the librarian, wherever it stands),
  // as a dialog of that window.
  void searchOpensOverTheWindowItWasOpenedFrom() {
    Window opener;
    opener.setGeometry(130, 90, 700, 500);
    opener.show();
    opener.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&opener));
    ProgSearchWindow &w = ProgSearch();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowHandle()->transientParent(), opener.windowHandle());
    QVERIFY((w.frameGeometry().center() - opener.frameGeometry().center()).manhattanLength() <= 2);
    w.close();
    QTRY_VERIFY(!ProgSearchOpen());
  }

  void addDialogLeavesTheEditBufferAlone() {
    const Bytes before = Declaration_Module::EVL_EDIT->GetData();
    Declaration_Module::EVL_EDIT->SetByte(341, 30);
    AddToWinWindow &w = AddToWin();
    w.AddToLib(*Declaration_Module::EVL_EDIT);
    QCOMPARE(w.EText().text(), QString("Edit Buffer"));
    QCOMPARE(w.categX, Int(0));
    QCOMPARE(w.Categ().text(), QString("- Not Assigned -"));
    pick = 5;
    w.PopCatAP();
    QCOMPARE(w.Categ().text(), QString("Bright Lead"));
    pick = -1;
    w.PopCatAP();
    QCOMPARE(w.categX, Int(5));
    w.EText().setText("Renamed");
    w.PushButton2_Action();
    QCOMPARE(NL::PLIB->getCatSize(5), Int(1));
    QCOMPARE(NL::PLIB->get_Name(5, 0), std::string("Renamed             "));
    QCOMPARE(NL::PLIB->Current_Cat, Int(5));
    QCOMPARE(Declaration_Module::EVL_EDIT->trimName(), std::string("Edit Buffer"));
    QCOMPARE(Declaration_Module::EVL_EDIT->Byte(341), std::uint8_t(30));
    Q_UNUSED(before);
    QTRY_VERIFY(!AddToWinOpen());
    AddToWin().AddToLib(*Declaration_Module::EVL_EDIT);
    AddToWin().PushButton1_Action();
    QTRY_VERIFY(!AddToWinOpen());
    // Escape typed in the name cancels too.
    AddToWin().AddToLib(*Declaration_Module::EVL_EDIT);
    QTest::keyClick(&AddToWin().EText(), Qt::Key_Escape);
    QTRY_VERIFY(!AddToWinOpen());
    QCOMPARE(NL::PLIB->getCatSize(5), Int(1));
  }

  // OK on the name as the box shows it keeps the name's bytes (those below
  // 20 become spaces, as in every library record); typed text is mapped.
  void addDialogKeepsTheBytesOfAnUntouchedName() {
    std::string name(" \x14Ros\xE9\x05\xC3\xA9\x7F\xFF", 11);
    name.resize(20, '\0');
    std::string filed = name;
    for (char &c : filed)
      if (static_cast<unsigned char>(c) < 20) c = ' ';
    const struct {
      QString typed; // empty: OK without touching the name
      std::string stored;
    } cases[] = {{{}, filed}, {QString::fromUtf8("N\u00e9o"), "N o" + std::string(17, ' ')}};
    for (const auto &c : cases) {
      Declaration_Module::EVL_EDIT->SetNameA(name);
      AddToWinWindow &w = AddToWin();
      w.AddToLib(*Declaration_Module::EVL_EDIT);
      QCOMPARE(w.EText().text(), QString::fromLatin1("Ros\xE9\xC3\xA9\xFF")); // control bytes show as nothing
      if (!c.typed.isEmpty()) {
        w.EText().selectAll();
        sim::TypeText(&w.EText(), c.typed);
      }
      const Int category = w.categX;
      QTest::mouseClick(&w.PushButton2(), Qt::LeftButton);
      QTRY_VERIFY(!AddToWinOpen());
      const Int n = NL::PLIB->getCatSize(category);
      QVERIFY(n > 0);
      const Bytes record = NL::PLIB->getItem(n - 1, category);
      QCOMPARE(std::string(record.begin() + 321, record.begin() + 341), c.stored);
      QCOMPARE(Declaration_Module::EVL_EDIT->Name(), name);
    }
  }

  void bankNamesAndClipboard() {
    BankPreviewWindow &w = BankPreview();
    QCOMPARE(w.QvmBut(0).text(), QString("U - 1"));
    QCOMPARE(w.QvmBut(7).text(), QString("F - 8"));
    QVERIFY(w.CheckB_num().isChecked());
    QVERIFY(!w.CheckB_cat().isChecked());
    w.scl_Action();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    w.QvmBut_Action(4);
    QVERIFY(w.EditField1().toPlainText().startsWith("Bank F - 5\n\n01 B4P0"));
    w.QvmButF_Action();
    w.EditField1().setPlainText("typed over");
    w.scl_Action();
    QCOMPARE(QGuiApplication::clipboard()->text(), w.Result);
    QCOMPARE(w.Result.count('\n'), 528);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(w.width(), w.height() + 100);
    QTRY_COMPARE(w.EditField1().height(), w.content()->height() - 91);
    w.close();
  }
};

QTEST_MAIN(LibraryWindowsTest)
#include "LibraryWindows_test.moc"
