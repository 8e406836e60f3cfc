#pragma once
#include <functional>
#include <string>

#include "core/model/Bytes.h"

namespace vez3::_x_BasicProgram {

// The initial program: the whole content of "Basic Program.vez3p", a raw
// 4096-byte program image. The file is read on the first call and its content
// kept for the rest of the run. When the file is missing, cannot be read or
// does not hold exactly 4096 bytes, the built-in copy is kept instead (when one
// was given) and Problem() says what was wrong with the file; without a
// built-in copy the result is whatever was read, empty when nothing was.
const Bytes &BasicProgram();

// The file the first call of BasicProgram reads. The start-up sets it to the
// resource folder's "Basic Program.vez3p" before the edit buffer is made.
void SetPath(const std::string &path);
// The copy of the initial program built into the editor, used when the file
// is missing or damaged. An image that is not 4096 bytes is not taken.
void SetBuiltIn(const Bytes &image);
// Replaces the kept image (tests, and a start-up that has the image in memory).
void SetImage(const Bytes &image);
// What was wrong with the file when the built-in copy took its place; empty
// when the file was used (or has not been read yet). Set once per reading.
const std::string &Problem();
// Called with Problem() at the moment the built-in copy takes the file's place,
// so the user is told once.
void SetProblemReport(std::function<void(const std::string &)> report);
// Forgets the kept image, the path, the built-in copy, the problem and its report.
void Reset();

inline constexpr const char *kFileName = "Basic Program.vez3p";

} // namespace vez3::_x_BasicProgram
