#pragma once
#include <string_view>

namespace vez3 {
// The editor's version text, shown in the about panel.
inline constexpr std::string_view kVersionText = "1.9.0 - Feb 10, 2026";
// The short version, drawn on the splash picture after "Version. ".
inline constexpr std::string_view kShortVersion = "1.9.0";
// The maker, named on the splash picture.
inline constexpr std::string_view kCompanyName = "Quarrytone Inc.";
const char *VersionText();
} // namespace vez3
