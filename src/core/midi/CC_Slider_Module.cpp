/*
 * Remembers the last received slider position and pressure, so ControlChange starts the slider
 * timer only when one differs.
 */
#include "core/midi/CC_Slider_Module.h"

namespace vez3::CC_Slider_Module {

int mSlider_1_Value = 0;
int mSlider_1_Pressure = 0;
int Slider_1_Value = 0;
int Slider_1_Pressure = 0;

void Set_Slider_1(int, int, bool) {}

void Reset() {
  mSlider_1_Value = mSlider_1_Pressure = 0;
  Slider_1_Value = Slider_1_Pressure = 0;
}

} // namespace vez3::CC_Slider_Module
