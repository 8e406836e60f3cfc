// The librarian's bank list: selection (the program request or, with "Use
// Loaded Data", an edit-buffer dump), the contextual menu and its commands,
// rename, dragging rows out as "Obj_Program" and drops.
#include <QDir>
#include <QHeaderView>
#include <QMimeData>
#include <QtTest>

#include "support/KnownSlots.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/menus/ModPop.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ProgramRows.h"

using namespace vez3;
using namespace vez3::ui;
namespace NL = NewLibrary_Module;
using Int = std::int64_t;

namespace {
// The list that receives the replayed drop. init() sets it once the list is shown, and cleanup()
// clears it before the list is destroyed, so a drag started in between tests finds no dead widget.
ListBox_Prog_Class *dragSource = nullptr;
QString startedText;
// The toolkit's drag, replaced: the drag is dropped on its own list.
void DropOnItself(QWidget *, QMimeData *data, const QImage &) {
  // Read before the data is deleted below; the tests compare this copy after the drag has ended.
  startedText = ObjectDrag::TextOf(data);
  if (dragSource) {
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, {});
    // sendEvent returns only after the list has handled the drop, so the whole drag runs inside
    // the list's own call that started it.
    QCoreApplication::sendEvent(dragSource->viewport(), &drop);
  }
  // The starter owns the data it is handed. It is freed last because the drop event points at it.
  delete data;
}
} // namespace

// Each test runs on a fresh store and a fresh list. The services around the list are replaced by
// lambdas that write what they are asked into sent, menu and calls, while pick, autoOn and the two
// counts are what the list gets as answers. A test therefore sets those first, acts on the list,
// and then reads the logs.
class ListBoxProgTest : public QObject {
  Q_OBJECT
  std::unique_ptr<ListBox_Prog_Class> list;
  // One entry for each Output call. The tests join the entries before comparing, so how the bytes
  // are split into messages does not matter.
  std::vector<Bytes> sent;
  QStringList menu;
  QStringList calls;
  // The menu presenter's answer, to be set before the menu opens. With -1 the menu's texts are
  // recorded and no command runs.
  int pick = -1;
  bool autoOn = false;
  int copyCount = 0;
  int dragCount = 0;

  // In viewport coordinates, 5 pixels below the row's top edge. At 48 pixels a row, row 3 of an
  // unscrolled list gives y = 3 * 48 + 5 = 149.
  QPoint Cell(int row) { return QPoint(20, list->rowViewportPosition(row) + 5); }
  // Selects exactly these rows, neighbouring or not. GONOT must be up around the changes, or
  // marking a row would choose its program and send to the synthesizer. Cur_SPr stays as it was,
  // so tests that depend on it set it themselves.
  void SelectRows(std::initializer_list<int> rows) {
    Declarations::GONOT = true; // marked without selecting anything
    list->clearSelection();
    for (int r : rows) list->selectionModel()->select(list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Declarations::GONOT = false;
  }

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    ObjectDrag::SetStarter(&DropOnItself);
  }
  void cleanupTestCase() { ObjectDrag::SetStarter(nullptr); }

