#pragma once
#include <QString>
#include <string>

#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

class QLabel;
class QPushButton;

namespace vez3 {

// Where a command on several bank slots is while it waits for the
// synthesizer's answers ("Reading U2 P 34 from the synthesizer: 33 of 64
// read."), with Stop: a small window over the window in use that takes no
// focus from it. It shows once such a command has waited a second (quick
// answers show nothing) and goes when the command is done, given up or
// stopped. Stop, or Esc here or in the main window, stops the command.
class ReadingNoteWindow : public Window {
  Q_OBJECT
public:
  ReadingNoteWindow();

  QLabel *Stat;
  QPushButton *Stop;
  Timer *TimerShow;

  // The command's progress now; empty when none waits.
  void Follow(const std::string &text);
  void TimerShow_Action();
  void Stop_Action();
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;
};

// The window's single instance, made on first use (hidden).
ReadingNoteWindow &ReadingNote();
// The progress of the commands that wait for the synthesizer is shown from now on.
void InstallReadingNote();

} // namespace vez3
