/*
 * Turns an envelope group into six indicator placements and paints them with DrawIndicators. The
 * four group routines differ only in the group they pass, and ForGroup picks one and reports
 * whether it drew.
 */
#include "ui/editor/panels/EnvIndicators.h"

#include "core/editor/EnvelopeModel.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3::ui::EnvIndicators {

std::vector<IndicatorPlacement> Placements(int group) {
  // The index is added to each base number, so index 1 puts DELAY at 135 and AMOUNT at 127. A
  // negative index means no envelope.
  const int k = EnvelopeParams::Index(group);
  if (k < 0) return {};
  std::vector<IndicatorPlacement> list;
  // DELAY, ATTACK, DECAY, SUSTAIN, RELEASE, AMOUNT
  for (int first : {134, 138, 142, 146, 150, 126})
    list.push_back({first + k, &_x_indi_p3_blank::indi_p3_blank, -8, -22});
  return list;
}

void indii_ENV_v(QPainter &bgh) { DrawIndicators(bgh, Placements(6)); }
void indii_ENV_f(QPainter &bgh) { DrawIndicators(bgh, Placements(7)); }
void indii_ENV_a1(QPainter &bgh) { DrawIndicators(bgh, Placements(8)); }
void indii_ENV_a2(QPainter &bgh) { DrawIndicators(bgh, Placements(9)); }

bool ForGroup(QPainter &bgh, int group) {
  switch (group) {
  case 6: indii_ENV_v(bgh); return true;
  case 7: indii_ENV_f(bgh); return true;
  case 8: indii_ENV_a1(bgh); return true;
  case 9: indii_ENV_a2(bgh); return true;
  default: return false;
  }
}

} // namespace vez3::ui::EnvIndicators
