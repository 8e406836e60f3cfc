#pragma once
#include <array>
#include <cstdint>

#include "core/controls/GridModel.h"
#include "core/model/Bytes.h"

namespace vez3 {

// Which collection a template or wavetable list shows.
enum class ListKind { Filter, Sequencer, Wave };

// The colours of a list's style, 0xRRGGBB.
struct ListColours {
  std::array<std::uint32_t, 5> fore{};
  std::array<std::uint32_t, 5> foreSel{};
  std::uint32_t back = 0, backSel = 0, grid = 0;
};

// The rows, selection and scrolling of the filter, sequencer and wavetable
// lists, and the three operations that change the collection behind them:
// append a record, delete the selected one, clear all. The drawn control
// derives from it and shows or hides itself in ShowGrid.
class ListGridModel : public GridModel {
public:
  explicit ListGridModel(ListKind kind) : Kind(kind) {}

  const ListKind Kind;
  // Whether the list is shown (setVisible shows it while it has rows).
  bool Shown = false;

  // Cols 4, Rows 0, rows 46 high, and the column layout of the kind.
  void Set_Style();
  static ListColours StyleColours(ListKind kind);

  // The number of records in the collection.
  Int Count() const;
  // Shown with one row per record when there is any, else hidden (Rows kept).
  // A top row or position left past the rows by a clear comes back in range.
  void setVisible();
  // Appends a copy of the record (filter and sequencer: a 4096-byte image;
  // wave: one whole message). No redraw, no change of visibility.
  void Add(const Bytes &record);
  // Deletes the selected record; later ones move up; Row stays. Then setVisible.
  void Delete();
  // Removes every record; Row, TopIndex and Value stay. Then setVisible.
  void Reset();
  // The arrow keys: the selection one row up or down; going down the list
  // scrolls one row once the selection and the top row together pass the
  // last whole row.
  void Increment(Int step);
  // A press in the rows area: the row under y selects (contextual presses do
  // not); true when a row was pressed.
  Int RowAt(Int y) const { return get_Row(0, y); }

protected:
  virtual void ShowGrid(bool shown) { Shown = shown; }
};

} // namespace vez3
