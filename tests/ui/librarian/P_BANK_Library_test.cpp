// The librarian window's library side: the category boxes' answers, pop-up
// and drops, the moves between bank and library, editing a library program,
// the category name field and the library's commands.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QCursor>
#include <QWindow>
#include <QtTest>
#include <random>

#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/EditorViews.h"
#include "core/model/ProgramDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "core/params/ValueMenus.h"
#include "core/phantom/PhantomClass.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditXServices.h"
#include "ui/files/FilesInstall.h"
#include "ui/library/CatBox_Class.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/librarian/P_BANK.h"
#include "ui/librarian/LibrarianTestWorld.h"
#include "ui/menus/MenuBars.h"

using namespace vez3;
using namespace vez3::ui;
namespace NL = NewLibrary_Module;
namespace DM = Declaration_Module;
using Int = std::int64_t;
using Strings = std::vector<std::string>;

class P_BANKLibraryTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> sent;
  QStringList asked, shown, calls;
  int answer = 1;
  int pick = -1;
  QStringList menu;

  P_BANKWindow &W() { return P_BANK(); }
  Library_Class &L() { return *NL::PLIB; }
  static Bytes Record(const std::string &name, int category) { return LibrarianTestWorld::Program(name, category); }
  std::string NameAt(Int category, Int row) {
    P3_program p;
    p.SetData(L().getItem(row, category));
    return p.trimName();
  }
  void SelectLib(std::initializer_list<int> rows) { LibrarianTestWorld::Mark(W().LibGrid(), rows); }
  void SelectBank(std::initializer_list<int> rows) { LibrarianTestWorld::Mark(W().PrgGrid(), rows); }

