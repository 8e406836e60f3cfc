// Program rows in three sizes and the drag pictures; with VEZ3_SCREENSHOT_DIR
// set, a sheet of a grid and of the three row heights is written there.
#include <QDir>
#include <QPainter>
#include <QTest>

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmGridCont.h"

using namespace vez3;

namespace {
// Starts from a block of kSize zero bytes, so whatever the setters below don't touch stays 0.
// SetData comes first because the setters write into that block.
P3_program Program(const std::string &name, int category, bool arp, int tempo = 120) {
  P3_program p;
  p.SetData(Bytes(P3_program::kSize, 0));
  p.SetNameA(name);
  p.SetCat(category);
  p.SetByte(P3_program::kArpOn, arp ? 1 : 0);
  p.SetByte(P3_program::kTempo, tempo);
  return p;
}

QImage Row(P3_program &p, bool selected, std::int64_t bank, int w, int h, int kind, int inset = 0) {
  QImage img(w, h, QImage::Format_RGB32);
  // Magenta is the marker for pixels no painter touched; selectedRowIsBlueWithBottomLine looks for
  // it to prove that an unselected row covers its background.
  img.fill(Qt::magenta);
  QPainter g(&img);
  // The kind picks the painter: 48 and 32 have their own, and any other number, such as 20, gets
  // ROW_DRAW_nn. Only the 48 painter receives the inset.
  if (kind == 48) ProgramRows::ROW_DRAW_exp(p, selected, bank, 0, g, w, h, inset);
  else if (kind == 32) ProgramRows::ROW_DRAW_ncat(p, selected, bank, 0, g, w, h);
  else ProgramRows::ROW_DRAW_nn(p, selected, bank, 0, g, w, h);
  return img;
}

// Pixels in the rectangle that differ from the colour.
int Marks(const QImage &img, QRect r, QRgb background) {
  int n = 0;
  // QRect's right() and bottom() are inclusive, so QRect(182, 33, 20, 10) covers x 182 to 201 and
  // y 33 to 42. The mask drops alpha, which the image's pixels carry and constants such as kBlue
  // don't.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) ++n;
  return n;
}

constexpr QRgb kBlue = 0x0078D7;
} // namespace

class ProgramRowsTest : public QObject {
  Q_OBJECT
private slots:
  void selectedRowIsBlueWithBottomLine() {
    P3_program p = Program("Deep Bass", 2, false);
    for (int h : {48, 32, 20}) {
      // The height doubles as the kind, so each pass tests a different painter at its own row
      // height.
      const QImage sel = Row(p, true, 0, 300, h, h);
      QCOMPARE(sel.pixel(250, 2) & 0xFFFFFF, kBlue);
      QCOMPARE(sel.pixel(10, h - 1) & 0xFFFFFF, 0x8F8F8Fu);
      const QImage plain = Row(p, false, 0, 300, h, h);
      QCOMPARE(plain.pixel(10, h - 1) & 0xFFFFFF, 0x8F8F8Fu);
      QVERIFY((plain.pixel(250, 2) & 0xFFFFFF) != kBlue);
      QVERIFY((plain.pixel(250, 2) & 0xFFFFFF) != 0xFF00FFu); // the display picture covers the row
    }
  }

  void slotLabelOnlyWithABank() {
    P3_program p = Program("Lead", 0, false);
    QVERIFY(Marks(Row(p, true, 3, 300, 32, 32), QRect(4, 2, 50, 16), kBlue) > 0);
    // With bank -1 not one pixel in columns 0 to 57 may differ from the blue, while the next check
    // finds the name still at 60, not moved into the free space.
    QCOMPARE(Marks(Row(p, true, -1, 300, 32, 32), QRect(0, 0, 58, 18), kBlue), 0);
    QVERIFY(Marks(Row(p, true, -1, 300, 32, 32), QRect(60, 2, 40, 16), kBlue) > 0); // the name stays at 60
  }

