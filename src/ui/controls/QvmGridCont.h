#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <array>

#include "core/controls/GridModel.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// The owner-drawn list in which the user picks a program: one row per
// (bank BN[r], program PR[r]), texts asked of the holder through GetCaption,
// the selected row highlighted, and a scroll bar of its own in a 20-pixel strip
// at the right edge. Style 1: two columns, rows 22 high; style 0: three lines
// in six columns, rows 46 high, accepting the drop of a dragged bank slot.
class QvmGridCont : public Canvas, public GridModel {
  Q_OBJECT
public:
  explicit QvmGridCont(QWidget *parent = nullptr);

  // --- events raised to the holder ----------------------------------------------
  EventHook<void(Int row)> ValueChanged;
  EventHook<void(Int row, Int column, Int x, Int y)> Pop;
  EventHook<QString(Int row, Int column)> GetCaption;
  EventHook<void(Int row, Int column, Int x, Int y)> Pop_Menu;
  EventHook<bool()> OpenMe;
  EventHook<void()> mouse_DoubleClick;

  // The grid's index in a set of bank grids (its bank, 0-7); -1 for a grid
  // outside such a set, whose drags exchange nothing.
  Int Index = -1;

  // --- colours -------------------------------------------------------------------
  std::array<QColor, kColumns> Color_Fore{};
  std::array<QColor, kColumns> Color_ForeSel{};
  QColor Color_BackSel{Qt::black};
  QColor Color_Grid{Qt::black};
  QColor Color_Back{Qt::black};
  QColor BackColor{Qt::black};

  // The pictures built at the last paint.
  QImage LIST;
  QImage SLD;

  // Stores the style and applies its layout and colours.
  void Set_Style(Int style);
  void setColors_Columns(Int column, const QColor &fore, const QColor &foreSel);
  void SetColors_Back(const QColor &back, const QColor &selected, const QColor &grid);

  // One row, (width - 20) x RowHeight.
  QImage f_drawRow(Int row);
  void Make_LIst();
  void Make_Scroll();
  void RePaint(QPainter &g);
  void reDraw(bool erase);

  // --- fills ---------------------------------------------------------------------
  void Populate_Bank(Int bank);
  void Populate_Cat(Int category);
  void Populate_Arp();
  void Populate_Cat_Menu();
  void Populate_FromKids();

  // --- the bank-slot drag ----------------------------------------------------------
  void Bank_Drag_start(Int x, Int y, Int bank, Int program);
  void Bank_Drag_End();

  // GridModel
  Int GridWidth() const override { return width(); }
  Int GridHeight() const override { return height(); }
  void Action() override { reDraw(false); }
  void RaiseValueChanged(Int row) override { ValueChanged(row); }

  // Canvas
  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseMove(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;
  bool Event_KeyDown(const QString &key) override;

protected:
  bool event(QEvent *e) override;

private:
  Qt::KeyboardModifiers pressModifiers_;
};

} // namespace vez3
