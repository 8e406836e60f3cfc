#pragma once
#include <QColor>

#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

namespace vez3 {

// One round lamp, 7 x 7 pixels, drawn lit or dark; it paints nothing else.
class MidiLamp : public Canvas {
  Q_OBJECT
public:
  MidiLamp(QWidget *parent, QColor litColour);
  bool Lit = false;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

private:
  QColor lit_;
};

// The three MIDI activity lamps of the top strip: synthesizer input,
// keyboard-controller input and output. A trigger lights its lamp and keeps it
// lit until 500 ms after the last trigger; a lamp is redrawn only when it
// changes between dark and lit.
class MIDIIndicator : public Canvas {
  Q_OBJECT
public:
  explicit MIDIIndicator(QWidget *parent = nullptr);

  void Trigger_IN();
  void Trigger_KBD();
  void Trigger_OUT();

  MidiLamp *C_IN, *C_KBD, *C_OUT;
  Timer *Timer_IN, *Timer_KBD, *Timer_OUT;
  bool M_IN() const { return C_IN->Lit; }
  bool M_KBD() const { return C_KBD->Lit; }
  bool M_OUT() const { return C_OUT->Lit; }

  static constexpr int kPeriodMs = 500;
  static QColor DarkColour() { return QColor(0x46, 0x35, 0x0F); }

private:
  static void Trigger(MidiLamp *lamp, Timer *timer);
};

} // namespace vez3
