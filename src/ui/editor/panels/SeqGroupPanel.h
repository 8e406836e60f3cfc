#pragma once
#include <QRect>

#include "ui/editor/panels/PanelBackgrounds.h"

class QPainter;

namespace vez3::ui::SeqGroupPanel {

inline constexpr int kGroup = 17;
inline constexpr int kSeqMode = 430;
inline constexpr int kSeqLength = 390;
inline constexpr int kSceneA = 431; // 431-434: scenes A-D
inline constexpr int kBandHeight = 36;

// The sequencer group panel's background: the dark fill and the "SEQ MODE"
// label right-aligned 10 pixels left of the mode control.
void MakeSEQ(QPainter &g, int width, int height);

// The band that depends on the sequencer mode (value of parameter 430):
// scene mode shows the four scene switches with "A" to "D" above them,
// extended mode the sequence length with its "SEQ LENGTH" label. The band
// is filled first, drawn into the panel's picture and invalidated.
// Returns the band's rectangle.
QRect ParamS_SetValueS_Seq(const PanelFace &panel);

// Whether Par_SetValue of the sequencer panel redraws the band for a parameter.
inline bool ChangesBand(int offset) { return offset >= kSeqMode && offset <= kSeqMode + 4; }

} // namespace vez3::ui::SeqGroupPanel
