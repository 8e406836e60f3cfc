/*
 * Shows numbered port names in a table and reports the user's choice through Action. The fill
 * methods take counts and names from MIDI_Module and keep the full names in PortName, while the
 * table items stay empty. CellPainter passes each cell to the list's cell events, and ROW_DRAW
 * paints the name shortened to the visible width. Selections by the program go through
 * SELECT_PORT, which sets BLOCKED so that Event_Change does not raise Action.
 */
#include "ui/midi/setup/MidiListClass.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

#include "core/midi/MIDI_Module.h"
#include "core/midi/ports/PortNames.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

namespace {
constexpr int kNameLeft = 30; // where a row's name starts in its cell
// Hands every cell's painting to the list's own cell events.
class CellPainter : public QStyledItemDelegate {
public:
  explicit CellPainter(MidiListClass *list) : QStyledItemDelegate(list), list_(list) {}
  void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    p->save();
    // The cell events draw from 0, 0, so the origin is moved to the cell and drawing is clipped to
    // it; restore undoes both for the next cell.
    p->translate(option.rect.topLeft());
    p->setClipRect(0, 0, option.rect.width(), option.rect.height());
    const int w = option.rect.width(), h = option.rect.height();
    list_->Event_CellBackgroundPaint(*p, index.row(), index.column(), w, h);
    list_->Event_CellTextPaint(*p, index.row(), index.column(), w, h);
    p->restore();
  }

private:
  MidiListClass *list_;
};
} // namespace

MidiListClass::MidiListClass(QWidget *parent) : QTableWidget(parent) {
  setColumnCount(2);
  setColumnWidth(0, 20);
  setColumnWidth(1, 300);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setShowGrid(false);
  setFrameShape(QFrame::Box);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFont(MakeFont(QStringLiteral("System"), 12));
  // The list is the delegate's parent and so deletes it; setItemDelegate alone does not take
  // ownership.
  setItemDelegate(new CellPainter(this));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::black); // the empty area below the last row
  setPalette(pal);
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] { Event_Change(); });
  Event_Open();
}

// Gives -1 when no row is selected, which the callers use as "no port".
int MidiListClass::ListIndex() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

bool MidiListClass::Event_CellBackgroundPaint(QPainter &g, int row, int column, int w, int h) {
  if (row < rowCount())
    ROW_DRAW(row == ListIndex(), row, g, w, h, VisibleWidth(column, w));
  else
    g.fillRect(0, 0, w, h, QColor(0x00, 0x00, 0x00));
  return true;
}

bool MidiListClass::Event_CellTextPaint(QPainter &g, int row, int column, int w, int h) {
  if (row < rowCount() && row == ListIndex()) ROW_DRAW(true, row, g, w, h, VisibleWidth(column, w));
  return true;
}

// The part of the cell inside the viewport: with the name column at 20, 300 wide, and a viewport
// of 250, clamp(230, 0, 300) gives 230.
int MidiListClass::VisibleWidth(int column, int w) const {
  const int left = columnViewportPosition(column);
  return std::clamp(viewport()->width() - left, 0, w);
}

QString MidiListClass::ShownName(int row, bool selected, int visible) const {
  const QString name = row >= 0 && row < static_cast<int>(PortName.size()) ? PortName[row] : QString();
  const int room = visible - kNameLeft - 2; // the row's last pixels stay clear of the scroll bar
  // For a visible width of 230 the room is 230 - 30 - 2 = 198. The first column, 20 wide, comes to
  // -12 and gets no name.
  if (room <= 0) return QString();
  // A name too long keeps both ends: the client (the bridge, "a2j:" or
  // "Midi-Bridge:", and the device) and the port's own name.
  const QFontMetrics metrics(MakeFont(QStringLiteral("System"), 12, selected));
  return metrics.elidedText(name, Qt::ElideMiddle, room);
}

// The tool tip gives the name in full, since the row may show it shortened. Over the empty area
// below the rows it is hidden.
bool MidiListClass::viewportEvent(QEvent *event) {
  if (event->type() != QEvent::ToolTip) return QTableWidget::viewportEvent(event);
  const auto *help = static_cast<QHelpEvent *>(event);
  const int row = rowAt(help->pos().y());
  if (row >= 0 && row < rowCount() && row < static_cast<int>(PortName.size()))
    QToolTip::showText(help->globalPos(), PortName[row], viewport());
  else
    QToolTip::hideText();
  return true;
}

