// Every drag that starts on a bank slot carries the program the synthesizer
// holds there. Against the simulated Vez 3 answering as late as over a MIDI
// cable (1.5 s), with a bank store older than the synthesizer: a slot dragged
// from the main window's bank panel, the librarian's bank list or a bank
// picker and dropped at once on the library's list, a library category or a
// Phantom bank arrives as the synthesizer's program, never as the store's
// older copy, and the Phantom bank's "Replace:" question comes once the
// answer is in. A slot the editor never read (the picker's, dragged without a
// press) is read first. The librarian's Copy and its arrow into the library
// take the synthesizer's programs too.
#include "support/KeptDrag.h"
#include "support/Modal.h"
#include "support/EditorOnSim.h"
#include "support/QuietEditor.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/editor/ContentViews.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/midi/MidiServices.h"
#include "core/midi/SlotAnswers.h"
#include "core/model/SlotEdits.h"
#include "core/phantom/PhantomClass.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/ReadingNote.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmGridCont.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/files/FilesInstall.h"
#include "ui/library/CatBox_Class.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/librarian/P_BANK.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>
#include <memory>
#include <mutex>

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace PF = vez3::ui::P3_FunctionsModule;
using sim::ToBytes;

class SlotDragsTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  ui::P_BANKWindow *lib = nullptr;
  QStringList shown;
  std::unique_ptr<QvmGridCont> picker;
  // For each "Replace:" question: whether the synthesizer's answer was in.
  std::vector<bool> askedAfterTheAnswer;
  int draggedSlot = -1;

  static constexpr int kBank = 1;

  PhantomClass &pc() { return *FileH::PhC; }
  Library_Class &library() { return *NewLibrary_Module::PLIB; }
  sim::Program synthSlot(int bank, int program) { return sim::SynthSlot(rig, bank, program); }
  void PutInSynth(int bank, int program, const sim::Program &p) { sim::PutInSynth(rig, bank, program, p); }
  // The drag events a desktop sends, in order, at `at` of `target`.
  static void Drop(QWidget *target, const QPoint &at) {
    QDragEnterEvent enter(at, Qt::CopyAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, sim::StartedDrag(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
  }
  // The librarian takes clicks only while it is the active window (as a
  // click on it makes it).
  void ActivateLibrarian() {
    lib->raise();
    QApplication::setActiveWindow(lib);
    QTRY_VERIFY(lib->isActiveWindow());
  }
  static void ClickRow(QTableWidget &l, int row) {
    l.scrollToItem(l.item(row, 0));
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(20, l.rowViewportPosition(row) + 10));
  }

  // Rows `first` to `last` of the librarian's bank list chosen (a click, then
  // a Shift click on the last) and dragged from the first.
  void DragRows(int first, int last) {
    ui::ListBox_Prog_Class &bankList = lib->PrgGrid();
    ActivateLibrarian();
    ClickRow(bankList, first);
    bankList.scrollToItem(bankList.item(last, 0));
    QTest::mouseClick(bankList.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(20, bankList.rowViewportPosition(last) + 10));
    QCOMPARE(bankList.get_Selected().size(), std::size_t(last - first + 1));
    QVERIFY(bankList.Event_DragRow(first));
  }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditorKeepingBoxes(rig, shown, error);
    QVERIFY2(w, error.c_str());
    // Every box is answered at once (Yes, OK) and kept.
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown << kind + ": " + text;
      if (text.startsWith("Replace"))
        askedAfterTheAnswer.push_back(sim::EditorSlot(kBank, draggedSlot) == ToBytes(synthSlot(kBank, draggedSlot)));
      return DialogAnswer{};
    });
    ObjectDrag::SetStarter(&sim::KeepDrag);
    InstallPopupMenu();
    ui::InstallFiles();
    ui::InstallPhantom();
    Library_Module::Install();
    ui::InstallLibrarian();
    // The shipped store: older than the synthesizer in every slot.
    sim::LoadShippedBankStore();
    PF::OrganizeEdit(ContentViews::kBank);
    QVERIFY(QTest::qWaitForWindowExposed(&w->PRBK()));
    FileH::PhC = std::make_unique<PhantomClass>(std::string());
    Bytes bank;
    for (int i = 0; i < 128; ++i) {
      const sim::Program p = sim::SimVez3::Named(600 + i, "Phantom " + std::to_string(i));
      bank.insert(bank.end(), p.begin(), p.end());
    }
    pc().add_Bank(bank, "Kept");
    ModPop::AccessPRO(508);
    QTRY_VERIFY_WITH_TIMEOUT(ui::PhanSndOpen() && ui::PhanSndOpen()->isVisible(), 5000);
    ModPop::AccessPRO(501);
    lib = ui::P_BANKOpen();
    QVERIFY(lib);
    QVERIFY(QTest::qWaitForWindowExposed(lib));
    QTest::mouseClick(&lib->ButB(kBank), Qt::LeftButton, {}, QPoint(10, 9));
    QTRY_COMPARE(Program_Module::Cur_SBn, std::int64_t(kBank));
    picker = std::make_unique<QvmGridCont>();
    picker->Set_Style(0);
    picker->Populate_Bank(kBank);
  }

  void aDragFromABankSlotCarriesTheSynthesizersProgram_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("bank panel onto the library's list") << "panel" << "library";
    QTest::newRow("bank panel onto a Phantom bank") << "panel" << "phantom";
    QTest::newRow("librarian's bank list onto the library's list") << "librarian" << "library";
    QTest::newRow("librarian's bank list onto a library category") << "librarian" << "category";
    QTest::newRow("librarian's bank list onto a Phantom bank") << "librarian" << "phantom";
    QTest::newRow("picker onto the library's list") << "picker" << "library";
    QTest::newRow("picker onto a Phantom bank") << "picker" << "phantom";
  }
  void aDragFromABankSlotCarriesTheSynthesizersProgram() {
    QFETCH(QString, source);
    QFETCH(QString, target);
    static int next = 20;
    const int slot = next++;
    draggedSlot = slot;
    sim::PutInEditorStore(kBank, slot, sim::SimVez3::Named(7000 + slot, "Older Copy " + std::to_string(slot)));
    const sim::Program onSynth = sim::SimVez3::Named(7100 + slot, "On The Synth " + std::to_string(slot));
    PutInSynth(kBank, slot, onSynth);
    const int category = 5, destination = slot;
    const std::int64_t before = library().getCatSize(category);
    askedAfterTheAnswer.clear();
    rig.Synth().Delay = 1500;

    // The drag starts at once after the press (the picker's without one).
    if (source == "panel") {
      List_Box_Class &l = *w->PRBK().BankHolder().PBGrid(kBank);
      ClickRow(l, slot);
      QVERIFY(w->PRBK().BankHolder().PBGrid_DragRow(kBank, slot));
    } else if (source == "librarian") {
      ActivateLibrarian();
      ClickRow(lib->PrgGrid(), slot);
      QVERIFY(lib->PrgGrid().Event_DragRow(slot));
    } else {
      picker->Bank_Drag_start(0, 0, kBank, slot);
    }
    QVERIFY(sim::StartedDrag());

    if (target == "library") {
      QTest::mouseClick(&lib->CatBox(category), Qt::LeftButton, {}, QPoint(10, 5));
      QTRY_COMPARE(library().Current_Cat, std::int64_t(category));
      Drop(lib->LibGrid().viewport(), QPoint(40, 10));
    } else if (target == "category") {
      Drop(&lib->CatBox(category), QPoint(10, 5));
    } else {
      ui::PhantomProgListClass *list = ui::PhanSndOpen()->PCON()->Combo_Prog();
      ui::PhanSndOpen()->PCON()->Combo_Bank()->SetListIndex(1);
      list->SetListIndex(destination);
      Drop(list->viewport(), QPoint(list->columnViewportPosition(1) + 10, list->rowViewportPosition(destination) + 11));
    }
    QVERIFY2(sim::EditorSlot(kBank, slot) != ToBytes(onSynth), "the answer came before the drop");

    if (target == "phantom") {
      QTRY_COMPARE_WITH_TIMEOUT(pc().PHAN_P()[destination].GetData(), ToBytes(onSynth), 10000);
      QCOMPARE(askedAfterTheAnswer, std::vector<bool>{true});
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(library().getCatSize(category), before + 1, 10000);
      Bytes expected = ToBytes(onSynth);
      expected[P3_program::kCategory] = static_cast<std::uint8_t>(category);
      QCOMPARE(library().getItem(before, category), expected);
    }
    rig.Synth().Delay = 0;
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
    QVERIFY2(shown.filter("did not answer").isEmpty(), qPrintable(shown.join("; ")));
  }

  // The librarian's Copy from its row menu and its arrow into the library,
  // chosen at once after a click on rows never read.
  void theLibrariansCopyAndArrowTakeTheSynthesizersPrograms() {
    const int copied = 70, moved = 71;
    for (const int slot : {copied, moved}) {
      sim::PutInEditorStore(kBank, slot, sim::SimVez3::Named(7000 + slot, "Older Copy " + std::to_string(slot)));
      PutInSynth(kBank, slot, sim::SimVez3::Named(7100 + slot, "On The Synth " + std::to_string(slot)));
    }
    rig.Synth().Delay = 1500;
    ui::ListBox_Prog_Class &bankList = lib->PrgGrid();
    ActivateLibrarian();
    ClickRow(bankList, copied);
    sim::ChooseInPopup(QStringLiteral("Copy: U2 Prog 71  Older Copy 70"));
    QTest::mouseClick(bankList.viewport(), Qt::RightButton, {},
                      QPoint(20, bankList.rowViewportPosition(copied) + 10));
    QTRY_VERIFY_WITH_TIMEOUT(library().COPY_COUNT == 1 &&
                                 library().COPY[0].GetData() == ToBytes(synthSlot(kBank, copied)),
                             10000);

    const sim::Program onSynth = synthSlot(kBank, moved);
    const std::int64_t category = onSynth[P3_program::kCategory];
    const std::int64_t before = library().getCatSize(category);
    ActivateLibrarian();
    ClickRow(bankList, moved);
    QCOMPARE(bankList.get_Selected(), std::vector<std::int64_t>{moved});
    QTest::mouseClick(&lib->but_ARROW_toLib(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(library().getCatSize(category), before + 1, 10000);
    QCOMPARE(library().getItem(before, category), ToBytes(onSynth));
    rig.Synth().Delay = 0;
    QVERIFY2(shown.filter("did not answer").isEmpty(), qPrintable(shown.join("; ")));
  }

  // A silent synthesizer: eleven rows dragged from the librarian's bank list
  // onto the library read the first row, and once more when that gets no
  // answer; about 20 s after the drop (the synthesizer's real time for an
  // answer, twice) the user is told which slot did not answer, and nothing
  // more is asked.
  void aSilentSynthesizerIsToldAfterOneReadingAndOneMore() {
    const int first = 90, last = 100;
    rig.Synth().Silent = true;
    const auto restore = qScopeGuard([this] { rig.Synth().Silent = false; });
    const auto asked = [this] {
      std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
      std::map<int, int> count;
      for (const auto &r : rig.Synth().RequestsArrived) ++count[r.slot - kBank * 128];
      return count;
    };
    {
      std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
      rig.Synth().RequestsArrived.clear();
    }
    shown.clear();
    DragRows(first, last);
    QElapsedTimer since;
    since.start();
    Drop(lib->LibGrid().viewport(), QPoint(40, 10));
    const QString told = QStringLiteral("message: The synthesizer did not answer for U2 P %1: nothing was added to "
                                        "the library.")
                             .arg(first + 1);
    QTRY_VERIFY2_WITH_TIMEOUT(shown.contains(told), qPrintable(shown.join("; ")), 4 * SlotAnswers::kAwaitedMs);
    const qint64 after = since.elapsed();
    QVERIFY2(after < 2 * SlotAnswers::kAwaitedMs + 3000, qPrintable(QStringLiteral("told after %1 ms").arg(after)));
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
    QTest::qWait(1000);
    const std::map<int, int> count = asked();
    QCOMPARE(count.at(first), 2);
    for (const auto &[row, times] : count) QVERIFY2(times <= 2, qPrintable(QString::number(row)));
    QCOMPARE(shown.filter("did not answer").size(), 1);
  }

  // Twelve rows dragged onto the library from the librarian's bank list,
  // one of them read before, the others read from a synthesizer as slow as
  // a cable: a note over the window in use says which row is being read and
  // how many of the twelve are (the one known counted as read), and
  // Esc in the main window stops there. Nothing is added, the user is told
  // how far it got, the programs read stay in the bank, and the same drag
  // given again reads only the others.
  void aLongReadingShowsWhereItIsAndEscStopsIt() {
    const int first = 110, last = 121, category = 7;
    // The editor's requests for programs, counted as they leave it.
    int requests = 0;
    const auto trace = midiServices().TraceSysex;
    midiServices().TraceSysex = [trace, &requests](const Bytes &m, bool received) {
      if (!received && m.size() == 7 && m[3] == 0x05) ++requests;
      if (trace) trace(m, received);
    };
    const auto restore = qScopeGuard([this, trace] {
      rig.Synth().Delay = 0;
      midiServices().TraceSysex = trace;
    });
    // One of the rows is known: the editor read it before. It counts as read.
    ActivateLibrarian();
    ClickRow(lib->PrgGrid(), last);
    QTRY_VERIFY_WITH_TIMEOUT(SlotAnswers::ReadingOf(kBank, last) == SlotAnswers::Reading::Known, 10000);
    rig.Synth().Delay = 1500;
    const auto dragRows = [&] {
      DragRows(first, last);
      QTest::mouseClick(&lib->CatBox(category), Qt::LeftButton, {}, QPoint(10, 5));
      QTRY_COMPARE(library().Current_Cat, std::int64_t(category));
      Drop(lib->LibGrid().viewport(), QPoint(40, 10));
    };
    const std::int64_t before = library().getCatSize(category);
    shown.clear();
    dragRows();
    ReadingNoteWindow &note = ReadingNote();
    QTRY_VERIFY_WITH_TIMEOUT(note.isVisible() && note.Stat->text().contains(QStringLiteral(": 3 of 12 read.")), 15000);
    QVERIFY2(note.Stat->text().startsWith(QStringLiteral("Reading U2 P ")), qPrintable(note.Stat->text()));
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.filter(QStringLiteral("stopped")).isEmpty(), 2000);
    const QString told = shown.filter(QStringLiteral("stopped")).constFirst();
    QVERIFY2(QRegularExpression(QStringLiteral(
                 "^message: Reading from the synthesizer was stopped at U2 P 1\\d\\d, with [345] of 12 programs "
                 "read: nothing was added to the library\\. The programs read are in the bank: given again, the "
                 "command reads only the others\\.$"))
                 .match(told)
                 .hasMatch(),
             qPrintable(told));
    QVERIFY(!note.isVisible());
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
    QCOMPARE(library().getCatSize(category), before);
    // The reading on its way lands; nothing more is asked.
    const int once = requests;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (int row = first; row <= last; ++row)
            if (SlotAnswers::ReadingOf(kBank, row) == SlotAnswers::Reading::Awaited) return false;
          return true;
        }(),
        5000);
    QTest::qWait(500);
    QCOMPARE(requests, once);
    int known = 0;
    for (int row = first; row <= last; ++row)
      known += SlotAnswers::ReadingOf(kBank, row) == SlotAnswers::Reading::Known ? 1 : 0;
    QVERIFY2(known >= 3 && known < 12, qPrintable(QString::number(known)));

    // Given again: only the rows not read are asked for, and all twelve added.
    rig.Synth().Delay = 0;
    shown.clear();
    dragRows();
    QTRY_COMPARE_WITH_TIMEOUT(library().getCatSize(category), before + 12, 15000);
    // The click on the first row asks for it, as every click on a row does.
    QCOMPARE(requests - once, 12 - known + 1);
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join("; ")));
  }

  void cleanupTestCase() {
    picker.reset();
    ObjectDrag::SetStarter(nullptr);
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(SlotDragsTest)
#include "SlotDrags_test.moc"
