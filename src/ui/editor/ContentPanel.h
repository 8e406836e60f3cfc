#pragma once
#include <initializer_list>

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
  // The least size at which the panel shows each of its controls whole; a
  // smaller content area scrolls it. 0 x 0 fits any (a panel that pages
  // itself).
  virtual QSize LeastSize() const { return {}; }
  // How far right and down the given controls reach in their parent.
  static QSize Reach(std::initializer_list<const QWidget *> controls);
  void Event_Paint(QPainter &g, const QRegion &areas) override;
};

// Moves and sizes any widget as setBounds does.
void SetBounds(QWidget &w, int left, int top, int width, int height);

} // namespace vez3::ui
