#pragma once
#include <cstdint>
#include <functional>

class QPainter;

namespace vez3::ui {

class Group_Class;

// The effect panels name their three multi-purpose knobs after the effect
// type, narrow or widen the ranges of the second and third, and show the sync
// switch and sync rate knob only for the two delay types. One routine serves
// both effects; base is the effect's on/off parameter (70 or 80), so the type
// is base + 1, the knobs base + 3 to base + 5, sync base + 6 and its rate
// base + 7. Display only: nothing is written to the edit buffer or sent.
namespace EffectRelabel {

inline constexpr int kEffect1 = 70;
inline constexpr int kEffect2 = 80;

enum class Visibility {
  OffKeep,  // hide sync; the first knob and the sync rate keep their visibility
  SyncRule, // show sync; sync off shows the first knob, on shows the sync rate
  Plain,    // show the first knob, hide sync and sync rate
};

struct Row {
  const char *caption1;
  const char *caption2;
  int max2, list2;
  const char *caption3;
  int max3, list3;
  Visibility visibility;
};

// The row of an effect type 0-9, or nullptr for any other value.
const Row *RowFor(int type);

// Relabels the effect panel from the shown type (base + 1) and sync (base + 6),
// then invalidates the rectangles of sync, the three knobs and the sync rate.
// After the range steps the second and third knobs show the edit buffer's
// bytes again, held to their new ranges, so a range that narrowed and widened
// again never leaves a clamped value behind for the next drag to start from.
//
// bgh is the panel's picture; reDrawRect(left, top, width, height, erase)
// invalidates a rectangle of the panel. Both effect panels use this routine.
using InvalidateRect = std::function<void(std::int64_t, std::int64_t, std::int64_t, std::int64_t, bool)>;
void Relabel(QPainter &bgh, const InvalidateRect &reDrawRect, int base);
void Relabel(Group_Class &panel, int base);

} // namespace EffectRelabel
} // namespace vez3::ui
