#pragma once
#include <vector>

// The content area's views and the steps that switch between them.
namespace vez3::ContentViews {

// Display types. There is no type 5; any other value shows no view.
inline constexpr int kBank = 1;
inline constexpr int kVoice = 2;
inline constexpr int kMorpher = 3;
inline constexpr int kGenetics = 4;
inline constexpr int kGlobal = 6;

// Where hidden panels are moved, out of sight.
inline constexpr int kHiddenTop = -10100;
inline constexpr int kHiddenGlobalTop = -12100;
inline constexpr int kHiddenGroupLeft = -3000;

// Settings-file kinds of the genetics and morpher engines.
inline constexpr int kGeneticsSettings = 77;
inline constexpr int kMorpherSettings = 88;

enum class Step {
  HideVoice,
  HideBank,
  HideGenerator,
  HideMorpher,
  HideGlobal,
  ShowVoice,
  ShowBank,
  ShowGenerator,
  ShowMorpher,
  ShowGlobal
};

// The steps of switching from the current type to the requested one: nothing
// when they are equal; otherwise every view but the requested one is hidden,
// in the order voice, bank, genetics, morpher, global, and then the requested
// view is shown (no show step for a type without a view).
std::vector<Step> SwitchSteps(int current, int requested);

} // namespace vez3::ContentViews