  void markersStandAgainstTheRightEdge() {
    P3_program arp = Program("Arp", 0, true);
    // Width 300 less inset 24 puts the edge at 276, so "ARP" begins 94 pixels to its left and the
    // tempo 50.
    const QImage on = Row(arp, true, 0, 300, 48, 48, 24);
    QVERIFY(Marks(on, QRect(182, 33, 20, 10), kBlue) > 0);  // "ARP" from 182
    QVERIFY(Marks(on, QRect(226, 33, 30, 10), kBlue) > 0);  // tempo from 226
    QCOMPARE(Marks(on, QRect(160, 33, 21, 10), kBlue), 0);
    QCOMPARE(Marks(on, QRect(204, 33, 21, 10), kBlue), 0); // "UNI" never drawn
    P3_program off = Program("Plain", 0, false);
    const QImage noArp = Row(off, true, 0, 300, 48, 48, 24);
    QCOMPARE(Marks(noArp, QRect(182, 33, 20, 10), kBlue), 0);
    // The tempo is drawn even with the arpeggiator off; only the "ARP" text depends on it.
    QVERIFY(Marks(noArp, QRect(226, 33, 30, 10), kBlue) > 0);
  }

  void dragPictureChoosesTheRowByHeight() {
    P3_program p = Program("Drag Me", 5, true);
    const QImage oneLine = ProgramRows::Drag_Program(p, 0, 0, 240, 20);
    QCOMPARE(oneLine.size(), QSize(240, 20));
    const QImage withCategory = ProgramRows::Drag_Program(p, 0, 0, 240, 32);
    const QImage full = ProgramRows::Drag_Program(p, 0, 0, 240, 48);
    // The full row's markers sit against its own right edge (inset 0).
    P3_program copy = p;
    // QImage equality also compares the format, so the expected picture needs the drag picture's
    // format as well as its size. The fill matters because a new QImage holds undefined pixels.
    QImage expected(240, 48, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
      // The inner scope ends the painter before the image is compared.
      QPainter g(&expected);
      ProgramRows::ROW_DRAW_exp(copy, false, 0, 0, g, 240, 48, 0);
    }
    QCOMPARE(full, expected);
    QImage into(240, 32, QImage::Format_ARGB32_Premultiplied);
    into.fill(Qt::transparent);
    {
      QPainter g(&into);
      // The width 999 goes far past the 240-pixel image, yet the visible part must equal the
      // picture made for 240.
      ProgramRows::Drag_Program_G(p, g, 0, 0, 999, 32);
    }
    QCOMPARE(into, withCategory);
  }

  void sheetOfGridAndRowHeights() {
    Declaration_Module::Reset();
    const char *names[] = {"Velvet Pad", "Acid Line", "Glass Bells", "Sub Bass 808", "Brass Stab",
                           "Night Choir", "Pluck Seq", "Warm Keys", "Hollow Lead", "Noise Sweep"};
    // Fills every slot with a predictable mix. Bank 1, slot 2 gets name 3 ("Sub Bass 808"),
    // category 5, no arpeggiator and tempo 92. The highest tempo, 90 + 127 = 217, still fits in a
    // byte.
    for (int b = 0; b < 8; ++b)
      for (int i = 0; i < 128; ++i)
        Declaration_Module::P3_PROG[b][i] =
            std::make_shared<P3_program>(Program(names[(b + i) % 10], (b * 3 + i) % 26, i % 3 == 0, 90 + i));

    QWidget sheet;
    sheet.resize(960, 480);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(0x0A0A0A));
    sheet.setPalette(pal);

