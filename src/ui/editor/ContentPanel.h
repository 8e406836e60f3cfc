#pragma once
#include "platform/toolkit/Surface.h"

namespace vez3::ui {

// A panel of the main window's content area. setBounds sets left, top, width
// and height in that order, each only when it differs, so an unchanged call
// moves nothing; a negative size is taken as 0. The panel paints the editor's
// dark panel background.
class ContentPanel : public Canvas {
  Q_OBJECT
public:
  explicit ContentPanel(QWidget *parent = nullptr);
  virtual void setBounds(int left, int top, int width, int height);
  void setTop(int top);
  void setLeft(int left);
  void Event_Paint(QPainter &g, const QRegion &areas) override;
};

// Moves and sizes any widget as setBounds does.
void SetBounds(QWidget &w, int left, int top, int width, int height);

} // namespace vez3::ui
