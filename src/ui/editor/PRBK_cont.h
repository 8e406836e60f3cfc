#pragma once
#include "ui/editor/ContentPanel.h"

namespace vez3::ui {

// Placeholder: the bank panel of the main window until the bank browser lands.
// Its own visibility flag follows the view switching; the program commands of
// the main window read it.
class PRBK_cont : public ContentPanel {
  Q_OBJECT
public:
  explicit PRBK_cont(QWidget *parent = nullptr) : ContentPanel(parent) {}
  bool Visible = false;
};

} // namespace vez3::ui
