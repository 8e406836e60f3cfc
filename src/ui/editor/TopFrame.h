#pragma once
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/OLEDClass.h"
#include "ui/editor/ParBar.h"
#include "ui/midi/MIDIIndicator.h"
#include "ui/midi/OnLineClass.h"

namespace vez3::ui {

// The strip across the top of the main window, imitating the synthesizer's
// front panel: the program display, the MIDI lamps above the on-line text,
// the BANKS, MIDI and GLOBALS buttons, the logo, and the section tab bar
// along its bottom edge.
class TopFrame : public Canvas {
  Q_OBJECT
public:
  explicit TopFrame(QWidget *parent = nullptr);

  float ScaleWN = 0;

  OLEDClass &OLED() { return *oled_; }
  Canvas &Logo() { return *logo_; }
  ParBar &ParamBar() { return *bar_; }
  MIDIIndicator &M_INDI() { return *indi_; }
  QvmBut &BUTM() { return *butM_; }
  QvmBut &BUTB() { return *butB_; }
  QvmBut &BUTG() { return *butG_; }
  Timer &TimerONLINE() { return *online_->TimerONLINE; }
  OnLineClass &STAT_OnLine() { return *online_; }

  void Logo_Paint(QPainter &g);
  void TimerONLINE_Action() { online_->Status(); }

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Resized() override;

  // Passes a new display scale to the program display; the same factor again does nothing.
  void ScaleMe(float factor);
  void setBounds(int left, int top, int width, int height);

private:
  OLEDClass *oled_;
  Canvas *logo_;
  ParBar *bar_;
  MIDIIndicator *indi_;
  QvmBut *butM_, *butB_, *butG_;
  OnLineClass *online_;
};

} // namespace vez3::ui
