#pragma once
#include <QString>

#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

namespace vez3 {

class MIDIIndicator;

// The top strip's "ON-LINE" / "OFF-LINE" text. It shows the on-line flag as it
// is when it is drawn; a request restarts the one-second timer, whose firing
// redraws it.
class OnLineClass : public Canvas {
  Q_OBJECT
public:
  explicit OnLineClass(QWidget *parent = nullptr);
  // Asks for a redraw.
  void Status();
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  // The text the flag gives now.
  static QString Text();

  // The top strip's on-line timer, 1000 ms; its action calls Status.
  Timer *TimerONLINE;
};

// Registers the lamps and the on-line indicator of the top strip with the MIDI
// transport and the back ends: the three lamp triggers (the keyboard-controller
// lamp through the back ends' input handlers) and the start of the on-line timer.
void ConnectMidiIndicators(MIDIIndicator *lamps, OnLineClass *onLine);

} // namespace vez3
