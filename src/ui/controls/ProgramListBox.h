#pragma once
#include <QTableWidget>
#include <cstdint>
#include <vector>

#include "platform/toolkit/EventHook.h"

class QPainter;

namespace vez3 {

// What the editor's list boxes share: single selection of whole rows, no
// headers, fixed row heights that may go down to one pixel, no editing.
namespace ListBoxes {
void SetUp(QTableWidget &list);
// The selected row, or -1.
std::int64_t SelectedRow(const QTableWidget &list);
} // namespace ListBoxes

// The list box of bank-store programs, one per row. A row stands for a bank
// (0-7, or 8 for the offspring scratch bank) and a program (0-127); the list
// keeps no texts, its holder paints each row (PaintCell) by the row height,
// which stands for the view mode: 48 expanded, 32 name and category, 20 name only.
class List_Box_Class : public QTableWidget {
  Q_OBJECT
public:
  using Int = std::int64_t;
  explicit List_Box_Class(QWidget *parent = nullptr);

  // --- events raised to the holder ----------------------------------------------
  EventHook<void(Int bank, Int program)> ACTION;
  EventHook<void()> OpenMe;
  EventHook<void(Int bank, Int program, Int x, Int y)> Pop_Menu;
  EventHook<void(Int bank, Int program, Int x, Int y)> Pop_Cat;
  EventHook<Int(Int row)> get_BankNo;
  EventHook<Int(Int row)> get_ProgNo;
  // The holder's cell painter: the row drawn at the painter's origin over
  // width x height pixels.
  EventHook<void(QPainter &g, Int row, Int column, bool selected, int width, int height)> PaintCell;
  // The holder starts a drag of the row (its own data and picture).
  EventHook<void(Int row)> DragRow;

  // While true a selection change reports nothing.
  bool blocked = false;
  // Bank and program of each row added with Add_Row.
  std::vector<Int> BANK;
  std::vector<Int> PROG;

  void Add_Row(Int bank, Int program);
  // Selects the row (-1: none) without raising ACTION, then repaints.
  void setListindex(Int index);
  void RefreshMe();
  // Row height 48 for mode 0, 20 for mode 1, 32 for any other mode.
  void Change_View(Int mode);
  // Shows view 0 of the editor's parameter area.
  void double_click();
  Int SelectedRow() const;

  // --- fills ---------------------------------------------------------------------
  void Populate_Bank(Int bank);
  void Populate_Cat(Int category);
  void Populate_Arp();
  void Populate_Unison();
  void Populate_Cat_Menu();
  void Populate_FromKids();

  // Handlers of the toolkit's open, selection-change and cell-click events.
  // The click position is relative to the cell; true stops the toolkit's own
  // handling of the press.
  virtual void Event_Open();
  virtual void Event_Change();
  virtual bool Event_CellClick(Int row, Int column, Int x, Int y, bool contextual);

protected:
  bool event(QEvent *e) override;
  bool viewportEvent(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void startDrag(Qt::DropActions supportedActions) override;

private:
  bool opened_ = false;
};

} // namespace vez3
