#pragma once
#include "ui/editor/ContentPanel.h"

namespace vez3 {
class QvmBut;
}

namespace vez3::ui {

class BankLista_cont;
class CatBankCont;

// The bank panel of the main window: seven buttons above either the strip of
// the eight bank lists (the user or the factory half in view) or the category
// view. Its own visibility flag follows the view switching; the program
// commands of the main window read it. Building it reads the bank stores and
// registers the bank browser's views; an all-banks file (".vez3") dropped on
// it opens in the bank loader.
class PRBK_cont : public ContentPanel {
  Q_OBJECT
public:
  explicit PRBK_cont(QWidget *parent = nullptr);
  ~PRBK_cont() override;
  bool Visible = false;

  BankLista_cont &BankHolder() const { return *bankHolder_; }
  CatBankCont &CatBank() const { return *catBank_; }
  QvmBut *BUT_VIEW() const { return butView_; }
  QvmBut *BUT_UB() const { return butUB_; }
  QvmBut *BUT_FB() const { return butFB_; }
  QvmBut *BUT_CT() const { return butCT_; }
  QvmBut *BUT_LB() const { return butLB_; }
  QvmBut *BUT_PH() const { return butPH_; }
  QvmBut *BUT_SEARCH() const { return butSearch_; }

  void BUT_VIEW_Changed();
  void BUT_UB_Changed();
  void BUT_FB_Changed();
  void BUT_CT_Changed();
  void BUT_LB_Changed();
  void BUT_PH_Changed();
  void BUT_SEARCH_Changed();

  void Event_Activate() override;
  void Event_Resized() override;
  bool Event_KeyDown(const QString &key) override;
  // The four lists of a page side by side (the strip pages the others), and
  // the category view's buttons.
  QSize LeastSize() const override;

private:
  BankLista_cont *bankHolder_;
  CatBankCont *catBank_;
  QvmBut *butView_, *butUB_, *butFB_, *butCT_, *butLB_, *butPH_, *butSearch_;
};

} // namespace vez3::ui
