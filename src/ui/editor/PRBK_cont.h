#pragma once
#include "ui/editor/ContentPanel.h"

namespace vez3::ui {

// Placeholder: the bank panel of the main window until the bank browser lands.
// Its own visibility flag follows the view switching; the program commands of
// the main window read it. Building it reads the bank stores; an all-banks
// file (".vez3") dropped on it opens in the bank loader.
class PRBK_cont : public ContentPanel {
  Q_OBJECT
public:
  explicit PRBK_cont(QWidget *parent = nullptr);
  bool Visible = false;

protected:
  void dragEnterEvent(QDragEnterEvent *e) override;
  void dropEvent(QDropEvent *e) override;
};

} // namespace vez3::ui
