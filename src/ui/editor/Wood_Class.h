#pragma once
#include "platform/toolkit/Surface.h"
#include "ui/controls/LscrollClass.h"

namespace vez3::ui {

// A wooden side panel of the main window, left (woodType 0) or right (1).
// The right one carries a two-position bar, shown only when the window is
// too low for the voice editor, that pages the rows of group panels.
class Wood_Class : public Canvas {
  Q_OBJECT
public:
  explicit Wood_Class(QWidget *parent = nullptr);

  int woodType = 0;
  LscrollClass &LS() { return *ls_; }

  // Places the panel against its edge of the main window and resets the scroll
  // offset. The parameter area is re-arranged only while the voice editor is
  // shown, so a resize never leaves the current view.
  void ScaleMe();
  void reDraw(bool erase);
  void LS_Changed();

  void Event_Resized() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

private:
  LscrollClass *ls_;
};

} // namespace vez3::ui
