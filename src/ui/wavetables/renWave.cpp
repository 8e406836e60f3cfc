/*
 * Lets the user change one wave's name and slot. renWave() supplies the dialog, Set_Rename fills
 * it and blocks until it closes, and only the OK handler writes to WaveTModule, using the Row
 * stored beforehand. The combo box's index ties the numbers together: index 0 is shown as 33 and
 * stored as slot 32.
 */
#include "ui/wavetables/renWave.h"

#include <QRegularExpression>

#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/NameField.h"

namespace vez3 {

namespace {
RenWaveDialog *gDialog = nullptr;
}

RenWaveDialog::RenWaveDialog() : Dialog(nullptr) {
  setWindowTitle(QStringLiteral("Rename "));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(291, 101);
  const QFont system = MakeFont(QStringLiteral("System"), 12);
  const QFont arial = MakeFont(QStringLiteral("Arial"), 11);
  EText = new QLineEdit(this);
  EText->setGeometry(107, 9, 78, 23);
  EText->setFont(system);
  Categ1 = new QLabel(QStringLiteral("Slot Destination:"), this);
  Categ1->setGeometry(40, 43, 89, 20);
  Categ1->setFont(system);
  ComboB = new QComboBox(this);
  ComboB->setGeometry(152, 41, 69, 20);
  ComboB->setEditable(true);
  ComboB->setCompleter(nullptr);
  // Enter must not add typed text as a new item, since an item's index stands for its slot.
  ComboB->setInsertPolicy(QComboBox::NoInsert);
  for (int s = 33; s <= 64; ++s) ComboB->addItem(QString::number(s));
  ComboB->setCurrentIndex(-1);
  PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
  PushButton1->setGeometry(71, 72, 69, 22);
  PushButton1->setFont(arial);
  PushButton1->setAutoDefault(false);
  PushButton2 = new QPushButton(QStringLiteral("OK"), this);
  PushButton2->setGeometry(152, 72, 69, 22);
  PushButton2->setFont(arial);
  PushButton2->setDefault(true);
  connect(ComboB, &QComboBox::editTextChanged, this, [this](const QString &t) { ComboB_TextChanged(t); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

void RenWaveDialog::Set_Rename(std::int64_t row, std::int64_t slot, const std::string &name) {
  // A slot outside the user slots has no row: none is chosen.
  ComboB->setCurrentIndex(slot >= 32 && slot <= 63 ? static_cast<int>(slot - 32) : -1);
  NameField::ShowWhole(*EText, name);
  // Must be set before exec(), which returns only after the OK handler has used it.
  Row = row;
  exec();
  // A closed dialog is discarded; the next use makes a new one.
  if (gDialog == this) {
    // Cleared at once because deleteLater() frees the dialog only later, and renWave() must not
    // hand it out meanwhile.
    gDialog = nullptr;
    deleteLater();
  }
}

void RenWaveDialog::ComboB_TextChanged(const QString &text) {
  const long n = renWave::LeadingNumber(text);
  // Typing "40" selects index 7; the "4" on the way there is out of range and leaves the index
  // alone.
  if (n >= 33 && n <= 64 && ComboB->currentIndex() != n - 33) {
    // setCurrentIndex() rewrites the edit text, which would otherwise call this handler again.
    const QSignalBlocker block(ComboB);
    ComboB->setCurrentIndex(static_cast<int>(n - 33));
  }
}

void RenWaveDialog::PushButton1_Action() { reject(); }

void RenWaveDialog::PushButton2_Action() {
  const int i = ComboB->currentIndex();
  // With no slot chosen, OK writes nothing and the dialog stays open.
  if (i < 0) return;
  WaveTModule::setWAVE_Position(Row, i + 32);
  // A name left as shown keeps its bytes, control bytes included.
  if (NameField::Edited(*EText)) WaveTModule::setWAVE_Name(Row, EText->text().toStdString());
  accept();
}

namespace renWave {

RenWaveDialog &renWave() {
  if (!gDialog) gDialog = new RenWaveDialog;
  return *gDialog;
}

RenWaveDialog *Current() { return gDialog; }

long LeadingNumber(const QString &text) {
  static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  // Twelve characters at most keep a long run of digits from overflowing a 64-bit long; " 40.5"
  // gives 40.
  const long v = m.captured(1).left(12).toLong(&ok);
  return ok ? v : 0;
}

} // namespace renWave
} // namespace vez3
