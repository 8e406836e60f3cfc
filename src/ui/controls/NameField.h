#pragma once
#include <string>

class QLineEdit;

namespace vez3 {

class P3_program;

// A program's name in a dialog's text field. The field shows the name as
// every view shows it (ProgramRows::NameText), without the spaces and NUL
// padding around it. The name goes back into the program only when the user
// changed that text: a name confirmed as shown keeps its bytes as they are
// (padding, the characters breeding draws, received bytes of 80h and above,
// control bytes); only typed text is mapped to the characters a name takes
// (SetNameTyped).
namespace NameField {

// Shows the 20 name bytes in the field and remembers the text shown.
void Show(QLineEdit &field, const std::string &nameBytes);
// Whether the field's text differs from what Show put there.
bool Edited(const QLineEdit &field);
// The field's name into the program: the typed text when edited; otherwise
// the program's name stays as it is.
void Take(const QLineEdit &field, P3_program &program);

} // namespace NameField
} // namespace vez3
