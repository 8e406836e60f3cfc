/*
 * Looks up the shown effect type in a table and applies that row's captions, ranges and visibility
 * to the live parameter objects. Ranges change first, then values are reloaded from the edit
 * buffer, then captions and visibility are drawn through the painter, and last the affected
 * rectangles are invalidated. Both Relabel overloads end in the same routine, so the two effects
 * differ only in base.
 */
#include "ui/editor/panels/EffectRelabel.h"

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::ui::EffectRelabel {

namespace {

constexpr int kNumber = 0;   // value shown as a number
constexpr int kOnOff = 12;   // "OFF" / "ON"
constexpr int kShape = 324;  // "Sine" / "Saw"
constexpr int kSpeed = 329;  // "Off" / "Slow" / "Fast"

// The position in the table is the effect type, so rows must not be reordered. Each row gives the
// first knob's caption, then caption, maximum and value list for the second and third knobs.
constexpr Row kRows[] = {
    {"PARAM 1", "PARAM 2", 255, kNumber, "PARAM 3", 255, kNumber, Visibility::OffKeep},
    {"DELAY TIME", "FEEDBACK", 255, kNumber, "LPF CUTOFF", 255, kNumber, Visibility::SyncRule},
    {"DELAY TIME", "FEEDBACK", 255, kNumber, "LPF CUTOFF", 255, kNumber, Visibility::SyncRule},
    {"DEPTH", "RATE", 255, kNumber, "LPF CUTOFF", 255, kNumber, Visibility::Plain},
    {"DEPTH", "RATE", 255, kNumber, "FEEDBACK", 255, kNumber, Visibility::Plain},
    {"DEPTH", "RATE", 255, kNumber, "FEEDBACK", 255, kNumber, Visibility::Plain},
    {"FREQUENCY", "RESONANCE", 255, kNumber, "PARAM 3", 255, kNumber, Visibility::Plain},
    {"FREQUENCY", "TRACK", 1, kOnOff, "SHAPE", 1, kShape, Visibility::Plain},
    {"DRIVE", "SPEED", 2, kSpeed, "MIC DISTAN", 255, kNumber, Visibility::Plain},
    {"TIME", "TONE", 255, kNumber, "PRE DELAY", 255, kNumber, Visibility::Plain},
};

// Gives -1 when there is no edit buffer of full program size; a real byte is 0 or more, so Relabel
// can tell the two apart and leave the knobs alone.
int EditByte(int offset) {
  const auto &edit = Declaration_Module::EVL_EDIT;
  return edit && edit->Size() == P3_program::kSize ? edit->Byte(offset) : -1;
}

} // namespace

const Row *RowFor(int type) {
  return type >= 0 && type < static_cast<int>(std::size(kRows)) ? &kRows[type] : nullptr;
}

void Relabel(Group_Class &panel, int base) {
  Relabel(panel.bgh(),
          [&panel](std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, bool erase) {
            panel.reDrawRect(x, y, w, h, erase);
          },
          base);
}

void Relabel(QPainter &g, const InvalidateRect &reDrawRect, int base) {
  QvmVirCont *type = ParCont(base + 1);
  QvmVirCont *knob1 = ParCont(base + 3);
  QvmVirCont *knob2 = ParCont(base + 4);
  QvmVirCont *knob3 = ParCont(base + 5);
  QvmVirCont *sync = ParCont(base + 6);
  QvmVirCont *rate = ParCont(base + 7);
  // One missing parameter object stops the whole routine, including the invalidation at its end.
  if (!type || !knob1 || !knob2 || !knob3 || !sync || !rate) return;

  // A type outside 0 to 9 changes no control, but the rectangles below are still invalidated.
  if (const Row *row = RowFor(type->xValue)) {
    knob2->changeMinMax(0, row->max2, row->list2);
    knob3->changeMinMax(0, row->max3, row->list3);
    // Must follow changeMinMax, so that the stored byte meets the new range. With 200 stored, type
    // 7 holds the second knob to 0-1, and going back to type 3 (0-255) shows 200 again. The false
    // keeps the value from being sent.
    for (QvmVirCont *knob : {knob2, knob3}) {
      const int stored = EditByte(knob->xIndex);
      if (stored >= 0) knob->setValue(stored, false);
    }
    knob1->setCaption(row->caption1, g);
    knob2->setCaption(row->caption2, g);
    knob3->setCaption(row->caption3, g);
    switch (row->visibility) {
    case Visibility::OffKeep:
      sync->setVisible(false, g);
      break;
    case Visibility::SyncRule:
      sync->setVisible(true, g);
      // The first knob and the sync rate take turns: for type 1, sync 0 shows DELAY TIME, while
      // any other sync value shows the rate knob instead.
      if (sync->xValue == 0) {
        rate->setVisible(false, g);
        knob1->setVisible(true, g);
      } else {
        knob1->setVisible(false, g);
        rate->setVisible(true, g);
      }
      break;
    case Visibility::Plain:
      knob1->setVisible(true, g);
      sync->setVisible(false, g);
      rate->setVisible(false, g);
      break;
    }
  }
  for (const QvmVirCont *c : {sync, knob1, knob2, knob3, rate})
    if (reDrawRect) reDrawRect(c->Left, c->Top, c->Width, c->Height, false);
}

} // namespace vez3::ui::EffectRelabel
