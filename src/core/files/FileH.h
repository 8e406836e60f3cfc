#pragma once
#include <string>

#include "core/model/Bytes.h"

namespace vez3::FileH {

// The whole file at the native path; empty when it is missing, empty or
// cannot be read.
Bytes Load_Binary_File(const std::string &path);

// A proposed file name made safe for a save dialog: each of / \ | . , : ;
// becomes a space (other bytes, multi-byte characters too, pass unchanged),
// then leading and trailing white space is removed.
std::string checkFileName(const std::string &name);

} // namespace vez3::FileH
