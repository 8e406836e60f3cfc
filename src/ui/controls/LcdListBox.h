#pragma once
#include <QColor>
#include <QTableWidget>
#include <cstdint>

#include "platform/toolkit/EventHook.h"

class QPainter;

namespace vez3 {

// A list box with the look of the synthesizer's display: every row shows a
// strip of the display picture behind its text, each column's text has a
// colour of its own, the selected row's text is near white and the area
// below the last row is black. Holders fill rows and columns with the
// table's own operations.
class List_BoxClass : public QTableWidget {
  Q_OBJECT
public:
  explicit List_BoxClass(QWidget *parent = nullptr);

  // Raised when the list opens, before it sets its own look.
  EventHook<void()> OpenMe;

  // Draws the left 240 pixels of the display picture, as tall as the cell,
  // stretched over the cell (0, 0, width, height).
  void List_CellBack(QPainter &g, int width, int height);
  // The text colour of a cell; `passed` is the colour the table would use.
  static QColor List_CellText(std::int64_t row, std::int64_t selectedRow, std::int64_t column, const QColor &passed);
  // Repaints by setting the column count to 2 and back to 1 (lists of one column).
  void RefreshMe();
  std::int64_t SelectedRow() const;

  virtual void Event_Open();

protected:
  bool event(QEvent *e) override;

private:
  bool opened_ = false;
};

} // namespace vez3
