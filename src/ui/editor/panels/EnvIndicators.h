#pragma once
#include <vector>

#include "ui/editor/panels/SectionIndicators.h"

class QPainter;

namespace vez3::ui::EnvIndicators {

// The blank indicator picture under the DELAY, ATTACK, DECAY, SUSTAIN,
// RELEASE and AMOUNT knobs of envelope group 6-9, in that order; empty for
// any other group. VELOCITY, LOOP and DESTINATION get none.
std::vector<IndicatorPlacement> Placements(int group);

void indii_ENV_v(QPainter &bgh);  // group 6, amplifier
void indii_ENV_f(QPainter &bgh);  // group 7, filter
void indii_ENV_a1(QPainter &bgh); // group 8, aux 1
void indii_ENV_a2(QPainter &bgh); // group 9, aux 2

// The routine of the panel's group; false when the group is not 6-9.
bool ForGroup(QPainter &bgh, int group);

} // namespace vez3::ui::EnvIndicators
