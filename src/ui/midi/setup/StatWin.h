#pragma once
#include <QString>
#include <functional>

#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

class QLabel;

namespace vez3 {

// A small floating window without title bar that shows one line (the octave
// or note velocity just chosen with keys) and closes itself a second later.
// Keys typed while it has the focus keep playing notes.
class StatWinWindow : public Window {
  Q_OBJECT
public:
  StatWinWindow();
  ~StatWinWindow() override;

  Timer *Timer1;
  QLabel *Stat;

  void Timer1_Action();
  void Event_Activate() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;
};

// The window's single instance; a new one is created (visible, centred, its
// timer running) when none exists.
StatWinWindow &StatWin();
bool StatWin_Exists();

} // namespace vez3