void MidiListClass::Event_Open() { verticalHeader()->setDefaultSectionSize(22); }

void MidiListClass::Event_Change() {
  if (BLOCKED) return;
  // Clearing the selection raises the same signal, for instance when a refill removes the selected
  // row; with no row selected it is not a choice.
  if (ListIndex() >= 0) Action();
}

void MidiListClass::ROW_DRAW(bool selected, int row, QPainter &g, int w, int h, int visible) {
  const QString number = QString::number(row + 1);
  // A negative visible width stands for the whole cell.
  const QString name = ShownName(row, selected, visible < 0 ? w : visible);
  if (selected) {
    g.fillRect(0, 0, w, h, QColor(0xB3, 0xA4, 0x39));
    g.setFont(MakeFont(QStringLiteral("System"), 12, true));
    g.setPen(QColor(0xF0, 0xC6, 0x46));
    DrawText(g, number, 4, 15);
    g.setPen(QColor(0xFF, 0xFF, 0xFE));
    DrawText(g, name, kNameLeft, 15);
  } else {
    const QImage &lcd = _x_MoLCD_sm::MoLCD_sm();
    if (!lcd.isNull()) DrawPicture(g, lcd, 0, 0, w, h, 0, 0, 240, h);
    g.setFont(MakeFont(QStringLiteral("System"), 12, false));
    g.setPen(QColor(0xEC, 0xB6, 0x13));
    DrawText(g, number, 4, 15);
    g.setPen(QColor(0xF4, 0xF4, 0xF4));
    DrawText(g, name, kNameLeft, 15);
  }
  g.setPen(QColor(0x8F, 0x8F, 0x8F));
  g.drawLine(0, h - 1, w, h - 1);
}

void MidiListClass::scrollTo(const QModelIndex &index, ScrollHint hint) {
  // The two columns are together 320 wide, more than the list shows, so the base class might
  // scroll sideways to a selected cell. Putting the old value back keeps the numbers in view.
  const int x = horizontalScrollBar()->value();
  if (!clicking_) QTableWidget::scrollTo(index, hint);
  horizontalScrollBar()->setValue(x);
}

void MidiListClass::mousePressEvent(QMouseEvent *event) {
  // While the flag is set scrollTo does not move the rows, so a click on a half visible row does
  // not shift it under the mouse.
  clicking_ = true;
  QTableWidget::mousePressEvent(event);
  clicking_ = false;
}

void MidiListClass::timerEvent(QTimerEvent *event) {
  // Qt's item view delays its scrolling after a click with a timer, so the flag has to cover this
  // event as well.
  clicking_ = true;
  QTableWidget::timerEvent(event);
  clicking_ = false;
}

void MidiListClass::add_Row(const QString &name) {
  const int row = rowCount();
  insertRow(row);
  auto *item = new QTableWidgetItem(QString());
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  setItem(row, 0, item);
  // A row past the end of PortName is still added, but ShownName gives it an empty name.
  if (row < static_cast<int>(PortName.size())) PortName[row] = name;
}

void MidiListClass::fill(int count, const std::array<std::string, 129> &names) {
  setRowCount(0);
  // The names start at index 1: names[1] goes to row 0, which is painted with the number 1.
  for (int i = 1; i <= PortNames::Listed(count); ++i) add_Row(QString::fromStdString(names[static_cast<size_t>(i)]));
}

void MidiListClass::Set_Ports_In() { fill(MIDI_Module::MIDIPORT_IN_COUNT, MIDI_Module::MIDIPORT_IN_NAME); }
void MidiListClass::Set_Ports_Out() { fill(MIDI_Module::MIDIPORT_OUT_COUNT, MIDI_Module::MIDIPORT_OUT_NAME); }

void MidiListClass::SELECT_PORT(int index) {
  // The selection signal comes during the calls below, so the flag must be set before them and
  // cleared after them. An index outside the rows clears the selection.
  BLOCKED = true;
  if (index < 0 || index >= rowCount())
    clearSelection();
  else
    selectRow(index);
  BLOCKED = false;
}

} // namespace vez3
