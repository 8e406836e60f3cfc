#pragma once
#include <string>

class QLineEdit;

namespace vez3 {

class P3_program;

// A name in a dialog's text field. The field shows the name's bytes as every
// view shows a program's name (ProgramRows::NameText). The name goes back
// only when the user changed that text: a name confirmed as shown keeps its
// bytes as they are (padding, the characters breeding draws, received bytes
// of 80h and above, control bytes); only typed text is mapped to the
// characters a name takes (SetNameTyped).
namespace NameField {

// Shows the 20 name bytes of a program in the field, without the spaces and
// NUL padding around them, and remembers the text shown.
void Show(QLineEdit &field, const std::string &nameBytes);
// Shows the name bytes whole, padding included (a wave's 8-byte name), and
// remembers the text shown.
void ShowWhole(QLineEdit &field, const std::string &nameBytes);
// Whether the field's text differs from what Show put there.
bool Edited(const QLineEdit &field);
// The field's name into the program: the typed text when edited; otherwise
// the program's name stays as it is.
void Take(const QLineEdit &field, P3_program &program);

} // namespace NameField
} // namespace vez3
