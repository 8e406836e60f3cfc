// The librarian window: its controls and opening layout, activation, close
// and command 501, the bank side, the category names and the menu bar.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

#include "core/banks/NewLibrary_Module.h"
#include "core/files/FileServices.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditXServices.h"
#include "ui/library/CatBox_Class.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/librarian/CategoryName.h"
#include "ui/librarian/P_BANK.h"
#include "ui/librarian/LibrarianTestWorld.h"
#include "ui/menus/MenuBars.h"

using namespace vez3;
using namespace vez3::ui;
namespace NL = NewLibrary_Module;
namespace DM = Declaration_Module;
using Int = std::int64_t;

// Drives the real librarian window and checks the model, the menu bar and the bytes sent. Before
// each test the setup fills the banks, then sends the MIDI output, the questions asked and the
// file dialogs into the members below. A test typically sets the current bank or slot directly in
// the model, clears the recorded lists, clicks a control or triggers a menu item by name, and
// compares what was recorded. The tests share those members and the program's global state, so
// each one relies on the setup and teardown around it rather than on the order of the tests.
class P_BANKTest : public QObject {
  Q_OBJECT
  std::vector<Bytes> sent;
  // A log, in order, of the dialogs opened and of the routines a test has replaced. Some tests
  // compare the entire list, so an extra entry fails them just as a missing one does.
  QStringList calls;
  QStringList asked;
  // The reply to the next question. It can be changed in the middle of a test: for a new bank, 0
  // backs out, 1 asks for a file to save to first, and 2 clears without saving.
  int answer = 1;
  // What the save dialog returns. Left empty it stands for a dialog that was cancelled.
  QString savePath;
  // The program that New Bank and Initialize are expected to write. Its name of twenty I's differs
  // from every name the setup puts in a bank.
  Bytes initial;

  P_BANKWindow &W() { return P_BANK(); }
  // Joins the recorded messages into one run of bytes, so that the checks on header and length
  // hold however many pieces the output arrived in.
  Bytes AllSent() {
    Bytes all;
    for (const auto &b : sent) all.insert(all.end(), b.begin(), b.end());
    return all;
  }

private slots:
  // Qt Test runs this once, before the first test; the per-test setup does not load the parameters
  // again.
  void initTestCase() { Zaz_2_Module::Load_P12_Parameters(); }

  void init() {
    initial = LibrarianTestWorld::Program("IIIIIIIIIIIIIIIIIIII", 0, 0x11);
    // Each slot is named after its bank and program, which lets a test tell from the name alone
    // which slot was read. Bank 3, program 40 becomes "P3-40", with (3 * 3 + 40) % 100 = 49 for
    // both numbers.
    LibrarianTestWorld::Build(initial, [](int b, int p) {
      return LibrarianTestWorld::Program("P" + std::to_string(b) + "-" + std::to_string(p), (b * 3 + p) % 100,
                                         static_cast<std::uint8_t>((b * 3 + p) % 100));
    });
    sent.clear();
    calls.clear();
    asked.clear();
    answer = 1;
    savePath.clear();
    LibrarianTestWorld::Listen(sent, asked, answer, calls);
    auto &f = fileServices();
    // Reads the path when the dialog is called, not when it is installed, so a test may change the
    // path between two commands.
    f.SaveDialog = [this](const std::string &title, const std::vector<const FileType *> &, const std::string &name) {
      calls << QString::fromStdString("save dialog: " + title + " / " + name);
      return savePath.toStdString();
    };
    // Returns no path, so the Load command can be seen to reach its dialog without a file being
    // chosen.
    f.OpenDialog = [this](const std::string &title, const std::vector<const FileType *> &, const std::string &) {
      calls << QString::fromStdString("open dialog: " + title);
      return std::string();
    };
    InstallLibrarian();
  }

  // Runs after a failed test as well. The file dialogs installed by the setup capture this object,
  // so they are replaced with default services here, and the two answerers are removed.
  void cleanup() {
    LibrarianTestWorld::TearDown();
    ZZZZZ::SetMOKBoxAnswerer(nullptr);
    SetDialogAnswerer(nullptr);
    fileServices() = FileServices{};
  }

