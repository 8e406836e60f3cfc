// The librarian's library list and category boxes: rows and heights, the send
// icon and audition, drags out and in, the context menu and its commands, the
// questions of the list's commands, the row pictures and the boxes' drawing
// and click zones.
#include <QMimeData>
#include <QHeaderView>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QCursor>
#include <QWindow>
#include <QtTest>

#include "core/files/FileServices.h"

#include "core/banks/Bank_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "core/transfer/SysexClass.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/files/FilesInstall.h"
#include "ui/library/LibraryInstall.h"
#include "ui/controls/ProgramRows.h"
#include "LibraryFixture.h"
#include "ui/library/CatBox_Class.h"
#include "ui/library/LibraryHosts.h"
#include "ui/library/LibraryPictures.h"
#include "ui/library/ListBox_ProgLib_Class.h"

using namespace vez3;
using namespace vez3::ui;
namespace NL = NewLibrary_Module;
using Int = std::int64_t;

namespace {
// The widget that DropOn drops on. init sets it to the list's viewport, so a drag lands back on
// its own source; a test sets it to null to let a drag end elsewhere.
QWidget *dropTarget = nullptr;
QString startedText;
QImage startedPicture;
// Stands in for the toolkit's drag loop: it notes the text and picture, then sends the drop
// synchronously, so the target's handler has finished before the call returns. It owns the data
// and deletes it at the end, so nothing may keep the pointer.
void DropOn(QWidget *, QMimeData *data, const QImage &picture) {
  startedText = ObjectDrag::TextOf(data);
  startedPicture = picture;
  if (dropTarget) {
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(dropTarget, &drop);
  }
  delete data;
}

using libtest::Record;

// One fake host for both the list and the category boxes. The answers a test steers are plain
// fields, and the box callbacks write to events so that a test can compare their order as well as
// their number.
struct Host : LibListHost, CatBoxHost {
  bool autoOn = false;
  int height = 600;
  Int curProgram = -1;
  int changes = 0;
  // Not owned. The caption count and the program drop dereference it without a check, so it has to
  // be set before a box is drawn or dropped on.
  ListBox_ProgLib_Class *list = nullptr;
  QStringList events;
  bool isAUTO() override { return autoOn; }
  int getParentHeight() override { return height; }
  int getParentLeft() override { return 0; }
  int getParentTop() override { return 0; }
  // Counts the calls and shows the current category again, so that after a command the list's rows
  // match the library. Tests read changes to tell whether a command reached this point at all.
  void ChangeCategory() override {
    ++changes;
    if (list) list->fun_DisplayCat(NL::PLIB->Current_Cat);
  }
  Int getCurProgram() override { return curProgram; }
  void OpenMe() override {}
  void DISPLAY_BANK() override { events << "bank"; }
  QString CatBox_GetCaption(CatBox_Class &b) override { return QString::fromStdString(NL::PLIB->Cat_Label[b.Index()]); }
  QString CatBox_getNumOfItems(CatBox_Class &b) override { return QString::fromStdString(list->fun_getCatSizeString(b.Index())); }
  QColor CatBox_getBackColor(CatBox_Class &) override { return QColor(10, 20, 30); }
  Int CatBox_getCurCat(CatBox_Class &) override { return NL::PLIB->Current_Cat; }
  void CatBox_MouseEnterCnt(CatBox_Class &) override { events << "enter"; }
  void CatBox_MouseDown_Name(CatBox_Class &) override { events << "name"; }
  void CatBox_MouseDown_NUM(CatBox_Class &) override { events << "num"; }
  void CatBox_PopUp_Name(CatBox_Class &, int x, int) override { events << QString("popname %1").arg(x); }
  void CatBox_PopUp_Num(CatBox_Class &, int x, int) override { events << QString("popnum %1").arg(x); }
  // The caption is joined on without a separator: an empty text gives "notify Strings", and "Drag
  // to " gives "notify Drag to Strings".
  void CatBox_Notify(CatBox_Class &b, const QString &t) override { events << "notify " + t + CatBox_GetCaption(b); }
  void CatBox_DropObject(CatBox_Class &b, const QString &t, int) override {
    events << "drop " + t;
    if (t == ObjectDrag::kProgram) list->fun_Add_FromDragToLib(b.Index());
  }
};
} // namespace

