/*
 * Shows the stored snapshots as grid rows and lets the user send, edit, rename, recategorise,
 * copy, paste, save, load or clear them. A filter on the grid's viewport gets mouse presses first,
 * selects the row on a plain click and calls the window's handlers, while a delegate paints the
 * cells. Row r stands for SnapPrg[r], and column 0 holds r + 1, which the handlers read back to
 * find the snapshot. CurSnap carries the picked snapshot between the handlers and the menu. Code
 * that fills cells blocks the grid's signals, because a change in column 1 is taken as a rename.
 */
#include "ui/library/SNAP.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "core/files/File_Manager.h"
#include "core/keyboard/Key_Play_Module.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "core/menus/ModPop.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/ListGestures.h"
#include "platform/toolkit/Timer.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/menus/renwin.h"

namespace vez3::ui {

namespace {
using Int = std::int64_t;
// SNAP() sets it and the destructor clears it, so no stale pointer remains however the window is
// deleted.
SNAPWindow *instance = nullptr;

// Dark means a window colour with lightness under 128 on Qt's 0 to 255 scale. It is asked afresh
// at each paint, so a theme change needs no other handling here.
bool DarkMode() { return QApplication::palette().color(QPalette::Window).lightness() < 128; }

// Draws whole cells without calling the base paint, so the stripe, the selection and the text must
// all be drawn here.
class SnapCells : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const bool dark = DarkMode();
    if (!dark) g->fillRect(option.rect, index.row() % 2 == 0 ? QColor(53, 53, 53) : QColor(36, 36, 36));
    QStyleOptionViewItem o = option;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // Goes over the stripe and under the text; another order would hide one of them.
    if (selected) g->fillRect(option.rect, option.palette.highlight());
    QColor text = option.palette.text().color();
    if (dark) {
      if (index.column() == 0) text = QColor(0xEEC139);
      else if (index.column() == 2) text = QColor(0x6098D7);
    } else if (selected) {
      // Outside dark mode a selected row gives up its column colours for black text on the
      // highlight.
      text = Qt::black;
    } else if (index.column() == 0) {
      text = QColor(0xEEC139);
    } else if (index.column() == 1) {
      text = Qt::white;
    } else if (index.column() == 2) {
      text = QColor(0x6098D7);
    }
    // The Send cell of a counted snapshot gets the picture and no text, hence the early return.
    if (index.column() == 3 && index.row() < QSnapShots::SnapPrgCount) {
      const QImage &icon = _x_SendPh_up::SendPh_up();
      if (!icon.isNull()) g->drawImage(option.rect.topLeft() + QPoint(2, 2), icon);
      return;
    }
    // The view uses one painter for many cells, so the pen and font are put back afterwards.
    g->save();
    g->setPen(text);
    g->setFont(option.font);
    g->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    g->restore();
  }
};

// The grid's mouse: contextual clicks and cell clicks reach the window's handlers.
class GridFilter : public QObject {
public:
  explicit GridFilter(SNAPWindow *w) : QObject(w), w_(w) {}
  // True swallows the event, false passes it on to the grid. The filter sits on the viewport, so
  // positions are already in the coordinates that rowAt and columnAt expect.
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint) {
      // Painted before the grid's own paint, which still runs because the event is passed on.
      PaintEmptyRows();
      return false;
    }
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    auto *me = static_cast<QMouseEvent *>(e);
    QTableWidget &g = w_->SnGrid();
    const QPoint at = me->position().toPoint();
    const int row = g.rowAt(at.y()), column = g.columnAt(at.x());
    if (e->type() == QEvent::MouseButtonDblClick) {
      // Must come first: SnGrid_DoubleClick works on the selected row and is not told the
      // position.
      if (row >= 0) g.selectRow(row);
      w_->SnGrid_DoubleClick();
      return true;
    }
    const bool contextual = ListGestures::IsMenuClick(me);
    if (row >= 0 && !contextual) g.selectRow(row);
    // A plain click goes on to the grid (selection, double click).
    if (w_->SnGrid_CellClick(row, column, contextual) && contextual) {
      // SnGrid_CellClick has just set CurSnap, which these texts name. The choice counts from 0
      // while the tags count from 1: Rename is choice 2 and becomes tag 3. A negative choice runs
      // nothing.
      const QStringList texts = w_->ContextTexts();
      std::vector<std::string> items;
      for (const QString &t : texts) items.push_back(t.toStdString());
      const QPoint global = g.viewport()->mapToGlobal(at);
      const int chosen = Program_Module::PopMenu(items, global.x(), global.y());
      if (chosen >= 0) w_->SnGrid_ContextualMenuAction(chosen + 1);
      return true;
    }
    // A contextual click that opened no menu, such as one below the last row, is swallowed too.
    return contextual;
  }

