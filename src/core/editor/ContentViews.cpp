/*
 * Works out a change of content view as plain data for the caller to carry out. The hide steps
 * depend on the requested type alone, so going from 1 to 2 gives HideBank, HideGenerator,
 * HideMorpher, HideGlobal and then ShowVoice.
 */
#include "core/editor/ContentViews.h"

namespace vez3::ContentViews {

std::vector<Step> SwitchSteps(int current, int requested) {
  std::vector<Step> steps;
  if (current == requested) return steps;
  if (requested != kVoice) steps.push_back(Step::HideVoice);
  if (requested != kBank) steps.push_back(Step::HideBank);
  if (requested != kGenetics) steps.push_back(Step::HideGenerator);
  if (requested != kMorpher) steps.push_back(Step::HideMorpher);
  if (requested != kGlobal) steps.push_back(Step::HideGlobal);
  switch (requested) {
  case kVoice: steps.push_back(Step::ShowVoice); break;
  case kBank: steps.push_back(Step::ShowBank); break;
  case kGenetics: steps.push_back(Step::ShowGenerator); break;
  case kMorpher: steps.push_back(Step::ShowMorpher); break;
  case kGlobal: steps.push_back(Step::ShowGlobal); break;
  default: break;
  }
  return steps;
}

} // namespace vez3::ContentViews
