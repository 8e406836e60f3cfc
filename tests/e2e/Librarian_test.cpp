// The librarian window against the simulated Vez 3 through the private JACK
// server: Initialize writes the initial program into its slot of the
// synthesizer; "Use Loaded Data" changes what a selection of the bank list
// sends; "Add Current Program" with a silent synthesizer ends in the
// watchdog's message and files nothing; Receive and Transmit move the
// current bank from and to the synthesizer.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditX.h"
#include "ui/librarian/P_BANK.h"
#include "ui/transfer/M_REC.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/TransfersInstall.h"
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
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown << kind + ": " + text;
      return DialogAnswer{};
    });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    ui::InstallTransfers();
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