private:
  // Below the last row the grid keeps its alternating fill (outside dark mode).
  void PaintEmptyRows() {
    QTableWidget &g = w_->SnGrid();
    if (DarkMode()) return;
    QPainter p(g.viewport());
    const int h = g.verticalHeader()->defaultSectionSize();
    const int rows = g.rowCount();
    // Starts at the bottom edge of the last row, or at 0 in an empty grid. With three unscrolled
    // rows of 22, y is 44 + 22 = 66 and r is 3, so the first empty stripe takes the odd shade and
    // the pattern runs on unbroken.
    int y = rows > 0 ? g.rowViewportPosition(rows - 1) + g.rowHeight(rows - 1) : 0;
    for (int r = rows; y < g.viewport()->height(); ++r, y += h)
      p.fillRect(0, y, g.viewport()->width(), h, r % 2 == 0 ? QColor(53, 53, 53) : QColor(36, 36, 36));
  }
  SNAPWindow *w_;
};
} // namespace

// Builds the controls, then connects them, then fills the grid. The controls are children of the
// content widget, so Qt deletes them with it.
SNAPWindow::SNAPWindow() {
  setWindowTitle(QStringLiteral("Snapshots"));
  setHidesOnClose(true);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
  QWidget *c = content();
  const QFont buttons = MakeFont(QStringLiteral("System"), 11);
  file_ = new QPushButton(QStringLiteral("File"), c);
  file_->setGeometry(8, 3, 56, 20);
  file_->setFont(buttons);
  stat_ = new QLabel(QStringLiteral("-"), c);
  stat_->setGeometry(80, 1, 172, 20);
  stat_->setFont(MakeFont(QStringLiteral("System"), 10));
  stat_->setStyleSheet(QStringLiteral("color: white;"));
  stat_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  edit_ = new QPushButton(QStringLiteral("Edit"), c);
  edit_->setGeometry(256, 3, 56, 20);
  edit_->setFont(buttons);
  send_ = new QPushButton(QStringLiteral("Send"), c);
  send_->setGeometry(322, 3, 56, 20);
  send_->setFont(buttons);
  send_->setDefault(true);
  grid_ = new QTableWidget(0, 4, c);
  grid_->setGeometry(8, 27, 371, 355);
  grid_->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category"),
                                    QStringLiteral("Send")});
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(22);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  grid_->horizontalHeader()->setSectionsClickable(false);
  grid_->setColumnWidth(0, 38);
  grid_->setColumnWidth(1, 160);
  grid_->setColumnWidth(3, 55);
  grid_->setFont(MakeFont(QStringLiteral("Helvetica"), 12));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid_->setShowGrid(true);
  grid_->setGridStyle(Qt::DotLine);
  // setItemDelegate takes no ownership; the delegate is freed because the grid is its parent.
  grid_->setItemDelegate(new SnapCells(grid_));
  QPalette pal = grid_->palette();
  pal.setColor(QPalette::Base, QColor(36, 36, 36));
  grid_->setPalette(pal);
  grid_->viewport()->installEventFilter(new GridFilter(this));
  // Created switched off. A click on a Send cell sets it to Single, and its action then blanks the
  // status text.
  timer_ = new vez3::Timer(this, 1000, vez3::Timer::Off);
  timer_->Action = [this] { TimerStat_Action(); };
  connect(file_, &QPushButton::clicked, this, [this] { PushFile_Action(); });
  connect(edit_, &QPushButton::clicked, this, [this] { PushEdit_Action(); });
  connect(send_, &QPushButton::clicked, this, [this] { PushSend_Action(); });
  connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] { SnGrid_Change(); });
  // This is how an in-place edit reaches the snapshot: committing the editor changes the cell, and
  // the handler stores the name.
  connect(grid_, &QTableWidget::cellChanged, this, [this](int r, int col) { SnGrid_CellTextChange(r, col); });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { SnGrid_LostFocus(); });
  // Equal minimum and maximum widths pin the width at 387, so only the height can change.
  setMinimumSize(387, 312);
  setMaximumSize(387, 32000);
  resize(387, 389);
  // Has to stay last, since it fills grid_. Called from a constructor, the virtual call runs this
  // class's own version.
  Event_Open();
}

