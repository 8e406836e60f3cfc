// The program library against the simulated Vez 3 through the private JACK
// server: a library record sent from the library list reaches its edit
// buffer; records dropped on bank slots reach its banks; a snapshot's "Send"
// cell reaches it, followed by all-notes-off on every channel; a program
// found by the search is selected there and its answer stored.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/editor/EditX.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/library/ProgSearch.h"
#include "ui/library/SNAP.h"

#include <QtTest>

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace NL = vez3::NewLibrary_Module;

namespace {
Bytes ToBytes(const sim::Program &p) { return Bytes(p.begin(), p.end()); }
// The same seed and name must give the same bytes each time: the drop test builds each record
// twice, once to add it and once to compare.
Bytes Record(int seed, const std::string &name) {
  const sim::Program p = sim::SimVez3::Named(seed, name);
  return Bytes(p.begin(), p.end());
}
} // namespace

class LibraryE2ETest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;

  // Hands back a copy taken under the simulator's mutex, so the caller can compare it after the
  // lock is released.
  sim::Program synthSlot(int bank, int program) {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    return rig.Synth().Synth().Banks[static_cast<size_t>(bank)][static_cast<size_t>(program)];
  }
  // Counts over the whole channel log, which may already hold earlier messages, so a caller
  // compares two counts. The mask drops the channel: B3 7B 00 gives B0 with controller 123 and
  // value 0, and counts as one.
  int allNotesOff() {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    int n = 0;
    for (const auto &m : rig.Synth().Synth().ChannelLog)
      n += m.size() == 3 && (m[0] & 0xF0) == 0xB0 && m[1] == 123 && m[2] == 0 ? 1 : 0;
    return n;
  }

private slots:
  void initTestCase() {
    // Each dialog gets a default answer at once, so none waits for a user.
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    VOD_FileL_Module::PreLoad_Factory({});
    VOD_FileL_Module::PreLoad_User({});
    if (!NL::PLIB) Library_Module::Install();
    QVERIFY(NL::PLIB);
  }

  void aSentRecordReachesTheEditBuffer() {
    Library_Class &lib = *NL::PLIB;
    lib.ClearAll();
    const Bytes record = Record(21, "Library Lead");
    QVERIFY(lib.AddItem(record, 6));
    ui::ListBox_ProgLib_Class list;
    // The library was cleared and holds one record, in category 6, so row 0 of this category is
    // that record.
    list.fun_DisplayCat(6);
    list.SEND(0);
    Bytes expected = record;
    // The category given to AddItem travels in byte 341, so the bytes expected at the synthesizer
    // carry 6 there, whatever the record was built with.
    expected[341] = 6;
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), expected, 8000);
  }

  void droppedRecordsReachTheBanks() {
    Library_Class &lib = *NL::PLIB;
    // The question is answered yes, so the drop can go on unattended.
    libraryServices().AskYesNo = [](const std::string &) { return true; };
    lib.DRAG_COUNT = 0;
    P3_program p;
    for (int i = 0; i < 3; ++i) {
      p.SetData(Record(40 + i, "Dropped " + std::to_string(i)));
      QVERIFY(lib.drag_Add_Program(p, false));
    }
    // The drop fills consecutive slots from the one given: the three records land on programs 20,
    // 21 and 22 of bank index 1. It also brings the drag count back to zero.
    lib.drag_ToBankProgram("Obj_Library", 1, 20);
    QCOMPARE(lib.DRAG_COUNT, std::int64_t(0));
    for (int i = 0; i < 3; ++i) {
      const Bytes want = Record(40 + i, "Dropped " + std::to_string(i));
      QTRY_COMPARE_WITH_TIMEOUT(ToBytes(synthSlot(1, 20 + i)), want, 10000);
      QCOMPARE(DM::Slot(1, 20 + i)->GetData(), want);
    }
    libraryServices().AskYesNo = nullptr;
  }

  void aSnapshotSendReachesItThenAllNotesOff() {
    P3_program p;
    p.SetData(Record(55, "Snapshot"));
    QSnapShots::AddSnapShot(p);
    ui::SNAPWindow &snap = ui::SNAP();
    // The snapshot just added is in the last row.
    const int row = snap.SnGrid().rowCount() - 1;
    snap.SnGrid().selectRow(row);
    const int before = allNotesOff();
    snap.SnGrid_CellClick(row, 3, false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEditBytes(), p.GetData(), 8000);
    // One message for each of the 16 MIDI channels, beyond those logged before the click.
    QTRY_COMPARE_WITH_TIMEOUT(allNotesOff() - before, 16, 8000);
    ui::DestroySNAP();
  }

  void aSearchSelectionIsAnsweredAndStored() {
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      rig.Synth().Synth().Banks[2][9] = sim::SimVez3::Named(77, "Found On Synth");
    }
    // The editor's slot gets a name unlike the synthesizer's, so the last comparison holds only
    // once the answer has replaced it. The capitals typed below show that the search ignores case.
    DM::P3_PROG[2][9]->SetNameA("Findme");
    ui::ProgSearchWindow &s = ui::ProgSearch();
    s.SearchBox_prg().setEditText("FINDME");
    // Checked without waiting: the selection is made while the text is being set, and only the
    // synthesizer's answer takes time.
    QCOMPARE(Program_Module::Cur_SBn, std::int64_t(2));
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(9));
    QTRY_COMPARE_WITH_TIMEOUT(DM::Slot(2, 9)->GetData(), ToBytes(synthSlot(2, 9)), 10000);
    s.close();
  }
};

QTEST_MAIN(LibraryE2ETest)
#include "Library_test.moc"