private slots:
  void initTestCase() { Zaz_2_Module::Load_P12_Parameters(); }

  void init() {
    LibrarianTestWorld::Build(Bytes(4096, 0x11), [](int b, int p) {
      return Record("B" + std::to_string(b) + "-" + std::to_string(p), p % 26);
    });
    sent.clear();
    asked.clear();
    shown.clear();
    calls.clear();
    menu.clear();
    answer = 1;
    pick = -1;
    LibrarianTestWorld::Listen(sent, asked, answer, shown);
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      menu.clear();
      for (const MenuNode &n : root.children) menu << QString::fromStdString(n.text);
      return pick;
    });
    NL::bankViews().ShowSendWindow = [this] { calls << "send window"; };
    NL::bankViews().LibraryItem = [](Int index, Int category) { return NL::PLIB->getItem(index, category); };
    DM::LIVEEDIT = true;
    DM::services().ShowMessage = [](const std::string &text) { MsgBox(QString::fromStdString(text)); };
    InstallLibrarian();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
  }

  void cleanup() {
    LibrarianTestWorld::TearDown();
    Declaration_Module::SetMenuPresenter(nullptr);
    ZZZZZ::SetMOKBoxAnswerer(nullptr);
    SetDialogAnswerer(nullptr);
  }

  void boxesAnswerWithTheLibrary() {
    for (int i = 0; i < 7; ++i) L().AddItem(Record("K" + std::to_string(i), 3), 3);
    P_BANKWindow &w = W();
    L().Current_Cat = 3;
    w.DISPLAY_CATS();
    QCOMPARE(w.CatBox_GetCaption(w.CatBox(3)), QStringLiteral("Strings"));
    QCOMPARE(w.CatBox_getNumOfItems(w.CatBox(3)), QStringLiteral("(7)"));
    QCOMPARE(w.CatBox_getNumOfItems(w.CatBox(4)), QStringLiteral("-"));
    QCOMPARE(w.CatBox_getCurCat(w.CatBox(9)), Int(3));
    QCOMPARE(w.CatBox_getBackColor(w.CatBox(0)), QColor(0x28, 0x28, 0x28));
    QCOMPARE(w.CurCLab().text(), QStringLiteral("Strings"));
    QCOMPARE(w.LibGrid().rowCount(), 7);
    // A click on a name chooses the category; nothing while the lists are disabled.
    w.CatBox_MouseDown_Name(w.CatBox(5));
    QCOMPARE(L().Current_Cat, Int(5));
    QCOMPARE(w.CurCLab().text(), QStringLiteral("Bright Lead"));
    w.Event_Deactivate();
    w.CatBox_MouseDown_Name(w.CatBox(3));
    QCOMPARE(L().Current_Cat, Int(5));
    w.Event_Activate();
    // The notice line names the box's category after the text.
    w.CatBox_Notify(w.CatBox(1), "Drag to ");
    QCOMPARE(w.NotifyT().text(), QStringLiteral("Drag to Keys"));
    w.CatBox_Notify(w.CatBox(1), "");
    QCOMPARE(w.NotifyT().text(), QStringLiteral("Keys"));
  }

  void popUpItemsFollowTheCopyBufferTheCountAndTheName() {
    P_BANKWindow &w = W();
    struct Case {
      Strings copied;
      int records;
      std::string name;
      Strings items;
    };
    const std::string dflt = "Keys";
    for (const Case &c : {
             Case{{}, 0, dflt, {"", "", "", "", "", "", "Rename -Keys- Category", ""}},
             Case{{"One"}, 2, dflt, {"", "Paste: One", "Clear Keys Category", "", "", "", "Rename -Keys- Category", ""}},
             Case{{"A", "B"}, 0, "Mine", {"", "Paste: A and B", "", "", "", "", "Rename -Mine- Category", "Reset Category Name to -Keys-"}},
             Case{{"A", "B", "C", "D", "E"}, 0, dflt, {"", "Paste: A ... E", "", "", "", "", "Rename -Keys- Category", ""}}}) {
      L().ClearAll();
      L().COPY_COUNT = 0;
      for (const auto &n : c.copied) {
        P3_program p;
        p.SetData(Record(n, 9));
        L().copy_Add_OneProgram(p, false);
      }
      for (int i = 0; i < c.records; ++i) L().AddItem(Record("R", 1), 1);
      L().Cat_Label[1] = c.name;
      QCOMPARE(w.CatBox_PopUpItems(1), c.items);
    }
  }

  void popUpActions() {
    P_BANKWindow &w = W();
    P3_program one;
    one.SetData(Record("Copied", 9));
    L().copy_Add_OneProgram(one, true);
    L().Current_Cat = 2;
    // Paste of one program: the category becomes current, the buffer stays.
    // (The menu answers tags, which count from 1.)
    pick = 2;
    w.CatBox_PopUp_Name(w.CatBox(7), 10, 5);
    QCOMPARE(menu, (QStringList{"Paste: Copied", "Rename -Sync- Category"}));
    QCOMPARE(L().getCatSize(7), Int(1));
    QCOMPARE(L().Current_Cat, Int(7));
    QCOMPARE(L().COPY_COUNT, Int(1));
    QCOMPARE(L().COPY[0].GetData()[341], std::uint8_t(9));
    QCOMPARE(L().getItem(0, 7)[341], std::uint8_t(7));
    // Paste of two leaves the current category.
    L().copy_Add_OneProgram(one, false);
    w.CatBox_PopUp_Name(w.CatBox(8), 10, 5);
    QCOMPARE(L().getCatSize(8), Int(2));
    QCOMPARE(L().Current_Cat, Int(7));
    // Clear, without a question.
    pick = 3;
    w.CatBox_PopUp_Name(w.CatBox(8), 10, 5);
    QCOMPARE(L().getCatSize(8), Int(0));
    QVERIFY(asked.isEmpty());
    // Rename opens the field over the name; not for category 0.
    pick = 7;
    w.CatBox_PopUp_Name(w.CatBox(0), 10, 5);
    QVERIFY(!w.CatText().isVisible());
    w.CatBox_PopUp_Name(w.CatBox(4), 10, 5);
    QVERIFY(w.CatText().isVisible());
    QCOMPARE(w.CatText().geometry(), QRect(448, 70 + 23 * 4, 170, 20));
    QCOMPARE(w.CatText().text(), QStringLiteral("Soft Lead"));
    QCOMPARE(w.CatText().selectedText(), QStringLiteral("Soft Lead"));
    // Reset gives the default name back; dismissing changes nothing.
    w.CatText().hide();
    L().Cat_Label[1] = "Mine";
    pick = 8;
    w.CatBox_PopUp_Name(w.CatBox(1), 10, 5);
    QCOMPARE(L().Cat_Label[1], std::string("Keys"));
    pick = -1;
    w.CatBox_PopUp_Name(w.CatBox(7), 10, 5);
    QCOMPARE(L().getCatSize(7), Int(1));
  }

  void dropsActByTheirText() {
    P_BANKWindow &w = W();
    for (int i = 0; i < 3; ++i) L().AddItem(Record("M" + std::to_string(i), 2), 2);
    L().Current_Cat = 2;
    w.DISPLAY_CATS();
    // A move onto the current category's own box changes nothing.
    SelectLib({1});
    w.CatBox_DropObject(w.CatBox(2), "Obj_Library", 1);
    QCOMPARE(L().getCatSize(2), Int(3));
    // One record moves and its category becomes current.
    SelectLib({1});
    w.CatBox_DropObject(w.CatBox(6), "Obj_Library", 1);
    QCOMPARE(L().getCatSize(2), Int(2));
    QCOMPARE(L().getCatSize(6), Int(1));
    QCOMPARE(NameAt(6, 0), std::string("M1"));
    QCOMPARE(L().getItem(0, 6)[341], std::uint8_t(6));
    QCOMPARE(L().Current_Cat, Int(6));
    // "Obj_Bank" and other texts do nothing; an empty "Obj_Program" buffer still chooses the category.
    w.CatBox_DropObject(w.CatBox(9), "Obj_Bank", 1);
    w.CatBox_DropObject(w.CatBox(9), "Something", 1);
    QCOMPARE(L().Current_Cat, Int(6));
    L().DRAG_COUNT = 0;
    w.CatBox_DropObject(w.CatBox(9), "Obj_Program", 1);
    QCOMPARE(L().Current_Cat, Int(9));
    QCOMPARE(L().getCatSize(9), Int(0));
    // Dragged programs join the box's category.
    P3_program p;
    p.SetData(Record("Dragged", 4));
    L().drag_Add_Program(p, true);
    w.CatBox_DropObject(w.CatBox(11), "Obj_Program", 1);
    QCOMPARE(L().getCatSize(11), Int(1));
    QCOMPARE(L().getItem(0, 11)[341], std::uint8_t(11));
    QCOMPARE(L().DRAG_COUNT, Int(0));
  }

  void toLibraryArrow() {
    P_BANKWindow &w = W();
    Program_Module::Cur_SBn = 0;
    // One program, category byte 30: filed under 0 without a question; the
    // bank's program is left as it is (a program is repaired where it enters).
    Bytes odd = Record("Odd", 30);
    DM::P3_PROG[0][4]->SetData(odd);
    SelectBank({4});
    QTest::mouseClick(&w.but_ARROW_toLib(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(asked.isEmpty());
    QCOMPARE(L().getCatSize(0), Int(1));
    QCOMPARE(NameAt(0, 0), std::string("Odd"));
    QCOMPARE(DM::P3_PROG[0][4]->GetData()[341], std::uint8_t(30));
    QCOMPARE(L().Current_Cat, Int(0));
    QCOMPARE(w.LibGrid().rowCount(), 1);
    // Several: the question, then each answer.
    L().Current_Cat = 5;
    SelectBank({10, 11, 12, 13, 14});
    const Bytes before = DM::P3_PROG[0][12]->GetData();
    struct Case {
      int answer;
      Int inZero, inOwn;
    };
    for (const Case &c : {Case{0, 1, 0}, Case{2, 6, 0}, Case{1, 6, 1}}) {
      asked.clear();
      answer = c.answer;
      w.but_ARROW_toLib_Action();
      QCOMPARE(asked, QStringList{"Sort programs into corresponding library categories?"});
      QCOMPARE(L().getCatSize(0), c.inZero);
      QCOMPARE(L().getCatSize(12), c.inOwn);
      QCOMPARE(L().Current_Cat, Int(5));
    }
    QCOMPARE(DM::P3_PROG[0][12]->GetData(), before);
    // No bank row selected: nothing.
    SelectBank({});
    asked.clear();
    w.but_ARROW_toLib_Action();
    QVERIFY(asked.isEmpty());
  }

  void toBankArrowGoesThroughTheSendWindow() {
    P_BANKWindow &w = W();
    for (int i = 0; i < 12; ++i) L().AddItem(Record("L" + std::to_string(i), 3), 3);
    L().Current_Cat = 3;
    w.DISPLAY_CATS();
    Program_Module::Cur_SBn = 0;
    SelectBank({120});
    SelectLib({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    QTest::mouseClick(&w.but_ARROW_toBank(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(calls, QStringList{"send window"});
    auto &q = WinPrgSend();
    QCOMPARE(q.DATA_COUNT, Int(8));
    QCOMPARE(q.Title, std::string("Write/Replace Programs: "));
    QCOMPARE(q.Question, std::string("U1 Prog 121  . . . U1 Prog 128 in the Bank?"));
    QVERIFY(sent.empty());
    QCOMPARE(DM::P3_PROG[0][120]->trimName(), std::string("B0-120"));
    // No bank row: nothing.
    calls.clear();
    SelectBank({});
    w.but_ARROW_toBank_Action();
    QVERIFY(calls.isEmpty());
  }

  void editFromTheLibrary() {
    P_BANKWindow &w = W();
    L().AddItem(Record("First", 2), 2);
    L().AddItem(Record("Second", 2), 2);
    L().Current_Cat = 2;
    w.DISPLAY_CATS();
    Windows::registry()["EditX"] = [this](bool) { calls << "EditX"; };
    // Nothing selected: nothing, and the window stays.
    SelectLib({});
    QTest::mouseClick(&w.PushEdL(), Qt::LeftButton, {}, QPoint(10, 9));
    QVERIFY(w.isVisible());
    QVERIFY(sent.empty());
    // The menu item sends and keeps the window; the button hides it and shows the main window.
    SelectLib({1});
    QVERIFY(w.MenuBank().trigger("Librarian_EditProgramFromLib"));
    QCOMPARE(DM::EVL_EDIT->trimName(), std::string("Second"));
    QVERIFY(!w.isVisible());
    QCOMPARE(calls, QStringList{"EditX"});
  }

  void nameFieldCommitsOnEveryTrigger() {
    P_BANKWindow &w = W();
    const auto open = [&](int category, const QString &typed) {
      w.CatToChange = category;
      w.CatText_Show();
      w.CatText().setText(typed);
    };
    // Return and keypad Enter commit; Escape does not close.
    open(5, "Hot Leads");
    QTest::keyClick(&w.CatText(), Qt::Key_Escape);
    QVERIFY(w.CatText().isVisible());
    QTest::keyClick(&w.CatText(), Qt::Key_Return);
    QVERIFY(!w.CatText().isVisible());
    QCOMPARE(L().Cat_Label[5], std::string("Hot Leads"));
    open(5, "Keypad");
    QTest::keyClick(&w.CatText(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(L().Cat_Label[5], std::string("Keypad"));
    // Too short: kept; too long: cut to 20; shown on the box and the label.
    L().Current_Cat = 5;
    open(5, "X");
    w.CatText_Hide();
    QCOMPARE(L().Cat_Label[5], std::string("Keypad"));
    open(5, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    w.CatText_Hide();
    QCOMPARE(L().Cat_Label[5], std::string("ABCDEFGHIJKLMNOPQRST"));
    QCOMPARE(w.CurCLab().text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    QCOMPARE(w.CatBox_GetCaption(w.CatBox(5)), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    // A name that would garble the library file is refused.
    open(5, "XCATEGORY12");
    w.CatText_Hide();
    QCOMPARE(L().Cat_Label[5], std::string("ABCDEFGHIJKLMNOPQRST"));
    // The mouse entering either list or the notice line, a click on a box, deactivation.
    struct Trigger {
      const char *name;
      std::function<void()> fire;
    };
    const std::vector<Trigger> triggers = {
        {"bank list", [&] { QEvent e(QEvent::Enter); QCoreApplication::sendEvent(&w.PrgGrid(), &e); }},
        {"library list", [&] { QEvent e(QEvent::Enter); QCoreApplication::sendEvent(&w.LibGrid(), &e); }},
        {"notice line", [&] { QEvent e(QEvent::Enter); QCoreApplication::sendEvent(&w.NotifyT(), &e); }},
        {"box click", [&] { w.CatBox_MouseDown_NUM(w.CatBox(9)); }},
        {"other box's name", [&] { w.CatBox_MouseDown_Name(w.CatBox(9)); }},
        {"deactivation", [&] { w.Event_Deactivate(); w.Event_Activate(); }}};
    int n = 0;
    for (const Trigger &t : triggers) {
      const QString name = QString("Name %1").arg(++n);
      open(7, name);
      t.fire();
      QVERIFY2(!w.CatText().isVisible(), t.name);
      QCOMPARE(QString::fromStdString(L().Cat_Label[7]), name);
    }
  }

  void libraryCommands() {
    P_BANKWindow &w = W();
    MenuBar &m = w.MenuBank();
    L().AddItem(Record("A", 3), 3);
    L().AddItem(Record("B", 3), 3);
    L().Current_Cat = 3;
    w.DISPLAY_CATS();
    // Copy, paste twice, cut, delete, clear category: no questions.
    SelectLib({0});
    QVERIFY(m.trigger("Librarian_Copy"));
    QVERIFY(m.trigger("Librarian_Paste"));
    QVERIFY(m.trigger("Librarian_Paste"));
    QCOMPARE(L().getCatSize(3), Int(4));
    SelectLib({1});
    QVERIFY(m.trigger("Librarian_Cut"));
    QCOMPARE(L().getCatSize(3), Int(3));
    QCOMPARE(L().COPY_COUNT, Int(1));
    SelectLib({0});
    QVERIFY(m.trigger("Librarian_Delete"));
    QCOMPARE(L().getCatSize(3), Int(2));
    QVERIFY(m.trigger("Librarian_ClearCategory"));
    QCOMPARE(L().getCatSize(3), Int(0));
    QCOMPARE(L().Cat_Label[3], std::string("Strings"));
    QVERIFY(asked.isEmpty());
    // The current bank into the library, answered NO: 128 records in category 0.
    Program_Module::Cur_SBn = 5;
    answer = 2;
    QVERIFY(m.trigger("Librarian_LoadFromUserBank"));
    QCOMPARE(asked, QStringList{"Sort bank programs into corresponding library categories?"});
    QCOMPARE(L().getCatSize(0), Int(128));
    QCOMPARE(DM::P3_PROG[5][3]->GetData()[341], std::uint8_t(3));
    // New library answered Cancel keeps it; NO clears it.
    answer = 0;
    QVERIFY(m.trigger("Librarian_New"));
    QCOMPARE(L().getCatSize(0), Int(128));
    answer = 2;
    QVERIFY(m.trigger("Librarian_New"));
    QVERIFY(!L().hasData());
    QCOMPARE(L().Current_Cat, Int(0));
    // Saving an empty library says so.
    shown.clear();
    QVERIFY(m.trigger("Librarian_Save"));
    QCOMPARE(shown, QStringList{"message: Nothing to save."});
    // Kept offspring: none before the genetics panel was shown.
    shown.clear();
    QVERIFY(m.trigger("Librarian_AddTopOffspring"));
    QCOMPARE(shown, QStringList{"message: Nothing to paste!"});
    DM::Win_GENE = 1;
    DM::TopKids[0] = std::make_shared<P3_program>();
    DM::TopKids[0]->SetData(Record("Kid", 14));
    DM::TopKidsCount = 1;
    L().Current_Cat = 8;
    Windows::registry()["P_BANK"] = [this](bool) { calls << "P_BANK"; };
    QVERIFY(m.trigger("Librarian_AddTopOffspring"));
    QCOMPARE(L().getCatSize(8), Int(1));
    QCOMPARE(DM::TopKids[0]->GetData()[341], std::uint8_t(14));
    QCOMPARE(calls, QStringList{"P_BANK"});
  }

  // Every way a file reaches the library ("Load", "Load VEZ 3 File", a drop on
  // the list and "Import") with a damaged or foreign file: a message that
  // names the file and says why, no question, and the library exactly as it was.
  void damagedFilesSayWhyAndChangeNothing() {
    InstallFiles();
    QTemporaryDir dir;
    QString chosen;
    SetDialogAnswerer([&](const QString &kind, const QString &text) {
      if (kind == QLatin1String("open")) return DialogAnswer{1, chosen};
      shown << kind + ": " + text;
      return DialogAnswer{};
    });
    const auto write = [&](const QString &name, const Bytes &b) {
      QFile f(dir.filePath(name));
      f.open(QIODevice::WriteOnly);
      f.write(reinterpret_cast<const char *>(b.data()), static_cast<qint64>(b.size()));
      return dir.filePath(name);
    };
    // Programs named like the library file's own markers, and with bytes
    // outside text as received names keep them.
    Library_Class other(false);
    other.AddItem(Record("<VEZ 3   Libr", 5), 5);
    other.AddItem(Record(std::string("\xC4\x05\xFF" " VEZ 3   Libr>"), 9), 9);
    const Bytes library = other.file_Collect();
    P3_program p;
    p.SetData(Record("Dumped", 7));
    const Bytes dump = ZZZZZ::Format_P3_program(p, 0, 3);
    const Bytes editDump = ZZZZZ::Format_P3_program_Edit(p);
    std::mt19937 rng(42);
    Bytes random(20000);
    for (auto &b : random) b = static_cast<std::uint8_t>(rng());
    const auto edit = [](Bytes b, std::size_t at, int change) {
      if (change < 0) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
      else if (change == 0x100) b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), 0x11);
      else b[at] = static_cast<std::uint8_t>(change);
      return b;
    };
    const auto cat = [](Bytes a, const Bytes &b) {
      a.insert(a.end(), b.begin(), b.end());
      return a;
    };
    const Bytes bank = cat(dump, dump);
    Bytes phantomBank;
    for (int k = 0; k < 128; ++k) phantomBank = cat(phantomBank, Record("Banked", 3));
    const auto notWhole = [](int n) {
      return QStringLiteral("the %1 bytes between \"VEZ 3   Libr>\" and \"<VEZ 3   Libr\" are not a whole number of "
                            "4096-byte programs.")
          .arg(n);
    };
    struct Case {
      const char *name;
      Bytes data;
      QString why;
    };
    const std::vector<Case> cases = {
        {"empty.vez3l", {}, "it is empty."},
        {"short.vez3l", Bytes(library.begin(), library.begin() + 500),
         "it is 500 bytes long, too short to hold a Vez 3 program."},
        {"cut.vez3l", edit(library, 3000, -1), notWhole(8191)},
        {"longer.vez3l", edit(library, 3000, 0x100), notWhole(8193)},
        {"random.vez3l", random, "it holds no Vez 3 programs."},
        {"high.vez3l", edit(dump, 2000, 0x94),
         "it is not a whole Vez 3 program dump: its byte 2001 is 94h; data bytes must be below 80h."},
        {"header.vez3l", edit(dump, 2, 0x32),
         "it is not a whole Vez 3 program dump: it begins F0 01 32 02 instead of F0 01 31 02."},
        {"highedit.vez3l", edit(editDump, 4691, 0xF0),
         "it is not a whole Vez 3 edit-buffer dump: its byte 4692 is F0h; data bytes must be below 80h."},
        {"cutdump.vez3l", edit(dump, 2000, -1),
         "message 1 in it is not a whole Vez 3 program dump: it is 4694 bytes long instead of 4695."},
        {"longdump.vez3l", edit(dump, 2000, 0x100),
         "message 1 in it is not a whole Vez 3 program dump: it is 4696 bytes long instead of 4695."},
        {"bank.vez3l", edit(bank, 4695 + 9, 0x80),
         "message 2 in it is not a whole Vez 3 program dump: its byte 10 is 80h; data bytes must be below 80h."},
        // One byte short of, or one byte past, the end the editor writes.
        {"cutend.vez3l", Bytes(library.begin(), library.end() - 1),
         "its category names end before \"CATEGORY30\", the last of them, so it is cut short."},
        {"after.vez3l", edit(library, library.size(), 0x100),
         "it holds 1 byte after \"CATEGORY30\", where a library file ends."},
        {"afterdump.vez3l", edit(dump, dump.size(), 0x100), "it holds 1 byte after its last system-exclusive message."},
        {"afterbank.vez3l", edit(bank, bank.size(), 0x100), "it holds 1 byte after its last system-exclusive message."},
        // A program file (one edit-buffer dump) with more after it, or cut short.
        {"aftereditdump.vez3l", cat(editDump, Bytes(1000, 0)),
         "it holds 1000 bytes after its last system-exclusive message."},
        {"twoeditdumps.vez3l", cat(editDump, editDump),
         "it holds 4693 bytes after its Vez 3 edit-buffer dump, where a program file ends."},
        {"cuteditdump.vez3l", Bytes(editDump.begin(), editDump.begin() + 3000),
         "it is not a whole Vez 3 edit-buffer dump: it is 3000 bytes long instead of 4693."},
        {"beforebank.vez3l", edit(bank, 0, 0x100), "its byte 1 is 11h, outside any system-exclusive message."},
        // The Phantom banks' own file: named, with where it loads.
        {"banks.vez3l", PhantomFile::Write({{phantomBank}, {"B"}}),
         "it is a bank collection file of one bank of 128 programs: it loads in the Phantom Banks window, with File "
         "> Load Bank Collection File."},
    };
    L().AddItem(Record("Mine", 4), 4);
    L().Cat_Label[4] = "My Leads";
    L().Current_Cat = 4;
    W().DISPLAY_CATS();
    const Bytes before = L().file_Collect();
    auto *load = W().findChild<QvmBut *>(QStringLiteral("but_Lib_LOAD"));
    QVERIFY(load);
    auto *import = W().findChild<QvmBut *>(QStringLiteral("but_Lib_IMPORT"));
    QVERIFY(import);
    // The file through each way in: Load, Load VEZ 3 File, a drop, Import.
    const auto through = [&](int way, const QString &path) {
      QTest::qWait(0);
      shown.clear();
      chosen = path;
      if (way == 0) {
        QTest::mouseClick(load, Qt::LeftButton, {}, QPoint(5, 5));
      } else if (way == 1) {
        if (!W().MenuBank().trigger("Librarian_LoadFile")) return QString("no Load VEZ 3 File item");
      } else if (way == 3) {
        QTest::mouseClick(import, Qt::LeftButton, {}, QPoint(5, 5));
      } else {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QWidget *viewport = W().LibGrid().viewport();
        QDragEnterEvent enter(QPoint(20, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &enter);
        if (enter.isAccepted()) {
          QDropEvent drop(QPointF(20, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
          QCoreApplication::sendEvent(viewport, &drop);
        } else { // let go of over the list
          QCursor::setPos(viewport->mapToGlobal(QPoint(20, 5)));
          QDragLeaveEvent leave; // the window's: the toolkit gives a refusing widget none
          QCoreApplication::sendEvent(viewport->window()->windowHandle(), &leave);
        }
        // What the drop says comes once it has been answered.
        QCoreApplication::processEvents();
      }
      return QString(way == 0 ? "Load" : way == 1 ? "Load VEZ 3 File" : way == 2 ? "drop" : "Import");
    };
    for (const Case &c : cases) {
      const QString path = write(QString::fromLatin1(c.name), c.data);
      const QString told = "message: The file \"" + path + "\" was not loaded: " + c.why;
      // A dropped file under 4096 bytes is told as too short too.
      const QString dropTold =
          c.data.size() < 4096 && !c.data.empty()
              ? "message: The file \"" + path + "\" was not loaded: it is " + QString::number(c.data.size()) +
                    " bytes long, too short to hold a Vez 3 program."
              : told;
      for (const int way : {0, 1, 2, 3}) {
        const QString way_ = through(way, path);
        QVERIFY2(shown == QStringList{way == 2 ? dropTold : told},
                 qPrintable(way_ + " " + c.name + ": " + shown.join(" | ")));
        QVERIFY2(asked.isEmpty(), qPrintable(way_ + " " + c.name));
        QVERIFY2(L().file_Collect() == before, qPrintable(way_ + " " + c.name));
      }
    }
    // What cannot be read (a folder, a file gone meanwhile) is said so, never
    // called empty.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.vez3l")));
    for (const QString &path : {dir.filePath(QStringLiteral("folder.vez3l")), dir.filePath(QStringLiteral("gone.vez3l"))})
      for (const int way : {0, 1, 2, 3}) {
        const QString way_ = through(way, path);
        QVERIFY2(shown == QStringList{"message: The file \"" + path + "\" was not loaded: it could not be read."},
                 qPrintable(way_ + " " + path + ": " + shown.join(" | ")));
        QVERIFY2(L().file_Collect() == before, qPrintable(way_ + " " + path));
      }
    QCOMPARE(W().LibGrid().rowCount(), 1);
    // A library file with bytes before its marker gives its programs through
    // every way in, and the user is told what was left out.
    const QString prefixed = write(QStringLiteral("prefixed.vez3l"), cat(Bytes(1000, 0x0A), library));
    for (const int way : {0, 1, 2, 3}) {
      const Int five = L().getCatSize(5);
      const QString way_ = through(way, prefixed);
      QVERIFY2(shown == QStringList{"message: The file \"" + prefixed + "\" was loaded, but the 1000 bytes before "
                                    "\"VEZ 3   Libr>\", where a library file begins, were left out."},
               qPrintable(way_ + ": " + shown.join(" | ")));
      QVERIFY2(L().getCatSize(5) == five + 1, qPrintable(way_));
    }
    for (const Int c : {Int(5), Int(9)}) L().ClearCat(c);
    // The library file the editor writes is taken whole, by "Load" and by "Import".
    shown.clear();
    chosen = write(QStringLiteral("whole.vez3l"), library);
    QTest::mouseClick(load, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(import, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(" | ")));
    QCOMPARE(L().getCatSize(5), Int(2));
    QCOMPARE(L().getCatSize(9), Int(2));
    for (const Int row : {Int(0), Int(1)})
      for (const Int c : {Int(5), Int(9)}) QVERIFY(L().getItem(row, c) == other.getItem(0, c));
    UninstallFiles();
  }

  void aProgramForTheLibraryGoesThroughTheWindow() {
    DestroyLibrarian();
    QVERIFY(!P_BANKOpen());
    editorViews().AddToLibrary(Record("Received", 12), 12);
    QVERIFY(P_BANKOpen());
    QVERIFY(P_BANKOpen()->isVisible());
    QCOMPARE(L().getCatSize(12), Int(1));
    QCOMPARE(L().Current_Cat, Int(12));
    QCOMPARE(P_BANKOpen()->LibGrid().rowCount(), 1);
  }
};

QTEST_MAIN(P_BANKLibraryTest)
#include "P_BANK_Library_test.moc"
