// The Phantom banks window: code 508, its views and menus, the program list's
// clicks, rename, context menu and drags, the keys, and the binding of its
// lists when it comes to the front again.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "core/app/Random.h"
#include "core/files/NewRejModule.h"
#include "core/generators/engine/GeneratParClass.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/BankClass.h"
#include "core/transfer/PhantomCollection.h"
#include "core/transfer/Transmit_Support.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "support/RecordingSynth.h"
#include "ui/app/MOKBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditXServices.h"
#include "ui/files/FilesInstall.h"
#include "ui/menus/MenuBars.h"
#include "ui/params/QvmVirCont.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

namespace {

// Lists of another window (the Write Program dialog's) that take the binding.
class OtherList : public PhantomList {
public:
  std::vector<std::vector<std::string>> rows;
  std::int64_t sel = -1;
  std::int64_t RowCount() const override { return std::int64_t(rows.size()); }
  void DeleteAllRows() override { rows.clear(), sel = -1; }
  void AddRow(const std::vector<std::string> &c) override { rows.push_back(c); }
  std::string Cell(std::int64_t r, int c) const override { return rows[r][c]; }
  void SetCell(std::int64_t r, int c, const std::string &t) override { rows[r][c] = t; }
  std::int64_t ListIndex() const override { return sel; }
  void SetListIndex(std::int64_t r) override { sel = r < RowCount() ? r : -1; }
  bool Selected(std::int64_t r) const override { return r == sel; }
  void SetSelected(std::int64_t r, bool on) override {
    if (on) sel = r;
  }
};

QMimeData *lastDrag = nullptr;

} // namespace

class PhanSndTest : public QObject {
  Q_OBJECT
  RecordingMidiSystem *sys = nullptr;
  std::vector<QString> shown;
  QStringList menu;
  int pick = -1;
  std::vector<P3_program> drag;
  std::vector<std::int64_t> dumped;
  QString openPath;
  QString savePath;

  PhantomClass &pc() { return *FileH::PhC; }
  PhanSndWindow *Fresh() {
    delete PhanSndOpen();
    FileH::PhC = std::make_unique<PhantomClass>(std::string());
    Transmit_Support::SetPhantomCollection(FileH::PhC.get()); // as the start-up hands it to the transfers
    pc().add_Bank(Bank(), "Second Bank");
    ModPop::AccessPRO(508);
    PhanSndWindow *w = PhanSndOpen();
    QCoreApplication::processEvents();
    return w;
  }
  static Bytes Bank() {
    Bytes out;
    for (int i = 0; i < 128; ++i) {
      P3_program p;
      p.INITIALIZE();
      p.SetNameA("Prog " + std::to_string(i));
      const Bytes b = p.GetData();
      out.insert(out.end(), b.begin(), b.end());
    }
    return out;
  }
  QPoint CellCentre(QTableWidget *list, int row, int column) {
    return QPoint(list->columnViewportPosition(column) + list->columnWidth(column) / 2,
                  list->rowViewportPosition(row) + 11);
  }
  // The file written to the test folder and chosen in the open dialog of the
  // menu item; what was shown after that dialog ("" for nothing).
  QString LoadThrough(const char *item, const std::string &name, const Bytes &content) {
    const std::filesystem::path dir = std::filesystem::path(SettingsFolder(true).toStdString()) / "loads";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(content.data()), std::streamsize(content.size()));
    openPath = QString::fromStdString(path);
    shown.clear();
    if (!Menu_Phantom().trigger(item)) return "no such item";
    return shown.size() == 2 ? shown[1] : shown.size() == 1 ? QString() : "more than one box";
  }
  QString NotLoaded() const { return "message: The file \"" + openPath + "\" was not loaded: "; }
  // A raw bank with the name of program `slot` replaced.
  static Bytes withName(Bytes bank, std::size_t slot, const std::string &name) {
    std::copy(name.begin(), name.end(), bank.begin() + std::ptrdiff_t(slot * 4096 + P3_program::kNameOffset));
    return bank;
  }
  int CountSysex(std::uint8_t command) {
    int n = 0;
    for (const auto &m : sys->Sent())
      if (m.bytes.size() > 4 && m.bytes[0] == 0xF0 && m.bytes[3] == command) ++n;
    return n;
  }
  int CountAllNotesOff() {
    int n = 0;
    for (const auto &m : sys->Sent())
      for (std::size_t i = 0; i + 2 < m.bytes.size(); ++i)
        if ((m.bytes[i] & 0xF0) == 0xB0 && m.bytes[i + 1] == 123 && m.bytes[i + 2] == 0) ++n;
    return n;
  }

