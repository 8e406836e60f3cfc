// The bank panel in the main window: the BANKS view with the user, factory
// and category pages, one click auditioning a program (the exact bytes sent),
// the view modes on every list, the category zone and the row menu, the drag
// exchange of two slots and the category view's texts.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QCursor>
#include <QWindow>
#include <QtTest>

#include "support/KeptDrag.h"
#include "support/QuietEditor.h"

#include "core/app/Preferences_Module.h"
#include "core/banks/Bank_Module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/banks/PlayListClass.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/editor/ContentViews.h"
#include "core/files/FileServices.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Timer.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/banks/CatBankCont.h"
#include "ui/banks/PlayListCont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/files/PstLoader.h"
#include "ui/library/LibraryInstall.h"
#include "ui/library/ProgSearch.h"
#include "ui/midi/setup/MidiStart.h"

using namespace vez3;
using namespace vez3::ui;
namespace PF = vez3::ui::P3_FunctionsModule;
namespace NL = NewLibrary_Module;

class BankPanelTest : public QObject {
  Q_OBJECT
  EditXWindow *w = nullptr;
  RecordingMidiSystem *sys = nullptr;
  std::uint32_t synthOut = 0, synthIn = 0;
  int pick = -1;
  QStringList menu;
  QStringList actions;

  PRBK_cont &panel() { return w->PRBK(); }
  List_Box_Class &list(int i) { return *panel().BankHolder().PBGrid(i); }
  MidiBytes sent() { return sys->SentBytes(synthOut); }
  static MidiBytes Request(std::uint8_t bank, std::uint8_t program) {
    return {0xF0, 0x01, 0x31, 0x05, bank, program, 0xF7};
  }
  // The synthesizer answers a request for the slot with `program`.
  void Answer(int bank, int program, const P3_program &p) {
    const Bytes dump = ZZZZZ::Format_P3_program(p, bank, program);
    sys->Inject(synthIn, MidiBytes(dump.begin(), dump.end()));
  }
  // A program of the synthesizer's that the store does not hold.
  static P3_program OnSynth(int seed) {
    P3_program p;
    p.SetData(Declaration_Module::P3_PROG[3][seed]->GetData());
    p.SetNameA("On The Synth " + std::to_string(seed));
    return p;
  }
  // The centre of a cell's left part, at y pixels into the row.
  QPoint Cell(List_Box_Class &l, int row, int x, int y) { return QPoint(x, l.rowViewportPosition(row) + y); }
  void Shot(const QString &name) {
    const QString dir = QDir::currentPath() + "/shots";
    QDir().mkpath(dir);
    w->grab().save(dir + "/" + name + ".png");
  }

private slots:
  void initTestCase() {
    sim::LoadEditorModel();
    sim::LoadShippedBankStore(); // both halves from the shipped factory store
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
    const sim::RecordingSynth synth = sim::StartQuietEditor(w);
    QVERIFY(synth.sys);
    sys = synth.sys;
    synthOut = synth.out;
    synthIn = synth.in;
    QVERIFY(w);
    ObjectDrag::SetStarter(&sim::KeepDrag);
    InstallPstLoader(); // an all-banks file dropped on a list goes to the Bank Loader
    QCoreApplication::processEvents();
  }