  // The 58 controls in creation and tab order, and where the opening puts them.
  void controlsStandWhereTheOpeningPutsThem() {
    P_BANKWindow &w = W();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Program Bank Manager"));
    QCOMPARE(w.content()->size(), QSize(1025, 760));
    QVERIFY(NL::Win_Lib_prg);
    const auto &design = P_BANKWindow::DesignTable();
    const auto &controls = w.Controls();
    QCOMPARE(int(controls.size()), 58);
    // Moved by the opening: arrows, boxes 0-25, the add button, the library list and its caption.
    const std::map<QString, QPoint> moved = {{"but_ARROW_toLib", {398, 87}},  {"but_ARROW_toBank", {398, 245}},
                                             {"but_Lib_AddCur", {463, 3}},    {"LibGrid", {674, 70}},
                                             {"CurCLab", {674, 44}}};
    // The design table and the list of controls run in parallel: row i describes control i. The
    // name and index checks come first, so a control created out of order is reported as such and
    // not as a wrong position.
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const QWidget *c = controls[i];
      const auto &d = design[i];
      QCOMPARE(c->objectName(), QString::fromLatin1(d.name));
      QCOMPARE(c->property("Index").toInt(), d.index);
      QRect expected = d.rect;
      if (moved.count(c->objectName())) expected.moveTopLeft(moved.at(c->objectName()));
      // The first 26 category boxes stand 23 pixels apart, starting at 70, so box 25 lands at 70 +
      // 23 * 25 = 645. Boxes from 26 on keep their design position and must be hidden.
      if (c->objectName() == "CatBox" && d.index < 26) expected.moveTopLeft({448, 70 + 23 * d.index});
      if (c->objectName() == "PrgGrid") expected.setHeight(670);
      if (c->objectName() != "LibGrid" && c->objectName() != "CatBox") QCOMPARE(c->geometry(), expected);
      else QCOMPARE(c->pos(), expected.topLeft());
      if (c->objectName() == "CatBox") QCOMPARE(c->isVisible(), d.index < 26);
    }
    QCOMPARE(w.CatBox(25).y(), 645);
    QVERIFY(!w.CatText().isVisible());
    // The name field waits above the top edge: at -48 and 22 high, it ends before the visible area
    // begins.
    QCOMPARE(w.CatText().geometry(), QRect(604, -48, 80, 22));
    // Tab order follows creation; only the lists and the name field take the focus.
    std::vector<QWidget *> chain;
    // The focus chain is a ring that may pass through other widgets, so only the listed controls
    // are collected, each one once. The cap of 2000 steps ends the walk if a control is not in the
    // ring, and the comparison then fails instead of the loop running on.
    QWidget *at = controls.front();
    for (int n = 0; n < 2000 && chain.size() < controls.size(); ++n, at = at->nextInFocusChain())
      if (std::find(controls.begin(), controls.end(), at) != controls.end() &&
          std::find(chain.begin(), chain.end(), at) == chain.end())
        chain.push_back(at);
    QCOMPARE(chain, controls);
    for (QWidget *c : controls)
      QCOMPARE(c->focusPolicy() != Qt::NoFocus,
               c->objectName() == "LibGrid" || c->objectName() == "PrgGrid" || c->objectName() == "CatText");
    // Every button raises its own Changed, with its caption.
    const std::map<QString, QString> captions = {
        {"but_Bank_LOAD", "Load"}, {"but_Bank_SAVE", "Save"}, {"but_Bank_REC", "Receive"},
        {"but_Bank_TRAN", "Transmit"}, {"PushEdB", "Edit"}, {"but_Lib_LOAD", "Load"},
        {"but_Lib_AddCur", "Add Current Program"}, {"but_Lib_NEW", "New"}, {"PushEdL", "Edit"},
        {"but_Lib_SAVE", "Save"}, {"but_Lib_IMPORT", "Import"}};
    for (QWidget *c : controls)
      if (auto *b = qobject_cast<QvmBut *>(c)) {
        QCOMPARE(b->CommandFlag, Int(9999));
        QCOMPARE(b->Style, Int(202));
        QCOMPARE(b->tag, Int(0));
        if (c->objectName() == "ButB") QCOMPARE(b->Caption, QString::fromStdString(NL::Bank_Name_Buttons(b->Index)));
        else QCOMPARE(b->Caption, captions.at(c->objectName()));
      }
    QCOMPARE(w.AutoBLD().Caption, QStringLiteral("Use Loaded Data"));
    QCOMPARE(w.AutoLAA().Caption, QStringLiteral("Auto Audition"));
    QVERIFY(!w.AutoBLD().Value && !w.AutoLAA().Value);
    QCOMPARE(w.but_ARROW_toLib().Facing, Int(1));
    QCOMPARE(w.but_ARROW_toBank().Facing, Int(0));
    QCOMPARE(w.but_Lib_IMPORT().toolTip(), QStringLiteral("Import/Add programs from files"));
    QCOMPARE(w.MenuBank().item("File_LoadAll")->text(), QStringLiteral("Load All VEZ 3 Data"));
    QCOMPARE(w.MenuBank().item("File_SaveAll")->text(), QStringLiteral("Save All VEZ 3 Data"));
    QCOMPARE(w.MenuBank().item("Librarian_LoadFile")->text(), QStringLiteral("Load VEZ 3 File"));
    // The background, and "Banks:" 6 pixels above the first bank button.
    const QImage shot = w.content()->grab().toImage();
    QCOMPARE(shot.pixelColor(600, 740).rgb() & 0xFFFFFF, QRgb(0x282828));
    bool caption = false;
    // One pixel that differs from the background is enough to show that the caption is drawn. The
    // row below must be plain background, which fixes where the caption ends.
    for (int y = 26; y <= 36 && !caption; ++y)
      for (int x = 6; x < 40 && !caption; ++x) caption = (shot.pixelColor(x, y).rgb() & 0xFFFFFF) != 0x282828;
    QVERIFY(caption);
    for (int x = 6; x < 60; ++x) QCOMPARE(shot.pixelColor(x, 37).rgb() & 0xFFFFFF, QRgb(0x282828));
    QDir().mkpath("shots");
    w.grab().save("shots/librarian-design-size.png");
  }

  void resizingFollowsTheHeightOnly() {
    P_BANKWindow &w = W();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int bar = w.menuBar()->height();
    // The window's size includes the menu bar, so its height is added to give the content exactly
    // 200.
    w.resize(400, 200 + bar);
    QTRY_COMPARE(w.content()->height(), 200);
    // The bank list takes the content's height less 90: 200 gives 110 here, and 760 gives the 670
    // of the opening layout. The other positions stay as they were, even where they now lie
    // outside the window.
    QCOMPARE(w.PrgGrid().height(), 110);
    QCOMPARE(w.PrgGrid().pos(), QPoint(6, 70));
    QCOMPARE(w.CatBox(25).pos(), QPoint(448, 645));
    QCOMPARE(w.LibGrid().x(), 674);
    w.grab().save("shots/librarian-small-size.png");
  }

  void activationSelectsTheCurrentProgramWithoutSending() {
    P_BANKWindow &w = W();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Set behind the window's back: the list learns of the new slot only when the window is
    // activated.
    Program_Module::Cur_SPr = 5;
    sent.clear();
    w.Event_Deactivate();
    // Until the window is active again both lists ignore the mouse; they
    // stay enabled, so that they take drops.
    QVERIFY(!w.PrgGrid().Mouse().Open() && !w.LibGrid().Mouse().Open());
    QVERIFY(w.PrgGrid().isEnabled() && w.LibGrid().isEnabled());
    const auto before = w.PrgGrid().get_Selected();
    // Aims at row 2, which is not the current slot, so a click that got through would change the
    // selection.
    QTest::mouseClick(w.PrgGrid().viewport(), Qt::LeftButton, {}, QPoint(20, w.PrgGrid().rowViewportPosition(2) + 5));
    QCOMPARE(w.PrgGrid().get_Selected(), before);
    w.Event_Activate();
    QVERIFY(w.PrgGrid().Mouse().Open() && w.LibGrid().Mouse().Open());
    QCOMPARE(w.PrgGrid().get_Selected(), (std::vector<Int>{5}));
    QVERIFY(sent.empty());
    QVERIFY(!Declarations::GONOT);
    // Any key is taken, the note keys offered to the note player.
    QString offered;
    editXServices().isShortcut = [&](const std::string &k, bool flag) {
      offered = QString::fromStdString(k) + (flag ? "+" : "-");
      return false;
    };
    // The key counts as taken although the replaced shortcut check answers false.
    QVERIFY(w.Event_KeyDown("q"));
    QCOMPARE(offered, QStringLiteral("q-"));
  }

  void closeHidesAnd501ShowsTheSameWindow() {
    P_BANKWindow *first = &W();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    // A mark on this window. A newly built one starts with this box off, so finding it still on
    // after command 501 shows that the state was kept.
    first->AutoBLD().Value = true;
    first->close();
    QVERIFY(!first->isVisible());
    QVERIFY(NL::Win_Lib_prg);
    QCOMPARE(P_BANKOpen(), first);
    ModPop::AccessPRO(501);
    QVERIFY(first->isVisible());
    QCOMPARE(&W(), first);
    QVERIFY(first->AutoBLD().Value);
    // The menu's Quit hides too.
    QVERIFY(first->MenuBank().trigger("File_Quit"));
    QVERIFY(!first->isVisible());
    QCOMPARE(P_BANKOpen(), first);
    QVERIFY(NL::Win_Lib_prg);
    // Quitting, the close goes ahead.
    first->show();
    Application::SetQuitting(true);
    first->close();
    // Put back before the checks, because a failing check leaves the test at once and would carry
    // the quitting state into later tests.
    Application::SetQuitting(false);
    QVERIFY(!first->isVisible());
    QVERIFY(!NL::Win_Lib_prg);
  }

  void bankButtonsChooseTheBankAndNameIt() {
    P_BANKWindow &w = W();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Program_Module::Cur_SPr = 9;
    sent.clear();
    struct Case {
      int button;
      QString longName;
    };
    // The numbering runs on from the user banks into the factory banks, so button 4 is FACTORY 5
    // and not FACTORY 1. The last case leaves bank 2 chosen, and the commands further down depend
    // on that.
    for (const Case &c : {Case{4, "FACTORY 5"}, Case{0, "USER 1"}, Case{7, "FACTORY 8"}, Case{2, "USER 3"}}) {
      QTest::mouseClick(&w.ButB(c.button), Qt::LeftButton, {}, QPoint(10, 9));
      QCOMPARE(Program_Module::Cur_SBn, Int(c.button));
      MenuBar &m = w.MenuBank();
      QCOMPARE(m.item("Bank_LoadUserBank")->text(), "Load to Bank " + c.longName);
      QCOMPARE(m.item("Bank_SaveUserBank")->text(), "Save Bank " + c.longName);
      QCOMPARE(m.item("MIDI_TransmitUserBank")->text(), "Transmit Bank " + c.longName);
      QCOMPARE(m.item("MIDI_ReceiveUserBank")->text(), "Receive Bank " + c.longName);
      QCOMPARE(w.but_Bank_LOAD().toolTip(), QStringLiteral("Load Bank"));
      QCOMPARE(w.but_Bank_SAVE().toolTip(), "Save " + c.longName + " Bank");
      QCOMPARE(w.but_Bank_REC().toolTip(), "Receive " + c.longName + " Bank");
      QCOMPARE(w.but_Bank_TRAN().toolTip(), "Send " + c.longName + " Bank to VEZ 3");
    }
    QCOMPARE(Program_Module::Cur_SPr, Int(9));
    QVERIFY(sent.empty());
    // The bank's commands go to its routines with the chosen bank.
    NL::bankViews().ReceiveBank = [this](int type) { calls << QString("receive %1").arg(type); };
    NL::bankViews().TransmitBank = [this](int bank) { calls << QString("transmit %1").arg(bank); };
    QTest::mouseClick(&w.but_Bank_REC(), Qt::LeftButton, {}, QPoint(10, 9));
    QTest::mouseClick(&w.but_Bank_TRAN(), Qt::LeftButton, {}, QPoint(10, 9));
    QTest::mouseClick(&w.but_Bank_SAVE(), Qt::LeftButton, {}, QPoint(10, 9));
    QTest::mouseClick(&w.but_Bank_LOAD(), Qt::LeftButton, {}, QPoint(10, 9));
    // The 3 passed to receive is a type, not the bank; transmit gets the bank index 2, which the
    // save dialog shows as U3.
    QCOMPARE(calls, (QStringList{"receive 3", "transmit 2", "save dialog: Save Vez 3 Program Bank / VEZ 3 Bank U3",
                                 "open dialog: Load Vez 3 Program Bank"}));
  }

  void newBankThroughEveryAnswer() {
    P_BANKWindow &w = W();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Program_Module::Cur_SBn = 1;
    const Bytes before = DM::P3_PROG[1][7]->GetData();
    const QString question = QStringLiteral("Would you like to save changes to the  VEZ 3  Bank?");
    struct Case {
      int answer;
      QString path; // the save dialog's choice
      bool cleared;
      int saveDialogs;
    };
    const QString file = QDir::current().absoluteFilePath("bank.vez3b");
    // In order: backing out, saving but cancelling the file dialog, discarding, and saving to a
    // file. A cancelled save must leave the bank as it was, so that unsaved programs are not lost.
    for (const Case &c : {Case{0, "", false, 0}, Case{1, "", false, 1}, Case{2, "", true, 0}, Case{1, file, true, 1}}) {
      // Refills the bank, since an earlier case may have cleared it. All slots get the same data,
      // so one copy serves to check any of them.
      for (int s = 0; s < 128; ++s) DM::P3_PROG[1][s]->SetData(before);
      asked.clear();
      calls.clear();
      answer = c.answer;
      savePath = c.path;
      sent.clear();
      QVERIFY(w.MenuBank().trigger("Bank_NewBank"));
      QCOMPARE(asked, QStringList{question});
      QCOMPARE(calls.filter("save dialog").size(), c.saveDialogs);
      if (c.saveDialogs) QCOMPARE(calls.filter("save dialog").front(), QStringLiteral("save dialog: Save Vez 3 Program Bank / USER 2"));
      for (int s : {0, 7, 127}) QCOMPARE(DM::P3_PROG[1][s]->GetData(), c.cleared ? initial : before);
      QVERIFY(sent.empty());
    }
    QVERIFY(QFileInfo(file).size() > 0);
  }

  void initializeWritesTheInitialProgramToTheCurrentSlot() {
    P_BANKWindow &w = W();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Program_Module::Cur_SBn = 4; // factory banks too
    Program_Module::Cur_SPr = 17;
    // With nothing selected in the list, the command has to take its slot from the model.
    w.PrgGrid().clearSelection();
    sent.clear();
    QVERIFY(w.MenuBank().trigger("Bank_Initialize"));
    QCOMPARE(DM::P3_PROG[4][17]->GetData(), initial);
    const Bytes all = AllSent();
    QCOMPARE(all.size(), std::size_t(4695));
    // The message opens with the MIDI system exclusive start byte, and its fifth and sixth bytes
    // match the bank and slot set above. The closing 0xF7 is the matching end byte.
    QCOMPARE(Bytes(all.begin(), all.begin() + 6), (Bytes{0xF0, 0x01, 0x31, 0x02, 0x04, 17}));
    QCOMPARE(all.back(), std::uint8_t(0xF7));
    QVERIFY(asked.empty());
  }

  void editButtonAndMenuEditTheCurrentSlot() {
    P_BANKWindow &w = W();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Program_Module::Cur_SBn = 3;
    Program_Module::Cur_SPr = 40;
    sent.clear();
    QVERIFY(w.MenuBank().trigger("Bank_EditProgramFromBank"));
    QCOMPARE(DM::EVL_EDIT->trimName(), std::string("P3-40"));
    QVERIFY(w.isVisible());
    const Bytes all = AllSent();
    QVERIFY(all.size() > 4);
    QCOMPARE(Bytes(all.begin(), all.begin() + 4), (Bytes{0xF0, 0x01, 0x31, 0x03}));
    // The button hides the librarian and brings the main window forward.
    Windows::registry()["EditX"] = [this](bool) { calls << "EditX"; };
    // A different slot from the menu's, so that the name in the edit buffer proves the button
    // loaded it.
    Program_Module::Cur_SPr = 41;
    QTest::mouseClick(&w.PushEdB(), Qt::LeftButton, {}, QPoint(10, 9));
    QCOMPARE(DM::EVL_EDIT->trimName(), std::string("P3-41"));
    QVERIFY(!w.isVisible());
    QCOMPARE(calls, QStringList{"EditX"});
  }

  // Every command of the bar is enabled and handled (what each reaches, the
  // running-editor test follows); the view items set the rows' height.
  void theWholeMenuBarIsHandled() {
    P_BANKWindow &w = W();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MenuBar &m = w.MenuBank();
    int commands = 0, separators = 0;
    for (const MenuSpec &row : m.table()) {
      if (row.parent.isEmpty()) continue;
      if (row.caption == "-") {
        ++separators;
        QVERIFY(!m.handled(row.name));
        continue;
      }
      ++commands;
      QVERIFY2(m.handled(row.name), qPrintable(row.name));
      QVERIFY2(m.item(row.name)->isEnabled(), qPrintable(row.name));
      QVERIFY(!m.item(row.name)->isCheckable());
    }
    // Fixed totals, so a row added to or dropped from the menu table has to be matched here.
    QCOMPARE(commands, 44);
    QCOMPARE(separators, 12);

    for (const auto &[item, height] : {std::pair{"ViewNameOnly", 20}, {"ViewNamesandCategory", 32}, {"ViewExpanded", 48}}) {
      QVERIFY(m.trigger(item));
      QCOMPARE(NL::RowsHeight, Int(height));
      QCOMPARE(w.PrgGrid().verticalHeader()->defaultSectionSize(), height);
    }
  }

  void categoryNameRules() {
    using LibrarianNames::CategoryNameFor;
    struct Case {
      std::string typed;
      std::optional<std::string> stored;
    };
    const std::string e = "\xC3\xA9"; // é, two bytes
    // Names under two characters are refused, and longer ones are cut to 20 bytes without
    // splitting a letter. Nineteen letters plus the two-byte é would need 21, so the é is dropped
    // whole; eighteen plus é make exactly 20 and stay. The capital word run straight into its
    // number is refused even after other text, while a space between them or small letters let it
    // through.
    for (const Case &c : {Case{"X", std::nullopt}, Case{"", std::nullopt}, Case{"Ab", "Ab"},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
                          Case{"ABCDEFGHIJKLMNOPQRS" + e + "Z", "ABCDEFGHIJKLMNOPQRS"},
                          Case{"ABCDEFGHIJKLMNOPQR" + e + "Z", "ABCDEFGHIJKLMNOPQR" + e},
                          Case{"My CATEGORY07", std::nullopt}, Case{"CATEGORY 7", "CATEGORY 7"},
                          Case{"category07", "category07"}}) {
      QCOMPARE(CategoryNameFor(c.typed), c.stored);
    }
  }
};

QTEST_MAIN(P_BANKTest)
#include "P_BANK_test.moc"