private slots:
  void initTestCase() {
    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
    ShippedPictures::PointDataFilesAtResourceFolder();
    InstallFiles();
    InstallPhantom();
    DM::EVL_EDIT = std::make_shared<P3_program>();
    DM::EVL_EDIT->INITIALIZE();
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown.push_back(kind + ": " + text);
      DialogAnswer a;
      if (kind == "open") a.path = openPath;
      if (kind == "save") a.path = savePath;
      return a;
    });
    ZZZZZ::SetMOKBoxAnswerer([](const std::string &, bool, bool, bool) { return 1; });
    const sim::RecordingSynth synth = sim::StartRecordingSynth(SettingsFolder(true).toStdString());
    QVERIFY(synth.sys);
    sys = synth.sys;
    DM::SetMenuPresenter([this](const MenuNode &root, const PopupPlace &) {
      menu.clear();
      for (const MenuNode &n : root.children) menu << QString::fromStdString(n.text);
      return pick;
    });
    PhantomServices &s = phantomServices();
    s.DRAG_COUNT = [this] { return std::int64_t(drag.size()); };
    s.Set_DRAG_COUNT = [this](std::int64_t n) { drag.resize(std::size_t(n)); };
    s.DRAG = [this](std::int64_t k) { return k < std::int64_t(drag.size()) ? &drag[k] : nullptr; };
    s.drag_Add_Program = [this](const P3_program &p, bool reset) {
      if (reset) drag.clear();
      drag.push_back(p);
    };
    // The transmit window as its sender hands it a bank (it is modal).
    Transmit_Support::transmitServices().ShowAndSend = [this](std::int64_t, const std::vector<std::int64_t> &,
                                                            const std::vector<std::int64_t> &destinations, bool) {
      dumped.insert(dumped.end(), destinations.begin(), destinations.end());
    };
    ObjectDrag::SetStarter([](QWidget *, QMimeData *data, const QImage &) {
      delete lastDrag;
      lastDrag = data;
    });
  }
  void cleanupTestCase() {
    delete PhanSndOpen();
    Transmit_Support::SetPhantomCollection(nullptr);
    FileH::PhC.reset();
    delete lastDrag;
    lastDrag = nullptr;
    ObjectDrag::SetStarter(nullptr);
    DM::SetMenuPresenter(nullptr);
    ZZZZZ::SetMOKBoxAnswerer(nullptr);
    SetDialogAnswerer(nullptr);
    ResetPhantomServices();
  }
  void init() {
    shown.clear();
    menu.clear();
    pick = -1;
    drag.clear();
    dumped.clear();
    openPath.clear();
    savePath.clear();
    sys->ClearSent();
    Declarations::GONOT = false;
    Add_MIDI_Module::Reset();
  }

  void code508OpensOneWindowAndCloseHidesIt() {
    PhanSndWindow *w = Fresh();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Phantom Banks"));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->content()->size(), QSize(465, 558));
    Phantom_control *p = w->PCON();
    QCOMPARE(p->Stat()->text(), QString("-"));
    QVERIFY(pc().ACTIVE);
    QVERIFY(!p->FacList()->isVisible());
    QCOMPARE(p->FacList()->x(), -2000);
    QCOMPARE(p->FacList()->Cell(2, 1), std::string("Factory Bank F-7"));
    QCOMPARE(p->Combo_Bank()->RowCount(), 2);
    QTRY_COMPARE(p->size(), w->content()->size());
    QCOMPARE(p->Combo_Prog()->height(), 16 * 22 + 2);

    p->Combo_Bank()->SetListIndex(1);
    p->Combo_Prog()->SetListIndex(9);
    ModPop::AccessPRO(508);
    QCOMPARE(PhanSndOpen(), w);
    QVERIFY(Menu_Phantom().trigger("FileClose"));
    QVERIFY(!w->isVisible());
    ModPop::AccessPRO(508);
    QCOMPARE(PhanSndOpen(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(p->Combo_Bank()->ListIndex(), 1);
    QCOMPARE(p->Combo_Prog()->ListIndex(), 9);
    // The bank items are captioned when the window opens.
    QCOMPARE(Menu_Phantom().item("UserBankBank", 0)->text(), QString("Bank U1"));
    QCOMPARE(Menu_Phantom().item("DumptoUserBank", 5)->text(), QString("Bank F6"));
    QCOMPARE(Menu_Phantom().item("ExportBankSyx", 7)->text(), QString("Bank F8"));
  }

  void programRowsByPanelHeight() {
    const int cases[][2] = {{558, 16}, {208, 1}, {207, 0}, {64, 0}};
    for (const auto &c : cases) QCOMPARE(Phantom_control::ProgramRows(c[0]), c[1]);
  }

  void viewSwitchHidesTheCollectionItems() {
    PhanSndWindow *w = Fresh();
    Phantom_control *p = w->PCON();
    p->Combo_Bank()->SetListIndex(1);
    p->But_Factory()->Changed();
    QVERIFY(!pc().ACTIVE);
    QVERIFY(p->FacList()->isVisible() && !p->Combo_Bank()->isVisible());
    QCOMPARE(p->Combo_Bank()->x(), -2000);
    for (const char *name : Menu_Phantom_PhantomOnlyItems())
      QVERIFY2(!Menu_Phantom().item(name)->isVisible(), name);
    QVERIFY(Menu_Phantom().item("EditCopyX")->isVisible());
    QVERIFY(Menu_Phantom().item("FileExportBankasSysExFile")->isVisible());
    QVERIFY(Menu_Phantom().item("MIDIDumptoFactory")->isVisible());
    // The factory bank F-5 shows (or, without the shipped store, nothing).
    const int rows = p->Combo_Prog()->RowCount();
    QVERIFY(rows == 128 || rows == 0);
    // Dumps of the bank on show reach every bank, the factory ones too.
    QVERIFY(Menu_Phantom().trigger("DumptoUserBank", 5));
    QCOMPARE(dumped, std::vector<std::int64_t>{5});
    const auto &sender = Transmit_Support::P5_Bank()[5];
    QVERIFY(sender);
    QCOMPARE(sender->PRG[3].Size(), pc().PHAN_P()[3].Size()); // the programs on show
    if (rows == 128) QCOMPARE(sender->PRG[3].GetData(), pc().PHAN_P()[3].GetData());
    p->ButPhantomBanks()->Changed();
    QVERIFY(pc().ACTIVE);
    for (const char *name : Menu_Phantom_PhantomOnlyItems()) QVERIFY(Menu_Phantom().item(name)->isVisible());
    QCOMPARE(p->Combo_Prog()->Cell(3, 1).substr(0, 6), std::string("Prog 3"));
  }

  void handlersByName() {
    PhanSndWindow *w = Fresh();
    for (const char *name : {"EditNewCollection", "FileLoadBankCollectionFile", "FileSaveBankCollectionFile",
                             "LoadBankFromFromFile", "LoadFromGeneticsTopOffSpring", "EditCopyX", "EditPaste",
                             "EditAddCurrentProgram", "EditInitialize", "EditWriteProgram", "EditClearBank",
                             "EditAddIntializedbank", "FileClose", "UserBankBank", "ExportBankSyx",
                             "DumptoUserBank", "EditRename"})
      QVERIFY2(w->handlers().has(QString::fromLatin1(name)), name);
    QVERIFY(Menu_Phantom().trigger("EditAddIntializedbank"));
    QCOMPARE(pc().uCount, 2);
    QCOMPARE(w->PCON()->Combo_Bank()->Cell(2, 1), std::string("INITIAL PROGRAMS"));
    QVERIFY(Menu_Phantom().trigger("EditClearBank"));
    QCOMPARE(pc().uCount, 1);
  }

  void sendArrowSendsTheRowThenSilence() {
    PhanSndWindow *w = Fresh();
    PhantomProgListClass *list = w->PCON()->Combo_Prog();
    w->PCON()->Combo_Bank()->SetListIndex(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 4, 3));
    QCOMPARE(DM::EVL_EDIT->trimName(), std::string("Prog 4"));
    QTRY_COMPARE(CountSysex(0x03), 1);
    QTRY_COMPARE(CountAllNotesOff(), 16);
    QCOMPARE(w->PCON()->Stat()->text(), QString("Sent: Prog 4"));
    QCOMPARE(list->ListIndex(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(w->PCON()->Stat()->text(), QString(), 5000);

    // Nothing while GONOT is set, nothing for a right click.
    sys->ClearSent();
    Declarations::GONOT = true;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 5, 3));
    Declarations::GONOT = false;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, CellCentre(list, 6, 3));
    QCoreApplication::processEvents();
    QCOMPARE(CountSysex(0x03), 0);

    // A click in the name column makes the row the collection's program.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 7, 1));
    QCOMPARE(pc().phan_PROG, 7);
    QCOMPARE(list->ListIndex(), 7);

    // "EDIT" sends the selected program into the edit buffer, nothing without
    // a selected bank.
    w->PCON()->But_Edit()->Changed();
    QCOMPARE(DM::EVL_EDIT->trimName(), std::string("Prog 7"));
    QTRY_COMPARE(CountSysex(0x03), 1);
    w->PCON()->Combo_Bank()->SetListIndex(-1);
    w->PCON()->But_Edit()->Changed();
    QCoreApplication::processEvents();
    QCOMPARE(CountSysex(0x03), 1);
  }

  void renameStoresEveryKeystroke() {
    PhanSndWindow *w = Fresh();
    PhantomProgListClass *list = w->PCON()->Combo_Prog();
    w->PCON()->Combo_Bank()->SetListIndex(1);
    list->SetListIndex(2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCentre(list, 2, 1));
    QLineEdit *edit = list->NameEditor();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "Pad");
    QCOMPARE(edit->text(), QString("Pad"));
    QCOMPARE(QString::fromStdString(pc().PHAN_P()[2].trimName()), QString("Pad"));
    P3_program stored;
    stored.SetData(pc().get_prgData(1, 2));
    QCOMPARE(stored.trimName(), std::string("Pad"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(!(list->item(2, 1)->flags() & Qt::ItemIsEditable));

    // Bank names too.
    PhantomBankListClass *banks = w->PCON()->Combo_Bank();
    QTest::mouseDClick(banks->viewport(), Qt::LeftButton, {}, CellCentre(banks, 1, 1));
    QLineEdit *bankEdit = banks->NameEditor();
    QVERIFY(bankEdit);
    bankEdit->selectAll();
    QTest::keyClicks(bankEdit, "Strings");
    QCOMPARE(pc().BANK_NAME[1], std::string("Strings"));
  }

  void rightClickOpensTheProgramMenu() {
    PhanSndWindow *w = Fresh();
    PhantomProgListClass *list = w->PCON()->Combo_Prog();
    w->PCON()->Combo_Bank()->SetListIndex(1);
    list->SetListIndex(6);
    pick = 4;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, CellCentre(list, 9, 1));
    QCOMPARE(menu, (QStringList{"Add Current Program ", "Copy Prog 6", "", "Initialize Prog 6"}));
    QCOMPARE(pc().PHAN_P()[6].trimName(), std::string("Basic Program"));
    QCOMPARE(list->ListIndex(), 6);
    // Ctrl+click adds a row to the selection and takes it out again; no menu.
    menu.clear();
    pick = -1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(list, 9, 1));
    QVERIFY(menu.isEmpty());
    QVERIFY(list->Selected(6) && list->Selected(9));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, CellCentre(list, 9, 1));
    QVERIFY(list->Selected(6) && !list->Selected(9));
  }

  void dragsOutAndIn() {
    PhanSndWindow *w = Fresh();
    PhantomProgListClass *list = w->PCON()->Combo_Prog();
    w->PCON()->Combo_Bank()->SetListIndex(1);
    list->SetListIndex(3);
    list->SetSelected(4, true);
    list->SetSelected(9, true);
    QVERIFY(list->Event_DragRow(9));
    QCOMPARE(drag.size(), 3u);
    QCOMPARE(drag[2].trimName(), std::string("Prog 9"));

    // A drag started from the list carries "Obj_Program" and ends clear.
    list->StartRowDrag();
    QVERIFY(lastDrag);
    QCOMPARE(ObjectDrag::TextOf(lastDrag), QString("Obj_Program"));
    QVERIFY(!list->Dragging);

    // A drop from the library: asked, then written from the selected slot.
    list->SetListIndex(20);
    drag.resize(1);
    drag[0].SetData(pc().PHAN_P()[9].GetData());
    drag[0].SetNameA("Dropped");
    std::unique_ptr<QMimeData> data(ObjectDrag::MakeData("Obj_Library"));
    QDragEnterEvent enter(CellCentre(list, 2, 1), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(CellCentre(list, 2, 1)), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &drop);
    QCOMPARE(shown, std::vector<QString>{"yesno: Replace: 021 Prog 20?"});
    QCOMPARE(pc().PHAN_P()[20].trimName(), std::string("Dropped"));
    QVERIFY(drag.empty());
    // A drop of the list's own drag changes nothing.
    drag.resize(1);
    drag[0].SetData(pc().PHAN_P()[9].GetData());
    list->Dragging = true;
    QDragEnterEvent enter2(CellCentre(list, 2, 1), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &enter2);
    QDropEvent drop2(QPointF(CellCentre(list, 2, 1)), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(list->viewport(), &drop2);
    QVERIFY(!list->Dragging);
    QCOMPARE(shown.size(), 1u);
  }

  void keys() {
    PhanSndWindow *w = Fresh();
    QApplication::setActiveWindow(w);
    PhantomProgListClass *list = w->PCON()->Combo_Prog();
    list->setFocus();
    list->SetListIndex(1);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(Add_MIDI_Module::WRITE_ADD_toPHAN);
    QCOMPARE(list->ListIndex(), 1);
    std::vector<std::string> keys;
    editXServices().isShortcut = [&](const std::string &k, bool flag) {
      keys.push_back(k + (flag ? "+" : "-"));
      return false;
    };
    QTest::keyClick(list, Qt::Key_Z);
    QVERIFY(!keys.empty() && keys.back().back() == '+');
    editXServices().isShortcut = nullptr;
    QTest::keyClick(list, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!w->isVisible());
  }

  void copyAndPasteGoThroughTheLibrarysBuffer() {
    NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
    PhanSndWindow *w = Fresh();
    PhantomProgListClass *list = w->PCON()->Combo_Prog();
    w->PCON()->Combo_Bank()->SetListIndex(1);
    list->SetListIndex(5);
    list->SetSelected(6, true);
    QVERIFY(Menu_Phantom().trigger("EditCopyX"));
    QCOMPARE(NewLibrary_Module::PLIB->COPY_COUNT, std::int64_t(2));
    list->SetListIndex(40);
    QVERIFY(Menu_Phantom().trigger("EditPaste"));
    QCOMPARE(pc().PHAN_P()[41].trimName(), std::string("Prog 6"));
    P3_program stored;
    stored.SetData(pc().get_prgData(1, 40));
    QCOMPARE(stored.trimName(), std::string("Prog 5"));
    NewLibrary_Module::PLIB.reset();
  }

  // Pictures of both views at the design size and at a low height, written
  // when VEZ3_SCREENSHOTS names a folder.
  void screenshots() {
    const QString folder = qEnvironmentVariable("VEZ3_SCREENSHOTS");
    if (folder.isEmpty()) QSKIP("VEZ3_SCREENSHOTS not set");
    PhanSndWindow *w = Fresh();
    w->PCON()->Combo_Bank()->SetListIndex(1);
    w->PCON()->Combo_Prog()->SetListIndex(2);
    w->PCON()->Combo_Prog()->SetSelected(3, true);
    w->PCON()->Combo_Prog_updateStatus("Sent: Prog 2");
    QTRY_COMPARE(w->PCON()->size(), w->content()->size());
    QVERIFY(w->grab().save(folder + "/phantom-view.png"));
    w->PCON()->But_Factory()->Changed();
    w->PCON()->FacList()->SetListIndex(1);
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(folder + "/factory-view.png"));
    w->resize(465, 200);
    QTRY_COMPARE(w->PCON()->size(), w->content()->size());
    QVERIFY(w->grab().save(folder + "/factory-low.png"));
    w->PCON()->ButPhantomBanks()->Changed();
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(folder + "/phantom-low.png"));
  }

  // "From File..." takes a bank file only when every program dump in it is
  // whole, or, for bare program images, one of them reads as a program: the
  // images are taken from the start whatever their names hold, what does not
  // read as a program told. Anything else is refused with a message naming
  // the file (and the first program at fault), and the collection stays as
  // it was.
  void fromFileRefusesDamagedBankFiles() {
    PhanSndWindow *w = Fresh();
    w->PCON()->Combo_Bank()->SetListIndex(1);
    Bytes good;
    for (int i = 0; i < 128; ++i) {
      const Bytes m = ZZZZZ::Format_P3_program(pc().PHAN_P()[i], 2, i);
      good.insert(good.end(), m.begin(), m.end());
    }
    QCOMPARE(good.size(), std::size_t(600960));
    auto withByte = [&](std::size_t at, std::uint8_t value) {
      Bytes b = good;
      b[at] = value;
      return b;
    };
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    Bytes random(600960);
    std::uint32_t x = 7;
    for (auto &b : random) b = std::uint8_t((x = x * 1103515245u + 12345u) >> 24);
    Bytes longer = good;
    longer.push_back(0xF7);
    Bytes randomRaw(524288);
    for (auto &b : randomRaw) b = std::uint8_t((x = x * 1103515245u + 12345u) >> 24);
    const QString size = "it holds no bank of 128 programs: a bank file is 524288 bytes of programs or 600960 "
                         "bytes of 128 program dumps, and it is %1 bytes long.";
    const QString dump = "message %1 in it is not a whole Vez 3 program dump: ";
    const struct {
      const char *name;
      Bytes content;
      QString why; // the reason, or how it begins
    } cases[] = {
        {"empty.syx", {}, size.arg(0)},
        {"short.syx", cut(4695), size.arg(4695)},
        {"cut.syx", cut(good.size() - 1), size.arg(600959)},
        {"random.syx", random, dump.arg(1)},
        {"bit7.syx", withByte(5 * 4695 + 300, 0x9A), dump.arg(6) + "its byte 301 is 9Ah; data bytes must be below 80h."},
        {"header.syx", withByte(17 * 4695 + 2, 0x32), dump.arg(18) + "it begins F0 01 32 02 instead of F0 01 31 02."},
        {"nof7.syx", withByte(good.size() - 1, 0x00), dump.arg(128) + "it does not end with F7."},
        {"long.syx", longer, size.arg(600961)},
        {"random.vez3b", randomRaw, "it holds no programs: none of its 128 records reads as a program (the first: "},
    };
    const auto banksBefore = pc().DATA;
    for (const auto &c : cases) {
      const QString told = LoadThrough("LoadBankFromFromFile", c.name, c.content);
      QVERIFY2(told.startsWith(NotLoaded() + c.why), qPrintable(c.name + (": " + told)));
      QVERIFY(pc().DATA == banksBefore);
      QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 2);
    }
    // A folder chosen in the dialog cannot be read: said so, not called empty.
    openPath = SettingsFolder(true) + "/folder.vez3b";
    QVERIFY(QDir().mkpath(openPath));
    shown.clear();
    QVERIFY(Menu_Phantom().trigger("LoadBankFromFromFile"));
    QCOMPARE(shown.size(), std::size_t(2));
    QCOMPARE(shown[1], NotLoaded() + "it could not be read.");
    QVERIFY(pc().DATA == banksBefore);
    // The whole file is added, named after it.
    QCOMPARE(LoadThrough("LoadBankFromFromFile", "whole.syx", good), QString());
    QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 3);
    QCOMPARE(pc().BANK_NAME[2], std::string("whole.syx"));
    QVERIFY(pc().DATA[2] == pc().DATA[1]);
    // Bare images with a name the synthesizer sent (a line break in it) and
    // one program that holds what no program holds: taken as they are, told.
    Bytes odd = withName(pc().collectPhantomBank(), 9, "Two\nLines");
    odd[20 * 4096 + P3_program::kCategory] = 26;
    const QString oddTold = LoadThrough("LoadBankFromFromFile", "odd.vez3b", odd);
    QCOMPARE(oddTold, "message: The file \"" + openPath + "\" was loaded as a bank, but 1 of its 128 programs does not "
                      "read as a program (program 21: its category byte is 26, above 25).");
    QVERIFY(pc().DATA[3] == odd);
    pc().menu_EditClearBank();
    // The programs the editor ships are programs: a raw bank of the initial
    // programs, and one of factory bank F5.
    QCOMPARE(LoadThrough("LoadBankFromFromFile", "initial.vez3b", pc().collectPhantomBank()), QString());
    QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 4);
    w->PCON()->But_Factory()->Changed();
    QVERIFY2(w->PCON()->Combo_Prog()->RowCount() > 0, "the build ships the factory store");
    const Bytes factory = pc().collectPhantomBank();
    QCOMPARE(factory.size(), std::size_t(524288));
    w->PCON()->ButPhantomBanks()->Changed();
    QCOMPARE(LoadThrough("LoadBankFromFromFile", "factory.vez3b", factory), QString());
    QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 5);
    QVERIFY(pc().DATA[4] == factory);
  }

  // A bank of bred programs, exported with "Export Bank as SysEx File", loads
  // back through "From File..." byte for byte: Random kids draw every name
  // byte from the name characters (14h-1Fh and 7Fh among them), Morph kids of
  // a parent whose name is padded with NUL bytes have 14h there.
  void bredProgramsExportedLoadBackUnchanged() {
    PhanSndWindow *w = Fresh();
    // Two parents whose names are padded with NUL bytes after four letters.
    for (int slot : {0, 1}) {
      auto parent = std::make_shared<P3_program>();
      parent->INITIALIZE();
      Bytes data = parent->GetData();
      for (int i = 0; i < 20; ++i)
        data[std::size_t(P3_program::kNameOffset + i)] = i < 4 ? (slot ? "Papa" : "Mama")[i] : 0;
      parent->SetData(data);
      DM::P3_PROG[0][std::size_t(slot)] = parent;
    }
    SetRandom(std::make_unique<MersenneRandom>(54));
    GeneratParClass engine;
    DM::ClearTopKids();
    for (int mode : {GeneratParClass::kRandom, GeneratParClass::kMorph}) {
      engine.Generate_P3(mode, 0, 0, 0, 1);
      for (int k = 0; k < 64; ++k) QVERIFY(DM::KeepTopKid(*DM::MW_Kid[std::size_t(2 * k)]));
    }
    SetRandom(nullptr);
    QVERIFY(Menu_Phantom().trigger("LoadFromGeneticsTopOffSpring"));
    QCOMPARE(pc().BANK_NAME[2], std::string("Top Offspring 1"));
    const Bytes kids = pc().DATA[2];
    int controlBytes = 0, morphed = 0;
    for (int k = 0; k < 128; ++k)
      for (int i = 0; i < P3_program::kNameLength; ++i) {
        const std::uint8_t c = kids[std::size_t(k * 4096 + P3_program::kNameOffset + i)];
        controlBytes += k < 64 && (c < 0x20 || c == 0x7F);
        morphed += k >= 64 && c == 0x14;
      }
    QVERIFY2(controlBytes > 0, "the Random kids' names hold bytes below 20h or 7Fh");
    QCOMPARE(morphed, 64 * 16);

    const QString file = SettingsFolder(true) + "/kids.syx";
    savePath = file;
    shown.clear();
    QVERIFY(Menu_Phantom().trigger("ExportBankSyx", 2));
    QCOMPARE(QFileInfo(file).size(), qint64(600960));
    openPath = file;
    QVERIFY(Menu_Phantom().trigger("LoadBankFromFromFile"));
    QCOMPARE(shown, (std::vector<QString>{"save: Save VEZ 3 Program Bank", "open: Load VEZ 3 Program Banks"}));
    QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 4);
    QCOMPARE(pc().BANK_NAME[3], std::string("kids.syx"));
    QVERIFY(pc().DATA[3] == kids);
    // The collection saved and loaded back: the same banks, without a word.
    const auto banks = pc().DATA;
    const auto names = pc().BANK_NAME;
    savePath = openPath = SettingsFolder(true) + "/kids.vez3_banks";
    shown.clear();
    QVERIFY(Menu_Phantom().trigger("FileSaveBankCollectionFile"));
    QVERIFY(Menu_Phantom().trigger("FileLoadBankCollectionFile"));
    QCOMPARE(shown,
             (std::vector<QString>{"save: Save Program Banks Collection", "open: Load Program Banks Collection"}));
    QVERIFY(pc().DATA == banks);
    QCOMPARE(pc().BANK_NAME, names);
    DM::P3_PROG[0][0].reset();
    DM::P3_PROG[0][1].reset();
    DM::ClearTopKids();
  }

  // "Load Bank Collection File" refuses what is no collection, naming the
  // file and why (an empty file is called empty), and keeps the banks.
  void loadCollectionRefusesDamagedFiles() {
    PhanSndWindow *w = Fresh();
    const std::size_t bank = PhantomFile::kBankLen;
    Bytes random(bank + 4000);
    std::uint32_t x = 3;
    for (auto &b : random) b = std::uint8_t((x = x * 1103515245u + 12345u) >> 24);
    auto withMarker = [](Bytes b, std::size_t at, std::size_t length) {
      b.resize(at);
      b.insert(b.end(), PhantomFile::kMarker, PhantomFile::kMarker + length);
      return b;
    };
    const QString notCollection = PhantomClass::kNotCollection;
    const struct {
      const char *name;
      Bytes content;
      QString why;
    } cases[] = {
        {"empty.vez3_banks", {}, "it is empty."},
        {"short.vez3_banks", withMarker({}, 100, 10), "it is 110 bytes long, shorter than one bank of 524288 bytes."},
        {"cut.vez3_banks", withMarker(Bank(), bank, 9), notCollection},
        {"random.vez3_banks", random, notCollection},
        {"early.vez3_banks", withMarker(Bank(), bank - 1, 10), notCollection},
    };
    const auto banksBefore = pc().DATA;
    const auto namesBefore = pc().BANK_NAME;
    for (const auto &c : cases) {
      const QString told = LoadThrough("FileLoadBankCollectionFile", c.name, c.content);
      QCOMPARE(told, NotLoaded() + c.why);
      QVERIFY(pc().DATA == banksBefore);
      QCOMPARE(pc().BANK_NAME, namesBefore);
      QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 2);
    }
    // What cannot be read (a folder, a file gone meanwhile) is said so, not
    // called no collection.
    for (const char *name : {"/folder.vez3_banks", "/gone.vez3_banks"}) {
      openPath = SettingsFolder(true) + name;
      if (QString(name).startsWith("/folder")) QVERIFY(QDir().mkpath(openPath));
      shown.clear();
      QVERIFY(Menu_Phantom().trigger("FileLoadBankCollectionFile"));
      QCOMPARE(shown.size(), std::size_t(2));
      QCOMPARE(shown[1], NotLoaded() + "it could not be read.");
      QVERIFY(pc().DATA == banksBefore);
      QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 2);
    }
  }

  // "Load Bank Collection File" takes what a received program may hold: bytes
  // with bit 7 set stay as they are, a category byte above 25 (bit 7 set in
  // 14h: 148) too, told as no program's and saved as it came. A file with its
  // names cut or with bytes after them is read as far as it goes, and the
  // message says what was left out.
  void loadCollectionTakesWhatADumpMayHoldAndSaysWhatWasLeftOut() {
    PhanSndWindow *w = Fresh();
    Bytes flipped = Bank();
    for (int k = 0; k < 128; ++k) flipped[std::size_t(k * 4096 + P3_program::kCategory)] = 20;
    flipped[3 * 4096 + P3_program::kCategory] |= 0x80;
    flipped[5 * 4096 + 500] |= 0x80;
    flipped[9 * 4096 + 60] |= 0x80;
    const Bytes file = PhantomFile::Write({{Bank(), flipped}, {"Plain", "Flipped"}});
    const QString odd = QStringLiteral("2 of its 256 programs do not read as programs (the first, program 4 of bank "
                                       "\"Flipped\": its category byte is 148, above 25)");
    const QString told = LoadThrough("FileLoadBankCollectionFile", "flipped.vez3_banks", file);
    QCOMPARE(told, "message: The file \"" + openPath + "\" was loaded, but " + odd + ".");
    QCOMPARE(pc().BANK_NAME, (std::vector<std::string>{"Plain", "Flipped"}));
    QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 2);
    QVERIFY(pc().DATA[0] == Bank());
    QVERIFY(pc().DATA[1] == flipped);
    // Saved with "Save Bank Collection File As": the same bytes.
    savePath = SettingsFolder(true) + "/saved.vez3_banks";
    QVERIFY(Menu_Phantom().trigger("FileSaveBankCollectionFile"));
    QFile written(savePath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(Bytes(bytes.begin(), bytes.end()) == file);

    Bytes after = file;
    after.push_back('x');
    const struct {
      const char *name;
      Bytes content;
      QString leftOut;
    } cases[] = {
        {"cut.vez3_banks", Bytes(file.begin(), file.end() - 1), "the name of bank 2 does not end in CR LF"},
        {"after.vez3_banks", after, "the byte after its last bank name was left out"},
    };
    for (const auto &c : cases) {
      const QString told = LoadThrough("FileLoadBankCollectionFile", c.name, c.content);
      QCOMPARE(told, "message: The file \"" + openPath + "\" was loaded, but " + c.leftOut + "; " + odd + ".");
      QCOMPARE(pc().BANK_NAME, (std::vector<std::string>{"Plain", "Flipped"}));
      QVERIFY(pc().DATA[0] == Bank());
      QVERIFY(pc().DATA[1] == flipped);
      QCOMPARE(w->PCON()->Combo_Bank()->RowCount(), 2);
    }
  }

  // The factory view keeps the bank and program chosen: when the window
  // comes to the front again, after "Close" and code 508, and when the view
  // is left and taken again.
  void theFactoryViewKeepsItsPlace() {
    PhanSndWindow *w = Fresh();
    Phantom_control *p = w->PCON();
    p->But_Factory()->Changed();
    QVERIFY2(p->Combo_Prog()->RowCount() > 0, "the build ships the factory store");
    QCOMPARE(p->FacList()->ListIndex(), 0);
    p->FacList()->SetListIndex(2);
    const std::string f7 = pc().PHAN_P()[0].Name();
    p->Combo_Prog()->SetListIndex(36);
    const std::string program37 = p->Combo_Prog()->Cell(36, 1);
    auto kept = [&] {
      QCOMPARE(p->FacList()->ListIndex(), 2);
      QCOMPARE(p->Combo_Prog()->ListIndex(), 36);
      QCOMPARE(p->Combo_Prog()->Cell(36, 1), program37);
      QCOMPARE(pc().PHAN_P()[0].Name(), f7);
      QCOMPARE(pc().phan_PROG, 36);
    };
    w->Event_Activate();
    kept();
    QVERIFY(Menu_Phantom().trigger("FileClose"));
    ModPop::AccessPRO(508);
    w->Event_Activate();
    kept();
    // Another window loaded a Phantom bank into the working programs: the
    // factory row still sends the factory program it shows.
    OtherList banks, progs;
    pc().populate(&banks, &progs);
    pc().Select_Bank(1);
    w->Event_Activate();
    kept();
    // Leaving the view and taking it again shows the bank the list highlights.
    p->ButPhantomBanks()->Changed();
    p->But_Factory()->Changed();
    QCOMPARE(p->FacList()->ListIndex(), 2);
    QCOMPARE(pc().PHAN_P()[0].Name(), f7);
    QCOMPARE(p->Combo_Prog()->Cell(0, 1), f7);
  }

  void activationRebindsTheListsOfTheViewShown() {
    PhanSndWindow *w = Fresh();
    Phantom_control *p = w->PCON();
    p->But_Factory()->Changed();
    QVERIFY2(p->Combo_Prog()->RowCount() > 0, "the build ships the factory store");
    p->FacList()->SetListIndex(2);
    const std::string f7 = pc().PHAN_P()[0].Name();
    // The Write Program dialog binds its own lists and loads a Phantom bank.
    OtherList banks, progs;
    pc().populate(&banks, &progs);
    pc().Select_Bank();
    QCOMPARE(pc().PHAN_P()[0].trimName(), std::string("Basic Program"));
    w->Event_Activate();
    QCOMPARE(pc().LIST_PROG, static_cast<PhantomList *>(p->Combo_Prog()));
    QCOMPARE(pc().PHAN_P()[0].Name(), f7);
    QCOMPARE(p->Combo_Prog()->Cell(0, 1), f7);
    // In the Phantom view the window's lists are bound and filled again.
    p->ButPhantomBanks()->Changed();
    pc().populate(&banks, &progs);
    w->Event_Activate();
    QCOMPARE(pc().LIST_BANK, static_cast<PhantomList *>(p->Combo_Bank()));
  }
};

QTEST_MAIN(PhanSndTest)
#include "PhanSnd_test.moc"
