// The bank loader window: its design state, the resize rule, the choices and
// SEND, the hand-over to the bank transfer, the context menu, keys and menu,
// and the three loads from real files.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <deque>
#include <filesystem>
#include <fstream>

#include "core/banks/NewLibrary_Module.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/NewRejModule.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/params/MenuTree.h"
#include "core/transfer/Transmit_Support.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/controls/LcdListBox.h"
#include "ui/files/FilesInstall.h"
#include "FileTestData.h"
#include "ui/files/PstLoader.h"

using namespace vez3;
using namespace vez3::ui;
namespace fs = std::filesystem;
using namespace vez3::testing_ui_files;
namespace DM = vez3::Declaration_Module;

namespace {
// A whole program dump message for one slot: the bank and program indexes count from 0, so Dump(1,
// 4, 40) is the slot the loader lists as "U2 P 05". The seed decides the program's contents, so a
// test can compare a loaded slot with Image(seed).
Bytes Dump(int bank, int program, int seed) {
  P3_program p;
  p.SetData(Image(seed));
  return ZZZZZ::Format_P3_program(p, bank, program);
}
// The first argument is taken by value, so the caller's bytes stay as they were and one dump can
// serve several cases.
Bytes Cat(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Program images end to end, with no dump header around them. The seed runs on across banks, so
// program k of bank b holds Image(b * 128 + k) and bank 1 starts at Image(128).
Bytes Banks(int count) {
  Bytes out;
  for (int k = 0; k < count * 128; ++k) {
    const Bytes p = Image(k);
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}
} // namespace

// The handlers set in initTestCase stand in for dialogs, popup menus and the bank transfer. They
// answer from paths, yes and pick, and record in shown, menu and sent, so a test first sets its
// answers, then acts on the window, then reads the records.
class PstLoaderTest : public QObject {
  Q_OBJECT
  fs::path dir;
  // Each dialog as "kind: text" in the order raised, the open and save dialogs included. A load
  // through the menu that ends in a refusal therefore leaves two entries.
  std::vector<QString> shown;
  // Answers for the open and save dialogs, used up from the front. When none is left the dialog
  // gets an empty path, which is how a test cancels it.
  std::deque<QString> paths;
  // The button given back for every dialog: 1 agrees to a yes/no question, 0 declines it.
  int yes = 1;
  // The popup item to choose, counted from 0, or -1 for none.
  int pick = -1;
  // Captions of the last popup shown. init() does not clear them, so the context menu test's check
  // for an empty list counts on no popup having come up earlier.
  QStringList menu;
  // One hand-over to the transfer: banks[i] goes to dests[i], both counted from 0. Single and
  // multiple sends are recorded in the same form, so the tests check what was sent and not which
  // of the two services carried it.
  struct Sent {
    std::vector<std::int64_t> banks, dests;
  };
  std::vector<Sent> sent;

  // A loader in its opening state. The window is shared and PstLoader() gives back the one that is
  // open, so an earlier one is deleted first; otherwise its banks and choices would carry over.
  PstLoaderWindow *Fresh() {
    if (auto *w = PstLoaderOpen()) delete w;
    return &PstLoader();
  }
  // Rows are added to the selection one by one, in the order given. A call such as {6, 5, 4} can
  // thus show whether the code under test goes by row order or by the order of selection.
  void SelectRows(QTableWidget *list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int r : rows)
      list->selectionModel()->select(list->model()->index(r, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // The click goes to the viewport, which is the widget that receives an item view's mouse events.
  // The point lies 5 pixels below the row's top edge, so the row has to be scrolled into view.
  void RightClick(PstLoaderWindow *w, int row) {
    QWidget *vp = w->LDbank()->viewport();
    QTest::mouseClick(vp, Qt::RightButton, {}, QPoint(20, w->LDbank()->rowViewportPosition(row) + 5));
  }

private slots:
  void initTestCase() {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder. What a former process with the same id may have left is removed before use.
    dir = fs::temp_directory_path() / ("vez3-pstloader-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      // Recorded before the answer is made up, so a dialog that is then cancelled is counted too.
      shown.push_back(kind + ": " + text);
      DialogAnswer a;
      a.button = yes;
      if ((kind == "open" || kind == "save") && !paths.empty()) {
        a.path = paths.front();
        paths.pop_front();
      }
      return a;
    });
    InstallFiles();
    // The file readers' messages go to a message box, as in the running editor.
    DM::services().ShowMessage = [](const std::string &t) { MsgBox(QString::fromStdString(t)); };
    // Preferences go below the test folder, so they are removed with it at the end and the user's
    // own are not touched.
    NewRejModule::SetPreferencesFolder((dir / "prefs").string());
    DM::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      menu.clear();
      for (const auto &c : root.children) menu << QString::fromStdString(c.text);
      // The popup's tags count from 1 while pick counts from 0: pick = 2 answers 3, the third
      // item. A negative pick answers -1, no choice.
      return pick < 0 ? -1 : pick + 1;
    });
    // The edit buffer the audit item writes to. It has to exist before the context menu test reads
    // it back.
    DM::EVL_EDIT = std::make_shared<P3_program>();
    DM::EVL_EDIT->INITIALIZE();
    auto &s = Transmit_Support::loaderServices();
    s.Send_Bank = [this](BankClass &b, std::int64_t d, bool start) {
      QVERIFY(start);
      // The transfer must be given the very bank object the loader keeps at that index, not a
      // copy. A failed check returns from this lambda alone, so nothing is recorded and the test's
      // count of sent falls short as well.
      QVERIFY(&b == Transmit_Support::LoaderBanks()[static_cast<std::size_t>(b.bank_Index)].get());
      sent.push_back({{b.bank_Index}, {d}});
    };
    s.Send_Selected = [this](const std::vector<BankClass *> &banks, const std::vector<std::int64_t> &d, bool) {
      Sent x;
      for (auto *b : banks) x.banks.push_back(b->bank_Index);
      x.dests = d;
      sent.push_back(x);
    };
  }
  // The window goes first, while the services it uses are still set. The handlers that hold this
  // test object are then taken out, since they are reached through globals and must not be called
  // once the object is gone.
  void cleanupTestCase() {
    delete PstLoaderOpen();
    Transmit_Support::ResetLoaderServices();
    DM::SetMenuPresenter(nullptr);
    DM::services().ShowMessage = nullptr;
    SetDialogAnswerer(nullptr);
    UninstallFiles();
    fs::remove_all(dir);
  }
  // Runs before each test function, so one test's leftover paths, button or pick cannot answer the
  // next one's dialogs.
  void init() {
    shown.clear();
    paths.clear();
    sent.clear();
    yes = 1;
    pick = -1;
  }

  void aNewWindowShowsItsDesignState() {
    PstLoaderWindow *w = Fresh();
    QCOMPARE(w->windowTitle(), QString("Bank Loader"));
    w->show();
    QCOMPARE(w->content()->size(), QSize(710, 348));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(w->StatC()->text(), QString("-"));
    QCOMPARE(w->StaticText(1)->text(), QString("Data:"));
    QCOMPARE(w->StaticText(2)->geometry(), QRect(145, 36, 117, 16));
    QCOMPARE(w->StaticText(3)->text(), QString("Load to:"));
    QCOMPARE(w->PushSend()->geometry(), QRect(617, 59, 80, 18));
    QCOMPARE(w->PushAll()->text(), QString("Send to Oridinal Locations"));
    QCOMPARE(w->ButClose()->geometry(), QRect(617, 312, 80, 24));
    QVERIFY(w->ButClose()->isDefault());
    QCOMPARE(w->LDbank()->geometry(), QRect(145, 56, 350, 249));
    QCOMPARE(w->ContList()->geometry(), QRect(140, 59, 346, 245));
    QCOMPARE(w->LDbank()->horizontalHeaderItem(1)->text(), QString("Program"));
    const QStringList captions = {"U-1", "U-2", "U-3", "U-4", "F-5", "F-6", "F-7", "F-8", "F-9", "F-10"};
    const int tops[] = {60, 84, 108, 132, 162, 186, 210, 234, 263, 287};
    for (int i = 0; i < 10; ++i) {
      QCOMPARE(w->PushL(i)->text(), captions[i]);
      QCOMPARE(w->PushA(i)->text(), captions[i]);
      QCOMPARE(w->PushL(i)->geometry(), QRect(11, tops[i], 80, 18));
      // Ten buttons exist in each row of choices, but a new window shows source buttons 0 to 4
      // and, below, counts and destinations 0 to 7. isVisibleTo asks about the widget's own state
      // in relation to the window.
      QCOMPARE(w->PushL(i)->isVisibleTo(w), i <= 4);
      QCOMPARE(w->NoP(i)->isVisibleTo(w), i <= 7);
      QCOMPARE(w->PushA(i)->isVisibleTo(w), i <= 7);
    }
    QVERIFY(!w->PushSend()->isVisibleTo(w) && w->PushAll()->isVisibleTo(w));
    QVERIFY(!w->LDbank()->isVisibleTo(w) && !w->ContList()->isVisibleTo(w));
    // Never smaller than it opens; header clicks never sort.
    w->resize(500, 200);
    QCOMPARE(w->content()->size(), QSize(710, 348));
    QVERIFY(!w->LDbank()->isSortingEnabled());
    QCOMPARE(w->LDbank()->columnWidth(0), 70); // set as the list opens
    QCOMPARE(w->LDbank()->columnWidth(2), 150);
    QVERIFY(!w->LDbank()->horizontalHeader()->sectionsClickable());
    delete w;
  }

  // Once the window is resized, the close button stands 90 pixels from the content's right edge
  // and 36 from its bottom, and the program list is 96 pixels lower than the content. At 810 by
  // 448 that gives (720, 412) and a height of 352. The summary list and the source buttons do not
  // move or grow.
  void theResizeRule() {
    PstLoaderWindow *w = Fresh();
    w->Load_BanksToBanks(Banks(1), "t", 0);
    QVERIFY(w->isVisible());
    QCOMPARE(w->ButClose()->pos(), QPoint(617, 312)); // design places until resized
    // resize() sets the whole window, menu bar included, while the cases give the content's size.
    // The difference is added to each height.
    const int bar = w->height() - w->content()->height();
    struct Case {
      int width, height;
      QPoint done;
      int listHeight;
    } cases[] = {{810, 448, {720, 412}, 352}, {900, 400, {810, 364}, 304}, {600, 300, {620, 312}, 252}};
    for (const Case &c : cases) {
      w->resize(c.width, c.height + bar);
      QCOMPARE(w->ButClose()->pos(), c.done);
      QCOMPARE(w->PushAll()->pos(), QPoint(392, c.done.y()));
      QCOMPARE(w->LDbank()->height(), c.listHeight);
      QCOMPARE(w->ContList()->height(), 245);
      QCOMPARE(w->PushL(0)->pos(), QPoint(11, 60));
    }
    w->close();
  }

  void sendGuardsAndTheTransfer() {
    PstLoaderWindow *w = Fresh();
    w->Load_BanksToBanks(Banks(3), "three", -1);
    QVERIFY(w->ContList()->isVisible());
    // Three banks give five rows: the list has two rows besides the banks, and the bank with index
    // 1 stands on row 3.
    QCOMPARE(w->ContList()->rowCount(), 5);
    QCOMPARE(w->ContList()->item(3, 1)->text(), QString("Bank: U-2"));
    QCOMPARE(w->ContList()->item(3, 2)->text(), QString("128  programs."));
    // Called directly rather than by a click, with neither side chosen: the missing source is
    // asked for before the missing destination.
    w->PushSend_Action();
    QCOMPARE(shown, std::vector<QString>{"message: Please select source."});
    // Choosing a destination brings SEND up beside it: index 5 has its top at 186, and so has
    // SEND.
    QTest::mouseClick(w->PushA(5), Qt::LeftButton);
    QVERIFY(w->PushSend()->isVisible());
    QCOMPARE(w->PushSend()->pos(), QPoint(617, 186));
    // Choosing a source drops the destination chosen before it. That is why the next SEND asks for
    // a destination, and why button 5 has to be clicked again before anything is sent.
    QTest::mouseClick(w->PushL(2), Qt::LeftButton);
    QVERIFY(w->PushL(2)->isChecked() && !w->PushA(5)->isChecked());
    QVERIFY(w->LDbank()->isVisible() && !w->ContList()->isVisible());
    QCOMPARE(w->LDbank()->rowCount(), 128);
    QCOMPARE(w->LDbank()->item(0, 0)->text(), QString("U3 P 01"));
    // The program list's columns change once a bank is listed: the first grows from 70 to 80 and
    // the third shrinks from 150 to 140, so their sum stays 220.
    QCOMPARE(w->LDbank()->columnWidth(0), 80);
    QCOMPARE(w->LDbank()->columnWidth(2), 140);
    shown.clear();
    QTest::mouseClick(w->PushSend(), Qt::LeftButton);
    QCOMPARE(shown, std::vector<QString>{"message: Please select destination."});
    QTest::mouseClick(w->PushA(5), Qt::LeftButton);
    QTest::mouseClick(w->PushSend(), Qt::LeftButton);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].banks, std::vector<std::int64_t>{2});
    QCOMPARE(sent[0].dests, std::vector<std::int64_t>{5});
    QTest::mouseClick(w->PushAll(), Qt::LeftButton);
    QCOMPARE(sent.size(), std::size_t(2));
    // Sending all pairs each loaded bank with its own index and takes no notice of the source and
    // destination chosen by hand.
    QCOMPARE(sent[1].banks, (std::vector<std::int64_t>{0, 1, 2}));
    QCOMPARE(sent[1].dests, (std::vector<std::int64_t>{0, 1, 2}));
    QVERIFY(w->PushL(2)->isChecked()); // choices stay

