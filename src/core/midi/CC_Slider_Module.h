#pragma once

namespace vez3::CC_Slider_Module {

// The synthesizer's slider position and pressure as last received
// (controllers 14 and 16).
extern int mSlider_1_Value;
extern int mSlider_1_Pressure;
// The values held by the slider module; only compared.
extern int Slider_1_Value;
extern int Slider_1_Pressure;

// Takes the values and does nothing with them.
void Set_Slider_1(int position, int pressure, bool unused);
void Reset();

} // namespace vez3::CC_Slider_Module
