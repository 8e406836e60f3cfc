/*
 * Keeps a scrolling row list in step with the collection behind it: a vector of programs with a
 * separate count, or a vector of wavetable messages. Delete and Reset finish in setVisible, which
 * takes Rows from Count(), brings the scroll position back into range and shows or hides the list.
 * Add leaves that call to its caller, so many records can be appended before one refresh.
 */
#include "core/templates/ListGridModel.h"

#include <algorithm>

#include "core/files/Seq_Module.h"
#include "core/wavetables/WaveTModule.h"

namespace vez3 {

namespace {
using Int = GridModel::Int;

// Wave would get the sequencer's vector here, so callers branch on Wave first; the same holds for
// ColCount.
std::vector<P3_program> &Col(ListKind kind) {
  return kind == ListKind::Filter ? Seq_Module::FLT_COL : Seq_Module::SEQ_COL;
}
Int &ColCount(ListKind kind) {
  return kind == ListKind::Filter ? Seq_Module::FLT_COL_count : Seq_Module::SEQ_COL_count;
}
} // namespace

ListColours ListGridModel::StyleColours(ListKind kind) {
  ListColours c;
  c.fore = {0xEFEFEF, 0xEFEFEF, 0x61D0DA, 0xF0D6B3, 0xF0D6B3};
  c.foreSel = {0xFFFFFF, 0xFFFFFF, 0x61D0DA, 0xFFFFFF, 0xFFFFFF};
  if (kind == ListKind::Sequencer) c.fore[4] = c.foreSel[4] = 0xE85757;
  c.back = 0x000000;
  c.backSel = 0x4E4E4E;
  c.grid = 0x7C7C7C;
  return c;
}

void ListGridModel::Set_Style() {
  Cols = 4;
  Rows = 0;
  RowHeight = 46;
  setWidths({40, 140, 140, 20, 20});
  setTextSizes({12, 12, 11, 10, 10});
  switch (Kind) {
  case ListKind::Filter:
    setTextLefts({6, 6, 100, 180, 180});
    setTextTops({13, 27, 41, 17, 32});
    break;
  case ListKind::Sequencer:
    setTextLefts({6, 6, 116, 150, 184});
    setTextTops({13, 27, 41, 13, 16});
    break;
  case ListKind::Wave:
    setTextLefts({6, 40, 140, 180, 180});
    setTextTops({27, 27, 27, 17, 32});
    break;
  }
}

Int ListGridModel::Count() const {
  if (Kind == ListKind::Wave) return static_cast<Int>(WaveTModule::WaveSysexCol.size());
  return ColCount(Kind);
}

void ListGridModel::setVisible() {
  const Int n = Count();
  if (n <= 0) {
    ShowGrid(false);
    return;
  }
  Rows = n;
  // A clear followed by fewer rows may have left the top past the end.
  setTopIndex(TopIndex);
  // std::clamp needs an upper bound no lower than the lower one, so a negative Max is raised to 0.
  Value = std::clamp<Int>(TopIndex, 0, std::max<Int>(Max, 0));
  TopIndex = Value;
  ShowGrid(true);
  Action();
}

void ListGridModel::Add(const Bytes &record) {
  if (Kind == ListKind::Wave) {
    WaveTModule::WaveSysexCol.push_back(record);
    Rows = Count();
    return;
  }
  const Int before = ColCount(Kind);
  std::vector<P3_program> &col = Col(Kind);
  // The count, not the vector's size, tells how many templates exist. After one of 3 is deleted
  // the count is 2 and the size still 3; this leaves exactly one slot past the counted ones.
  col.resize(static_cast<std::size_t>(before) + 1);
  if (Kind == ListKind::Filter) Seq_Module::FltTemp_Add(record);
  else Seq_Module::SeqTemp_Add(record);
  Rows = before;
}

void ListGridModel::Delete() {
  const Int n = Count();
  if (n == 0 || Row < 0 || Row >= n) return;
  if (Kind == ListKind::Wave) {
    WaveTModule::WaveSysexCol.erase(WaveTModule::WaveSysexCol.begin() + Row);
    if (WaveTModule::WaveSysexCol.empty()) WaveTModule::EmptiedThisRun = true;
  } else {
    std::vector<P3_program> &col = Col(Kind);
    // Deleting row 1 of 4 copies block 2 into slot 1 and block 3 into slot 2; slot 3 keeps its old
    // data but falls outside the lowered count.
    for (Int i = Row; i <= n - 2; ++i)
      col[static_cast<std::size_t>(i)].SetData(col[static_cast<std::size_t>(i + 1)].Block());
    ColCount(Kind) = n - 1;
  }
  setVisible();
}

void ListGridModel::Reset() {
  if (Kind == ListKind::Wave) {
    WaveTModule::WaveSysexCol = std::vector<Bytes>();
    WaveTModule::EmptiedThisRun = true;
  } else {
    ColCount(Kind) = 0;
    Col(Kind).resize(1);
  }
  // setVisible returns early on an empty collection without touching Rows, so it is cleared here.
  Rows = 0;
  setVisible();
}

void ListGridModel::Increment(Int step) {
  if (Rows <= 0) return;
  // A Row left past the rows by a delete starts from the last row.
  const Int current = std::clamp<Int>(Row, -1, Rows - 1);
  // With 5 rows and Row left at 7, a step of -1 starts from 4 and selects 3.
  Int n = std::clamp<Int>(current + step, 0, Rows - 1);
  if (n == Row) return;
  Row = n;
  RaiseValueChanged(n);
  if (step < 0) {
    if (n < TopIndex && TopIndex > 0) SetPosition(TopIndex - 1);
  } else {
    const Int last = VisibleRows() - 1;
    if ((last < n + TopIndex || n < TopIndex) && TopIndex + 1 < Max) SetPosition(TopIndex + 1);
  }
  Action();
}

} // namespace vez3
