#pragma once
#include <QTableWidget>
#include <array>

#include "platform/toolkit/EventHook.h"

class QPainter;

namespace vez3 {

// The list of the computer's MIDI ports in the MIDI set-up window: one row per
// port, numbered from 1, drawn like the synthesizer's display. A row the
// program selects (SELECT_PORT) never counts as the user's choice; a row the
// user selects raises Action.
class MidiListClass : public QTableWidget {
  Q_OBJECT
public:
  explicit MidiListClass(QWidget *parent = nullptr);

  // Entry r holds the name shown in row r.
  std::array<QString, 130> PortName;
  bool BLOCKED = false;

  EventHook<void()> Action;

  // The selected row, or -1.
  int ListIndex() const;

  bool Event_CellBackgroundPaint(QPainter &g, int row, int column, int w, int h);
  bool Event_CellTextPaint(QPainter &g, int row, int column, int w, int h);
  void Event_Open();
  void Event_Change();

  // Paints one cell, w by h; `visible` is how much of its width the list
  // shows (the name column is wider than the list), -1 for all of it.
  void ROW_DRAW(bool selected, int row, QPainter &g, int w, int h, int visible = -1);
  // The row's name as a cell shows it from x 30 when `visible` pixels of the
  // cell are in view: whole when it fits, else shortened in the middle, so the
  // end of the name, which tells one port of a device from the other, shows.
  QString ShownName(int row, bool selected, int visible) const;
  // How much of a cell of the column, w wide, lies inside the list's view.
  int VisibleWidth(int column, int w) const;
  void add_Row(const QString &name);
  void Set_Ports_In();
  void Set_Ports_Out();
  void SELECT_PORT(int index);

  // The rows never move sideways, so the row number and the start of the port
  // name stay in view; a row the program selects is brought into view up or
  // down, a row the user clicks stays where it is.
  void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
  // The tool tip over a row is its port's whole name.
  bool viewportEvent(QEvent *event) override;
  // A click scrolls at once and again once the double-click time has passed;
  // neither moves the rows.
  void mousePressEvent(QMouseEvent *event) override;
  void timerEvent(QTimerEvent *event) override;

private:
  void fill(int count, const std::array<std::string, 129> &names);
  bool clicking_ = false;
};

} // namespace vez3
