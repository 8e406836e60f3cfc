#pragma once
#include <string_view>

namespace vez3 {
// The editor's version text, shown in the about panel.
inline constexpr std::string_view kVersionText = "1.9.0 - Feb 10, 2026";
const char *VersionText();
} // namespace vez3
