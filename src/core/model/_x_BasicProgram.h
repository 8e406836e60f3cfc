#pragma once
#include <string>

#include "core/model/Bytes.h"

namespace vez3::_x_BasicProgram {

// The initial program: the whole content of "Basic Program.vez3p", a raw
// 4096-byte program image. The file is read on the first call and its content
// kept for the rest of the run; when it cannot be read the result is empty and
// stays empty.
const Bytes &BasicProgram();

// The file the first call of BasicProgram reads. The start-up sets it to the
// resource folder's "Basic Program.vez3p" before the edit buffer is made.
void SetPath(const std::string &path);
// Replaces the kept image (tests, and a start-up that has the image in memory).
void SetImage(const Bytes &image);
// Forgets the kept image and the path.
void Reset();

inline constexpr const char *kFileName = "Basic Program.vez3p";

} // namespace vez3::_x_BasicProgram
