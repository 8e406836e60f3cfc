#include "ui/midi/OnLineClass.h"

#include <QPainter>
#include <QPointer>

#include "core/midi/MidiServices.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/MidiLayer.h"
#include "platform/toolkit/Graphics.h"
#include "ui/midi/MIDIIndicator.h"
#include "ui/midi/backends/MidiBackEnds.h"

namespace vez3 {

OnLineClass::OnLineClass(QWidget *parent) : Canvas(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  resize(44, 14);
  TimerONLINE = new Timer(this, 1000, Timer::Off);
  TimerONLINE->Action = [this] { Status(); };
}

void OnLineClass::Status() { Invalidate(); }

QString OnLineClass::Text() { return on_line_module::ON_LINE ? "ON-LINE" : "OFF-LINE"; }

void OnLineClass::Event_Paint(QPainter &g, const QRegion &) {
  QFont font = MakeFont("System", 8, true);
  g.setFont(font);
  g.setPen(QColor(0xF0, 0xF0, 0xF0));
  QString text = Text();
  DrawText(g, text, (width() - TextWidth(font, text)) / 2, height() - 2);
}

void ConnectMidiIndicators(MIDIIndicator *lamps, OnLineClass *onLine) {
  auto &s = midiServices();
  // The registrations hold guarded pointers: a trigger that arrives after the
  // top strip is gone reaches nothing.
  if (lamps) {
    QPointer<MIDIIndicator> l(lamps);
    s.Trigger_IN = [l] {
      if (l) l->Trigger_IN();
    };
    s.Trigger_OUT = [l] {
      if (l) l->Trigger_OUT();
    };
    MidiBackEnds::Trigger_KBD = [l] {
      if (l) l->Trigger_KBD();
    };
  }
  if (onLine) {
    QPointer<OnLineClass> o(onLine);
    s.StartTimerONLINE = [o] {
      if (o) o->TimerONLINE->setMode(Timer::Single);
    };
    s.ShowOnLine = [o] {
      if (o) o->Status();
    };
    // A problem of the MIDI layer goes on the MIDI set-up window's status
    // line; one that took the synthesizer's output with it (its JACK server
    // ended, a send failed): off line, shown at once.
    MidiLayer::SetProblemHook([](const std::string &text) {
      Call(midiServices().SetStatusText, text);
      if (!Module_MIDI::OutputIsOpen()) on_line_module::OutputLost();
    });
  }
}

} // namespace vez3
