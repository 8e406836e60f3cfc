/*
 * Shows programs as a scrolling grid and lets the user select rows, open menus on them and drag
 * one onto another to exchange them. The Populate functions get their rows from ProgramLists and
 * hand them over through FillRows. RePaint rebuilds the list picture and, if visible, the scroll
 * bar picture on each paint, so a change of state needs only a reDraw. For a drag, the grid
 * pressed records source A and the grid under the pointer records source B in the shared
 * GridExchange; the drop then executes the exchange.
 */
#include "ui/controls/QvmGridCont.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "core/app/DoubleClick.h"
#include "core/controls/GridExchange.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyText.h"
#include "ui/controls/ProgramLists.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

namespace {
constexpr QRgb kEditorBackground = 0x0A0A0A;

// Splits the rows into two parallel lists: the same index in both names one row.
void FillRows(QvmGridCont &grid, const std::vector<ProgramLists::RowRef> &rows) {
  std::vector<GridModel::Int> banks, programs;
  for (const auto &r : rows) {
    banks.push_back(r.bank);
    programs.push_back(r.program);
  }
  grid.SetRows(banks, programs);
}
} // namespace

// A click gives the grid the keyboard focus, which the arrow keys need; the Tab key does not stop
// here.
QvmGridCont::QvmGridCont(QWidget *parent) : Canvas(parent) { setFocusPolicy(Qt::ClickFocus); }

void QvmGridCont::Set_Style(Int style) {
  ApplyStyleGeometry(style);
  if (style == 0) {
    setColors_Columns(0, QColor(0xEFEFEF), QColor(0xFFFFFF));
    setColors_Columns(1, QColor(0xEFEFEF), QColor(0xFFFFFF));
    setColors_Columns(2, QColor(0x61D0DA), QColor(0x61D0DA));
    setColors_Columns(3, QColor(0xF0D6B3), QColor(0xFFFFFF));
    setColors_Columns(4, QColor(0x009FEC), QColor(0x009FEC));
    setColors_Columns(5, QColor(0xE85757), QColor(0xE85757));
  } else if (style == 1) {
    setColors_Columns(0, QColor(0xEFEFEF), QColor(0xFFFFFF));
    setColors_Columns(1, QColor(0xFFFFFF), QColor(0xFFFFFF));
  } else {
    // An unknown style still goes through ApplyStyleGeometry but keeps the colours it had.
    return;
  }
  SetColors_Back(QColor(Qt::black), QColor(0x4E4E4E), QColor(0x7C7C7C));
}

void QvmGridCont::setColors_Columns(Int column, const QColor &fore, const QColor &foreSel) {
  // A column out of range is ignored. A negative one would become a huge index in the casts below.
  if (column < 0 || column >= kColumns) return;
  Color_Fore[static_cast<std::size_t>(column)] = fore;
  Color_ForeSel[static_cast<std::size_t>(column)] = foreSel;
}

void QvmGridCont::SetColors_Back(const QColor &back, const QColor &selected, const QColor &grid) {
  Color_Back = back;
  Color_BackSel = selected;
  Color_Grid = grid;
}

// Returns a picture of its own, so the same code serves the list and the image that follows a
// drag. A row number outside the list gives just the background.
QImage QvmGridCont::f_drawRow(Int r) {
  // At least one pixel, since a painter cannot work on an empty image in a very narrow grid.
  const int w = std::max(width() - static_cast<int>(kStripWidth), 1);
  const int h = static_cast<int>(std::max<Int>(RowHeight, 1));
  QImage row(w, h, QImage::Format_ARGB32_Premultiplied);
  row.fill(Qt::black);
  QPainter g(&row);
  if (r == Row) {
    g.fillRect(0, 0, w, h, Color_BackSel);
  } else {
    const QImage &skin = _x_Plistrow::Plistrow();
    if (!skin.isNull()) DrawPicture(g, skin, 0, 0, w, h, 0, 0, 208, 45);
  }
  if (r < 0 || r > Rows - 1) return row;
  const bool selected = r == Row;
  // Column Cols itself is included; the second test keeps the index within the colour and text
  // tables.
  for (Int c = 0; c <= Cols && c < kColumns; ++c) {
    const auto i = static_cast<std::size_t>(c);
    g.setFont(MakeFont(QStringLiteral("System"), static_cast<int>(TextSizes[i]), selected));
    g.setPen(selected ? Color_ForeSel[i] : Color_Fore[i]);
    DrawText(g, GetCaption(r, c), static_cast<int>(TextLefts[i]), static_cast<int>(TextTops[i]));
  }
  g.setPen(Color_Grid);
  g.drawLine(0, h - 1, w, h - 1);
  return row;
}

