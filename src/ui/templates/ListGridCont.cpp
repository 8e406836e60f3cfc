/*
 * Paints the list and turns mouse, wheel and key events into calls on ListGridModel, which holds
 * the selection and scroll state. The model answers through the overrides Action,
 * RaiseValueChanged and ShowGrid, which repaint, report a row and show or hide the widget. Each
 * paint builds the visible rows afresh into PPP, asking the holder for the texts through
 * GetCaption, and then draws the scroll bar beside them. A change of data therefore needs no more
 * than a repaint to show.
 */
#include "ui/templates/ListGridCont.h"

#include <QPainter>
#include <algorithm>

#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyText.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

ListGridCont::ListGridCont(ListKind kind, QWidget *parent) : Canvas(parent), ListGridModel(kind) {
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  Set_Style();
  // Qualified because setVisible in this class is the model's refresh. The list starts hidden
  // until ShowGrid shows it.
  QWidget::setVisible(false);
}

void ListGridCont::Set_Style() {
  ListGridModel::Set_Style();
  const ListColours c = StyleColours(Kind);
  for (Int i = 0; i < 5; ++i)
    setColors_Columns(i, QColor(QRgb(c.fore[static_cast<std::size_t>(i)])),
                      QColor(QRgb(c.foreSel[static_cast<std::size_t>(i)])));
  // QColor built from a QRgb ignores the alpha byte, so the style's colours come out opaque.
  SetColors_Back(QColor(QRgb(c.back)), QColor(QRgb(c.backSel)), QColor(QRgb(c.grid)));
}

void ListGridCont::setColors_Columns(Int column, const QColor &fore, const QColor &foreSel) {
  if (column < 0 || column >= kColumns) return;
  Color_Fore[static_cast<std::size_t>(column)] = fore;
  Color_ForeSel[static_cast<std::size_t>(column)] = foreSel;
}

void ListGridCont::SetColors_Back(const QColor &back, const QColor &backSel, const QColor &grid) {
  Color_Back = back;
  Color_BackSel = backSel;
  Color_Grid = grid;
}

void ListGridCont::reDraw(bool) { update(); }

void ListGridCont::ShowGrid(bool shown) {
  ListGridModel::ShowGrid(shown);
  QWidget::setVisible(shown);
}

QImage ListGridCont::f_drawRow(Int row) {
  // At least one pixel each way: a list narrower than its strip would otherwise give a null image,
  // which QPainter cannot paint on.
  const int w = std::max(width() - int(kStripWidth), 1);
  const int h = int(std::max<Int>(RowHeight, 1));
  QImage pic(w, h, QImage::Format_ARGB32_Premultiplied);
  pic.fill(Color_Back);
  QPainter g(&pic);
  const bool selected = row == Row;
  // The selected row is a flat colour; another row gets the skin picture, or stays Color_Back when
  // that picture is null.
  if (selected) g.fillRect(0, 0, w, h, Color_BackSel);
  else if (const QImage &skin = _x_Plistrow::Plistrow(); !skin.isNull()) DrawPicture(g, skin, 0, 0, w, h, 0, 0, 208, 45);
  // Past the last entry the row stays without texts and grid line, and GetCaption is not asked for
  // a row that does not exist.
  if (row > Rows - 1) return pic;
  // Cols is itself drawn, so it is the highest column index and not a count; kColumns keeps the
  // index inside the arrays.
  for (Int c = 0; c <= Cols && c < kColumns; ++c) {
    const auto i = static_cast<std::size_t>(c);
    QString text = GetCaption(row, c);
    QColor colour = selected ? Color_ForeSel[i] : Color_Fore[i];
    // Column 4: a leading asterisk marks a text drawn in grey, without it.
    if (c == 4 && text.startsWith(QLatin1Char('*'))) {
      text.remove(0, 1);
      // The grey also replaces the selected colour: "*Init" shows as a grey "Init" on either
      // background.
      colour = QColor(0x727272);
    }
    g.setFont(MakeFont(QStringLiteral("System"), int(TextSizes[i]), selected));
    g.setPen(colour);
    DrawText(g, text, int(TextLefts[i]), int(TextTops[i]));
  }
  g.setPen(Color_Grid);
  g.drawLine(0, h - 1, w, h - 1);
  return pic;
}

