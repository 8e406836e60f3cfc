#pragma once
#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "core/phantom/PhantomClass.h"
#include "platform/toolkit/EventHook.h"

class QLineEdit;

namespace vez3::ui {

// A list box the Phantom collection fills: rows of text cells, whole-row
// selection, no header, no sorting, no grid. Rows are selected by the user or
// through SetListIndex; both raise Change. Filling and emptying raise nothing.
// A double-click makes the name cell (column 1) of the current row editable;
// every change of its text raises CellTextChange at once, and the cell
// becomes normal again when the editor closes.
class PhantomListBox : public QTableWidget, public PhantomList {
  Q_OBJECT
public:
  explicit PhantomListBox(int columns, QWidget *parent = nullptr);

  EventHook<void()> Change;

  std::int64_t Lastrow = 0;

  // PhantomList
  std::int64_t RowCount() const override { return rowCount(); }
  void DeleteAllRows() override;
  void AddRow(const std::vector<std::string> &cells) override;
  std::string Cell(std::int64_t row, int column) const override;
  void SetCell(std::int64_t row, int column, const std::string &text) override;
  std::int64_t ListIndex() const override;
  void SetListIndex(std::int64_t row) override;
  bool Selected(std::int64_t row) const override;
  void SetSelected(std::int64_t row, bool on) override;

  // Column widths in pixels; -1 takes what the others leave of the visible
  // width (kept as the vertical scroll bar comes and goes).
  void SetColumnWidths(std::vector<int> widths);

  // Starts the in-place edit of the name cell of `row` (the double-click).
  void EditName(std::int64_t row);
  // The open name editor, or null.
  QLineEdit *NameEditor() const;

  virtual void Event_DoubleClick() = 0;
  virtual void Event_CellTextChange(std::int64_t row, int column) = 0;
  virtual void Event_CellLostFocus();

protected:
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  bool event(QEvent *e) override;
  bool viewportEvent(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  void FitColumns();
  std::vector<int> widths_;
  friend class NameEditDelegate;
  bool quiet_ = false;
  // The name cell being edited and its text as typed.
  std::int64_t editRow_ = -1;
  QString editText_;
};

// The 128 programs of the bank on show: number, name, category, send arrow.
class PhantomProgListClass : public PhantomListBox {
  Q_OBJECT
public:
  explicit PhantomProgListClass(QWidget *parent = nullptr);

  EventHook<void(const std::string &)> updateStatus;
  EventHook<std::int64_t()> GetParentleft;
  EventHook<std::int64_t()> GetParenttop;

  bool Dragging = false;

  // Clicks by column (true stops the toolkit's own handling of the press).
  virtual bool Event_CellClick(std::int64_t row, int column, bool contextual);
  // The contextual click at (x, y) of the list: the program menu.
  virtual bool Event_MouseDown(int x, int y, bool contextual);
  virtual void Event_DropObject(const QString &text, bool ownDrag);
  // Fills the drag buffer from the selected rows: false (no drag) when none.
  virtual bool Event_DragRow(std::int64_t row);
  // A drag of the selected rows, from the current row: the drag buffer
  // filled, "Obj_Program" carried; Dragging is clear again when it ends.
  void StartRowDrag();
  void Event_DoubleClick() override;
  void Event_CellTextChange(std::int64_t row, int column) override;
  void Event_CellLostFocus() override;

protected:
  void mousePressEvent(QMouseEvent *e) override;
  void paintEvent(QPaintEvent *e) override;
  void startDrag(Qt::DropActions supportedActions) override;
};

// The banks: number and name in the look of the synthesizer's display.
class PhantomBankListClass : public PhantomListBox {
  Q_OBJECT
public:
  explicit PhantomBankListClass(QWidget *parent = nullptr);
  // Renames go to the collection (the Phantom bank list) or stay in the list.
  bool RenamesBanks = true;
  void Event_DoubleClick() override;
  void Event_CellTextChange(std::int64_t row, int column) override;

  // Background and text colours of a cell (hexadecimal RGB).
  static std::uint32_t List_CellText(std::int64_t row, std::int64_t current, int column);
};

// Colours of the program list's cells.
namespace PhantomColours {
std::uint32_t ProgBack(std::int64_t row, int column, bool currentSelected);
std::uint32_t ProgText(int column, bool highlighted);
} // namespace PhantomColours

} // namespace vez3::ui
