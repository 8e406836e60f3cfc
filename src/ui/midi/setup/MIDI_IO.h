#pragma once
#include <QString>
#include <functional>

#include "core/midi/ports/Module_MIDI.h"
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vez3 {

class MChannelClass;
class MSButton;
class MidiListClass;
class msCheckClass;

// The "MIDI Setup" window: the ports of the synthesizer and of a keyboard
// controller, the clock-thru switch, the global MIDI channel, Poll and Reset.
// It exists, hidden, from the start of MIDI on, because its timers serve the
// whole MIDI side: the port search after start-up, the idle call of the
// device-list back end, the slider hand-over and the connection blink.
class MIDI_IO_Window : public Window {
  Q_OBJECT
public:
  MIDI_IO_Window();
  ~MIDI_IO_Window() override;

  // Controls, in the order of their creation (also the focus order).
  QPushButton *Welcl;
  QPushButton *Gtt;
  QLabel *StatC;
  QCheckBox *CheckMS;
  Timer *WinMIDITimer;
  QCheckBox *RealCheck;
  QCheckBox *SysChk;
  QLabel *StatVIP;
  QLabel *StaticText2;
  QLabel *StaticText4;
  Timer *SliderCCITimer;
  Timer *SearchForIF;
  MChannelClass *MChannel;
  QLabel *mSChanCap;
  MSButton *MSButton1;
  MSButton *MSButton2;
  QLabel *cbi_LB;
  QLabel *cbo_LB;
  QLabel *cbk_LB;
  QLabel *ChKbd_LB;
  QLabel *MIDIClock1_LB;
  msCheckClass *ChKbd;
  msCheckClass *MIDIClock1;
  Timer *TimerConn;
  MidiListClass *cbk;
  MidiListClass *cbi;
  MidiListClass *Cbo;
  MSButton *MSButton3;
  QPushButton *butRST;
  Timer *TimerRST;
  Timer *TimerINIT;

  // Control handlers.
  void Welcl_Action();
  void Gtt_Action();
  void StatC_Open();
  void CheckMS_Action();
  void WinMIDITimer_Action();
  void RealCheck_Action();
  void RealCheck_Open();
  void SysChk_Action();
  void SysChk_Open();
  void SliderCCITimer_Action();
  void SearchForIF_Action();
  void MChannel_Changed(int channel);
  void MSButton1_Changed();
  void MSButton2_Changed();
  void ChKbd_Clicked();
  void MIDIClock1_Clicked();
  void TimerConn_Action();
  void cbk_Action();
  void cbi_Action();
  void Cbo_Action();
  void butRST_Action();
  void TimerRST_Action();
  void TimerINIT_Action();

  // Window events.
  void Event_Open() override;
  bool Event_CancelClose(bool quitting) override;
  void Event_Close() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Activate() override;
  bool Event_KeyDown(const QString &key) override;

  // Port display, connection state and pages.
  void DisplayDevices();
  // Selects in each list the row of the port its role has open (none where
  // the role has none), as listed last.
  void ShowOpenPorts();
  // The MIDI system's ports changed: the lists follow (listed anew while the
  // window is shown, or when `listed` says the names were listed anew), and
  // the ports open now are selected.
  void PortsChanged(bool listed);
  // While MIDI is still starting (its JACK client not taken yet by a slow
  // server) the status line says so, and Reset and Poll wait; once it has
  // started the window fills in.
  void SetStarting(bool starting);
  // The status line off line: "Not Connected", blinking, followed by the
  // first chosen port that did not open and why (every such port in its tool
  // tip); with no MIDI service at all, why and what would bring MIDI, steadily.
  void SetOffLine();
  void SetViews(int view);
  bool DeviceList_Changed();
  void ActivateMe();

  // The status line's text (the identity reply writes it).
  void SetStatusText(const QString &text);

  // Runs the open handlers of the controls, then the window's own.
  void Initialise();

private:
  // Selects the row of the role's open port (program selection, no Action);
  // none when the role has no port open. False then.
  bool SelectOpen(MidiListClass *list, Module_MIDI::Role role, int &number);
  void Reactivate();
  void openKeyboard();
  void closeKeyboard();
  bool opened_ = false;
  bool noMidi_ = false; // the status line says that no MIDI service answers
  bool starting_ = false; // MIDI has not started yet
};

// The window's single instance, created hidden on first use. After the close
// button really closed it, the next call creates a new one.
MIDI_IO_Window &MIDI_IO();
bool MIDI_IO_Exists();

// The status line's hint: where an interface must show to be listed.
extern const char *const kPortHint;

} // namespace vez3
