// The librarian window against the simulated Vez 3 through the private JACK
// server: Initialize writes the initial program into its slot of the
// synthesizer; "Use Loaded Data" changes what a selection of the bank list
// sends; "Add Current Program" with a silent synthesizer ends in the
// watchdog's message and files nothing; "Auto Audition" makes a selection of
// the library list send the record; Receive and Transmit move the
// current bank from and to the synthesizer; "Add Current Program" files the
// synthesizer's edit buffer under its own category; the to-bank arrow writes
// library records into their slots through the Send window.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditX.h"
#include "ui/librarian/P_BANK.h"
#include "ui/transfer/M_REC.h"
#include "ui/transfer/M_TRN.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/transfer/TransfersInstall.h"
#include "ui/transfer/WinPrgSend.h"
#include "core/menus/ModPop.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {
Bytes ToBytes(const sim::Program &p) { return Bytes(p.begin(), p.end()); }
} // namespace

class LibrarianTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  ui::P_BANKWindow *lib = nullptr;
  QStringList shown;

  static Bytes ours(int bank, int program) {
    const auto slot = DM::Slot(bank, program);
    return slot ? slot->GetData() : Bytes();
  }
  sim::Program synthSlot(int bank, int program) {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    return rig.Synth().Synth().Banks[static_cast<size_t>(bank)][static_cast<size_t>(program)];
  }
  void click(int row) {
    ui::ListBox_Prog_Class &l = lib->PrgGrid();
    l.scrollToItem(l.item(row, 0));
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(20, l.rowViewportPosition(row) + 10));
  }
  void press(QWidget &button) { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 9)); }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditorKeepingBoxes(rig, shown, error);
    QVERIFY2(w, error.c_str());
    ui::InstallTransfers();
    // The library as the start-up makes it (an empty one in the test's
    // home), then the librarian's own registrations over it, in the
    // application's order.
    Library_Module::Install();
    ui::InstallLibrarian();
    VOD_FileL_Module::PreLoad_Factory({});
    VOD_FileL_Module::PreLoad_User({});
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) QVERIFY(DM::Slot(b, p));
    // Command 501 brings the librarian up.
    ModPop::AccessPRO(501);
    lib = ui::P_BANKOpen();
    QVERIFY(lib);
    QVERIFY(QTest::qWaitForWindowExposed(lib));
    QTRY_COMPARE(lib->PrgGrid().rowCount(), 128);
  }

  void initializeReachesItsSlot() {
    press(lib->ButB(1));
    QCOMPARE(Program_Module::Cur_SBn, std::int64_t(1));
    Program_Module::Cur_SPr = 5;
    QVERIFY(lib->MenuBank().trigger("Bank_Initialize"));
    const Bytes initial = ours(1, 5);
    QCOMPARE(initial.size(), std::size_t(4096));
    QTRY_COMPARE_WITH_TIMEOUT(ToBytes(synthSlot(1, 5)), initial, 8000);
  }

  void useLoadedDataChangesWhatASelectionSends() {
    press(lib->ButB(2));
    // Off: the synthesizer is switched to the slot and its answer stored.
    QVERIFY(!lib->AutoBLD().Value);
    click(7);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEdit(), synthSlot(2, 7), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(ours(2, 7), ToBytes(synthSlot(2, 7)), 8000);
    // On: the stored copy, changed here, goes to the synthesizer's edit buffer;
    // the editor's edit buffer and the synthesizer's slot stay as they were.
    QTest::mouseClick(&lib->AutoBLD(), Qt::LeftButton, {}, QPoint(5, 8));
    QVERIFY(lib->AutoBLD().Value);
    Bytes changed = ours(2, 9);
    changed[10] = static_cast<std::uint8_t>((changed[10] + 1) % 100);
    DM::P3_PROG[2][9]->SetData(changed);
    const Bytes edit = DM::EVL_EDIT->GetData();
    const sim::Program slot = synthSlot(2, 9);
    click(9);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), changed, 8000);
    QCOMPARE(DM::EVL_EDIT->GetData(), edit);
    QCOMPARE(synthSlot(2, 9), slot);
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(9));
    QTest::mouseClick(&lib->AutoBLD(), Qt::LeftButton, {}, QPoint(5, 8));
  }

  void addCurrentProgramFromASilentSynthesizerFilesNothing() {
    rig.Synth().Silent = true;
    shown.clear();
    press(lib->but_Lib_AddCur());
    QVERIFY(Add_MIDI_Module::WRITE_ADD_toLIB);
    QTRY_VERIFY_WITH_TIMEOUT(shown.contains("message: Check connection."), 10000);
    QVERIFY(!Add_MIDI_Module::WRITE_ADD_toLIB);
    rig.Synth().Silent = false;
  }

  void addCurrentProgramFilesTheSynthesizersEditBuffer() {
    Library_Class &L = *NewLibrary_Module::PLIB;
    Bytes edit = rig.SynthEditBytes();
    QCOMPARE(edit.size(), std::size_t(4096));
    const int category = edit[341] > 25 ? 0 : edit[341];
    const std::int64_t before = L.getCatSize(category);
    shown.clear();
    press(lib->but_Lib_AddCur());
    QTRY_COMPARE_WITH_TIMEOUT(L.getCatSize(category), before + 1, 8000);
    edit[341] = static_cast<std::uint8_t>(category);
    QCOMPARE(L.getItem(before, category), edit);
    QCOMPARE(L.Current_Cat, std::int64_t(category));
    QCOMPARE(lib->LibGrid().rowCount(), int(before + 1));
    QVERIFY(!Add_MIDI_Module::WRITE_ADD_toLIB);
    QTest::qWait(3000); // the watchdog has nothing to say
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
  }

  void autoAuditionChangesWhatALibrarySelectionSends() {
    Library_Class &L = *NewLibrary_Module::PLIB;
    L.ClearCat(6);
    std::vector<Bytes> records;
    for (int i = 0; i < 2; ++i) {
      Bytes r = ours(0, 50 + i);
      r[30] = static_cast<std::uint8_t>((r[30] + 13 + i) % 100);
      L.AddItem(r, 6);
      records.push_back(L.getItem(i, 6));
    }
    lib->LibGrid().Select_CurCat(6);
    QCOMPARE(lib->LibGrid().rowCount(), 2);
    // Off: a selection sends nothing.
    QVERIFY(!lib->AutoLAA().Value);
    const Bytes before = rig.SynthEditBytes();
    lib->LibGrid().selectRow(1);
    QTest::qWait(1500);
    QCOMPARE(rig.SynthEditBytes(), before);
    // On: the selected record reaches the synthesizer's edit buffer.
    QTest::mouseClick(&lib->AutoLAA(), Qt::LeftButton, {}, QPoint(5, 8));
    QVERIFY(lib->AutoLAA().Value);
    lib->LibGrid().selectRow(0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), records[0], 8000);
    QTest::mouseClick(&lib->AutoLAA(), Qt::LeftButton, {}, QPoint(5, 8));
    lib->LibGrid().clearSelection();
  }

  void toBankArrowWritesRecordsIntoTheirSlots() {
    Library_Class &L = *NewLibrary_Module::PLIB;
    L.ClearCat(4);
    std::vector<Bytes> records;
    for (int i = 0; i < 3; ++i) {
      Bytes r = ours(0, 40 + i);
      r[30] = static_cast<std::uint8_t>((r[30] + 11 + i) % 100);
      L.AddItem(r, 4);
      records.push_back(L.getItem(i, 4));
    }
    press(lib->ButB(1));
    lib->LibGrid().Select_CurCat(4);
    QCOMPARE(lib->LibGrid().rowCount(), 3);
    lib->LibGrid().selectAll();
    Declarations::GONOT = true; // marked without selecting the program
    lib->PrgGrid().clearSelection();
    lib->PrgGrid().selectRow(10);
    Declarations::GONOT = false;
    // The Send window is modal: its OK is pressed once it is up.
    bool pressed = false;
    QTimer presser;
    connect(&presser, &QTimer::timeout, this, [&] {
      if (ui::WinPrgSendWindow *s = ui::WinPrgSendWindow::Current(); s && !pressed && s->isVisible()) {
        pressed = true;
        s->PushOK->click();
      }
    });
    presser.start(50);
    QTest::mouseClick(&lib->but_ARROW_toBank(), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(pressed && !ui::WinPrgSendWindow::Current(), 30000);
    for (int i = 0; i < 3; ++i) {
      QTRY_COMPARE_WITH_TIMEOUT(ToBytes(synthSlot(1, 10 + i)), records[static_cast<std::size_t>(i)], 10000);
      QCOMPARE(ours(1, 10 + i), records[static_cast<std::size_t>(i)]);
    }
  }

  bool bankIs(int bank, bool same) {
    for (int p = 0; p < 128; ++p)
      if ((ToBytes(synthSlot(bank, p)) == ours(bank, p)) != same) return false;
    return true;
  }

  void receiveTheCurrentBank() {
    press(lib->ButB(3));
    Bytes changed = ours(3, 5);
    changed[20] = static_cast<std::uint8_t>((changed[20] + 7) % 100);
    DM::P3_PROG[3][5]->SetData(changed);
    QVERIFY(!bankIs(3, true));
    press(lib->but_Bank_REC());
    ui::M_REC *rec = ui::M_REC::Current();
    QVERIFY(rec);
    rec->StartCom->click();
    QTRY_VERIFY_WITH_TIMEOUT(bankIs(3, true), 90000);
    QTRY_VERIFY_WITH_TIMEOUT(!ui::M_REC::Current(), 10000);
  }

  void transmitTheCurrentBank() {
    press(lib->ButB(0));
    for (int p : {0, 64, 127}) {
      Bytes changed = ours(0, p);
      changed[20] = static_cast<std::uint8_t>((changed[20] + 7) % 100);
      DM::P3_PROG[0][p]->SetData(changed);
    }
    QVERIFY(!bankIs(0, true));
    // The Transmit window is modal: its Start is pressed once it is up.
    bool started = false;
    QTimer starter;
    connect(&starter, &QTimer::timeout, this, [&] {
      if (ui::M_TRN *t = ui::M_TRN::Current(); t && !started && t->isVisible()) {
        started = true;
        t->StartCom->click();
      }
    });
    starter.start(50);
    press(lib->but_Bank_TRAN());
    QVERIFY(started);
    QTRY_VERIFY_WITH_TIMEOUT(bankIs(0, true), 90000);
  }

  void cleanupTestCase() { SetDialogAnswerer(nullptr); }
};

QTEST_MAIN(LibrarianTest)
#include "Librarian_test.moc"