void QvmGridCont::Make_LIst() {
  const int w = std::max(width() - static_cast<int>(kStripWidth), 1);
  const int h = std::max(height(), 1);
  LIST = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  LIST.fill(Qt::black);
  if (Style != 0 && Style != 1) return;
  QPainter g(&LIST);
  int y = 0;
  // With a height of zero, y would never advance and the rows would all land on top of each other.
  if (RowHeight > 0) {
    for (Int r = TopIndex; r <= LastDrawnRow(); ++r) {
      g.drawImage(0, y, f_drawRow(r));
      y += static_cast<int>(RowHeight);
    }
  }
  // Style 1 outlines, then covers the outline below the last row; style 0
  // fills below the last row, then outlines, so the outline stays whole.
  const auto outline = [&] {
    g.setPen(Color_Grid);
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, h - 1);
  };
  if (Style == 1) outline();
  // Four rows of 45 pixels end at y 180, so in a grid 400 high this fills the 220 pixels below
  // them. Rows that reach the bottom leave nothing to fill.
  if (y < h) g.fillRect(0, y, w, h - y, Color_Back);
  if (Style == 0) outline();
}

void QvmGridCont::Make_Scroll() {
  if (!scrollVisible) return;
  // The track leaves out an end piece at top and bottom; RePaint draws those separately. The thumb
  // position is therefore measured from the top of the track and not of the grid.
  const int h = std::max(height() - 2 * static_cast<int>(kEndSize), 1);
  SLD = QImage(16, h, QImage::Format_ARGB32_Premultiplied);
  SLD.fill(QColor(0x454545));
  QPainter g(&SLD);
  g.setPen(QColor(0x858585));
  g.drawRect(0, 0, 15, h - 1);
  const QImage &thumb = _x_Thumb_Ver::Thumb_Ver();
  if (!thumb.isNull()) g.drawImage(0, static_cast<int>(CalculateTop()), thumb);
}

void QvmGridCont::RePaint(QPainter &g) {
  SetMax();
  Make_LIst();
  g.drawImage(0, 0, LIST);
  // Filled even while the scroll bar is hidden, because the list picture stops short of this
  // strip.
  g.fillRect(width() - static_cast<int>(kStripWidth), 0, static_cast<int>(kStripWidth), height(), BackColor);
  if (!scrollVisible) return;
  Make_Scroll();
  const int x = width() - 16;
  g.drawImage(x, 16, SLD);
  const QImage &up = _x_Top_Ver::Top_Ver();
  const QImage &down = _x_Bottom_Ver::Bottom_Ver();
  if (!up.isNull()) g.drawImage(x, 0, up);
  if (!down.isNull()) g.drawImage(x, height() - 16, down);
}

// update only schedules a paint, so several calls in a row can end in a single one.
void QvmGridCont::reDraw(bool) { update(); }

// --- fills -------------------------------------------------------------------------

void QvmGridCont::Populate_Bank(Int bank) {
  // A bad bank leaves the rows as they are. Without this test BankRows would return an empty list
  // and that would be passed to the grid.
  if (bank < 0 || bank > 8) return;
  FillRows(*this, ProgramLists::BankRows(bank));
}
void QvmGridCont::Populate_Cat(Int category) { FillRows(*this, ProgramLists::CategoryRows(category)); }
void QvmGridCont::Populate_Arp() { FillRows(*this, ProgramLists::ArpRows()); }
void QvmGridCont::Populate_Cat_Menu() {
  // Dismissing the menu keeps the present rows.
  if (const auto category = ProgramLists::ChooseCategory()) Populate_Cat(*category);
}
void QvmGridCont::Populate_FromKids() {
  // The copy has to come first, as bank 8 is what gets listed. If there are no offspring the grid
  // stays unchanged.
  if (ProgramLists::CopyOffspringToScratch()) Populate_Bank(8);
}

// --- events --------------------------------------------------------------------------

void QvmGridCont::Event_Open() {
  // Set before OpenMe, so that the owner's handler can choose another colour.
  BackColor = QColor(kEditorBackground);
  // A true result from OpenMe skips the default styling.
  if (!OpenMe()) Set_Style(Style);
  if (Style == 0) setAcceptDrops(true);
}

void QvmGridCont::Event_Paint(QPainter &g, const QRegion &) { RePaint(g); }

