// The program list box: selection, ACTION and blocked, clicks, the category
// zone and the three row heights.
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "core/midi/MidiServices.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramLists.h"

using namespace vez3;
using Int = std::int64_t;

namespace {
// A list of rows (bank, 0 .. rows - 1) whose holder answers from BANK and
// PROG and records what the list raises.
struct Holder {
  List_Box_Class list;
  QStringList log;
  explicit Holder(int rows, Int bank = 2, bool answers = true) {
    list.resize(300, 400);
    if (answers) {
      list.get_BankNo = [this](Int row) { return list.BANK[static_cast<std::size_t>(row)]; };
      list.get_ProgNo = [this](Int row) { return list.PROG[static_cast<std::size_t>(row)]; };
    } else {
      for (int i = 0; i < rows; ++i) list.Add_Row(bank, i);
    }
    list.ACTION = [this](Int b, Int p) { log << QStringLiteral("action %1,%2").arg(b).arg(p); };
    list.Pop_Menu = [this](Int b, Int p, Int x, Int y) {
      log << QStringLiteral("menu %1,%2 at %3,%4").arg(b).arg(p).arg(x).arg(y);
    };
    list.Pop_Cat = [this](Int b, Int p, Int x, Int y) {
      log << QStringLiteral("cat %1,%2 at %3,%4").arg(b).arg(p).arg(x).arg(y);
    };
    list.show();
    if (answers) list.Populate_Bank(bank);
  }
  QPoint Cell(int row, int x, int y) { return QPoint(x, list.rowViewportPosition(row) + y); }
};

QStringList selections;
void UseServices(Int bank, Int program) {
  ProgramListServices::Set({[bank] { return bank; }, [program] { return program; },
                            [](Int b, Int p, bool send) {
                              selections << QStringLiteral("select %1,%2,%3").arg(b).arg(p).arg(send);
                            },
                            {}});
}
} // namespace

class ProgramListBoxTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    selections.clear();
    UseServices(0, 0);
  }
  void cleanup() { ProgramListServices::Set({}); }

  void keyboardSelectionRaisesAction() {
    Holder h(0, 3);
    h.list.setListindex(4);
    QVERIFY(h.log.isEmpty());
    h.list.setFocus();
    QTest::keyClick(&h.list, Qt::Key_Down);
    QCOMPARE(h.log, QStringList({"action 3,5"}));
    h.list.setListindex(-1);
    QCOMPARE(h.list.SelectedRow(), -1);
    QCOMPARE(h.log.size(), 1);
  }

  void aHolderWithoutQueriesGetsZeroes() {
    Holder h(5, 6, false);
    h.list.selectRow(3);
    QCOMPARE(h.log, QStringList({"action 0,0"}));
  }

  void nothingRaisedWithoutRows() {
    Holder h(0, 1, false);
    h.list.Event_Change();
    QTest::mouseClick(h.list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QVERIFY(h.log.isEmpty());
  }

  void plainClickChoosesOnceAndOpensTheCategoryZone() {
    Holder h(0, 1);
    // The zone is measured from the list's right edge, its scroll bar included.
    QCoreApplication::processEvents();
    QVERIFY(h.list.verticalScrollBar()->isVisible());
    const int w = h.list.width();
    QTest::mousePress(h.list.viewport(), Qt::LeftButton, Qt::NoModifier, h.Cell(2, 10, 5));
    QCOMPARE(h.list.SelectedRow(), 2);
    // One click on another program chooses it, once.
    QCOMPARE(h.log, QStringList({"action 1,2"}));
    QTest::mouseRelease(h.list.viewport(), Qt::LeftButton, Qt::NoModifier, h.Cell(2, 10, 5));
    QTest::mouseClick(h.list.viewport(), Qt::LeftButton, Qt::NoModifier, h.Cell(2, 10, 5));
    QCOMPARE(h.log.size(), 1); // the chosen row again: nothing new
    h.log.clear();
    // The zone's edges: exactly 70 from the right or exactly 20 below the top give nothing.
    for (QPoint at : {QPoint(w - 70, 30), QPoint(w - 60, 20), QPoint(w - 69, 21)})
      QTest::mouseClick(h.list.viewport(), Qt::LeftButton, Qt::NoModifier, h.Cell(1, at.x(), at.y()));
    QCOMPARE(h.log, QStringList({"action 1,1", QStringLiteral("cat 1,1 at %1,21").arg(w - 69)}));
    QVERIFY(selections.isEmpty());
  }

  void contextualClickSelectsAnotherProgramFirst() {
    UseServices(4, 2);
    Holder h(0, 4);
    QTest::mouseClick(h.list.viewport(), Qt::RightButton, Qt::NoModifier, h.Cell(2, 15, 7));
    QVERIFY(selections.isEmpty()); // already the current program
    QCOMPARE(h.log.first(), QStringLiteral("menu 4,2 at 15,7"));
    h.log.clear();
    QTest::mouseClick(h.list.viewport(), Qt::RightButton, Qt::NoModifier, h.Cell(5, 33, 9));
    QCOMPARE(selections, QStringList({"select 4,5,1"}));
    QCOMPARE(h.log.first(), QStringLiteral("menu 4,5 at 33,9"));
  }

  void viewModesSetTheRowHeight() {
    Holder h(0, 0);
    QCOMPARE(h.list.rowHeight(0), 48);
    for (auto [mode, height] : {std::pair{2, 32}, {7, 32}, {1, 20}, {0, 48}}) {
      h.list.Change_View(mode);
      QCOMPARE(h.list.rowHeight(5), height);
    }
    // 20-pixel rows have no category zone.
    h.list.Change_View(1);
    QTest::mouseClick(h.list.viewport(), Qt::LeftButton, Qt::NoModifier, h.Cell(3, 290, 19));
    QCOMPARE(h.log, QStringList({"action 0,3"})); // chosen, but no category menu

    ProgramListServices::Set({{}, {}, {}, [] { return Int(20); }});
    Holder later(0, 0);
    QCOMPARE(later.list.rowHeight(0), 20);
  }

  // Below the last row the list shows the dark ground of the panels it sits in.
  void areaBelowTheLastRowIsTheDarkGround() {
    Holder h(3, 1, false);
    h.list.Change_View(0);
    h.list.PaintCell = [](QPainter &g, Int, Int, bool, int w, int height) { g.fillRect(0, 0, w, height, Qt::red); };
    const QImage shot = h.list.grab().toImage();
    QCOMPARE(shot.pixelColor(20, 3 * 48 - 2), QColor(Qt::red));
    for (int y : {3 * 48 + 2, 250, 395})
      QCOMPARE(shot.pixelColor(20, y), QColor(0x0A, 0x0A, 0x0A));
  }

  void doubleClickShowsTheFirstView() {
    QList<int> views;
    midiServices().ArrangeMe = [&](int view) { views << view; };
    List_Box_Class list;
    list.double_click();
    QCOMPARE(views, QList<int>({0}));
    ResetMidiServices();
  }
};

QTEST_MAIN(ProgramListBoxTest)
#include "ProgramListBox_test.moc"
