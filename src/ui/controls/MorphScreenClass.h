#pragma once
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// A canvas that shows an off-screen picture of its own size. The owner draws
// into PPP through the picture's graphics and then asks for a repaint.
class MorphScreenClass : public Canvas {
  Q_OBJECT
public:
  explicit MorphScreenClass(QWidget *parent = nullptr);

  // None until the first setBounds.
  Picture PPP;

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  // Moves and sizes the canvas and starts a new, empty picture of that size.
  virtual void setBounds(int left, int top, int width, int height);
};

} // namespace vez3
