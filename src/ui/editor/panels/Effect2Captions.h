#pragma once
#include "ui/editor/panels/PanelBackgrounds.h"

namespace vez3::ui::Effect2Captions {

inline constexpr int kBase = 80; // on/off 80, type 81, knobs 83-85, sync 86, rate 87

// The effect 2 panel's relabelling by its effect type (81) and sync (86):
// the captions of knobs 83-85, the range and value texts of 84 and 85 (which
// show the edit buffer's byte again afterwards, display only), and the sync
// switch and sync rate knob shown only for the two delay types. It is the
// effect panels' shared relabelling (EffectRelabel) with effect 2's
// parameters; it draws into panel.bgh and invalidates the rectangles of 86,
// 83, 84, 85 and 87 through panel.reDrawRect. Sends nothing.
void Par_SetValue_FX2_type(const PanelFace &panel);

// Whether Par_SetValue of the effect 2 panel relabels after a parameter.
inline bool Relabels(int offset) { return offset == kBase + 1 || offset == kBase + 6; }

} // namespace vez3::ui::Effect2Captions