void ListGridCont::PaintMe(QPainter &g) {
  const int w = std::max(width() - int(kStripWidth), 1);
  const int h = std::max(height(), 1);
  PPP = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  PPP.fill(Color_Back);
  QPainter p(&PPP);
  int y = 0;
  // The row at TopIndex is drawn at y = 0; with rows of 46 the next ones start at 46 and 92.
  for (Int r = TopIndex; RowHeight > 0 && r <= LastDrawnRow(); ++r) {
    p.drawImage(0, y, f_drawRow(r));
    y += int(RowHeight);
  }
  if (y < h) p.fillRect(0, y, w, h - y, Color_Back);
  p.setPen(Color_Grid);
  p.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches x + width and y + height, hence the - 1 to keep the right and
  // bottom edges in the picture.
  p.drawRect(0, 0, w - 1, h - 1);
  p.end();
  g.drawImage(0, 0, PPP);
}

void ListGridCont::Paint_Scroll(QPainter &g) {
  if (!scrollVisible) return;
  const int x = width() - 16;
  // 16 pixels are left at each end for the arrows. A list 276 high has a track of 244, from y = 16
  // to 259, and the lower arrow at 260.
  const int trackH = std::max(height() - 32, 1);
  QImage track(16, trackH, QImage::Format_ARGB32_Premultiplied);
  track.fill(QColor(0x454545));
  {
    QPainter t(&track);
    t.setPen(QColor(0x858585));
    t.drawRect(0, 0, 15, trackH - 1);
    if (const QImage &thumb = _x_Thumb_Ver::Thumb_Ver(); !thumb.isNull())
      t.drawImage(0, int(CalculateTop()), thumb);
  }
  g.drawImage(x, 16, track);
  if (const QImage &up = _x_Top_Ver::Top_Ver(); !up.isNull()) g.drawImage(x, 0, up);
  if (const QImage &down = _x_Bottom_Ver::Bottom_Ver(); !down.isNull()) g.drawImage(x, height() - 16, down);
}

void ListGridCont::Event_Open() {}

void ListGridCont::Event_Paint(QPainter &g, const QRegion &) {
  PaintMe(g);
  SetMax();
  Paint_Scroll(g);
}

bool ListGridCont::Event_MouseDown(int x, int y) {
  drag_On = false; // only a press on the thumb starts a drag
  setFocus(Qt::MouseFocusReason);
  if (Rows == 0) return false;
  // In a list 321 wide with a strip of 20, a press at x = 302 or more goes to the scroll bar.
  if (x > width() - int(kStripWidth)) return Scroll_MouseDown(y);
  const Int row = RowAt(y);
  // A contextual click hands its row and column to the menu but leaves the selection alone.
  if (IsContextualClick()) {
    if (Pop_Menu.bound()) Pop_Menu(row, find_column(x), x, y);
  } else {
    // Row is set before the holder is told, so a handler that reads the grid finds the new
    // selection. Clicking the selected row again raises ValueChanged again.
    Row = row;
    ValueChanged(row);
  }
  reDraw(false);
  return false;
}

void ListGridCont::Event_MouseDrag(int, int y) {
  if (drag_On) ThumbDrag(y);
}

bool ListGridCont::Event_MouseWheel(int, int, int, int dy) {
  Wheel(dy);
  return true;
}

bool ListGridCont::Event_KeyDown(const QString &key) {
  const int step = KeyCode::ArrowStep(key);
  if (step != 0) Increment(step);
  return step != 0;
}

} // namespace vez3
