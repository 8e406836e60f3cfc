// The display-look list box: column colours, the display strip behind rows,
// black below them and its own row height at opening.
#include <QHeaderView>
#include <QTest>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/LcdListBox.h"

using namespace vez3;

class LcdTest : public QObject {
  Q_OBJECT
private slots:
  void textColours() {
    const QColor passed(0x123456);
    struct Case { int row, selected, column; QRgb want; };
    for (const Case &c : {Case{1, -1, 0, 0xD3A412}, {1, -1, 1, 0xFFFFFF}, {1, -1, 2, 0x6098D7}, {1, -1, 3, 0x123456},
                          {1, 1, 0, 0xFFFFEE}, {1, 1, 3, 0xFFFFEE}, {2, 1, 5, 0x123456}})
      QCOMPARE(List_BoxClass::List_CellText(c.row, c.selected, c.column, passed).rgb() & 0xFFFFFF, c.want);
  }

  void opensWithItsOwnLookAndPaintsRows() {
    List_BoxClass list;
    list.OpenMe = [&list] {
      list.setColumnCount(2);
      list.setColumnWidth(0, 300); // wider than the 240-pixel strip
      list.verticalHeader()->setDefaultSectionSize(30);
    };
    list.resize(400, 200);
    list.setRowCount(3);
    list.show();
    QCOMPARE(list.rowHeight(0), 22);
    QVERIFY(!list.showGrid());
    const QImage shot = list.viewport()->grab().toImage();
    QVERIFY((shot.pixel(290, 10) & 0xFFFFFF) != 0); // the strip stretched over the whole cell
    QCOMPARE(shot.pixel(100, 150) & 0xFFFFFF, 0x000000u); // below the last row
  }

  // The bank loader's list selects several rows: each of them is drawn as
  // selected, not only the first.
  void everySelectedRowIsDrawnSelected() {
    List_BoxClass list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.resize(300, 200);
    list.setColumnCount(1);
    list.setRowCount(4);
    for (int r = 0; r < 4; ++r) list.setItem(r, 0, new QTableWidgetItem(QStringLiteral("HHHH")));
    list.show();
    for (int r : {1, 3}) list.selectionModel()->select(list.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QImage shot = list.viewport()->grab().toImage();
    auto count = [&](int row, QRgb colour) {
      const QRect cell = list.visualRect(list.model()->index(row, 0));
      int n = 0;
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) n += (shot.pixel(x, y) & 0xFFFFFF) == colour;
      return n;
    };
    for (int r = 0; r < 4; ++r) {
      const bool selected = r == 1 || r == 3;
      QVERIFY2((count(r, 0xFFFFEE) > 0) == selected, qPrintable(QString::number(r)));
      QVERIFY2((count(r, 0xD3A412) > 0) == !selected, qPrintable(QString::number(r)));
    }
  }
};

int main(int argc, char **argv) {
  Application app(argc, argv);
  InitFonts();
  LcdTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "Lcd_test.moc"
