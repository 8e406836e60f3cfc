#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <array>

#include "core/templates/ListGridModel.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// The drawn list of the template and wavetable windows: 46-pixel rows of up to
// five texts that the holder gives through GetCaption, one selected row, and
// its own scroll bar in the rightmost 20 pixels. Hidden while its collection
// is empty.
class ListGridCont : public Canvas, public ListGridModel {
  Q_OBJECT
public:
  ListGridCont(ListKind kind, QWidget *parent = nullptr);
  // setVisible() is the list's refresh (ListGridModel); show and hide stay the widget's.
  using ListGridModel::setVisible;

  EventHook<QString(Int row, Int column)> GetCaption;
  EventHook<void(Int row)> ValueChanged;
  EventHook<void(Int row, Int column, Int x, Int y)> Pop_Menu;

  std::array<QColor, kColumns> Color_Fore{};
  std::array<QColor, kColumns> Color_ForeSel{};
  QColor Color_Back{Qt::black};
  QColor Color_BackSel{Qt::black};
  QColor Color_Grid{Qt::black};
  // The rows area built at the last paint.
  QImage PPP;

  // The layout and colours of the list's kind.
  void Set_Style();
  void setColors_Columns(Int column, const QColor &fore, const QColor &foreSel);
  void SetColors_Back(const QColor &back, const QColor &backSel, const QColor &grid);
  void reDraw(bool erase);
  // One row's picture, (width - 20) x RowHeight.
  QImage f_drawRow(Int row);
  void PaintMe(QPainter &g);
  void Paint_Scroll(QPainter &g);

  // GridModel
  Int GridWidth() const override { return width(); }
  Int GridHeight() const override { return height(); }
  void Action() override { reDraw(false); }
  void RaiseValueChanged(Int row) override { ValueChanged(row); }

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseMove(int x, int y) override { msX = x; }
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;
  bool Event_KeyDown(const QString &key) override;

protected:
  void ShowGrid(bool shown) override;
};

// The filter templates' list.
class FltGridCont : public ListGridCont {
  Q_OBJECT
public:
  explicit FltGridCont(QWidget *parent = nullptr) : ListGridCont(ListKind::Filter, parent) {}
  void FltTemp_Add(const Bytes &block) { Add(block); }
  void FltTemp_Delete() { Delete(); }
  void FltTemp_Reset() { Reset(); }
};

// The sequencer templates' list.
class SeqGridCont : public ListGridCont {
  Q_OBJECT
public:
  explicit SeqGridCont(QWidget *parent = nullptr) : ListGridCont(ListKind::Sequencer, parent) {}
  void SeqTemp_Add(const Bytes &block) { Add(block); }
  void SeqTemp_Delete() { Delete(); }
  void SeqTemp_Reset() { Reset(); }
};

// The wavetable messages' list: row r is message r + 1 of the collection.
class WaveGridCont : public ListGridCont {
  Q_OBJECT
public:
  explicit WaveGridCont(QWidget *parent = nullptr) : ListGridCont(ListKind::Wave, parent) {}
  void WAVE_Add(const Bytes &message) { Add(message); }
  void WAVE_Delete() { Delete(); }
  void WAVE_Reset() { Reset(); }
};

} // namespace vez3
