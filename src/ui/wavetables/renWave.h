#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <string>

#include "platform/toolkit/Surface.h"

namespace vez3 {

// The modal "Rename " dialog: a wave's new name and its destination slot
// (rows 33 to 64 for the slot bytes 32 to 63). OK writes the slot into the
// wave's stored message, and the name when the user changed its text (a name
// left as shown keeps its bytes); Cancel and the close button change nothing.
class RenWaveDialog : public Dialog {
  Q_OBJECT
public:
  RenWaveDialog();

  // The wave's 1-based index in the collection.
  std::int64_t Row = 0;

  QLineEdit *EText;
  QLabel *Categ1;
  QComboBox *ComboB;
  QPushButton *PushButton1; // "Cancel"
  QPushButton *PushButton2; // "OK"

  // Fills the dialog for the wave and shows it modally; returns when it closed.
  void Set_Rename(std::int64_t row, std::int64_t slot, const std::string &name);
  void ComboB_TextChanged(const QString &text);
  void PushButton1_Action();
  void PushButton2_Action();
};

namespace renWave {
// The dialog, created when there is none (a closed one is discarded).
RenWaveDialog &renWave();
// The open dialog, or null.
RenWaveDialog *Current();
// The leading decimal number of a text (fraction cut off); 0 when it does not
// begin with one.
long LeadingNumber(const QString &text);
} // namespace renWave

} // namespace vez3
