#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace vez3 {
class P3_program;
class QvmBut;
class QvmGridCont;
} // namespace vez3

class QWidget;

// What the two breeding panels share about their program sources: the source
// and breeding buttons made from their design values, the captions the source
// buttons give themselves, what a source button puts into its program grid
// and what a grid row shows.
namespace vez3::ui::BreedingSources {

// The indexes of the source buttons: banks 0-7, then the arpeggiator
// programs, the category menu and (in the genetics panel only) the kids.
inline constexpr int kArps = 10;
inline constexpr int kByCategory = 11;
inline constexpr int kFromKids = 12;

struct Design {
  int left = 0, top = 0, width = 0, height = 18;
};

// A member of a button set: its index, its place and size, no focus, the
// placeholder caption "BANKS" until it opens, and its two events bound to the
// panel's handlers for the set, each given the member.
QvmBut *MakeMember(QWidget *panel, int index, Design design, std::function<void(QvmBut &)> openMe,
                   std::function<void(QvmBut &)> changed);

// A program grid of style 1 at its place, with no rows until its panel fills
// it, taking the keyboard focus, its cells captioned by RowCaption and its
// choices handed to the panel.
QvmGridCont *MakeGrid(QWidget *panel, Design design, std::function<void(std::int64_t row)> valueChanged);

// Skinned look, command 9999 (a click raises Changed), then the caption by
// index: "U-1" .. "F-8", "Arps", "By Category", "From Kids"; other indexes
// keep an empty caption.
void OpenSourceButton(QvmBut &button);
// The same set-up with a caption of the holder's choosing.
void OpenButton(QvmBut &button, const QString &caption);

// Fills the grid from the source of the index: a bank, the arpeggiator
// programs, a category chosen from the pop-up menu or the kids' copies in
// bank 8. Any other index, a dismissed menu and the kids before the first
// breeding leave the grid as it was.
void FillFromSource(QvmGridCont &grid, int index);

// A grid row's text: column 0 the slot label ("U1 P 01"; empty for bank 8),
// 1 the program's name, 2 its category name, any other column empty.
QString RowCaption(const QvmGridCont &grid, std::int64_t row, std::int64_t column);

// The program of the grid's selected row; null while no row is selected or
// its slot is empty.
P3_program *SelectedProgram(const QvmGridCont &grid);

} // namespace vez3::ui::BreedingSources
