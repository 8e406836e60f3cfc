#include "ui/midi/OnLineClass.h"

#include <QPainter>

#include "core/midi/MidiServices.h"
#include "core/midi/on_line_module.h"
#include "platform/toolkit/Graphics.h"
#include "ui/midi/MIDIIndicator.h"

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
  if (lamps) {
    s.Trigger_IN = [lamps] { lamps->Trigger_IN(); };
    s.Trigger_OUT = [lamps] { lamps->Trigger_OUT(); };
  }
  if (onLine) s.StartTimerONLINE = [onLine] { onLine->TimerONLINE->setMode(Timer::Single); };
}

} // namespace vez3