    // The factory presets ask before going over the user banks.
    w->Load_BanksToBanks(Banks(4), NewLibrary_Module::kFactoryPresetsTitle, 4);
    shown.clear();
    yes = 0;
    w->PushAll_Action();
    QCOMPARE(shown.size(), std::size_t(1));
    QVERIFY(shown[0].startsWith("yesno: "));
    QCOMPARE(sent.size(), std::size_t(2));
    yes = 1;
    w->PushAll_Action();
    QCOMPARE(sent.size(), std::size_t(3));

    // Unset transfer: told, nothing else.
    auto keep = Transmit_Support::loaderServices();
    Transmit_Support::ResetLoaderServices();
    shown.clear();
    w->PushAll_Action();
    QCOMPARE(shown.size(), std::size_t(1));
    QVERIFY(shown[0].startsWith("message: "));
    Transmit_Support::loaderServices() = keep;
    w->close();
  }

  void nothingFoundShowsTheMessageOnly() {
    delete PstLoaderOpen();
    // Goes through the installed file service, as a caller outside the window would. The data is
    // 127 times 4096 bytes, too little for a bank, and the window must not stay open with nothing
    // to list.
    fileServices().Load_BanksToBanks(Bytes(127 * 4096, 1), "short", -1);
    QCOMPARE(shown, std::vector<QString>{"message: No VEZ 3 Programs Data found in this file!\nshort"});
    // A closed window is deleted later, by an event the event loop would deliver. No loop runs
    // between these lines, so the deletion is carried out here before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!PstLoaderOpen());
  }

  // A file that loads nothing, or is damaged, is refused with a message
  // naming it, through the loader's own menu: the banks listed before stay,
  // with their title and buttons.
  void aFileThatLoadsNothingKeepsTheBanksListed() {
    PstLoaderWindow *w = Fresh();
    w->Load_BanksToBanks(Banks(2), "before", -1);
    // A copy of the list of bank pointers. The comparison after each refusal is by identity, so
    // banks rebuilt with equal contents would fail it too.
    const auto banks = Transmit_Support::LoaderBanks();
    const Bytes dump = Dump(2, 3, 30);
    Bytes bank, editAt5, longer, bit7Bank;
    for (int i = 0; i < 128; ++i) {
      const Bytes m = Dump(0, i, i);
      bank.insert(bank.end(), m.begin(), m.end());
      // The fifth of the 128 messages is an edit-buffer dump, which names no slot. Every message
      // is whole, so the file is not called damaged, but it does not make a bank.
      if (i == 4) {
        P3_program p;
        p.SetData(Image(i));
        const Bytes e = ZZZZZ::Format_P3_program_Edit(p);
        editAt5.insert(editAt5.end(), e.begin(), e.end());
      } else {
        editAt5.insert(editAt5.end(), m.begin(), m.end());
      }
    }
    longer = bank;
    longer.insert(longer.end(), dump.begin(), dump.end());
    bit7Bank = bank;
    // Messages are 4695 bytes long, so this is offset 1000 of the message with index 70. The
    // refusal counts from 1 and must name message 71, byte 1001.
    bit7Bank[70 * 4695 + 1000] = 0xC1;
    auto withByte = [](Bytes b, std::size_t at, std::uint8_t v) {
      b[at] = v;
      return b;
    };
    // Noise that is the same on every run, since the seed is fixed and unsigned arithmetic wraps.
    // The first step gives 1873839200, whose top byte is 6Fh, the value the refusals quote.
    // Another seed would need other expected texts.
    Bytes random(4695);
    std::uint32_t x = 99;
    for (auto &b : random) b = std::uint8_t((x = x * 1103515245u + 12345u) >> 24);
    Bytes overlong = dump;
    // The added byte is below 80h and lies inside the message, so the start, the end and the data
    // bytes all remain valid and the length, 4696, is the one thing wrong.
    overlong.insert(overlong.begin() + 100, 0x11);

    // The two texts differ in the case of "Vez" alone. The comparison is exact, so they cannot be
    // merged or swapped.
    const QString none = "No Vez 3 Programs Data found in this file!\n", noneHere = "No VEZ 3 Programs Data found in this file!\n";
    const QString notLoaded = "The file \"%1\" was not loaded: ";
    const QString notWhole = "message 1 in it is not a whole Vez 3 program dump: ";
    // Two outcomes are told apart. Whole messages that fit no loader slot, such as bank index 9 or
    // a changed third byte, get "No ... found" with the path below it. Files that are damaged,
    // empty or of the wrong length get "was not loaded" with the reason. Positions in the reasons
    // count from 1.
    const struct {
      const char *item, *name;
      Bytes content;
      QString told; // %1 is the file's path
    } cases[] = {
        {"FileLoadSysexFile", "bank9.syx", Dump(9, 0, 1), noneHere + "%1"},
        {"FileLoadSysexFile", "empty.syx", {}, notLoaded + "it is empty."},
        {"FileLoadSysexFile", "short.syx", Bytes{0xF0, 0x01, 0x31, 0x02, 0xF7}, notLoaded + "it is too short."},
        {"FileLoadSysexFile", "shortdump.syx", Bytes{0xF0, 0x01, 0x31, 0x02, 0x00, 0x00, 0x10, 0x20, 0x30, 0xF7}, notLoaded + notWhole + "it is 10 bytes long instead of 4695."},
        {"FileLoadSysexFile", "cut.syx", Bytes(dump.begin(), dump.end() - 1), notLoaded + notWhole + "it is 4694 bytes long instead of 4695."},
        {"FileLoadSysexFile", "random.syx", random, notLoaded + "its byte 1 is 6Fh, outside any system-exclusive message."},
        {"FileLoadSysexFile", "after.syx", Cat(dump, Bytes{0x0A}), notLoaded + "it holds 1 byte after its last system-exclusive message."},
        {"FileLoadSysexFile", "bit7.syx", withByte(dump, 2000, 0x80), notLoaded + "message 1 in it is not a whole Vez 3 program dump: its byte 2001 is 80h; data bytes must be below 80h."},
        {"FileLoadSysexFile", "header.syx", withByte(dump, 2, 0x30), none + "%1"},
        {"FileLoadSysexFile", "bit7second.syx", Cat(dump, withByte(dump, 4000, 0xFE)), notLoaded + "message 2 in it is not a whole Vez 3 program dump: its byte 4001 is FEh; data bytes must be below 80h."},
        {"FileLoadSysexFile", "cutinbank.syx", [&] {
           Bytes b = bank;
           // One byte is taken out of the message with index 39, which leaves it 4694 bytes long.
           // The messages around it are still whole, so the refusal must name message 40 and not
           // the end of the file.
           b.erase(b.begin() + 39 * 4695 + 2000);
           return b;
         }(),
         notLoaded + "message 40 in it is not a whole Vez 3 program dump: it is 4694 bytes long instead of 4695."},
        {"FileLoadSysexFile", "overlong.syx", overlong, notLoaded + notWhole + "it is 4696 bytes long instead of 4695."},
        {"FileLoadProgramBank", "edit5.vez3b", editAt5, noneHere + "%1"},
        {"FileLoadProgramBank", "empty.vez3b", {}, notLoaded + "it holds no Vez 3 program bank."},
        {"FileLoadProgramBank", "short.vez3b", dump, notLoaded + "it holds one Vez 3 program dump, where a bank file holds 128."},
        {"FileLoadProgramBank", "cut.vez3b", Bytes(bank.begin(), bank.end() - 1), notLoaded + "message 128 in it is not a whole Vez 3 program dump: it is 4694 bytes long instead of 4695."},
        {"FileLoadProgramBank", "random.vez3b", Bytes(random.begin(), random.end()), notLoaded + "its byte 1 is 6Fh, outside any system-exclusive message."},
        {"FileLoadProgramBank", "after.vez3b", Cat(bank, Bytes(2, 0)), notLoaded + "it holds 2 bytes after its last system-exclusive message."},
        {"FileLoadProgramBank", "bit7.vez3b", bit7Bank, notLoaded + "message 71 in it is not a whole Vez 3 program dump: its byte 1001 is C1h; data bytes must be below 80h."},
        {"FileLoadProgramBank", "long.vez3b", longer, notLoaded + "it holds 129 Vez 3 program dumps, where a bank file holds 128."},
    };
    for (const auto &c : cases) {
      const fs::path file = dir / c.name;
      Write(file, c.content);
      const QString path = QString::fromStdString(file.string());
      paths.push_back(path);
      shown.clear();
      QVERIFY(MenuPst().trigger(c.item));
      // The first entry is the open dialog and the second the refusal. A third would mean that the
      // fault was told twice.
      QVERIFY2(shown.size() == 2, qPrintable(QString(c.name) + ": " + QStringList(shown.begin(), shown.end()).join(" | ")));
      QCOMPARE(shown[1], "message: " + c.told.arg(path));
      QVERIFY2(Transmit_Support::LoaderBanks() == banks, c.name);
      QCOMPARE(w->model().LoadedBanks(), (std::vector<std::int64_t>{0, 1}));
      QCOMPARE(w->StatC()->text(), QString("before"));
      QVERIFY(w->PushL(1)->isVisible() && w->ContList()->isVisible());
    }
    w->close();
  }

  void theContextMenuCopiesAndAudits() {
    PstLoaderWindow *w = Fresh();
    // The messages are put straight into the collection that the loader reads, so no file is
    // written and "dumps.syx" is just a title. Bank index 1 then has programs at 4 and 6 with an
    // empty slot between them at 5.
    VOD_FileL_Module::SysexCol = {Dump(1, 4, 40), Dump(1, 6, 60)};
    w->Load_SysexToBanks("dumps.syx", -1);
    QCOMPARE(w->NoP(1)->text(), QString("2"));
    std::vector<Bytes> copied;
    Transmit_Support::loaderServices().copy_Add_ProgramsFromPstLoader =
        [&](const std::vector<const P3_program *> &p) {
          // The programs' data is copied during the call, so the test does not depend on how long
          // the pointers stay valid.
          copied.clear();
          for (auto *x : p) copied.push_back(x->GetData());
        };
    // No source chosen: the click is the list's.
    RightClick(w, 4);
    QVERIFY(menu.isEmpty());
    QTest::mouseClick(w->PushL(1), Qt::LeftButton);
    SelectRows(w->LDbank(), {4});
    pick = 2;
    RightClick(w, 10); // acts on the row selected before
    P3_program shownProgram;
    shownProgram.SetData(Image(40));
    // Row 4 of bank index 1 is captioned with both counted from 1, "U2 P 05", followed by the
    // program's trimmed name.
    QCOMPARE(menu[0], QString("Copy  U2 P 05  ") + QString::fromStdString(shownProgram.trimName()));
    QCOMPARE(menu[2], QString("Audit - send to edit buffer"));
    QCOMPARE(DM::EVL_EDIT->GetData(), Image(40));
    // An empty slot leaves the edit buffer.
    SelectRows(w->LDbank(), {5});
    RightClick(w, 5);
    QCOMPARE(DM::EVL_EDIT->GetData(), Image(40));
    // Several rows: one item; the copy skips empty slots in row order.
    SelectRows(w->LDbank(), {6, 5, 4});
    pick = 0;
    RightClick(w, 4);
    QCOMPARE(menu, QStringList{"Copy  Programs"});
    QCOMPARE(copied, (std::vector<Bytes>{Image(40), Image(60)}));
    // The handler refers to the local list above, so it is taken out before this function returns.
    Transmit_Support::loaderServices().copy_Add_ProgramsFromPstLoader = nullptr;
    w->close();
  }

  void escapeAndQuitCloseOnlyTheLoader() {
    PstLoaderWindow *w = Fresh();
    w->Load_BanksToBanks(Banks(1), "t", -1);
    // QPointer turns null when the window is deleted, so it can be asked about a window whose
    // plain pointer is no longer valid.
    QPointer<PstLoaderWindow> p = w;
    // A note keyboard key goes to the computer keyboard's notes.
    const int octave = Key_Piano_Module::octave;
    // The octave is a global counted in semitones, so one octave down from 48 is 36. The former
    // value is put back afterwards for other users of the keyboard.
    Key_Piano_Module::octave = 48;
    QVERIFY(w->Event_KeyDown("o"));
    QCOMPARE(Key_Piano_Module::octave, 36);
    Key_Piano_Module::octave = octave;
    QTest::keyClick(w->content(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p);
    w = Fresh();
    w->Load_BanksToBanks(Banks(1), "t", -1);
    p = w;
    QAction *quit = MenuPst().item("FileQuit");
    QVERIFY(quit);
    QCOMPARE(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p);
    w = Fresh();
    w->Load_BanksToBanks(Banks(1), "t", -1);
    p = w;
    // Return works through the close button, which is the window's default button.
    QTest::keyClick(w->content(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p);
    QVERIFY(QCoreApplication::instance());
  }

  void theMenuLoadsRealFilesAndReopensFresh() {
    PstLoaderWindow *w = Fresh();
    w->Load_BanksToBanks(Banks(2), "t", -1);
    // A destination chosen before a load must not outlive it, or SEND could send the new data to
    // the old choice. The check after the load finds it cleared.
    QTest::mouseClick(w->PushA(3), Qt::LeftButton);
    QStringList items;
    for (QAction *a : MenuPst().menu("FileMenu")->actions()) items << a->text();
    QCOMPARE(items, (QStringList{"Load All VEZ 3 Data", "Load Program Bank", "Load Sysex File", "", "&Quit"}));

    Bytes syx = Dump(2, 0, 1);
    const Bytes more = Dump(2, 1, 2);
    syx.insert(syx.end(), more.begin(), more.end());
    Write(dir / "two.syx", syx);
    paths.push_back(QString::fromStdString((dir / "two.syx").string()));
    QVERIFY(MenuPst().trigger("FileLoadSysexFile"));
    QCOMPARE(w->model().LoadedBanks(), std::vector<std::int64_t>{2});
    QCOMPARE(w->NoP(2)->text(), QString("2"));
    QVERIFY(!w->PushA(3)->isChecked());

    // Both save functions below take their data from these global programs, so the slots are
    // filled before anything is saved.
    for (int b = 0; b < 8; ++b)
      for (int k = 0; k < 128; ++k) {
        auto prg = std::make_shared<P3_program>();
        prg->SetData(Image(b * 128 + k));
        DM::P3_PROG[b][k] = prg;
      }
    // The save dialog is answered without an extension and the file is then opened as
    // "bank3.vez3b": saving adds the extension itself.
    paths.push_back(QString::fromStdString((dir / "bank3").string()));
    QVERIFY(File_Manager::Save_Single_Bank_As(2, "x"));
    paths.push_back(QString::fromStdString((dir / "bank3.vez3b").string()));
    QVERIFY(MenuPst().trigger("FileLoadProgramBank"));
    // A bank file does not bring back the bank it was saved from. Index 2 was saved, yet it loads
    // as index 0, with source and destination 0 already chosen and SEND beside them at the height
    // of 60.
    QCOMPARE(w->model().LoadedBanks(), std::vector<std::int64_t>{0});
    QVERIFY(w->PushL(0)->isChecked() && w->PushA(0)->isChecked());
    QCOMPARE(w->PushSend()->pos(), QPoint(617, 60));
    QVERIFY(!w->PushAll()->isVisible());
    QCOMPARE(w->LDbank()->item(0, 0)->text(), QString("U1 P 01"));

    Write(dir / "all.vez3", VOD_FileL_Module::Save_Synth_All_Banks());
    paths.push_back(QString::fromStdString((dir / "all.vez3").string()));
    QVERIFY(MenuPst().trigger("FileLoadAllData"));
    // Eight banks were filled, but an all-banks file carries the four user banks, so four are
    // loaded.
    QCOMPARE(w->model().LoadedBanks().size(), std::size_t(4));
    QVERIFY(w->ContList()->isVisible() && w->PushAll()->isVisible());

    // A cancelled dialog leaves the window as it was.
    QVERIFY(MenuPst().trigger("FileLoadSysexFile"));
    QCOMPARE(w->model().LoadedBanks().size(), std::size_t(4));

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!PstLoaderOpen());
    PstLoaderWindow &again = PstLoader();
    QCOMPARE(again.model().source_Bank, -1);
    QVERIFY(!again.PushSend()->isVisibleTo(&again));
    QCOMPARE(again.StatC()->text(), QString("-"));
    // This window was not closed, so no deletion is pending for it and the test deletes it itself.
    delete &again;
  }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PstLoaderTest)
#include "PstLoader_test.moc"
