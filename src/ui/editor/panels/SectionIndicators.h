#pragma once
#include <QImage>
#include <vector>

class QPainter;

namespace vez3::ui {

// One indicator picture laid behind a knob: picture at the knob's Left + dx,
// Top + dy.
struct IndicatorPlacement {
  int param;
  const QImage &(*picture)(); // the shipped picture's accessor
  int dx;
  int dy;
};

// Draws each placement's picture unscaled into bgh at the knob's current
// Left + dx, Top + dy, in order (a later picture covers an earlier one).
// A missing picture or parameter object is skipped.
void DrawIndicators(QPainter &bgh, const std::vector<IndicatorPlacement> &placements);

// The fixed indicator pictures of the section panels, drawn once into the
// panel's background before its controls.
namespace SectionIndicators {

// The placements of group 1 (oscillators), 2 (mixer), 4 (filter),
// 5 (feedback), 15 (arpeggiator) or 16 (glide), in drawing order; empty for
// any other group.
std::vector<IndicatorPlacement> Placements(int group);

void indii_osc(QPainter &bgh);
void indii_glide(QPainter &bgh);
void indii_mixer(QPainter &bgh);
void indii_Fbk(QPainter &bgh);
void indii_Filt(QPainter &bgh);
void indii_Arp(QPainter &bgh);

// The routine of the panel's group; false when the group has none.
bool ForGroup(QPainter &bgh, int group);

} // namespace SectionIndicators
} // namespace vez3::ui