// RowAdded holds a lambda that captured this window; left in place, the next added snapshot would
// call into a destroyed object.
SNAPWindow::~SNAPWindow() {
  if (instance == this) instance = nullptr;
  QSnapShots::services().RowAdded = nullptr;
}

// The handlers ask this before they index SnapPrg directly. Without it a CurSnap of -1, cast to
// size_t, would become a huge index.
bool SNAPWindow::Valid(Int index) const {
  P3_program *p = QSnapShots::At(index);
  return p && p->OK();
}

// Reads the number back from column 0: "7" gives index 6. A missing item gives -1, and so does
// text that is no number, because toLongLong returns 0 for it.
Int SNAPWindow::RowSnap(int row) const {
  const QTableWidgetItem *item = grid_->item(row, 0);
  return item ? item->text().toLongLong() - 1 : -1;
}

// The grid is in single-selection mode, so the first selected row is the only one; -1 means none.
int SNAPWindow::SelectedRow() const {
  const auto rows = grid_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// Rebuilds the grid from scratch: forgets the current snapshot, hooks RowAdded so that later
// additions append a row, then lists the counted snapshots in index order.
void SNAPWindow::Event_Open() {
  CurSnap = -1;
  Declaration_Module::Win_Open_SN = 1;
  QSnapShots::services().RowAdded = [this](Int index) { AddRow(index); };
  const QSignalBlocker quiet(grid_);
  grid_->setRowCount(0);
  for (Int i = 0; i < QSnapShots::SnapPrgCount; ++i) AddRow(i);
}

// Appends at the end, yet SnapList writes to the row numbered index, so snapshots must arrive in
// order for the two to meet. The four items must exist before SnapList sets their text. They are
// made without the editable flag, which SnGrid_DoubleClick grants when needed.
void SNAPWindow::AddRow(Int index) {
  const QSignalBlocker quiet(grid_);
  const int row = grid_->rowCount();
  grid_->insertRow(row);
  for (int c = 0; c < 4; ++c) {
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid_->setItem(row, c, item);
  }
  SnapList(index);
}

// Blanks the name of a program without a block and the category of one whose size is not 4096. The
// Send cell gets no text because the delegate draws it.
void SNAPWindow::SnapList(Int index) {
  // The snapshot being added is listed before the count takes it in.
  if (index < 0 || index >= static_cast<Int>(QSnapShots::SnapPrg.size()) || index >= grid_->rowCount()) return;
  P3_program *p = &QSnapShots::SnapPrg[static_cast<std::size_t>(index)];
  const QSignalBlocker quiet(grid_);
  const int row = static_cast<int>(index);
  grid_->item(row, 0)->setText(QString::number(index + 1));
  grid_->item(row, 1)->setText(p->HasBlock() ? ProgramRows::NameText(p->Name()) : QString());
  grid_->item(row, 2)->setText(p->Size() == 4096 ? ProgramRows::CategoryText(p->Category()) : QString());
}

// Returns true just when the context menu should open. That is decided before the validity check,
// so the menu also opens on a row with no valid snapshot, with plain captions. A plain click
// returns false and goes on to the grid.
bool SNAPWindow::SnGrid_CellClick(int row, int column, bool contextual) {
  if (Declarations::GONOT || row < 0) return false;
  CurSnap = RowSnap(row);
  if (contextual) return true;
  if (!Valid(CurSnap)) return false;
  P3_program &snap = QSnapShots::SnapPrg[static_cast<std::size_t>(CurSnap)];
  if (column == 2) {
    const int c = ModPop::SetCategory();
    // Any result outside 0 to 25 leaves the category as it was.
    if (c >= 0 && c <= 25) {
      snap.SetCat(c);
      SnapList(CurSnap);
    }
  } else if (column == 3) {
    // Lives until the end of this branch, so it spans the send.
    Declarations::Busy busy;
    timer_->setMode(vez3::Timer::Single);
    stat_->setText(QStringLiteral("Sent: ") + ProgramRows::NameText(snap.trimName()));
    ZZZZZ::Send_Edit_Program(snap, Declaration_Module::LIVEEDIT);
  }
  Key_Piano_Module::Set_Silence();
  return false;
}

void SNAPWindow::TimerStat_Action() { stat_->setText(QString()); }

// Lends the name cell the editable flag and opens the editor by hand, as the grid's own edit
// triggers are off. lastrow remembers which cell SnGrid_LostFocus has to lock again.
void SNAPWindow::SnGrid_DoubleClick() {
  const int row = SelectedRow();
  if (row < 0) return;
  CurSnap = RowSnap(row);
  if (!Valid(CurSnap)) return;
  lastrow = row;
  QTableWidgetItem *item = grid_->item(row, 1);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  grid_->editItem(item);
}

// Reacts to the name column alone. Fills by AddRow and SnapList do not arrive here, since they run
// with signals blocked.
void SNAPWindow::SnGrid_CellTextChange(int row, int column) {
  if (column != 1 || !grid_->item(row, 1)) return;
  RenameOne(grid_->item(row, 1)->text());
}

void SNAPWindow::RenameOne(const QString &name) {
  const int row = SelectedRow();
  if (row < 0) return;
  const Int index = RowSnap(row);
  if (!Valid(index)) return;
  QSnapShots::SnapPrg[static_cast<std::size_t>(index)].SetNameTyped(name.toStdString());
}

// Takes the editable flag back once the current cell moves. Qt reports a flag change as a cell
// change, so without the blocker this would run the rename handler. The range check covers a list
// that has shrunk since lastrow was set.
void SNAPWindow::SnGrid_LostFocus() {
  if (lastrow < 0 || lastrow >= grid_->rowCount()) return;
  if (QTableWidgetItem *item = grid_->item(lastrow, 1)) {
    const QSignalBlocker quiet(grid_);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  }
}

// An emptied selection leaves CurSnap at its last value.
void SNAPWindow::SnGrid_Change() {
  const int row = SelectedRow();
  if (row >= 0) CurSnap = RowSnap(row);
}

// The number is padded to three digits: CurSnap 6 yields "Copy 007 " and then the name. The order
// of the texts must match the tags in SnGrid_ContextualMenuAction.
QStringList SNAPWindow::ContextTexts() const {
  QString label;
  const bool valid = Valid(CurSnap);
  if (valid)
    label = QStringLiteral("%1 ").arg(CurSnap + 1, 3, 10, QLatin1Char('0')) +
            ProgramRows::NameText(QSnapShots::SnapPrg[static_cast<std::size_t>(CurSnap)].trimName());
  Library_Class *lib = NewLibrary_Module::PLIB.get();
  const bool copies = lib && lib->COPY_COUNT != 0;
  return {valid ? "Copy " + label : QStringLiteral("Copy"),
          copies ? "Paste " + QString::fromStdString(lib->Copy_RangeString(true)) : QStringLiteral("Paste"),
          valid ? "Rename " + label : QStringLiteral("Rename")};
}

void SNAPWindow::SnGrid_ContextualMenuAction(int tag) {
  switch (tag) {
  case 1: mnuCopy(); break;
  case 2: mnuPaste(); break;
  case 3: mnuRename(); break;
  default: break;
  }
}

void SNAPWindow::mnuCopy() {
  Library_Class *lib = NewLibrary_Module::PLIB.get();
  if (!lib || !Valid(CurSnap)) return;
  std::vector<Int> rows;
  for (const QModelIndex &i : grid_->selectionModel()->selectedRows()) rows.push_back(RowSnap(i.row()));
  lib->copy_Add_ProgramsFromSnap(rows, true);
}

void SNAPWindow::mnuPaste() {
  if (Library_Class *lib = NewLibrary_Module::PLIB.get()) lib->copy_PasteToSnaps();
}

void SNAPWindow::mnuRename() {
  if (!Valid(CurSnap)) return;
  renwin::Set_Rename(QSnapShots::SnapPrg[static_cast<std::size_t>(CurSnap)], 0, CurSnap, "SN");
}

// Goes by the selected row and not by CurSnap. The program is sent before this window hides and
// the editor comes to the front.
void SNAPWindow::PushEdit_Action() {
  const int row = SelectedRow();
  if (row < 0) return;
  const Int index = RowSnap(row);
  if (!Valid(index)) return;
  ZZZZZ::Send_Edit_Program(QSnapShots::SnapPrg[static_cast<std::size_t>(index)], true);
  hide();
  EditX().show();
  EditX().raise();
}

// Does nothing until a row has been picked since the last Event_Open, then takes CurSnap anew from
// the selection.
void SNAPWindow::SendOne() {
  if (CurSnap < 0) return;
  const int row = SelectedRow();
  if (row < 0) return;
  CurSnap = RowSnap(row);
  if (!Valid(CurSnap)) return;
  P3_program &snap = QSnapShots::SnapPrg[static_cast<std::size_t>(CurSnap)];
  stat_->setText(QStringLiteral("Sent: ") + ProgramRows::NameText(snap.trimName()));
  ZZZZZ::Send_Edit_Program(snap, true);
}

void SNAPWindow::PushFile_Action() {
  const QPoint at = QCursor::pos();
  const int chosen =
      Program_Module::PopMenu({"Save Programs", "Load Programs", "-", "Clear the list"}, at.x(), at.y());
  // The separator takes up an index, so "Clear the list" is choice 3, not 2. A dismissed menu maps
  // to 0, which FileCommand ignores.
  FileCommand(chosen == 0 ? 1 : chosen == 1 ? 2 : chosen == 3 ? 3 : 0);
}

void SNAPWindow::FileCommand(int tag) {
  switch (tag) {
  case 1: File_Manager::Save_Snap_Shots(""); break;
  case 2: File_Manager::Load_Snap_Shots(""); break;
  case 3:
    // The count and the rows must fall together, or the grid would list snapshots that no longer
    // count.
    QSnapShots::SnapPrgCount = 0;
    grid_->setRowCount(0);
    break;
  default: break;
  }
}

void SNAPWindow::Event_Resized() { ResizeMe(); }

// Keeps margins of 8 at the sides, 27 above and 14 below: content of 387 by 389 gives a grid of
// 371 by 348.
void SNAPWindow::ResizeMe() { grid_->setGeometry(8, 27, content()->width() - 16, content()->height() - 27 - 14); }

// True cancels the close after hiding the window, which keeps its list and hooks alive. When
// quitting, the close goes ahead.
bool SNAPWindow::Event_CancelClose(bool quitting) {
  if (quitting) return false;
  hide();
  return true;
}

// The status text is white, so outside dark mode it needs this black ground to be readable.
void SNAPWindow::Event_Paint(QPainter &g, const QRegion &) {
  if (!DarkMode()) g.fillRect(content()->rect(), Qt::black);
}

bool SNAPWindow::Event_KeyDown(const QString &key) {
  Key_Piano_Module::isShortcut(key.toStdString(), true);
  return true;
}

// After DestroySNAP the next call makes a new window, whose constructor lists the snapshots again.
SNAPWindow &SNAP() {
  if (!instance) instance = new SNAPWindow;
  return *instance;
}

bool SNAPExists() { return instance != nullptr; }

void DestroySNAP() {
  delete instance;
  instance = nullptr;
}

} // namespace vez3::ui
