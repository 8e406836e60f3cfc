/*
 * Draws small round lamps that light on a trigger and go dark by themselves. The constructor pairs
 * each lamp with its own timer. A trigger sets Lit and rearms that timer, whose action clears Lit
 * and repaints, so the lamps never affect one another.
 */
#include "ui/midi/MIDIIndicator.h"

#include <QPainter>

namespace vez3 {

MidiLamp::MidiLamp(QWidget *parent, QColor litColour) : Canvas(parent), lit_(litColour) {
  setAttribute(Qt::WA_TranslucentBackground);
  resize(7, 7);
}

void MidiLamp::Event_Paint(QPainter &g, const QRegion &) {
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(Lit ? lit_ : MIDIIndicator::DarkColour());
  g.drawEllipse(QRectF(0, 0, 7, 7));
}

MIDIIndicator::MIDIIndicator(QWidget *parent) : Canvas(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  resize(59, 12);
  const QColor in(0xD9, 0xAD, 0x48), out(0xBA, 0xDC, 0x45);
  // The references let the loop below fill the member pointers themselves.
  struct Def {
    MidiLamp *&lamp;
    Timer *&timer;
    int left;
    const char *tip;
    QColor colour;
  } defs[] = {{C_IN, Timer_IN, 0, "MIDI In", in},
              {C_KBD, Timer_KBD, 16, "MIDI IN Controller", in},
              {C_OUT, Timer_OUT, 32, "MIDI Out", out}};
  for (auto &d : defs) {
    d.lamp = new MidiLamp(this, d.colour);
    d.lamp->move(d.left, 2);
    d.lamp->setToolTip(d.tip);
    d.timer = new Timer(this, kPeriodMs, Timer::Off);
    // The action runs long after the loop, so it captures a copy of the pointer, not d.
    MidiLamp *lamp = d.lamp;
    d.timer->Action = [lamp] {
      lamp->Lit = false;
      lamp->Invalidate();
    };
  }
}

void MIDIIndicator::Trigger(MidiLamp *lamp, Timer *timer) {
  if (!lamp->Lit) {
    lamp->Lit = true;
    lamp->Invalidate();
  }
  // Rearmed even when already lit, which extends the light.
  timer->setMode(Timer::Single);
}

void MIDIIndicator::Trigger_IN() { Trigger(C_IN, Timer_IN); }
void MIDIIndicator::Trigger_KBD() { Trigger(C_KBD, Timer_KBD); }
void MIDIIndicator::Trigger_OUT() { Trigger(C_OUT, Timer_OUT); }

} // namespace vez3