// The fields are the fake surroundings of the list: MIDI output, menu choice and question answer.
// Qt Test runs init before each test slot and cleanup after it, so a test may change them freely
// without affecting the next one.
class LibraryListTest : public QObject {
  Q_OBJECT
  std::unique_ptr<ListBox_ProgLib_Class> list;
  Host host;
  std::vector<Bytes> sent;
  QStringList menu;
  int pick = -1;
  QStringList questions;
  int answer = 0;

  Library_Class &Lib() { return *NL::PLIB; }
  // Edit-buffer dumps sent.
  int Dumps() const {
    // The blocks are joined first, so a header is found even when it is split between two output
    // calls. The loop tests i + 4 against the size, because size() - 4 would wrap round for fewer
    // than four bytes.
    Bytes all;
    for (const Bytes &b : sent) all.insert(all.end(), b.begin(), b.end());
    int n = 0;
    for (std::size_t i = 0; i + 4 <= all.size(); ++i)
      n += all[i] == 0xF0 && all[i + 1] == 0x01 && all[i + 2] == 0x31 && all[i + 3] == 0x03 ? 1 : 0;
    return n;
  }
  // Names count from 0, so in a category that was empty, row 4 holds "Rec4", while the menu
  // labels, which count from 1, call it 5.
  void Fill(Int category, int n) {
    for (int i = 0; i < n; ++i) Lib().AddItem(Record(i + 1, "Rec" + std::to_string(i)), category);
  }
  // GONOT is raised while the rows are picked, so that building a selection does not audition
  // programs. The rows may be given in any order.
  void Select(std::initializer_list<int> rows) {
    Declarations::GONOT = true;
    list->clearSelection();
    for (int r : rows)
      list->selectionModel()->select(list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Declarations::GONOT = false;
  }
  QPoint Cell(int row, int x = 20, int y = 5) { return QPoint(x, list->rowViewportPosition(row) + y); }
  // Dropped where the list takes it; else let go of over the list.
  void Drop(QMimeData *data) {
    // As in a real drag, the enter event comes first and its acceptance decides the rest: an
    // accepted one is followed by a drop, a refused one by a leave.
    QDragEnterEvent enter(QPoint(20, 5), Qt::CopyAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &enter);
    if (enter.isAccepted()) {
      QDropEvent drop(QPointF(20, 5), Qt::CopyAction, data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(list->viewport(), &drop);
      return;
    }
    // A leave event carries neither a position nor data, so the cursor itself is put over the list
    // before the event is sent.
    QCursor::setPos(list->viewport()->mapToGlobal(QPoint(20, 5)));
    QDragLeaveEvent leave; // the window's: the toolkit gives a refusing widget none
    QCoreApplication::sendEvent(list->window()->windowHandle(), &leave);
  }

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    ObjectDrag::SetStarter(&DropOn);
  }
  void cleanupTestCase() { ObjectDrag::SetStarter(nullptr); }

  void init() {
    // Program p of each bank is named after its place, such as "B1P3", and gets category byte p %
    // 30, except program 5, which gets 45. The commands test counts on values above 25 being
    // present.
    libtest::ResetModel([](int b, int p) { return "B" + std::to_string(b) + "P" + std::to_string(p); },
                        [](int p) { return p % 30 + (p == 5 ? 40 : 0); });
    sent.clear();
    midiServices().Output = [this](const Bytes &b) {
      sent.push_back(b);
      return true;
    };
    // Replaces the pop-up: it keeps the texts of the top-level entries, separators as empty
    // strings, and returns pick at once. With pick at -1 nothing is chosen.
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      menu.clear();
      for (const MenuNode &n : root.children) menu << QString::fromStdString(n.text);
      return pick;
    });
    questions.clear();
    answer = 0;
    // Answers each question with the same number: 0 is Cancel, 1 is OK and 2 is No. The texts are
    // kept so a test can check what was asked, or that nothing was.
    ZZZZZ::SetMOKBoxAnswerer([this](const std::string &t, bool, bool, bool) {
      questions << QString::fromStdString(t);
      return answer;
    });
    // The assignment also clears host.list, so the pointer is set again after the new list has
    // been made.
    host = Host();
    list = std::make_unique<ListBox_ProgLib_Class>();
    host.list = list.get();
    list->setHost(&host);
    // The top of 70 matters: together with the host's height of 600 it fixes the greatest height
    // that rowsAndHeights expects.
    list->move(0, 70);
    list->resize(307, 291);
    list->show();
    dropTarget = list->viewport();
  }
  void cleanup() {
    // The list goes before the library is reset, so that no living view is left on records that
    // are gone.
    list.reset();
    ZZZZZ::SetMOKBoxAnswerer(nullptr);
    Library_Module::Reset();
  }

  void rowsAndHeights() {
    Fill(3, 12);
    list->verticalHeader()->setDefaultSectionSize(20);
    list->fun_DisplayCat(3);
    QCOMPARE(list->rowCount(), 12);
    QCOMPARE(list->fun_getCatSizeString(3), std::string("(12)"));
    QCOMPARE(list->fun_getCatSizeString(4), std::string("-"));
    // The row at the count is no row.
    QVERIFY(list->notAsserted(12));
    QVERIFY(!list->notAsserted(11));
    // The point 241, 8 would hit the send icon of a 48-pixel row, so it is the row number that
    // makes the click fail.
    QVERIFY(!list->Event_CellClick(12, 0, 241, 8));
    QVERIFY(list->isVisible());
    // An empty category hides the list altogether instead of showing it without rows.
    list->fun_DisplayCat(4);
    QVERIFY(!list->isVisible());
    // limit 600 - 70 - 20 = 510
    struct Case { int rows; int height; bool bar; };
    // The height needed is rows * row height + 4. 20 rows need 404 and fit without a bar; 26 need
    // 524 and are cut to 510. The -1 marks the exact fit, 253 rows of 2 pixels, where the height
    // equals the limit and the bar still stays on.
    for (const Case c : {Case{20, 404, false}, Case{26, 510, true}, Case{ -1, 510, true}}) {
      Lib().ClearCat(5);
      const int rows = c.rows < 0 ? 0 : c.rows;
      Fill(5, rows);
      if (c.rows < 0) list->verticalHeader()->setDefaultSectionSize(2), Fill(5, 253); // need 253*2+4 = 510
      list->fun_DisplayCat(5);
      // Displaying a category leaves the bar on; it is setHeight that switches it off when the
      // rows fit, so the two have to run in this order.
      QVERIFY(list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff); // on after every display
      list->setHeight();
      QCOMPARE(list->height(), c.height);
      QCOMPARE(list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, c.bar);
      list->verticalHeader()->setDefaultSectionSize(20);
    }
  }

  void iconHits() {
    struct Case { double x, y; int w, h; bool hit; };
    // The cases sit on both sides of the edges. At width 307 the left edge lies between 240 and
    // 241 for a 48-pixel row, but between 227 and 228 for a 20-pixel one, so the zone moves with
    // the row height. In the 20-pixel row, 3 and 17 hit, while 2.5 and 17.5 miss.
    for (const Case c : {Case{241, 8, 307, 48, true}, Case{240, 8, 307, 48, false}, Case{283, 8, 307, 48, false},
                         Case{250, 23, 307, 48, false}, Case{228, 3, 307, 20, true}, Case{227, 3, 307, 20, false},
                         Case{269.5, 17, 307, 20, true}, Case{250, 2.5, 307, 20, false}, Case{250, 17.5, 307, 20, false},
                         Case{250, 9, 307, 32, true}, Case{250, 8.5, 307, 32, false}})
      QCOMPARE(ListBox_ProgLib_Class::OnSendIcon(c.x, c.y, c.w, c.h), c.hit);
  }

  void audition() {
    Fill(2, 3);
    list->verticalHeader()->setDefaultSectionSize(48);
    list->fun_DisplayCat(2);
    // Auto audition off: selecting sends nothing, the icon selects and sends.
    list->selectRow(1);
    QCOMPARE(Dumps(), 0);
    const int w = list->viewport()->width();
    // With 48-pixel rows the point 250, 10 lies in the icon's zone. One click has to leave row 2
    // as the whole selection and send exactly one dump, with GONOT down again afterwards.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(2, 250, 10));
    QCOMPARE(list->get_Selected(), std::vector<Int>{2});
    QCOMPARE(Dumps(), 1);
    QVERIFY(!Declarations::GONOT);
    Q_UNUSED(w);
    // Auto audition on: a selection sends; not while GONOT is set.
    sent.clear();
    host.autoOn = true;
    list->selectRow(0);
    QCOMPARE(Dumps(), 1);
    Declarations::GONOT = true;
    list->selectRow(1);
    Declarations::GONOT = false;
    QCOMPARE(Dumps(), 1);
  }

  void dragsOutAndIn() {
    Fill(0, 8);
    list->verticalHeader()->setDefaultSectionSize(20);
    list->fun_DisplayCat(0);
    // The rows are picked out of order on purpose: the drag buffer is expected in row order, Rec2
    // first and Rec7 last.
    Select({7, 2, 5});
    // Dropped back on the list itself: nothing is added, the flag is clear.
    QVERIFY(list->Event_DragRow(5));
    QCOMPARE(startedText, QString(ObjectDrag::kLibrary));
    QCOMPARE(Lib().DRAG_COUNT, Int(3));
    QCOMPARE(Lib().DRAG[0].trimName(), std::string("Rec2"));
    QCOMPARE(Lib().DRAG[2].trimName(), std::string("Rec7"));
    QCOMPARE(Lib().getCatSize(0), Int(8));
    QVERIFY(!list->Dragging);
    // Three rows are dragged, so the picture is the 48-pixel strip, although the rows themselves
    // are 20 pixels high.
    QCOMPARE(startedPicture.height(), 48);
    // Dropped elsewhere: the flag still clears, and a later drop is taken.
    dropTarget = nullptr;
    // With no target the list gets no drop event, so Dragging has to be cleared when the drag ends
    // and not by the drop handler. A flag left set would stand in the way of later drops.
    QVERIFY(list->Event_DragRow(5));
    QVERIFY(!list->Dragging);
    // Programs from a bank list come in through the drag buffer.
    Lib().DRAG_COUNT = 0;
    P3_program p;
    // The program's own category is 4, but the drop has to file it under 0, the category on
    // display.
    p.SetData(Record(9, "Dragged", 4));
    Lib().drag_Add_Program(p, false);
    std::unique_ptr<QMimeData> data(ObjectDrag::MakeData(ObjectDrag::kProgram));
    Drop(data.get());
    QCOMPARE(Lib().getCatSize(0), Int(9));
    QCOMPARE(list->rowCount(), 9);
    // A drop that was taken empties the buffer, so the same programs cannot be added a second
    // time.
    QCOMPARE(Lib().DRAG_COUNT, Int(0));
    // Library rows dropped from elsewhere add nothing.
    Lib().drag_Add_Program(p, false);
    std::unique_ptr<QMimeData> lib(ObjectDrag::MakeData(ObjectDrag::kLibrary));
    Drop(lib.get());
    QCOMPARE(Lib().getCatSize(0), Int(9));
    // A bank slot: the exchange's source A.
    bankModule().Exchange_SetSource_A(1, 3);
    std::unique_ptr<QMimeData> bank(ObjectDrag::MakeData(ObjectDrag::kBank));
    Drop(bank.get());
    QCOMPARE(Lib().getCatSize(0), Int(10));
    // The new record lands at the end, index 9 of ten. Names are padded with spaces to 20
    // characters.
    QCOMPARE(Lib().get_Name(0, 9), std::string("B1P3                "));
    bankModule().Reset();
  }

  void contextMenu() {
    Fill(1, 10);
    list->verticalHeader()->setDefaultSectionSize(20);
    list->fun_DisplayCat(1);
    // No selection: no menu.
    list->PopUp(5, 5);
    QVERIFY(menu.isEmpty());
    Select({4});
    // The tags are fixed, whether or not Paste is shown: Copy 1, Paste 2, Cut 3, Delete 4, and
    // Select All 7. Here Paste is absent and Delete stands third in the menu, yet its tag is still
    // 4.
    pick = 4; // the menu's tags count from 1: Delete
    // The click falls on row 0 while row 4 is selected. The labels name Rec4, so the commands act
    // on the selection and not on the row under the mouse.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, Cell(0));
    const QString label = "5  Rec4                ";
    QCOMPARE(menu, (QStringList{"Copy: " + label, "Cut: " + label, "Delete: " + label, "Rename: " + label, "", "Select All"}));
    QCOMPARE(Lib().getCatSize(1), Int(9));
    // Several rows, a copy buffer: Paste stands second; Cut copies then deletes.
    Select({1, 3, 8});
    P3_program c;
    c.SetData(Record(3, "Clip"));
    // Puts one program in the copy buffer, which makes Paste appear with its name. The Cut below
    // replaces it: three entries remain afterwards, not four.
    Lib().copy_Add_OneProgram(c, true);
    pick = 3; // Cut
    list->PopUp(5, 5);
    QCOMPARE(menu.size(), 7);
    // Several rows are labelled by the first and the last. Rec4 was deleted above, so row 8, shown
    // as 9, now holds Rec9.
    QCOMPARE(menu[0], QString("Copy: 2  Rec1                 ... 9  Rec9                "));
    QCOMPARE(menu[1], QString("Paste: Clip"));
    QCOMPARE(Lib().COPY_COUNT, Int(3));
    QCOMPARE(Lib().COPY[2].trimName(), std::string("Rec9"));
    QCOMPARE(Lib().getCatSize(1), Int(6));
    // Paste adds the buffer to the current category; Select All selects every row.
    Select({0});
    pick = 2; // Paste
    list->PopUp(5, 5);
    // The six records left after the cut, plus the three pasted, make nine.
    QCOMPARE(Lib().getCatSize(1), Int(9));
    Select({0});
    pick = 7; // Select All
    list->PopUp(5, 5);
    QCOMPARE(list->get_Selected().size(), std::size_t(9));
    // A list whose window is not active swallows the contextual click.
    menu.clear();
    list->Mouse().SetOpen(false);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, Cell(0));
    QVERIFY(menu.isEmpty());
    list->Mouse().SetOpen(true);
  }

  void commands() {
    Program_Module::Cur_SBn = 0;
    // The whole bank: Cancel adds nothing, NO files all under 0, OK by their own (above 25: 0).
    answer = 0;
    QVERIFY(!list->fun_Add_BankToLib());
    QCOMPARE(Lib().getCatSize(0), Int(0));
    answer = 2;
    QVERIFY(list->fun_Add_BankToLib());
    QCOMPARE(Lib().getCatSize(0), Int(128));
    // Filing under 0 rewrites the category byte of the library's record, while byte 341 of bank
    // program 7 is still 7: the library works on a copy.
    QCOMPARE(Lib().get_Cat(0, 127), Int(0));
    QCOMPARE(Declaration_Module::P3_PROG[0][7]->Byte(341), std::uint8_t(7));
    Lib().ClearAll();
    answer = 1;
    QVERIFY(list->fun_Add_BankToLib());
    // Category byte 0 occurs five times (programs 0, 30, 60, 90 and 120), 26 to 29 sixteen times
    // (four in each of four full runs), and 45 once: 5 + 16 + 1 = 22.
    QCOMPARE(Lib().getCatSize(0), Int(22)); // bytes 0 and 26-29 of each 30, and 45
    QCOMPARE(questions.last(), QString("Sort bank programs into corresponding library categories?"));
    // One bank program with category 0 makes 0 current; -1 keeps it.
    Lib().ClearAll();
    Lib().Current_Cat = 9;
    // With -1 as the category, program 7 is filed by its own byte, under 7, and the list stays at
    // category 9.
    list->fun_Add_ProgramsFromBankToLIB({7}, 0, -1);
    QCOMPARE(Lib().Current_Cat, Int(9));
    QCOMPARE(Lib().getCatSize(7), Int(1));
    list->fun_Add_ProgramsFromBankToLIB({8}, 0, 0);
    QCOMPARE(Lib().Current_Cat, Int(0));
    // Moves: one follows the record, two stay; onto itself nothing.
    Lib().ClearAll();
    Fill(3, 3);
    list->fun_DisplayCat(3);
    Select({1});
    const int before = host.changes;
    list->fun_MoveFromCurCatToOtherCat(3);
    // The count of host changes shows that the move onto its own category ended before any
    // redisplay.
    QCOMPARE(host.changes, before);
    list->fun_MoveFromCurCatToOtherCat(7);
    QCOMPARE(Lib().Current_Cat, Int(7));
    // The move also rewrites the category byte in the record, so the byte and the place in the
    // library keep agreeing.
    QCOMPARE(Lib().get_Cat(7, 0), Int(7));
    QCOMPARE(Lib().getCatSize(3), Int(2));
    // The single move made 7 the current category, so 3 has to be shown again before its rows can
    // be selected.
    list->fun_DisplayCat(3);
    Select({0, 1});
    list->fun_MoveFromCurCatToOtherCat(7);
    QCOMPARE(Lib().Current_Cat, Int(3));
    QCOMPARE(Lib().getCatSize(7), Int(3));
    QCOMPARE(Lib().get_Name(7, 2), std::string("Rec2                "));
    // Write to the bank: from the bank list's program, clipped at 127.
    Fill(3, 12);
    list->fun_DisplayCat(3);
    list->selectAll();
    // Without a current bank program there is no place to write to, so no data is prepared.
    host.curProgram = -1;
    list->fun_WriteProgramsFromLib();
    QCOMPARE(WinPrgSend().DATA_COUNT, Int(0));
    host.curProgram = 120;
    list->fun_WriteProgramsFromLib();
    // Twelve rows are selected, but only slots 120 to 127 remain: eight programs. The question
    // counts from 1, hence 121 to 128.
    QCOMPARE(WinPrgSend().Question, std::string("U1 Prog 121  . . . U1 Prog 128 in the Bank?"));
    QCOMPARE(WinPrgSend().DATA_COUNT, Int(8));
    host.curProgram = 127;
    list->fun_WriteProgramsFromLib();
    QCOMPARE(WinPrgSend().Title, std::string("Write/Replace Program: "));
    // With a single slot left the question takes another form and names the program that would be
    // replaced.
    QCOMPARE(WinPrgSend().Question, std::string("U1 Prog 128 B0P127 in the Bank?"));
    // fun_Add_Program takes only whole records.
    const int n = host.changes;
    // One byte less and one byte more than the 4096 of a whole record; both are dropped without a
    // host change.
    list->fun_Add_Program(Bytes(4095, 0), 2);
    list->fun_Add_Program(Bytes(4097, 0), 2);
    QCOMPARE(host.changes, n);
    list->fun_Add_Program(Record(1, "One"), 2);
    QCOMPARE(Lib().Current_Cat, Int(2));
  }

  void newLibraryClearsOnlyAfterASaveOrNo() {
    // The library's save dialog as the editor wires it, answered by the user.
    InstallFiles();
    InstallLibrary();
    QTemporaryDir dir;
    QString savePath;
    QStringList saveDialogs;
    // The lambda holds references to locals of this test, so it is taken out again before the
    // function ends. An empty path counts as a cancelled save dialog.
    SetDialogAnswerer([&](const QString &kind, const QString &text) {
      DialogAnswer a;
      if (kind == QLatin1String("save")) {
        saveDialogs << text;
        a.path = savePath;
      }
      return a;
    });
    Fill(4, 2);
    // Collected before anything is cleared, to compare with the bytes of the saved file later.
    const Bytes kept = Lib().file_Collect();
    answer = 0; // Cancel
    list->fun_New_Library();
    QCOMPARE(Lib().getCatSize(4), Int(2));
    QVERIFY(saveDialogs.isEmpty());
    answer = 1; // OK, the save dialog cancelled
    list->fun_New_Library();
    // A cancelled save counts as no save: the two records must still be there, even though the
    // question was answered with OK.
    QCOMPARE(Lib().getCatSize(4), Int(2));
    QCOMPARE(saveDialogs.size(), 1);
    QVERIFY(saveDialogs[0].startsWith(QStringLiteral("Save VEZ 3 Program Library")));
    // OK, saved: the library is on disk, then cleared.
    savePath = dir.filePath(QStringLiteral("kept.vez3l"));
    list->fun_New_Library();
    QCOMPARE(Lib().getCatSize(4), Int(0));
    QCOMPARE(Lib().Current_Cat, Int(0));
    QFile saved(savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray onDisk = saved.readAll();
    QCOMPARE(Bytes(onDisk.begin(), onDisk.end()), kept);
    // No: cleared without a save.
    Fill(4, 1);
    answer = 2;
    list->fun_New_Library();
    QCOMPARE(Lib().getCatSize(4), Int(0));
    // The count stays at two, which shows that No opened no save dialog.
    QCOMPARE(saveDialogs.size(), 2);
    QCOMPARE(questions.last(), QString("Would you like to save changes to the library?"));
    SetDialogAnswerer(nullptr);
    libraryServices() = LibraryServices();
    ResetFileServices();
  }

  void importsThroughLoadImportAndDrops() {
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const Bytes &b) {
      QFile f(dir.filePath(name));
      f.open(QIODevice::WriteOnly);
      f.write(reinterpret_cast<const char *>(b.data()), static_cast<qint64>(b.size()));
      return dir.filePath(name).toStdString();
    };
    Library_Class other(false);
    other.AddItem(Record(7, "From File", 5), 5);
    // The record's byte says 5, but it is filed under 9, so the file holds records in two
    // categories.
    other.AddItem(Record(8, "Second", 5), 9);
    const std::string libFile = write("two.vez3l", other.file_Collect());
    const std::string raw = write("raw.vez3l", Record(9, "Raw One", 12)); // a program under the library's extension
    // Long enough to pass the length check, so it has to be refused for its content; the next file
    // is one byte short and is refused for its length.
    const std::string garbage = write("bad.vez3l", Bytes(5000, 0x41));
    const std::string tiny = write("tiny.vez3l", Bytes(4095, 0x41));
    std::vector<std::string> messages, titles;
    Declaration_Module::services().ShowMessage = [&](const std::string &m) { messages.push_back(m); };
    std::string chosen;
    fileServices().OpenDialog = [&](const std::string &title, const std::vector<const FileType *> &, const std::string &) {
      titles.push_back(title);
      return chosen;
    };
    // Adds up categories 0 to 30, so a record counts wherever a command has filed it.
    const auto total = [&] {
      Int n = 0;
      for (Int c = 0; c < 31; ++c) n += Lib().getCatSize(c);
      return n;
    };
    // Load: a library file adds its records; loading it again adds them again.
    chosen = libFile;
    QVERIFY(list->Load_LibraryPrg_As(""));
    QVERIFY(list->Load_LibraryPrg_As(""));
    QCOMPARE(total(), Int(4));
    QCOMPARE(titles.front(), std::string("Load VEZ 3 Programs"));
    // Import: a program by content, whatever its extension; its category becomes current.
    chosen = raw;
    QVERIFY(list->Load_LibraryPrg_Import_As(""));
    QCOMPARE(Lib().Current_Cat, Int(12));
    QCOMPARE(list->rowCount(), 1);
    // A file no reader takes: a message, nothing added.
    chosen = garbage;
    QVERIFY(!list->Load_LibraryPrg_Import_As(""));
    QCOMPARE(messages.size(), std::size_t(1));
    // Four records from loading the two-record file twice, and one from the import; the refused
    // file changes nothing.
    QCOMPARE(total(), Int(5));
    // Cancelled: nothing.
    chosen.clear();
    // Cancelling returns true, unlike an unreadable file, which returns false and shows a message.
    QVERIFY(list->Load_LibraryPrg_As(""));
    QCOMPARE(total(), Int(5));
    // Drops: files are looked at before texts; a file under 4096 bytes is refused with a message.
    const auto dropFile = [&](const std::string &path) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
      Drop(&data);
      // What a drop says comes once it has been answered.
      QCoreApplication::processEvents();
    };
    dropFile(libFile);
    QCOMPARE(total(), Int(7));
    dropFile(tiny);
    dropFile(garbage);
    QCOMPARE(total(), Int(7));
    // One message came from the refused import and one from each refused drop. The short file was
    // dropped first, so its message has index 1.
    QCOMPARE(messages.size(), std::size_t(3));
    QCOMPARE(messages[1], "The file \"" + tiny + "\" was not loaded: it is 4095 bytes long, too short to hold a Vez 3 program.");
    fileServices().OpenDialog = nullptr;
  }

  // A library file that holds program dumps, dropped on the list: the drop
  // is answered as taken at once, and the question how to file them comes
  // only after that answer; they are filed as answered.
  void programDumpsDroppedAreAskedOfOnceTheDropIsAnswered() {
    auto &ask = Transmit_Support::questionBox();
    const auto before = ask;
    // Sends the question through MOKBox, so that it reaches the answerer set in init and is
    // recorded in questions.
    ask = [](const std::string &text, bool c, bool o, bool n) { return ZZZZZ::MOKBox(text, c, o, n); };
    // A failed QVERIFY returns from the function at once; the guard puts the old question box back
    // in that case too.
    const auto restore = qScopeGuard([&] { ask = before; });
    Bytes dumps;
    for (const auto &[seed, category] : {std::pair{20, 6}, std::pair{21, 8}}) {
      P3_program p;
      p.SetData(Record(seed, "Dump", category));
      const Bytes dump = ZZZZZ::Format_P3_program(p, 0, seed);
      dumps.insert(dumps.end(), dump.begin(), dump.end());
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("dumps.vez3l")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(dumps.data()), qint64(dumps.size()));
    file.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file.fileName())});
    answer = 1;
    // The events are sent by hand here, not through Drop, because the test has to look at the
    // acceptance of both.
    QDragEnterEvent enter(QPoint(20, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(dropTarget, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(dropTarget, &drop);
    QVERIFY(drop.isAccepted());
    // No event loop has run since the drop, so a question found here would have been asked inside
    // the drop handler. QTRY_COMPARE then runs the loop until the question arrives.
    QVERIFY(questions.isEmpty());
    QTRY_COMPARE(questions, QStringList{"Sort bank programs into corresponding library categories?"});
    QCOMPARE(Lib().getCatSize(6), Int(1));
    QCOMPARE(Lib().getCatSize(8), Int(1));
  }

  void rowPictures() {
    Bytes r = Record(1, "Pad");
    r[347] = 1;
    r[298] = 120;
    Lib().AddItem(r, 3);
    for (const int h : {48, 32, 20}) {
      const QImage sel = LibraryPictures::RowPicture(Lib(), true, 3, 0, 307, h);
      QCOMPARE(sel.size(), QSize(307, h));
      // A point near the right edge shows the row's background, which tells selected from plain;
      // the line along the bottom has the same grey in both.
      QCOMPARE(QColor(sel.pixel(300, 1)), QColor(0, 120, 215));
      QCOMPARE(QColor(sel.pixel(150, h - 1)), QColor(143, 143, 143));
      const QImage plain = LibraryPictures::RowPicture(Lib(), false, 3, 0, 307, h);
      QCOMPARE(QColor(plain.pixel(150, h - 1)), QColor(143, 143, 143));
      QVERIFY(QColor(plain.pixel(300, 1)) != QColor(0, 120, 215));
    }
    // A missing record still gives a picture.
    QCOMPARE(LibraryPictures::RowPicture(Lib(), false, 3, 5, 200, 48).size(), QSize(200, 48));
    // Drag pictures: one program its row, several a 48-pixel strip.
    Lib().drag_Add_Program(P3_program(), true); // an entry without a program still gives a picture
    QCOMPARE(LibraryPictures::get_DragPicture(Lib(), 0, 300, 20).size(), QSize(300, 20));
    P3_program p;
    p.SetData(r);
    // Drops the entry without a program, so that the next picture is made for exactly one program.
    Lib().DRAG_COUNT = 0;
    Lib().drag_Add_Program(p, false);
    QCOMPARE(LibraryPictures::get_DragPicture(Lib(), 0, 300, 20).size(), QSize(300, 20));
    Lib().drag_Add_Program(p, false);
    QCOMPARE(LibraryPictures::get_DragPicture(Lib(), 0, 300, 20).size(), QSize(300, 48));
  }

  void categoryBoxes() {
    Fill(2, 12);
    Lib().Current_Cat = 2;
    CatBox_Class current(2), other(3);
    current.setHost(&host);
    other.setHost(&host);
    current.DrawLab();
    other.DrawLab();
    // Box 2 is the current category and is filled with the highlight colour; box 3 stays black.
    // The left edge differs as well: black for the current box, dark grey for the other.
    QCOMPARE(QColor(current.BackG().pixel(50, 10)), QColor(0, 120, 215));
    QCOMPARE(QColor(current.BackG().pixel(0, 10)), QColor(Qt::black));
    QCOMPARE(QColor(other.BackG().pixel(50, 10)), QColor(Qt::black));
    QCOMPARE(QColor(other.BackG().pixel(0, 10)), QColor(44, 44, 44));
    QCOMPARE(QColor(other.BackG().pixel(205, 2)), QColor(10, 20, 30));
    other.show();
    host.events.clear();
    // 169 is the last x of the name zone and 170 the first of the number zone.
    QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(169, 5));
    QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(170, 5));
    QTest::mouseClick(&other, Qt::RightButton, {}, QPoint(20, 5));
    QTest::mouseClick(&other, Qt::LeftButton, Qt::ControlModifier, QPoint(180, 5)); // a plain click
    // The right click gives three events, "num", "popname 20" and "popnum 20", although x 20 lies
    // in the name zone: the division into zones holds for the left button.
    QCOMPARE(host.events, (QStringList{"name", "num", "num", "popname 20", "popnum 20", "num"}));
    // Hover and notifications.
    host.events.clear();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&other, &enter);
    QCOMPARE(other.textcolor, QColor(255, 233, 210));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&other, &leave);
    QCOMPARE(other.textcolor, QColor(Qt::white));
    QCOMPARE(host.events, (QStringList{"enter", "notify Strings"}));
    // A program drop files the drag buffer under the box's category.
    P3_program p;
    // The program's own category is 9; the box it is dropped on decides, so it has to end up under
    // 3.
    p.SetData(Record(5, "ToBox", 9));
    Lib().drag_Add_Program(p, true);
    std::unique_ptr<QMimeData> data(ObjectDrag::MakeData(ObjectDrag::kProgram));
    QDragEnterEvent de(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&other, &de);
    QCOMPARE(host.events.last(), QString("notify Drag to Strings"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(&other, &drop);
    QCOMPARE(Lib().getCatSize(3), Int(1));
    // Filing from a box also makes that box's category the current one.
    QCOMPARE(Lib().Current_Cat, Int(3));
  }
};

// The test class is declared in a source file, so the code that moc generates for it has to be
// included here, after the class.
QTEST_MAIN(LibraryListTest)
#include "LibraryList_test.moc"
