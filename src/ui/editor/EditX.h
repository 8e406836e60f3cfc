#pragma once
#include "platform/toolkit/Menus.h"
#include "platform/toolkit/Surface.h"

namespace vez3::ui {

// The editor's main window. It exists from start-up until quit; closing it
// quits the application.
class EditXWindow : public Window {
  Q_OBJECT
public:
  EditXWindow();
  MenuHandlers &menuHandlers() { return handlers_; }

protected:
  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

private:
  MenuHandlers handlers_;
};

// The accessor: creates the window on first use.
EditXWindow &EditX();

} // namespace vez3::ui
