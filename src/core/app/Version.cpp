/*
 * Hands out the version literal, zero-terminated, as a C string.
 */
#include "core/app/Version.h"

namespace vez3 {
const char *VersionText() { return kVersionText.data(); }
} // namespace vez3
