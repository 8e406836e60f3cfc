#pragma once
#include <cstdint>
#include <functional>

#include "core/model/Bytes.h"
#include "core/model/P3_program.h"
#include "platform/toolkit/Surface.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vez3::ui {

// The add-to-library dialog: a copy of the program handed in, whose name and
// category the user may change; "OK" files the copy in the library, the
// program handed in stays as it was. Closing discards it.
class AddToWinWindow : public Window {
  Q_OBJECT
public:
  AddToWinWindow();

  P3_program ATL;
  std::int64_t categX = 0;

  QLabel &SText() const { return *head_; }
  QLineEdit &EText() const { return *name_; }
  QLabel &Categ1() const { return *catCaption_; }
  QLabel &Categ() const { return *cat_; }
  QPushButton &PushButton1() const { return *cancel_; }
  QPushButton &PushButton2() const { return *ok_; }

  void AddToLib(const P3_program &program);
  // The 26 categories at the mouse; the choice, if any, becomes categX.
  void PopCatAP();
  void SetCategory(std::int64_t category);
  void PushButton1_Action();
  // Escape cancels, as the Cancel button does.
  bool Event_KeyDown(const QString &key) override;
  void PushButton2_Action();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QLabel *head_ = nullptr, *catCaption_ = nullptr, *cat_ = nullptr;
  QLineEdit *name_ = nullptr;
  QPushButton *cancel_ = nullptr, *ok_ = nullptr;
};

AddToWinWindow &AddToWin();
AddToWinWindow *AddToWinOpen();

// Where "OK" files the record: the librarian's library list (registered by the
// librarian window); unset, straight into the library, whose category then
// becomes current.
std::function<void(const Bytes &record, std::int64_t category)> &AddToLibraryList();

} // namespace vez3::ui
