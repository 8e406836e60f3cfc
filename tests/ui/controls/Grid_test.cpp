// The program grid on screen: painting, mouse, keys, fills and the bank-slot drag.
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include "core/app/DoubleClick.h"
#include "core/controls/GridExchange.h"
#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmGridCont.h"

using namespace vez3;
using Int = GridModel::Int;

namespace {

struct RecordingExchange : BankSlotExchange {
  QStringList log;
  void Exchange_SetSource_A(std::int64_t b, std::int64_t p) override { log << QStringLiteral("A %1,%2").arg(b).arg(p); }
  void Exchange_SetSource_B(std::int64_t b, std::int64_t p) override { log << QStringLiteral("B %1,%2").arg(b).arg(p); }
  void Exchange_Execute() override { log << QStringLiteral("execute"); }
};

struct StartedDrag {
  QString text;
  QSize picture;
  int count = 0;
};
StartedDrag started;
void RecordDrag(QWidget *, QMimeData *data, const QImage &picture) {
  started.text = ObjectDrag::TextOf(data);
  started.picture = picture.size();
  ++started.count;
  delete data;
}

// A grid of the given style and size, shown, with rows (bank, 0 .. rows - 1)
// and captions "r,c"; its events are written to the log.
struct Holder {
  QvmGridCont grid;
  QStringList log;
  Holder(Int style, int w, int h, Int rows, Int bank = 0) {
    grid.Style = style;
    grid.resize(w, h);
    grid.GetCaption = [this](Int r, Int c) { return QStringLiteral("%1,%2").arg(grid.PR[r]).arg(c); };
    grid.ValueChanged = [this](Int r) { log << QStringLiteral("changed %1").arg(r); };
    grid.Pop = [this](Int r, Int c, Int, Int) { log << QStringLiteral("pop %1,%2").arg(r).arg(c); };
    grid.Pop_Menu = [this](Int r, Int c, Int, Int) { log << QStringLiteral("menu %1,%2").arg(r).arg(c); };
    grid.mouse_DoubleClick = [this] { log << QStringLiteral("double"); };
    grid.show();
    std::vector<Int> banks(static_cast<std::size_t>(rows), bank), programs;
    for (Int i = 0; i < rows; ++i) programs.push_back(i);
    grid.SetRows(banks, programs);
  }
};

void Press(QWidget &w, int x, int y, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::mousePress(&w, button, mods, QPoint(x, y));
  QTest::mouseRelease(&w, button, mods, QPoint(x, y));
}

void DragTo(QWidget &w, int x, int y) {
  QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &move);
}

void ForgetPresses() {
  AppDoubleClick().DB_X = -100;
  AppDoubleClick().DB_Y = -100;
}

QRgb Pixel(QWidget &w, int x, int y) { return w.grab().toImage().pixel(x, y) & 0xFFFFFF; }

bool Drop(QWidget &target, QMimeData *data, QPoint at) {
  QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &drop);
  return drop.isAccepted();
}

} // namespace

class GridTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    ForgetPresses();
    started = {};
    ObjectDrag::SetStarter(RecordDrag);
  }
  void cleanup() { GridExchange::Set(nullptr); }

  void opensWithItsStyle() {
    Holder h(0, 300, 222, 5);
    QCOMPARE(h.grid.RowHeight, 46);
    QCOMPARE(h.grid.BackColor, QColor(0x0A0A0A));
    QVERIFY(h.grid.acceptDrops());
    Holder one(1, 300, 154, 5);
    QCOMPARE(one.grid.RowHeight, 22);
    QVERIFY(!one.grid.acceptDrops());

    QvmGridCont declined;
    declined.OpenMe = [] { return true; };
    declined.show();
    QCOMPARE(declined.RowHeight, 0);
    declined.grab(); // paints without a row height
  }

  void paintsRowsStripAndScrollBar() {
    Holder h(1, 300, 154, 8);
    h.grid.Row = 1;
    const QImage shot = h.grid.grab().toImage();
    QCOMPARE(shot.pixel(100, 22 + 5) & 0xFFFFFF, 0x4E4E4Eu);      // the selected row
    QCOMPARE(shot.pixel(100, 22 - 1) & 0xFFFFFF, 0x7C7C7Cu);      // separator of row 0
    QCOMPARE(shot.pixel(300 - 18, 60) & 0xFFFFFF, 0x0A0A0Au);     // strip left of the bar
    QVERIFY((shot.pixel(300 - 8, 150) & 0xFFFFFF) != 0x0A0A0Au);  // the down end
    QCOMPARE(h.grid.Max, 2);

    // Rows all fit: no bar; black below the last row; style 1 leaves no outline there.
    Holder few(1, 300, 154, 3);
    QCOMPARE(Pixel(few.grid, 300 - 8, 150), 0x0A0A0Au);
    QCOMPARE(Pixel(few.grid, 100, 120), 0x000000u);
    QCOMPARE(Pixel(few.grid, 0, 120), 0x000000u);
    // Style 0 keeps its outline whole.
    Holder zero(0, 300, 222, 2);
    QCOMPARE(Pixel(zero.grid, 0, 200), 0x7C7C7Cu);
    QCOMPARE(Pixel(zero.grid, 100, 200), 0x000000u);
  }

  void pressSelectsAndReportsEveryTime() {
    Holder h(1, 300, 154, 20);
    Press(h.grid, 50, 30);
    Press(h.grid, 50, 35); // same row again, not a double click (5 pixels away)
    QCOMPARE(h.log, QStringList({"changed 1", "changed 1"}));
    QCOMPARE(h.grid.Row, 1);
    Press(h.grid, 50, 35); // the second press of a double click
    QCOMPARE(h.log.last(), QStringLiteral("double"));
    QCOMPARE(h.log.size(), 3);
    Press(h.grid, 50, 35); // a third press is a first press again
    QCOMPARE(h.log.last(), QStringLiteral("changed 1"));

    ForgetPresses();
    Press(h.grid, 50, 40, Qt::RightButton); // style 1: a contextual click selects too
    QCOMPARE(h.log.last(), QStringLiteral("changed 1"));

    Holder empty(1, 300, 154, 0);
    Press(empty.grid, 50, 10);
    QTest::keyClick(&empty.grid, Qt::Key_Down);
    QVERIFY(empty.log.isEmpty());
  }

  void styleZeroMenusLeaveTheSelection() {
    Holder h(0, 300, 222, 20);
    h.grid.Row = 3;
    Press(h.grid, 50, 10, Qt::RightButton);
    Press(h.grid, 100, 46 + 35); // third line of row 1, right of column 3's text
    QCOMPARE(h.log, QStringList({"menu 0,1", "pop 1,2"}));
    QCOMPARE(h.grid.Row, 3);
  }

  void arrowKeysMoveTheSelection() {
    Holder h(1, 300, 154, 128);
    h.grid.setFocus();
    QTest::keyClick(&h.grid, Qt::Key_Up); // no selection: row 0
    for (int i = 0; i < 7; ++i) QTest::keyClick(&h.grid, i % 2 ? Qt::Key_Right : Qt::Key_Down);
    QCOMPARE(h.grid.Row, 7);
    QCOMPARE(h.grid.TopIndex, 1);
    QCOMPARE(h.log.first(), QStringLiteral("changed 0"));
    QCOMPARE(h.log.last(), QStringLiteral("changed 7"));
  }

  void wheelAndScrollStrip() {
    Holder h(1, 300, 154, 128);
    QTest::mouseMove(&h.grid, QPoint(50, 50));
    QWheelEvent down(QPointF(50, 50), h.grid.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&h.grid, &down);
    QCOMPARE(h.grid.TopIndex, 1);
    Press(h.grid, 300 - 18, 150); // left of the drawn bar still counts: the down end
    QCOMPARE(h.grid.TopIndex, 11);
    QVERIFY(h.log.isEmpty());
    // Dragging the thumb to the bottom reaches the last position.
    const int thumb = 16 + static_cast<int>(h.grid.CalculateTop()) + 20;
    QTest::mousePress(&h.grid, Qt::LeftButton, Qt::NoModifier, QPoint(300 - 8, thumb));
    DragTo(h.grid, 300 - 8, 400);
    QCOMPARE(h.grid.TopIndex, 122);
  }

  void fillsReplaceRowsAndReset() {
    Declaration_Module::Reset();
    Holder h(1, 300, 154, 5);
    h.grid.Row = 2;
    h.grid.SetPosition(1);
    h.grid.Populate_Bank(3);
    QCOMPARE(h.grid.Rows, 128);
    QCOMPARE(h.grid.BN.size(), std::size_t(128));
    QCOMPARE(h.grid.BN[127], Int(3));
    QCOMPARE(h.grid.PR[127], Int(127));
    QCOMPARE(h.grid.Row, Int(-1));
    QCOMPARE(h.grid.TopIndex, Int(0));
    h.grid.Populate_Bank(9); // no such bank: nothing changes
    QCOMPARE(h.grid.BN[0], Int(3));
    h.grid.Populate_Cat(4); // an empty store lists nothing
    QCOMPARE(h.grid.Rows, Int(0));
    h.grid.grab();
  }

  void bankSlotDragFromGridToGrid() {
    RecordingExchange exchange;
    GridExchange::Set(&exchange);
    Holder source(0, 300, 222, 128, 2);
    source.grid.Index = 2;
    Holder target(0, 300, 222, 128, 5);
    target.grid.Index = 5;

    // A plain click in style 0 makes the row the exchange source.
    Press(source.grid, 50, 10);
    QCOMPARE(exchange.log, QStringList({"A 2,0"}));

    // Shift held: the first drag starts the drag of the selected row.
    exchange.log.clear();
    QTest::mousePress(&source.grid, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
    DragTo(source.grid, 60, 60);
    DragTo(source.grid, 70, 70); // one press, one drag
    QCOMPARE(started.count, 1);
    QCOMPARE(started.text, QStringLiteral("Obj_Bank"));
    QCOMPARE(started.picture, QSize(280, 46));
    QVERIFY(GridExchange::Get().dragprg_OBJ);
    QTest::mouseRelease(&source.grid, Qt::LeftButton, Qt::ShiftModifier, QPoint(70, 70));
    QCOMPARE(exchange.log, QStringList({"A 2,1"})); // the release after a drag sets no source

    std::unique_ptr<QMimeData> bank(ObjectDrag::MakeData("Obj_Bank"));
    QVERIFY(Drop(target.grid, bank.get(), QPoint(40, 100)));
    QCOMPARE(exchange.log, QStringList({"A 2,1", "B 5,2", "execute"}));
    QVERIFY(!GridExchange::Get().DPR);

    // A second drop without a drag under way exchanges nothing.
    exchange.log.clear();
    QVERIFY(Drop(target.grid, bank.get(), QPoint(40, 100)));
    QVERIFY(!exchange.log.contains("execute"));
  }

  void dropsFromElsewhereAreRefused() {
    RecordingExchange exchange;
    GridExchange::Set(&exchange);
    Holder target(0, 300, 222, 128, 5);
    QMimeData foreign;
    foreign.setText("Obj_Bank");
    QVERIFY(!Drop(target.grid, &foreign, QPoint(40, 100)));
    QMimeData forged;
    forged.setData("application/x-vez3-object", "Obj_Bank");
    forged.setData("application/x-vez3-origin", "1234-5678");
    QVERIFY(!Drop(target.grid, &forged, QPoint(40, 100)));
    std::unique_ptr<QMimeData> program(ObjectDrag::MakeData("Obj_Program"));
    QVERIFY(!Drop(target.grid, program.get(), QPoint(40, 100)));
    QVERIFY(exchange.log.isEmpty());
  }
};

int main(int argc, char **argv) {
  Application app(argc, argv);
  InitFonts();
  GridTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "Grid_test.moc"
