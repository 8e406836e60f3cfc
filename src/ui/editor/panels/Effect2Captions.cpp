/*
 * Hands a panel face's painter and redraw callback to the shared effect relabelling with base 80.
 */
#include "ui/editor/panels/Effect2Captions.h"

#include "ui/editor/panels/EffectRelabel.h"

namespace vez3::ui::Effect2Captions {

void Par_SetValue_FX2_type(const PanelFace &panel) {
  if (!panel.bgh) return;
  EffectRelabel::Relabel(
      *panel.bgh,
      [&panel](std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, bool erase) {
        // Tested here because the lambda around it is always set, so Relabel's own check cannot
        // notice an unset callback.
        if (panel.reDrawRect)
          panel.reDrawRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                           static_cast<int>(h), erase);
      },
      kBase);
}

} // namespace vez3::ui::Effect2Captions
