/*
 * Shows name bytes in a text field and tells typed text from untouched text. ShowWhole keeps the
 * shown text as a property of the field itself and Edited compares with it, so one of the Show
 * functions must run before Edited or Take.
 */
#include "ui/controls/NameField.h"

#include <QLineEdit>
#include <QVariant>

#include "core/model/P3_program.h"
#include "ui/controls/ProgramRows.h"

namespace vez3::NameField {

namespace {
constexpr const char *kShown = "vez3NameShown";
}

void Show(QLineEdit &field, const std::string &nameBytes) {
  // The length 2 keeps the NUL in the set. A name of padding alone finds nothing and shows as
  // empty.
  const std::size_t first = nameBytes.find_first_not_of(std::string(" \0", 2));
  std::string name;
  if (first != std::string::npos)
    name = nameBytes.substr(first, nameBytes.find_last_not_of(std::string(" \0", 2)) - first + 1);
  ShowWhole(field, name);
}

void ShowWhole(QLineEdit &field, const std::string &nameBytes) {
  field.setText(ProgramRows::NameText(nameBytes));
  // As the field holds it, so that an untouched field always compares equal.
  field.setProperty(kShown, field.text());
}

bool Edited(const QLineEdit &field) { return field.text() != field.property(kShown).toString(); }

void Take(const QLineEdit &field, P3_program &program) {
  if (Edited(field)) program.SetNameTyped(field.text().toStdString());
}

} // namespace vez3::NameField
