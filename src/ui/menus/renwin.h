#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/toolkit/Surface.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vez3 {
class P3_program;
class SlotFollower;
}

namespace vez3::ui {

// The modal dialog in which a program gets a new name and, for most kinds of
// program, a new category. The target code tells what is renamed: "BN" a
// program of the bank store (written to its slot of the synthesizer at once),
// "ED" the edit buffer (sent at once), "SN" a snapshot, "LL" a library record,
// "PHAN" a program of the current Phantom bank. Each preparation makes a new
// dialog from the design, shows it modally and returns once it has closed;
// closing destroys it.
class renwin : public Dialog {
  Q_OBJECT
public:
  renwin();
  ~renwin() override;

  // The dialog while it is open, else null.
  static renwin *Open();

  static void Set_Rename(P3_program &program, std::int64_t bank, std::int64_t number, const std::string &target);
  static void Set_RenameLib(std::int64_t category, std::int64_t index, const std::string &target);
  static void Set_RenamePhan(std::int64_t slot);

  std::string Typex;
  std::int64_t BankX = 0;
  std::int64_t ProgX = 0;
  std::int64_t categX = 0;

  QLineEdit *EText;
  QLabel *Categ1;
  QLabel *Categ;
  QPushButton *PushButton1; // Cancel
  QPushButton *PushButton2; // OK

  void PushButton2_Action();
  void PushButton1_Action();
  bool Categ_MouseDown();
  void Categ_Open();
  // The category pop-up's choice ("RN").
  void SetCategory(int category);

  bool Event_KeyDown(const QString &key) override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ShowModal();
  // "BN": the slot's program as the bank store holds it once the
  // synthesizer's answer landed: the dialog shows its name, unless the user
  // typed, and its category, unless the user chose one; OK renames the slot's
  // program as the synthesizer holds it then.
  void ShowSlotProgram(const P3_program &slot);
  SlotFollower *follower_ = nullptr;
  bool categoryChosen_ = false;
};

} // namespace vez3::ui