  void init() {
    PF::OrganizeEdit(ContentViews::kBank);
    panel().BUT_UB_Changed();
    QCoreApplication::processEvents();
    sys->ClearSent();
    Key_Piano_Module::MIDI_CH = 0;
    Declarations::GONOT = false;
    pick = -1;
    actions.clear();
    Declaration_Module::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      menu.clear();
      for (const MenuNode &n : root.children) menu.push_back(n.kind == MenuNode::Kind::Separator ? "-" : QString::fromStdString(n.text));
      return pick;
    });
    midiServices().AccessPRO = [this](int code) { actions << QString("access %1").arg(code); };
    editXServices().isShortcut = [this](const std::string &k, bool f) {
      actions << QString::fromStdString("key " + k + (f ? " true" : " false"));
      return false;
    };
  }

  void cleanupTestCase() {
    ObjectDrag::SetStarter(nullptr);
    Declaration_Module::SetMenuPresenter(nullptr);
    SetDialogAnswerer(nullptr);
    sim::StopRecordingSynth();
  }

  void banksViewShowsTheUserListsAndOneClickAuditions() {
    QVERIFY(panel().isVisible());
    QVERIFY(panel().Visible);
    QCOMPARE(panel().BankHolder().pos(), QPoint(0, 26));
    QVERIFY(!panel().CatBank().isVisible());
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(list(i).rowCount(), 128);
      QCOMPARE(list(i).geometry(), QRect(240 * i, 20, 230, panel().BankHolder().height() - 24));
    }
    QCOMPARE(panel().BankHolder().height(), panel().height() - 28);
    Shot("banks-user-expanded");

    QTest::mouseClick(list(1).viewport(), Qt::LeftButton, {}, Cell(list(1), 2, 20, 10));
    QTRY_COMPARE(sent(), (MidiBytes{0xB0, 0x20, 0x01, 0xC0, 0x02, 0xF0, 0x01, 0x31, 0x05, 0x01, 0x02, 0xF7}));
    QCOMPARE(Program_Module::Cur_SBn, 1);
    QCOMPARE(Program_Module::Cur_SPr, 2);
    QCOMPARE(Declaration_Module::EVL_EDIT->GetData(), Declaration_Module::P3_PROG[1][2]->GetData());
    QCOMPARE(list(1).SelectedRow(), 2);

    // Another list: the first loses its mark, one request only.
    sys->ClearSent();
    QTest::mouseClick(list(3).viewport(), Qt::LeftButton, {}, Cell(list(3), 0, 20, 10));
    QTRY_COMPARE(sent(), (MidiBytes{0xB0, 0x20, 0x03, 0xC0, 0x00, 0xF0, 0x01, 0x31, 0x05, 0x03, 0x00, 0xF7}));
    int marked = 0;
    for (int i = 0; i < 8; ++i) marked += list(i).SelectedRow() >= 0;
    QCOMPARE(marked, 1);
    QCOMPARE(list(3).SelectedRow(), 0);

    // A key moving the selection auditions once.
    sys->ClearSent();
    list(3).setFocus();
    QTest::keyClick(&list(3), Qt::Key_Down);
    QTRY_COMPARE(sent(), (MidiBytes{0xB0, 0x20, 0x03, 0xC0, 0x01, 0xF0, 0x01, 0x31, 0x05, 0x03, 0x01, 0xF7}));
    QTest::qWait(50);
    QCOMPARE(sent().size(), std::size_t(12));
    // The other keys go on to the panel's note player; the list keeps its row.
    for (Qt::Key key : {Qt::Key_Z, Qt::Key_I, Qt::Key_Space}) QTest::keyClick(&list(3), key);
    QCOMPARE(actions, (QStringList{"key z false", "key i false", "key   false"}));
    QCOMPARE(list(3).SelectedRow(), 1);
    QCOMPARE(sent().size(), std::size_t(12));

    // The synthesizer's answers are stored; the edit buffer shows the one
    // for the row chosen last, whose program the synthesizer's edit buffer holds.
    const Bytes chosen = Declaration_Module::EVL_EDIT->GetData();
    P3_program answer;
    answer.SetData(Declaration_Module::P3_PROG[5][0]->GetData());
    Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(answer, 3, 0));
    QCOMPARE(Declaration_Module::P3_PROG[3][0]->GetData(), answer.GetData());
    QCOMPARE(Declaration_Module::EVL_EDIT->GetData(), chosen);
    answer.SetData(Declaration_Module::P3_PROG[5][1]->GetData());
    Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(answer, 3, 1));
    QCOMPARE(Declaration_Module::P3_PROG[3][1]->GetData(), answer.GetData());
    QCOMPARE(Declaration_Module::EVL_EDIT->GetData(), answer.GetData());
  }

  void pagesSwitch() {
    panel().BUT_FB()->Clicked();
    QCOMPARE(panel().BankHolder().pos(), QPoint(-960, 26));
    QVERIFY(panel().BankHolder().isVisible());
    Shot("banks-factory-expanded");
    panel().BUT_FB()->Clicked();
    QCOMPARE(panel().BankHolder().pos(), QPoint(-960, 26));
    panel().BUT_CT()->Clicked();
    QVERIFY(!panel().BankHolder().isVisible());
    QVERIFY(panel().CatBank().isVisible());
    QCOMPARE(panel().CatBank().pos(), QPoint(0, 26));
    QVERIFY(!panel().CatBank().PlayListC()->isVisible());
    // The category list hands its note keys on to the panel too.
    panel().CatBank().PrCat()->setFocus();
    QTest::keyClick(panel().CatBank().PrCat(), Qt::Key_X);
    QCOMPARE(actions, QStringList{"key x false"});
    actions.clear();
    panel().BUT_UB()->Clicked();
    QVERIFY(!panel().CatBank().isVisible());
    QCOMPARE(panel().BankHolder().pos(), QPoint(0, 26));

    panel().BUT_LB()->Clicked();
    panel().BUT_PH()->Clicked();
    QTest::keyClick(&panel(), Qt::Key_A);
    QCOMPARE(actions, (QStringList{"access 501", "access 508", "key a false"}));
    QVERIFY(sent().empty());
    // SEARCH opens the program search window, as the editor registers it.
    InstallLibrary();
    QVERIFY(!ProgSearchOpen() || !ProgSearchOpen()->isVisible());
    panel().BUT_SEARCH()->Clicked();
    QVERIFY(ProgSearchOpen() && ProgSearchOpen()->isVisible());
    ProgSearchOpen()->close();
  }

  void viewModesReachEveryList() {
    struct Case { int item; int height; };
    pick = -1;
    panel().BUT_VIEW()->Clicked();
    QCOMPARE(menu, (QStringList{"Names only ", "Names and Categories", "Expanded"}));
    QCOMPARE(NL::RowsHeight, 48);
    for (const Case c : {Case{1, 20}, Case{2, 32}, Case{3, 48}}) {
      pick = c.item; // tags count from 1
      panel().BUT_VIEW()->Clicked();
      QCOMPARE(NL::RowsHeight, std::int64_t(c.height));
      for (int i = 0; i < 8; ++i) QCOMPARE(list(i).verticalHeader()->defaultSectionSize(), c.height);
      QCOMPARE(panel().CatBank().PrCat()->verticalHeader()->defaultSectionSize(), c.height);
      if (c.height != 48) Shot(QString("banks-user-%1").arg(c.height));
    }
  }

  void categoryZoneAndRowMenu() {
    // Expanded rows: a click in the category zone opens the 26 categories.
    // The current row was never read from the synthesizer: it is read first,
    // and the category goes into the synthesizer's own program.
    list(0).setListindex(4);
    pick = 7;
    const P3_program onSynth = OnSynth(40);
    const int x = list(0).width() - 40;
    QTest::mouseClick(list(0).viewport(), Qt::LeftButton, {}, Cell(list(0), 4, x, 25));
    QCOMPARE(menu.size(), 26);
    QTRY_COMPARE(sent(), Request(0, 4));
    sys->ClearSent();
    Answer(0, 4, onSynth);
    QTRY_COMPARE(sent().size(), std::size_t(4695));
    const MidiBytes out = sent();
    QCOMPARE(MidiBytes(out.begin(), out.begin() + 6), (MidiBytes{0xF0, 0x01, 0x31, 0x02, 0x00, 0x04}));
    P3_program expected = onSynth;
    expected.SetCat(7);
    QCOMPARE(Declaration_Module::P3_PROG[0][4]->GetData(), expected.GetData());
    const Bytes written = ZZZZZ::Format_P3_program(expected, 0, 4);
    QCOMPARE(out, MidiBytes(written.begin(), written.end()));

    // The same click at y 20 opens nothing; names-only rows have no zone.
    menu.clear();
    sys->ClearSent();
    QTest::mouseClick(list(0).viewport(), Qt::LeftButton, {}, Cell(list(0), 4, x, 20));
    QVERIFY(menu.isEmpty());
    NL::Change_List_View_Mode(1);
    QTest::mouseClick(list(0).viewport(), Qt::LeftButton, {}, Cell(list(0), 4, x, 15));
    QVERIFY(menu.isEmpty());
    NL::Change_List_View_Mode(0);

    // A contextual click on another row auditions it, then the row menu.
    sys->ClearSent();
    pick = -1;
    const std::string name = Declaration_Module::P3_PROG[2][9]->trimName();
    QTest::mouseClick(list(2).viewport(), Qt::RightButton, {}, Cell(list(2), 9, 20, 10));
    QCOMPARE(menu.value(0), QString::fromStdString("Copy " + name));
    QVERIFY(menu.contains("Load Program"));
    QTRY_COMPARE(sent(), (MidiBytes{0xB0, 0x20, 0x02, 0xC0, 0x09, 0xF0, 0x01, 0x31, 0x05, 0x02, 0x09, 0xF7}));
    // On the current program: the menu and nothing sent.
    sys->ClearSent();
    QTest::mouseClick(list(2).viewport(), Qt::RightButton, {}, Cell(list(2), 9, 20, 10));
    QCOMPARE(menu.value(0), QString::fromStdString("Copy " + name));
    QVERIFY(sent().empty());
  }

  void dragExchangesTwoSlots() {
    // Neither slot was read from the synthesizer: both are read, and the
    // synthesizer's own programs change places.
    const P3_program atA = OnSynth(41), atB = OnSynth(42);
    const Bytes a = atA.GetData(), b = atB.GetData();
    QVERIFY(panel().BankHolder().PBGrid_DragRow(0, 3));
    QVERIFY(sim::StartedDrag());
    QCOMPARE(ObjectDrag::TextOf(sim::StartedDrag()), QString("Obj_Bank"));
    QVERIFY(!panel().BankHolder().PBGrid_DragRow(0, 128));

    QWidget *vp = list(1).viewport();
    const QPoint at = Cell(list(1), 9, 20, 10);
    QDragEnterEvent enter(at, Qt::MoveAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::MoveAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &move);
    QCOMPARE(bankModule().Exch_Bn_B, std::int64_t(1));
    QCOMPARE(bankModule().Exch_Pr_B, std::int64_t(9));
    QDropEvent drop(QPointF(at), Qt::MoveAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(vp, &drop);
    QTRY_COMPARE(sent(), Request(0, 3));
    Answer(0, 3, atA);
    MidiBytes both = Request(0, 3);
    for (std::uint8_t byte : Request(1, 9)) both.push_back(byte);
    QTRY_COMPARE(sent(), both);
    sys->ClearSent();
    Answer(1, 9, atB);
    QTRY_COMPARE(Declaration_Module::P3_PROG[0][3]->GetData(), b);
    QCOMPARE(Declaration_Module::P3_PROG[1][9]->GetData(), a);
    // The synthesizer gets each program whole, written into the other's slot.
    const P3_program progA = *Declaration_Module::P3_PROG[1][9], progB = *Declaration_Module::P3_PROG[0][3];
    Bytes expected = ZZZZZ::Format_P3_program(progA, 1, 9);
    const Bytes second = ZZZZZ::Format_P3_program(progB, 0, 3);
    expected.insert(expected.end(), second.begin(), second.end());
    QCOMPARE(expected.size(), std::size_t(2 * 4695));
    QCOMPARE(sent(), MidiBytes(expected.begin(), expected.end()));

    // Onto the row it came from: nothing.
    sys->ClearSent();
    panel().BankHolder().PBGrid_DragRow(0, 3);
    QDragMoveEvent same(Cell(list(0), 3, 20, 10), Qt::MoveAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list(0).viewport(), &same);
    QDropEvent none(QPointF(Cell(list(0), 3, 20, 10)), Qt::MoveAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list(0).viewport(), &none);
    QVERIFY(sent().empty());

    // A bank file over a user list is not taken there.
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/tmp/x.vez3b")});
    QDragEnterEvent fileEnter(at, Qt::CopyAction, &file, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list(0).viewport(), &fileEnter);
    QVERIFY(!fileEnter.isAccepted());

    // The editor's own all-banks file over a list opens the Bank Loader with its four banks.
    const QString path = QDir::temp().filePath("banks-drop.vez3");
    {
      const Bytes all = VOD_FileL_Module::Save_Synth_All_Banks();
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(reinterpret_cast<const char *>(all.data()), qint64(all.size()));
    }
    QMimeData all;
    all.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent allEnter(at, Qt::CopyAction, &all, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list(6).viewport(), &allEnter);
    QVERIFY(allEnter.isAccepted());
    QDropEvent allDrop(QPointF(at), Qt::CopyAction, &all, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list(6).viewport(), &allDrop);
    PstLoaderWindow *loader = PstLoaderOpen();
    QVERIFY(loader && loader->isVisible());
    for (int bank = 0; bank < 4; ++bank) QCOMPARE(loader->NoP(bank)->text(), QStringLiteral("128"));
    QVERIFY(!loader->NoP(4)->isVisible());
    QVERIFY(sent().empty());
    loader->close();

    // Of three all-banks files dropped at once the first is taken; the others
    // (a folder among them) are not looked at.
    const QString folder = QDir::temp().filePath("folder-drop.vez3");
    QDir().mkpath(folder);
    QMimeData three;
    three.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(folder), QUrl::fromLocalFile(path)});
    QDragEnterEvent threeEnter(at, Qt::CopyAction, &three, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list(2).viewport(), &threeEnter);
    QVERIFY(threeEnter.isAccepted());
    QDropEvent threeDrop(QPointF(at), Qt::CopyAction, &three, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list(2).viewport(), &threeDrop);
    loader = PstLoaderOpen();
    QVERIFY(loader && loader->isVisible());
    QCOMPARE(loader->StatC()->text(), path);
    for (int bank = 0; bank < 4; ++bank) QCOMPARE(loader->NoP(bank)->text(), QStringLiteral("128"));
    loader->close();
    QCoreApplication::processEvents();

    // One that cannot be read (a folder, a file gone meanwhile) is said so,
    // not called empty.
    QStringList told;
    SetDialogAnswerer([&told](const QString &kind, const QString &text) {
      told << kind + ": " + text;
      return DialogAnswer{};
    });
    const QString gone = QDir::temp().filePath("gone-drop.vez3");
    QFile::remove(gone);
    for (const QString &unreadable : {folder, gone}) {
      QMimeData one;
      one.setUrls({QUrl::fromLocalFile(unreadable), QUrl::fromLocalFile(path)});
      // Refused while over the list; told once the file manager has let go
      // of it there.
      QDragEnterEvent enter(at, Qt::CopyAction, &one, Qt::LeftButton, {});
      QCoreApplication::sendEvent(list(2).viewport(), &enter);
      QVERIFY(!enter.isAccepted());
      QCursor::setPos(list(2).viewport()->mapToGlobal(at));
      QDragLeaveEvent leave; // the window's: the toolkit gives a refusing widget none
      QCoreApplication::sendEvent(list(2).window()->windowHandle(), &leave);
      QCoreApplication::processEvents();
    }
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
    QCOMPARE(told, (QStringList{"message: The file \"" + folder + "\" was not loaded: it could not be read.",
                                "message: The file \"" + gone + "\" was not loaded: it could not be read."}));
    QVERIFY(!PstLoaderOpen() || !PstLoaderOpen()->isVisible());
    QDir().rmdir(folder);
    QFile::remove(path);
  }

  void categoryViewTexts() {
    panel().BUT_CT()->Clicked();
    CatBankCont &view = panel().CatBank();
    QCOMPARE(view.Stat()->text(), QString("-"));
    QCOMPARE(view.ButB(0)->Caption, QString("U - 1"));
    QCOMPARE(view.ButB(7)->Caption, QString("F - 8"));
    QCOMPARE(view.ButC(0)->geometry(), QRect(288, 110, 100, 18));
    QCOMPARE(view.ButC(25)->geometry(), QRect(392, 327, 100, 18));
    QVERIFY(!view.ButS(0)->isVisible());
    view.ButB(5)->Clicked();
    QCOMPARE(view.Stat()->text(), QString("Bank: F - 6   (128)"));
    QCOMPARE(view.PrCat()->rowCount(), 128);
    const int cat = static_cast<int>(Declaration_Module::P3_PROG[4][0]->Cat());
    int expected = 0;
    for (int bk = 0; bk < 8; ++bk)
      for (int p = 0; p < 128; ++p) expected += Declaration_Module::P3_PROG[bk][p]->Cat() == cat;
    QVERIFY(expected > 0);
    view.ButC(cat)->Clicked();
    QCOMPARE(view.Stat()->text(), QString("Caregory: %1   (%2)").arg(view.ButC(cat)->Caption).arg(expected));
    QCOMPARE(view.PrCat()->rowCount(), expected);
    Shot("banks-category");
    {
      sys->ClearSent();
      QTest::mouseClick(view.PrCat()->viewport(), Qt::LeftButton, {}, Cell(*view.PrCat(), 0, 20, 10));
      const auto bk = view.PrCat()->BANK[0], pr = view.PrCat()->PROG[0];
      QTRY_COMPARE(sent(), (MidiBytes{0xB0, 0x20, std::uint8_t(bk), 0xC0, std::uint8_t(pr), 0xF0, 0x01, 0x31, 0x05,
                                      std::uint8_t(bk), std::uint8_t(pr), 0xF7}));
    }
    // Back to the lists and again: the choice is kept.
    panel().BUT_UB()->Clicked();
    panel().BUT_CT()->Clicked();
    QCOMPARE(view.PrCat()->rowCount(), expected);
    QCOMPARE(view.height(), panel().height() - 28);
    QCOMPARE(view.PrCat()->height(), view.height() - 28);
  }

  void playListPanelIsBuiltHiddenAndWorks() {
    PlayListCont &pl = *panel().CatBank().PlayListC();
    QVERIFY(!pl.isVisible());
    QCOMPARE(pl.Stat()->text(), QString("Play List"));
    QVERIFY(Zaz_2_Module::PLAY_LIST[2]);
    pl.BUT_list(2)->Clicked();
    QTableWidget &rows = *pl.Play();
    QCOMPARE(rows.rowCount(), 40);
    QCOMPARE(pl.Stat()->text(), QString("Play List 3. (40)"));
    QCOMPARE(rows.item(39, 0)->text(), QString("40"));
    QCOMPARE(rows.item(0, 1)->text(), QString("U-1 P-1"));
    QCOMPARE(rows.item(0, 2)->text(), QString::fromStdString(Declaration_Module::P3_PROG[0][0]->trimName()));

    // Insert Current into the row numbered 10.
    Program_Module::Cur_SBn = 4;
    Program_Module::Cur_SPr = 0;
    rows.selectRow(9);
    pl.BUT_insert()->Clicked();
    QCOMPARE(rows.item(9, 1)->text(), QString("F-5 P-1"));
    QCOMPARE(rows.item(9, 2)->text(), QString::fromStdString(Declaration_Module::P3_PROG[4][0]->trimName()));
    QCOMPARE(rows.item(9, 4)->text(), QString("4"));
    QCOMPARE(rows.item(9, 5)->text(), QString("0"));
    auto &list = *Zaz_2_Module::PLAY_LIST[2];
    QCOMPARE(list.GetBankNo(9), std::int64_t(4));

    // Up moves the entry and the selection; the numbers stay.
    pl.BUT_UP()->Clicked();
    QCOMPARE(rows.item(8, 1)->text(), QString("F-5 P-1"));
    QCOMPARE(rows.item(9, 1)->text(), QString("U-1 P-1"));
    QCOMPARE(rows.item(8, 0)->text(), QString("9"));
    QCOMPARE(ListBoxes::SelectedRow(rows), std::int64_t(8));
    QCOMPARE(list.GetBankNo(8), std::int64_t(4));
    // Up on the first row and Down on the last change nothing.
    const Bytes before = list.RenderMe();
    rows.selectRow(0);
    pl.BUT_UP()->Clicked();
    rows.selectRow(39);
    pl.BUT_DN()->Clicked();
    QCOMPARE(list.RenderMe(), before);

    // A row dragged to the top: the rows and the list take the new order.
    pl.Play()->MoveRow(8, 0);
    pl.Play()->DropObject();
    QCOMPARE(rows.item(0, 1)->text(), QString("F-5 P-1"));
    QCOMPARE(rows.item(0, 0)->text(), QString("1"));
    QCOMPARE(list.GetBankNo(0), std::int64_t(4));
    QCOMPARE(list.GetBankNo(8), std::int64_t(0));
    QDir().mkpath("shots");
    pl.grab().save("shots/play-list-panel.png");

    // Send: one message of all four lists.
    sys->ClearSent();
    pl.BUT_list(1)->Clicked();
    pl.BUT_send()->Clicked();
    QTRY_COMPARE(sent().size(), std::size_t(325));
    const MidiBytes out = sent();
    QCOMPARE(MidiBytes(out.begin(), out.begin() + 4), (MidiBytes{0xF0, 0x01, 0x31, 0x5C}));
    QCOMPARE(out[164], std::uint8_t(4)); // list 3, entry 0

    // A received play list redraws the rows shown.
    pl.BUT_list(2)->Clicked();
    list.ChangeBnPr(5, 7, 9);
    Bytes message = {0xF0, 0x01, 0x31, 0x5C};
    message.resize(324, 0);
    message.push_back(0xF7);
    VOD_MIDI_Module::MIDIExclRec(message);
    QCOMPARE(rows.item(5, 1)->text(), QString("F-8 P-10"));
  }
};

QTEST_MAIN(BankPanelTest)
#include "BankPanel_test.moc"