  // The resets come first, then the store and the replaced services, and the list is built last,
  // when all it may ask for is in place.
  void init() {
    Transport::ResetAll();
    Declaration_Module::Reset();
    NL::Reset();
    ResetModPopServices();
    Program_Module::Reset();
    Declarations::BuildHeader();
    Declarations::GONOT = false;
    Key_Piano_Module::MIDI_CH = 0;
    Bytes image(4096, 0x20);
    _x_BasicProgram::SetImage(image);
    Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
    Declaration_Module::EVL_EDIT->SetData(image);
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) {
        auto slot = std::make_shared<P3_program>();
        // Neighbouring slots get different bytes: bank 2, program 3 is filled with (2 * 3 + 3) %
        // 100 = 9. Programs 100 apart in a bank share a fill, and only the name tells them apart.
        Bytes d(4096, static_cast<std::uint8_t>((b * 3 + p) % 100));
        slot->SetData(d);
        // Names count from 0 while the menus count from 1, so P2-9 is the slot shown as U3 Prog
        // 10.
        slot->SetNameA("P" + std::to_string(b) + "-" + std::to_string(p));
        Declaration_Module::P3_PROG[b][p] = slot;
      }
    sim::KnowEverySlot();
    sent.clear();
    calls.clear();
    menu.clear();
    pick = -1;
    autoOn = false;
    copyCount = dragCount = 0;
    midiServices().Output = [this](const Bytes &b) {
      sent.push_back(b);
      return true;
    };
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      // Only the top level of the menu is recorded, and each menu replaces the one before.
      menu.clear();
      for (const MenuNode &n : root.children) menu << QString::fromStdString(n.text);
      return pick;
    });
    auto &m = modPopServices();
    m.COPY_COUNT = [this] { return Int(copyCount); };
    m.CopyName = [](Int) { return std::string("Copied"); };
    m.copy_Add_OneProgram = [this](const P3_program &p, bool) {
      // Raising the count makes COPY_COUNT report a filled buffer to the next menu.
      ++copyCount;
      calls << QString::fromStdString("copy " + p.trimName());
    };
    m.Set_Rename = [this](P3_program &p, Int b, Int n, const std::string &t) {
      calls << QString::fromStdString("rename " + p.trimName() + " " + std::to_string(b) + " " + std::to_string(n) + " " + t);
    };
    auto &lib = NL::libraryBuffers();
    lib.copy_Clear = [this] { copyCount = 0; };
    lib.drag_Clear = [this] { dragCount = 0; };
    lib.drag_Add_Program = [this](const P3_program &p) {
      ++dragCount;
      calls << QString::fromStdString("drag " + p.trimName());
    };
    lib.drag_Add_Slot = [this](Int b, Int p) {
      ++dragCount;
      const auto slot = Declaration_Module::Slot(b, p);
      // The "from" part tells this call from drag_Add_Program, which logs the name alone.
      calls << QString::fromStdString("drag " + (slot ? slot->trimName() : std::string()) + " from " +
                                      std::to_string(b) + " " + std::to_string(p));
    };
    lib.DRAG_COUNT = [this] { return Int(dragCount); };
    lib.drag_ToBankProgram = [this](const std::string &t, Int b, Int p) {
      calls << QString::fromStdString("drop " + t + " " + std::to_string(b) + " " + std::to_string(p));
    };
    NL::bankViews().ShowSendWindow = [this] { calls << "send window"; };
    // Bank 2 is the one shown as U3; the expected bytes, names and slots below all rest on it.
    Program_Module::Cur_SBn = 2;
    list = std::make_unique<ListBox_Prog_Class>();
    // Asked through the lambda, so a test can switch the mode after the list is built.
    list->isAUTO = [this] { return autoOn; };
    list->resize(300, 500);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    dragSource = list.get();
  }
  // The list goes before the services it calls are reset.
  void cleanup() {
    dragSource = nullptr;
    list.reset();
    Declaration_Module::SetMenuPresenter(nullptr);
    ResetModPopServices();
    NL::Reset();
    ResetMidiServices();
    Transport::ResetAll();
  }

  void opensWith128RowsAndSelectsOnClick() {
    QCOMPARE(list->rowCount(), 128);
    QCOMPARE(list->verticalHeader()->defaultSectionSize(), 48);
    QDir().mkpath("shots");
    list->grab().save("shots/librarian-bank-list.png");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(3));
    QCOMPARE(Program_Module::Cur_SPr, Int(3));
    Bytes all;
    for (const auto &b : sent) all.insert(all.end(), b.begin(), b.end());
    // Controller 0x20 selects bank 2 on the first channel, program change 3 follows, and the
    // closing system exclusive message requests bank 2, program 3.
    QCOMPARE(all, (Bytes{0xB0, 0x20, 0x02, 0xC0, 0x03, 0xF0, 0x01, 0x31, 0x05, 0x02, 0x03, 0xF7}));
    // The edit buffer already shows the stored program, though no answer has come from the
    // synthesizer.
    QCOMPARE(Declaration_Module::EVL_EDIT->GetData(), Declaration_Module::P3_PROG[2][3]->GetData());

    // While data is being shown a selection selects nothing.
    sent.clear();
    Declarations::GONOT = true;
    list->selectRow(6);
    Declarations::GONOT = false;
    QCOMPARE(Program_Module::Cur_SPr, Int(3));
    QVERIFY(sent.empty());
  }

  void useLoadedDataSendsTheStoredProgramToTheEditBuffer() {
    autoOn = true;
    const Bytes edit = Declaration_Module::EVL_EDIT->GetData();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(5));
    QCOMPARE(Program_Module::Cur_SPr, Int(5));
    Bytes all;
    for (const auto &b : sent) all.insert(all.end(), b.begin(), b.end());
    // Guards the next check, which reads the first four bytes; a failed QVERIFY leaves the test
    // here.
    QVERIFY(all.size() > 6);
    // The fourth byte is 0x03 for the edit-buffer dump, where the request has 0x05.
    QCOMPARE(Bytes(all.begin(), all.begin() + 4), (Bytes{0xF0, 0x01, 0x31, 0x03}));
    QCOMPARE(Declaration_Module::EVL_EDIT->GetData(), edit);
    // Left up, the flag would make the list ignore the selections that follow.
    QVERIFY(!Declarations::GONOT);
    // A stored program that is not whole is not sent.
    sent.clear();
    // 100 bytes in place of the full 4096.
    Declaration_Module::P3_PROG[2][6]->SetData(Bytes(100, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(6));
    QVERIFY(sent.empty());
  }

  void contextMenuActsOnTheSelection() {
    SelectRows({3, 4, 5, 6, 7});
    Program_Module::Cur_SPr = 3;
    // The point lies on row 20, outside the selection, yet the menu is for rows 3 to 7.
    QVERIFY(list->PopUp(10, list->rowViewportPosition(20) + 5));
    const QString range = QString::fromStdString(WinSend_supportModule::String_ProgramRange(2, 3, 2, 7));
    QCOMPARE(menu, (QStringList{"Copy: " + range, "Initialize: " + range}));
    QCOMPARE(list->get_Selected(), (std::vector<Int>{3, 4, 5, 6, 7}));

    // One row, empty copy buffer: copy, rename, initialize.
    SelectRows({9});
    pick = 1; // Copy (tags count from 1)
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, Cell(30));
    QCOMPARE(menu, (QStringList{"Copy: U3 Prog 10  P2-9", "Rename: U3 Prog 10  P2-9", "Initialize: U3 Prog 10  P2-9"}));
    QCOMPARE(Program_Module::Cur_SPr, Int(9)); // the selected row is chosen first
    // Its choice asked the synthesizer for the slot: the copy takes the answer.
    QVERIFY(calls.filter("copy").isEmpty());
    // Same slot under a new name, so the logged name shows whether the copy took the stored
    // program or the answer.
    P3_program answer(*Declaration_Module::Slot(2, 9));
    answer.SetNameA("P2-9 On The Synth");
    Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(answer, 2, 9));
    QCOMPARE(calls.filter("copy"), (QStringList{"copy P2-9 On The Synth"}));
    QCOMPARE(list->get_Selected(), (std::vector<Int>{9}));

    // Initialize rows 2, 5 and 9.
    calls.clear();
    SelectRows({2, 5, 9});
    Program_Module::Cur_SPr = 2;
    pick = 4;
    // The point is on row 0, which is not selected; the command still takes rows 2, 5 and 9.
    list->PopUp(5, 5);
    QCOMPARE(calls, (QStringList{"send window"}));
    auto &q = WinPrgSend();
    QCOMPARE(QString::fromStdString(q.Title), QString("Write/Replace Programs: "));
    QCOMPARE(QString::fromStdString(q.Question), QString("U3 Prog 3  . . . U3 Prog 10 in the Bank?"));
    QCOMPARE(q.DATA_COUNT, Int(3));
    // BCKP is indexed by program number. The question names only the first and last slot, so row
    // 3, inside that span but not selected, must stay unmarked.
    QVERIFY(q.BCKP[2] && q.BCKP[5] && q.BCKP[9] && !q.BCKP[3]);
  }

  void pasteFromTheCurrentRowUpToTheLastSlot() {
    std::vector<P3_program> copies(4);
    for (auto &c : copies) c.SetData(Bytes(4096, 0x33));
    // Holds the local copies by reference, so it may be called only until this test returns. An
    // index past the last copy gives null.
    NL::bankViews().CopyProgram = [&](Int k) { return k < 4 ? &copies[static_cast<std::size_t>(k)] : nullptr; };
    copyCount = 4;
    SelectRows({126});
    list->EXE_PasteToBank();
    auto &q = WinPrgSend();
    QCOMPARE(QString::fromStdString(q.Title), QString("Write/Replace Programs: "));
    QCOMPARE(QString::fromStdString(q.Question), QString("U3 Prog 127  . . . U3 Prog 128 in the Bank?"));
    // Four copies from row 126 meet only two slots, 126 and 127; the other two are left out.
    QCOMPARE(q.DATA_COUNT, Int(2));
    copyCount = 1;
    list->EXE_PasteToBank();
    // q refers to the same object throughout, so it now shows the second paste. A single program
    // gets the singular title and its present name in the question.
    QCOMPARE(QString::fromStdString(q.Title), QString("Write/Replace Program: "));
    QCOMPARE(QString::fromStdString(q.Question), QString("U3 Prog 127 P2-126 in the Bank?"));
    copyCount = 0;
    calls.clear();
    list->EXE_PasteToBank();
    QVERIFY(calls.isEmpty());
  }

  void renameDragAndDrops() {
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, Cell(4));
    QCOMPARE(calls.filter("rename"), (QStringList{"rename P2-4 2 4 BN"}));

    // Rows 1 and 4 drag out, each with the slot it comes from (a drop takes
    // it as the synthesizer holds it); dropped on the list itself they change
    // nothing.
    calls.clear();
    SelectRows({1, 4});
    // Row 4 is grabbed, but the whole selection goes, in row order. The drop has already happened
    // when this returns, and a "drop" entry in calls would show that the list had taken it.
    QVERIFY(list->Event_DragRow(4));
    QCOMPARE(startedText, QString("Obj_Program"));
    QCOMPARE(calls, (QStringList{"drag P2-1 from 2 1", "drag P2-4 from 2 4"}));
    QVERIFY(!list->Dragging);

    // An empty buffer refuses the drag.
    NL::libraryBuffers().drag_Add_Slot = nullptr;
    calls.clear();
    QVERIFY(!list->Event_DragRow(4));
    QVERIFY(calls.isEmpty());

    sent.clear();
    // Library programs from elsewhere go to the current program's slot.
    Program_Module::Cur_SPr = 7;
    // The test keeps ownership here; the events only borrow the pointer.
    std::unique_ptr<QMimeData> data(ObjectDrag::MakeData(ObjectDrag::kLibrary));
    QDragEnterEvent enter(Cell(40), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(Cell(40)), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &drop);
    QCOMPARE(calls, (QStringList{"drop Obj_Library 2 7"}));
    QVERIFY(sent.empty());

    // A foreign drag is refused.
    QMimeData foreign;
    // The same word as the list's own drag, but set as plain text, which must not be enough to be
    // accepted.
    foreign.setText("Obj_Program");
    QDragEnterEvent other(Cell(1), Qt::CopyAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &other);
    QVERIFY(!other.isAccepted());
  }
};

QTEST_MAIN(ListBoxProgTest)
#include "ListBoxProg_test.moc"