// The order of the tests matters: double click, empty grid, scroll strip, menus, and only then the
// selection. The menu paths return before Row is changed.
bool QvmGridCont::Event_MouseDown(int x, int y) {
  drag_On = false;
  drag_OBJ = false;
  // Shared by the grids and cleared at each press, so that Event_MouseUp can tell a plain click
  // from a drag.
  GridExchange::Get().dragprg_OBJ = false;
  // The position is tested first, so presses on the scroll bar are never offered to the
  // double-click detector.
  if (x < width() - 16 && AppDoubleClick().is_DoubleClick(x, y)) {
    mouse_DoubleClick();
    return false;
  }
  setFocus(Qt::MouseFocusReason);
  if (Rows == 0) return false;
  if (x > width() - kStripWidth) return Scroll_MouseDown(y);
  setToolTip(QString());
  const Int r = get_Row(x, y);
  if (Style == 0) {
    if (IsContextualClick()) {
      Pop_Menu(r, find_column(x), x, y);
      Action();
      return false;
    }
    if (IsCategoryPress(x, y)) {
      Pop(r, 2, x, y);
      return false;
    }
  }
  // Set before the two calls below, so that their handlers already find the new row.
  Row = r;
  ValueChanged(r);
  Action();
  // Only a press with a modifier key arms a row drag; a plain press and move just selects.
  if (pressModifiers_ & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ControlModifier))
    drag_OBJ = true;
  return true;
}

void QvmGridCont::Event_MouseDrag(int x, int y) {
  if (drag_On) {
    ThumbDrag(y);
  } else if (drag_OBJ) {
    // Both flags change before the drag starts, because the toolkit's drag does not return until
    // it is over.
    GridExchange::Get().dragprg_OBJ = true;
    drag_OBJ = false; // one press starts one drag
    Bank_Drag_start(x, y, Index, Row);
  }
}

void QvmGridCont::Event_MouseUp(int, int) {
  // A plain click makes this row the source of the next exchange. After a drag this is skipped, so
  // the source that the drag recorded is not replaced.
  if (Style == 0 && !GridExchange::Get().dragprg_OBJ) GridExchange::Get().Exchange_SetSource_A(Index, Row);
}

void QvmGridCont::Event_MouseMove(int x, int) { msX = x; }

bool QvmGridCont::Event_MouseWheel(int, int, int, int dy) {
  Wheel(dy);
  return true;
}

bool QvmGridCont::Event_KeyDown(const QString &key) {
  const int step = KeyCode::ArrowStep(key);
  if (step != 0) Increment(step);
  return step != 0;
}

// Source and DPR must be in place before Start, since the drop is handled while Start is still
// running.
void QvmGridCont::Bank_Drag_start(Int x, Int y, Int bank, Int program) {
  BankSlotExchange &exchange = GridExchange::Get();
  exchange.Exchange_SetSource_A(bank, program);
  exchange.DPR = true;
  ObjectDrag::Start(this, ObjectDrag::MakeData(QString::fromLatin1(ObjectDrag::kBank)), f_drawRow(Row));
}

void QvmGridCont::Bank_Drag_End() {
  BankSlotExchange &exchange = GridExchange::Get();
  // Runs in the grid that receives the drop. Clearing DPR afterwards keeps a second drop from
  // repeating the exchange.
  if (!exchange.DPR) return;
  exchange.Exchange_Execute();
  exchange.DPR = false;
}

bool QvmGridCont::event(QEvent *e) {
  switch (e->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    // Event_MouseDown gets only coordinates, so the keys are noted here before Canvas::event
    // passes the press on.
    pressModifiers_ = static_cast<QMouseEvent *>(e)->modifiers();
    break;
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast fits both.
    auto *de = static_cast<QDragMoveEvent *>(e);
    if (ObjectDrag::TextOf(de->mimeData()) == QLatin1String(ObjectDrag::kBank)) {
      const QPoint p = de->position().toPoint();
      // Updated on every move; the drop uses the row recorded last and does not work it out again.
      GridExchange::Get().Exchange_SetSource_B(Index, get_Row(p.x(), p.y()));
      de->acceptProposedAction();
    } else {
      de->ignore();
    }
    return true;
  }
  case QEvent::Drop: {
    auto *de = static_cast<QDropEvent *>(e);
    if (ObjectDrag::TextOf(de->mimeData()) == QLatin1String(ObjectDrag::kBank)) {
      de->acceptProposedAction();
      Bank_Drag_End();
    } else {
      de->ignore();
    }
    return true;
  }
  default:
    break;
  }
  return Canvas::event(e);
}

} // namespace vez3
