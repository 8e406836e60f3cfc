#pragma once
#include <QString>
#include <QTableWidget>
#include <cstdint>
#include <functional>

#include "ui/controls/LscrollClass.h"

class QPainter;

namespace vez3::ui {

// The list boxes of the breeding panels: whole-row selection, no headers, no
// scroll bars of their own (a drawn bar tied through ScrollLinkedList scrolls
// them), fixed row heights. Its holder paints each cell (PaintCell), starts
// drags (DragRow) and takes drops of our own drags that carry a text
// (DropObject, given the text); a list without DropObject takes no drops.
class LinkedTable : public QTableWidget, public ScrollLinkedList {
  Q_OBJECT
public:
  LinkedTable(int columns, int rowHeight, QWidget *parent = nullptr);

  // The holder's cell painter: background, then the text colour; the list
  // draws the selection highlight and the text. Unset: the toolkit's look.
  std::function<void(QPainter &g, const QRect &cell, int row, int column)> CellBackgroundPaint;
  std::function<void(QPainter &g, int row, int column)> CellTextPaint;
  // A drag starts from the row.
  std::function<void(int row)> DragRow;
  std::function<void(const QString &text)> DropObject;
  // The index of the top visible row changed (wheel, keys, the bar).
  std::function<void(int topRow)> Scrolled;

  // "45,170": the widths of the columns from the left.
  void SetColumnWidths(const QString &widths);
  // The rows selected, in ascending order.
  std::vector<int> SelectedRows() const;
  // The first selected row, or -1.
  int FirstSelectedRow() const;
  void SetText(int row, int column, const QString &text);
  QString Text(int row, int column) const;

  std::int64_t ListRowCount() const override { return rowCount(); }
  int ListHeight() const override { return height(); }
  int ListDefaultRowHeight() const override { return rowHeight_; }
  void SetListScrollPosition(std::int64_t topRow) override;

protected:
  // Keys the list does not move by go on to the panel (notes, shortcuts).
  void keyPressEvent(QKeyEvent *e) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent *e) override;
  void dragMoveEvent(QDragMoveEvent *e) override;
  void dropEvent(QDropEvent *e) override;

private:
  int rowHeight_;
};

// The system's dark appearance.
bool DarkAppearance();

} // namespace vez3::ui
