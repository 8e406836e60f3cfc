#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "platform/toolkit/Surface.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace vez3::ui {

// "Program Bank Names": the names of one bank, of the four user or the four
// factory banks as plain text, with numbers and categories on request, and
// "Copy to clipboard". Closing discards it.
class BankPreviewWindow : public Window {
  Q_OBJECT
public:
  BankPreviewWindow();

  QString Result;
  QPushButton &oks() const { return *ok_; }
  QPushButton &scl() const { return *copy_; }
  QPlainTextEdit &EditField1() const { return *text_; }
  QPushButton &QvmBut(int index) const { return *banks_.at(static_cast<std::size_t>(index)); }
  QPushButton &QvmButU() const { return *user_; }
  QPushButton &QvmButF() const { return *factory_; }
  QCheckBox &CheckB_num() const { return *numbers_; }
  QCheckBox &CheckB_cat() const { return *categories_; }

  QString PrintBank(std::int64_t bank) const;
  void QvmBut_Action(int index);
  void QvmButU_Action();
  void QvmButF_Action();
  void CheckB_cat_Action();
  void scl_Action();
  void Event_Open() override;
  void Event_Resized() override;

private:
  void Show(const QString &listing);
  QPushButton *ok_ = nullptr, *copy_ = nullptr, *user_ = nullptr, *factory_ = nullptr;
  std::array<QPushButton *, 8> banks_{};
  QPlainTextEdit *text_ = nullptr;
  QCheckBox *numbers_ = nullptr, *categories_ = nullptr;
};

BankPreviewWindow &BankPreview();
BankPreviewWindow *BankPreviewOpen();

} // namespace vez3::ui
