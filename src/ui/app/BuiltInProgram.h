#pragma once

namespace vez3::ui {

// The editor's own copy of the initial program "Basic Program.vez3p", drawn up
// by the resource generator when the editor is built. The start-up hands it to
// the program model, which takes it when the file is missing or damaged.
inline constexpr int kBuiltInBasicProgramSize = 4096;
extern const unsigned char kBuiltInBasicProgram[kBuiltInBasicProgramSize];

} // namespace vez3::ui
