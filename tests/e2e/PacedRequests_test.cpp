// The synthesizer answers one request at a time, in order, about 1.5 s a
// program over a MIDI cable. On a real X server with openbox, against the
// simulated Vez 3 answering at that pace, with keys and the mouse through the
// X server (XTEST) as a user gives them:
// - 40 rows chosen in the librarian's bank list with a click and Shift+Down
//   (each step chooses the list's first row again) and dragged onto the
//   library add 40 records, each the synthesizer's program, not the older
//   copy the editor's store held;
// - so they do when the answer for one slot is lost on the way: that slot is
//   asked for once more;
// - the requests sent are one for each slot and one more for the lost
//   answer: the first row, chosen at every step, is asked for again only
//   once the answer to its request has left the synthesizer.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/Transport.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SlotEdits.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/CatBox_Class.h"
#include "ui/library/ListBox_ProgLib_Class.h"

#include <QtTest>
#include <map>

#include "x11/Drags.h"
#include "x11/UserOnX.h"
#include "x11/XKeyboard.h"
#include "x11/XTestRun.h"

using namespace vez3;

namespace {
constexpr int kRows = 40;
constexpr int kAnswerMs = 1500;
} // namespace

class PacedRequestsTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  xtest::UserOnX user;
  xtest::Keyboard &x = user.x;
  QStringList shown; // messages and questions, answered at once

  ui::P_BANKWindow *openLibrarian() {
    ui::P_BANKWindow *lib = ui::P_BANKOpen();
    return lib && lib->isActiveWindow() ? lib : user.OpenLibrarian();
  }

  // The requests that reached the synthesizer and the answers that left it
  // since the logs were cleared.
  std::vector<sim::SimVez3Client::Timed> arrived() {
    std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
    return rig.Synth().RequestsArrived;
  }
  std::vector<sim::SimVez3Client::Timed> answered() {
    std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
    return rig.Synth().AnswersLeft;
  }
  void clearLogs() {
    std::lock_guard<std::mutex> lock(rig.Synth().LogMutex());
    rig.Synth().RequestsArrived.clear();
    rig.Synth().AnswersLeft.clear();
  }

  // Rows 0-39 of bank `bank` chosen with a click and Shift+Down and dragged
  // onto the library's category `category`, the synthesizer answering at a
  // cable's pace and losing the answer for row `lostRow` once (-1: none).
  void fortyRowsOntoTheLibrary(int bank, int category, int lostRow, int seed) {
    for (int r = 0; r < kRows; ++r) {
      sim::PutInSynth(rig, bank, r, sim::SimVez3::Named(seed + r, "Synth " + std::to_string(r)));
      sim::PutInEditorStore(bank, r, sim::SimVez3::Named(seed + 500 + r, "Older " + std::to_string(r)));
    }
    ui::P_BANKWindow *lib = openLibrarian();
    QVERIFY(lib);
    Library_Class *library = NewLibrary_Module::PLIB.get();
    QVERIFY(library);
    user.Click(&lib->ButB(bank));
    QTRY_COMPARE_WITH_TIMEOUT(Program_Module::Cur_SBn, std::int64_t(bank), 10000);
    user.Click(&lib->CatBox(category));
    QTRY_COMPARE_WITH_TIMEOUT(library->Current_Cat, std::int64_t(category), 10000);
    const int before = int(library->getCatSize(category));
    ui::ListBox_Prog_Class &rows = lib->PrgGrid();
    const auto rowAt = [&](int row) {
      return rows.viewport()->mapToGlobal(QPoint(40, rows.rowViewportPosition(row) + 8));
    };
    rows.scrollToTop();
    // Whatever the editor asked before is answered before the test's own.
    QTRY_COMPARE_WITH_TIMEOUT(SlotEdits::Held(), std::size_t(0), 10000);
    QTest::qWait(300);
    clearLogs();
    rig.Synth().Delay = kAnswerMs;
    rig.Synth().DropAnswerForSlot = lostRow >= 0 ? bank * 128 + lostRow : -1;

    // Row 0 may be chosen before the click: the keys wait for the click
    // itself, which gives the list the keyboard.
    xtest::ClickSeen clicked(rows.viewport());
    user.ClickAt(rowAt(0));
    QTRY_VERIFY_WITH_TIMEOUT(clicked.seen, 10000);
    QCOMPARE(rows.get_Selected(), std::vector<std::int64_t>{0});
    QVERIFY2(rows.hasFocus(), "the click on row 0 did not give the list the keyboard");
    // Each Down moves the cursor before the next is typed, as the user sees
    // it move: a key that does not is named.
    x.Key("Shift_L", true);
    for (int step = 1; step < kRows; ++step) {
      x.Key("Down", true, 15);
      x.Key("Down", false, 15);
      QTRY_VERIFY2_WITH_TIMEOUT(rows.currentIndex().row() >= step,
                                qPrintable(QStringLiteral("Shift+Down %1 did not move the cursor to row %2; it is at %3")
                                               .arg(step)
                                               .arg(step)
                                               .arg(rows.currentIndex().row())),
                                10000);
    }
    x.Key("Shift_L", false, 15);
    std::vector<std::int64_t> all;
    for (int r = 0; r < kRows; ++r) all.push_back(r);
    QTRY_COMPARE_WITH_TIMEOUT(rows.get_Selected(), all, 10000);

    xtest::DragWatch watch;
    ui::ListBox_ProgLib_Class &list = lib->LibGrid();
    QWidget *column = lib->content();
    const QPoint at = list.pos() + QPoint(list.width() / 2, 150);
    const QPoint from = rowAt(int(rows.currentIndex().row()));
    user.Spaced();
    std::string error;
    QVERIFY2(xtest::DragWithMouse(x, from, column->mapToGlobal(at), {{}, [&] { return watch.Reached(column, at); }},
                                  error),
             (error + " (" + watch.Last() + ")").c_str());
    // One answer at a time: 40 programs, and the lost answer's wait.
    const int waitMs = kRows * kAnswerMs + (lostRow >= 0 ? int(SlotAnswers::kAwaitedMs) + kAnswerMs : 0) + 60000;
    QTRY_COMPARE_WITH_TIMEOUT(int(library->getCatSize(category)), before + kRows, waitMs);
    QCOMPARE(shown, QStringList());
    rig.Synth().Delay = 0;

    Library_Class filed(false); // each filed as the library files a program under the category
    for (int r = 0; r < kRows; ++r) {
      QVERIFY(filed.AddItem(sim::ToBytes(sim::SynthSlot(rig, bank, r)), category));
      QCOMPARE(library->getItem(before + r, category), filed.getItem(r, category));
    }

    // One request a slot, one more for the lost answer; the first row is
    // asked again only after the answer to its request left.
    std::map<int, int> requests;
    for (const auto &r : arrived()) ++requests[r.slot];
    for (int r = 1; r < kRows; ++r)
      QVERIFY2(requests[bank * 128 + r] == (r == lostRow ? 2 : 1),
               qPrintable(QStringLiteral("row %1 asked %2 times").arg(r).arg(requests[bank * 128 + r])));
    QVERIFY(requests[bank * 128] >= 1);
    const auto answers = answered();
    long long lastRequest = -1;
    for (const auto &r : arrived()) {
      if (r.slot != bank * 128) continue;
      if (lastRequest >= 0) {
        const bool answeredBetween = std::any_of(answers.begin(), answers.end(), [&](const auto &a) {
          return a.slot == bank * 128 && a.ms >= lastRequest && a.ms <= r.ms;
        });
        QVERIFY2(answeredBetween, "the first row was asked again while its answer was on its way");
      }
      lastRequest = r.ms;
    }
    QCOMPARE(int(requests.size()), kRows);
  }

private slots:
  void initTestCase() {
    std::string error;
    QVERIFY2(user.Open(rig, shown, error), error.c_str());
  }

  void fortyRowsChosenWithShiftDownAreAddedAsTheSynthesizerHoldsThem() { fortyRowsOntoTheLibrary(1, 11, -1, 3000); }

  void anAnswerLostOnTheWayIsAskedForOnceMore() { fortyRowsOntoTheLibrary(2, 12, 17, 4000); }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
    x.Close();
  }
};

int main(int argc, char **argv) {
  return xtest::RunOnXServer<Application, PacedRequestsTest>(argc, argv, "openbox", "2000x1200");
}
#include "PacedRequests_test.moc"
