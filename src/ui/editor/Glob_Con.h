#pragma once
#include "ui/editor/ContentPanel.h"

namespace vez3::ui {

// Placeholder: the global settings panel until the global settings land.
class Glob_Con : public ContentPanel {
  Q_OBJECT
public:
  explicit Glob_Con(QWidget *parent = nullptr) : ContentPanel(parent) {}
};

} // namespace vez3::ui
