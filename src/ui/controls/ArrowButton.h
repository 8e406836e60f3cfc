#pragma once
#include <cstdint>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// A drawn push button with a left- or right-pointing arrow on a dark face. It
// looks pressed while held and raises Action when released over it.
class ArrowButton : public Canvas {
  Q_OBJECT
public:
  explicit ArrowButton(QWidget *parent = nullptr);

  bool Arbdowm = false;
  std::int64_t Facing = 0; // 0 left, 1 right, any other value no arrow

  EventHook<void()> Action;

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  virtual void reDraw(bool erase);
};

} // namespace vez3