    // The returned handler keeps a reference to its grid and reads BN and PR at call time, so it
    // follows later changes of the rows. An empty slot gives an empty caption.
    auto caption = [](QvmGridCont &grid) {
      return [&grid](std::int64_t r, std::int64_t c) -> QString {
        auto p = Declaration_Module::Slot(grid.BN[r], grid.PR[r]);
        if (!p) return {};
        switch (c) {
        case 0: return QString::fromLatin1(Declaration_Module::FormatPrg(grid.BN[r], grid.PR[r]));
        case 1: return QString::fromLatin1(p->trimName());
        case 2: return QString::fromLatin1(p->Category());
        case 3: return p->Arp_ON() ? QStringLiteral("ARP") : QString();
        default: return {};
        }
      };
    };
    // Declared after the sheet, these two are destroyed before it and leave its child list, so the
    // sheet doesn't delete stack objects.
    QvmGridCont zero(&sheet), one(&sheet);
    zero.Style = 0;
    zero.setGeometry(10, 10, 300, 222);
    one.Style = 1;
    one.setGeometry(10, 250, 300, 154);
    zero.GetCaption = caption(zero);
    one.GetCaption = [&](std::int64_t r, std::int64_t c) {
      return c == 0 ? QString::fromLatin1(Declaration_Module::FormatPrg(one.BN[r], one.PR[r]))
                    : QString::fromLatin1(Declaration_Module::Slot(one.BN[r], one.PR[r])->trimName());
    };

    // The sheet owns these three and deletes them with itself.
    List_Box_Class *lists[3] = {new List_Box_Class(&sheet), new List_Box_Class(&sheet), new List_Box_Class(&sheet)};
    // Modes 0, 2 and 1 give row heights 48, 32 and 20, as checked at the end.
    const int modes[3] = {0, 2, 1};
    for (int k = 0; k < 3; ++k) {
      List_Box_Class &list = *lists[k];
      list.setGeometry(330 + k * 205, 10, 195, 400);
      // Capturing the reference binds to the widget itself, not to the loop's local name, so the
      // handlers stay valid after the pass ends.
      list.get_BankNo = [&list](std::int64_t row) { return list.BANK[static_cast<std::size_t>(row)]; };
      list.get_ProgNo = [&list](std::int64_t row) { return list.PROG[static_cast<std::size_t>(row)]; };
      list.PaintCell = [&list](QPainter &g, std::int64_t row, std::int64_t, bool selected, int w, int h) {
        auto p = Declaration_Module::Slot(list.BANK[row], list.PROG[row]);
        if (p) ProgramRows::PaintListRow(*p, selected, list.BANK[row], list.PROG[row], g, w, h);
      };
    }
    sheet.show();
    for (int k = 0; k < 3; ++k) {
      lists[k]->Change_View(modes[k]);
      lists[k]->Populate_Bank(k);
      // Row 2 is the one whose colour is probed in the picture below.
      lists[k]->setListindex(2);
    }
    zero.Populate_Bank(4);
    zero.Row = 1;
    one.Populate_Bank(0);
    for (int i = 0; i < 4; ++i) one.Increment(1);

    const QImage shot = sheet.grab().toImage();
    const QString dir = qEnvironmentVariable("VEZ3_SCREENSHOT_DIR");
    // Without the variable nothing is written, but the checks below still run on the grabbed
    // picture.
    if (!dir.isEmpty()) QVERIFY(shot.save(QDir(dir).filePath("grid_and_rows.png")));
    QCOMPARE(lists[0]->rowHeight(0), 48);
    QCOMPARE(lists[1]->rowHeight(0), 32);
    QCOMPARE(lists[2]->rowHeight(0), 20);
    // The selected row of each list is blue.
    for (int k = 0; k < 3; ++k) {
      const int h = lists[k]->rowHeight(0);
      // The point is 150 pixels into the list and one pixel below the top of row 2. For the first
      // list that is x 480, y 10 + 96 + 1 = 107.
      QCOMPARE(shot.pixel(330 + k * 205 + 150, 10 + 2 * h + 1) & 0xFFFFFF, kBlue);
    }
    // The banks are static and would otherwise keep these programs after the test.
    Declaration_Module::Reset();
  }
};

int main(int argc, char **argv) {
  Application app(argc, argv);
  InitFonts();
  ProgramRowsTest t;
  // The result is 0 only when no test failed, and it becomes the exit code.
  return QTest::qExec(&t, argc, argv);
}
#include "ProgramRows_test.moc"
