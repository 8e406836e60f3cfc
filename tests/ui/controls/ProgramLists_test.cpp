// The fill rules of the program lists: bank, category, arpeggiator, unison,
// the category pop-up and the offspring copied into the scratch bank.
#include <QTest>

#include "core/model/Declaration_Module.h"
#include "core/params/MenuTree.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramLists.h"
#include "ui/controls/QvmGridCont.h"

using namespace vez3;
using Declaration_Module::P3_PROG;
using Row = ProgramLists::RowRef;
using Rows = std::vector<Row>;

namespace {
Declaration_Module::ProgramRef Program(int category, bool arp = false) {
  auto p = std::make_shared<P3_program>();
  p->SetData(Bytes(P3_program::kSize, 0));
  p->SetByte(P3_program::kCategory, category);
  p->SetByte(P3_program::kArpOn, arp ? 1 : 0);
  return p;
}

// Every slot of banks 0-7 holds a program of category 1 without arpeggiator.
void FillStore() {
  Declaration_Module::Reset();
  for (int b = 0; b < 8; ++b)
    for (int i = 0; i < 128; ++i) P3_PROG[b][i] = Program(1);
}

// Answers pop-ups with a fixed tag and keeps the last menu shown.
struct FakeMenu {
  int answer = -1;
  MenuNode shown;
  FakeMenu() {
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      shown = root;
      return answer;
    });
  }
  ~FakeMenu() { Declaration_Module::SetMenuPresenter(nullptr); }
};
} // namespace

class ProgramListsTest : public QObject {
  Q_OBJECT
private slots:
  void init() { FillStore(); }
  void cleanupTestCase() { Declaration_Module::Reset(); }

  void scansGoBankByBankInProgramOrder() {
    P3_PROG[5][3] = Program(7);
    P3_PROG[0][100] = Program(7);
    P3_PROG[5][1] = Program(7, true);
    P3_PROG[2][0] = Program(7);
    P3_PROG[3][127] = Program(2, true);
    P3_PROG[8][0] = Program(7, true); // the scratch bank is never scanned
    QCOMPARE(ProgramLists::CategoryRows(7), Rows({{0, 100}, {2, 0}, {5, 1}, {5, 3}}));
    QCOMPARE(ProgramLists::ArpRows(), Rows({{3, 127}, {5, 1}}));
    QVERIFY(ProgramLists::UnisonRows().empty());
    QVERIFY(ProgramLists::CategoryRows(9).empty());
  }

  void bankRowsReachAll128Programs() {
    const Rows rows = ProgramLists::BankRows(8);
    QCOMPARE(rows.size(), std::size_t(128));
    QCOMPARE(rows.back(), Row({8, 127}));
    QVERIFY(ProgramLists::BankRows(9).empty());
    QVERIFY(ProgramLists::BankRows(-1).empty());
  }

  // Listing only reads: the program is repaired where it enters the editor.
  void categoryOutOfRangeIsListedUnderZeroAndLeftAsItIs() {
    P3_PROG[4][9]->SetByte(P3_program::kCategory, 30);
    QCOMPARE(ProgramLists::CategoryRows(0), Rows({{4, 9}}));
    QCOMPARE(int(P3_PROG[4][9]->Byte(P3_program::kCategory)), 30);
  }

  void emptyAndShortSlotsArePassedOver() {
    P3_PROG[0][0].reset();
    P3_PROG[0][1] = std::make_shared<P3_program>(); // no block
    P3_PROG[0][2]->SetData(Bytes(100, 0));          // too short for the category byte
    const Rows rows = ProgramLists::CategoryRows(1);
    QCOMPARE(rows.size(), std::size_t(8 * 128 - 3));
    QCOMPARE(rows.front(), Row({0, 3}));
  }

  void categoryPopUpOffersTheLibraryNames() {
    FakeMenu menu;
    menu.answer = 4;
    P3_PROG[6][6] = Program(4);
    QCOMPARE(ProgramLists::ChooseCategory(), std::optional<std::int64_t>(4));
    QCOMPARE(menu.shown.children.size(), std::size_t(26));
    QCOMPARE(menu.shown.children[25].tag, 25);
    QCOMPARE(menu.shown.children[3].text, Declaration_Module::DefaultCategoryLabels()[3]);

    QvmGridCont grid;
    grid.Populate_Cat_Menu();
    QCOMPARE(grid.Rows, 1);
    QCOMPARE(grid.BN[0], 6);
    // Dismissing the menu leaves the rows in place.
    menu.answer = -1;
    List_Box_Class list;
    list.Populate_Bank(2);
    grid.Populate_Cat_Menu();
    list.Populate_Cat_Menu();
    QCOMPARE(grid.Rows, 1);
    QCOMPARE(list.rowCount(), 128);
  }

  void offspringAreCopiedIntoTheScratchBank() {
    using Declaration_Module::MW_Kid;
    List_Box_Class list;
    list.Populate_Bank(1);
    auto before = P3_PROG[8][0];
    list.Populate_FromKids(); // no offspring yet: nothing happens
    QCOMPARE(list.rowCount(), 128);
    QCOMPARE(list.BANK[0], 1);
    QCOMPARE(P3_PROG[8][0], before);

    for (int i = 0; i < 128; ++i) MW_Kid[i] = Program(i % 26);
    MW_Kid[40].reset(); // an offspring not made: its slot stays empty
    QvmGridCont grid;
    grid.Populate_FromKids();
    list.Populate_FromKids();
    QCOMPARE(grid.Rows, 128);
    QCOMPARE(grid.BN[5], 8);
    QCOMPARE(list.BANK[127], 8);
    QVERIFY(!P3_PROG[8][40]);
    QVERIFY(P3_PROG[8][3] != MW_Kid[3]);
    MW_Kid[3]->SetByte(P3_program::kCategory, 20);
    QCOMPARE(int(P3_PROG[8][3]->Byte(P3_program::kCategory)), 3); // a copy of its own
  }

  void listBoxFillsTheSameRows() {
    P3_PROG[7][77] = Program(12, true);
    List_Box_Class list;
    list.Populate_Arp();
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.BANK[0], 7);
    QCOMPARE(list.PROG[0], 77);
    list.Populate_Cat(12);
    QCOMPARE(list.rowCount(), 1);
    list.Populate_Unison();
    QCOMPARE(list.rowCount(), 0);
    QCOMPARE(list.BANK[0], 7); // entries beyond the last row stay as they were
    list.Populate_Bank(42);
    QCOMPARE(list.rowCount(), 0);
  }
};

QTEST_MAIN(ProgramListsTest)
#include "ProgramLists_test.moc"
