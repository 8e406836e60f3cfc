#pragma once
#include <QLabel>
#include <functional>
#include <map>

#include "platform/toolkit/Surface.h"

class QSlider;

namespace vez3 {

class GrandPiano_Class;
class ParameterP;

// A label that reports its press and release (the V-Piano's setting labels).
class VPianoLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
  std::function<void()> MouseUp;

protected:
  void mousePressEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
};

// The "V-Piano" tool window: a drawn piano played with the mouse, pitch and
// modulation wheels, labels for channel, velocity and octave that open one
// shared slider, and a status line. Every key and wheel movement goes out at
// once on the editor's channel; notes played elsewhere light its keys.
class VPianoWindow : public Window {
  Q_OBJECT
public:
  static constexpr int kWidth = 976;
  static constexpr int kHeight = 120;

  VPianoWindow();

  GrandPiano_Class *GrandP() const { return grandP_; }
  ParameterP *ModC11() const { return modC11_; }
  ParameterP *WheelC11() const { return wheelC11_; }
  VPianoLabel *MIDIbox() const { return midiBox_; }
  VPianoLabel *LabVol() const { return labVol_; }
  VPianoLabel *LabOct() const { return labOct_; }
  QSlider *Slid() const { return slid_; }
  QLabel *Stat() const { return stat_; }

  // The MIDI note number of the piano's key 0: 0 to 72 in octaves.
  int Transp = 36;
  // What the slider edits: 0 nothing, 1 channel, 2 velocity, 3 octave.
  int Adj = 0;

  void FirePiano(int note, int velocity);
  void ResizeMe();
  void NoteOFF(int note);
  void NoteOFF_R(int note) { NoteOFF(note); }
  void NoteON(int note);
  void NoteON_R(int note) { NoteON(note); }

  void GrandP_Key_ON(int key);
  void GrandP_Key_OFF(int key);
  void ModC11_ValueChanged();
  void WheelC11_ValueChanged();
  void WheelC11_MouseUp();
  void MIDIbox_MouseUp();
  void LabVol_MouseUp();
  void LabOct_MouseUp();
  void Slid_ValueChanged();
  void Slid_MouseExit();

  // Ends every note the piano's mouse started and draws its keys up.
  void EndPlayedNotes();
  // Draws every key up (ending the mouse's notes first).
  void ClearKeys();

  void Event_Open() override;
  void Event_Activate() override;
  void Event_Deactivate() override { EndPlayedNotes(); }
  bool Event_CancelClose(bool quitting) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Resizing() override { Resized(); }
  void Event_Resized() override { Resized(); }
  bool Event_KeyDown(const QString &key) override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void OpenSlider(int adj, int maximum, int value);
  // ResizeMe once the width is not the one last laid out: the window opens
  // with its designed layout, which the rule does not give.
  void Resized();
  int laidOutWidth_ = kWidth;
  GrandPiano_Class *grandP_;
  ParameterP *modC11_;
  ParameterP *wheelC11_;
  VPianoLabel *midiBox_;
  VPianoLabel *labVol_;
  VPianoLabel *labOct_;
  QSlider *slid_;
  QLabel *stat_;
  bool opened_ = false;
  // The notes the mouse sent, by key: the note and channel of each, so that
  // a note off goes only for a note that was sent, on its own channel.
  struct Sent {
    int note, channel;
  };
  std::map<int, Sent> sent_;
};

namespace VPiano {
// The one window, created on the first call (which sets VPiano_Win).
VPianoWindow &VPiano();
bool Exists();
// Registers the window under "VPiano" for the "Piano" command.
void Register();
// The window gone again (tests).
void Destroy();
} // namespace VPiano

} // namespace vez3
