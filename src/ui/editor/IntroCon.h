#pragma once
#include <functional>

#include "ui/editor/ContentPanel.h"

namespace vez3::ui {

// Placeholder: the splash and About panel until the application shell's own
// lands. The splash shows nothing yet and closes at once; closing it starts
// the main window's edit-buffer request, as the real splash does.
class IntroCon : public ContentPanel {
  Q_OBJECT
public:
  explicit IntroCon(QWidget *parent = nullptr) : ContentPanel(parent) {}
  bool About = false;
  // Hides the panel, moves it to the left of the window and clears the About state.
  void HideMe() {
    hide();
    setLeft(-100);
    About = false;
  }
  std::function<void()> SplashClosed;
};

} // namespace vez3::ui
