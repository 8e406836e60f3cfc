#pragma once
#include <vector>

#include "platform/toolkit/Menus.h"

namespace vez3 {

// The Wavetables window's bar: "&File", "&Edit" and "Wavetable Generator".
// "Close" is a plain item here: it hides the window, it does not quit.
std::vector<MenuSpec> WaveTMenuTable();
namespace WaveTMenu {
// The bar's one instance, built on first use.
MenuBar &WaveTMenu();
} // namespace WaveTMenu

} // namespace vez3
