#pragma once
#include "platform/toolkit/Surface.h"

namespace vez3::ui {

// A 12 x 12 padlock: each press flips it between open and closed, drawn as
// the left (open) or right (closed) cell of "lockBut.png". It only records
// its state; the patch maker reads it when it sends.
class PM_lock_Class : public Canvas {
  Q_OBJECT
public:
  static constexpr int kSize = 12;
  explicit PM_lock_Class(QWidget *parent = nullptr);

  bool ON() const { return mON; }
  // Stores the state and repaints, also when it does not change.
  void setON(bool on);
  void reDraw(bool erase);

  bool Event_MouseDown(int x, int y) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

protected:
  bool event(QEvent *e) override;

private:
  bool mON = false;
};

} // namespace vez3::ui
