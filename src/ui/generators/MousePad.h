#pragma once
#include <QString>

#include "core/model/Bytes.h"
#include "platform/toolkit/Surface.h"
#include "ui/generators/PadControl.h"

namespace vez3 {

// The "X-Y Pad" window: one X-Y pad in a small floating window, created on
// first use, hidden by its close box, and keeping its current preset in the
// pad file "soundPad.prfn", read at its first opening and written when it
// closes as the application quits.
class MousePadWindow : public Window {
  Q_OBJECT
public:
  static constexpr int kWidth = 204;
  static constexpr int kHeight = 368;

  MousePadWindow();

  PadControl *PadC() const { return padC_; }
  // The record last read from or written to the pad file; empty before.
  Bytes GF_PADSET;

  // Reads the pad file; true when it held a record (100 bytes or more).
  virtual bool File_Load_Pad();
  // The pad's current preset as the pad file; false when the write failed
  // (the old file then stays).
  virtual bool File_Save_Pad();

  void Event_Activate() override;
  bool Event_CancelClose(bool quitting) override;
  void Event_Close() override;
  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;

private:
  PadControl *padC_;
  bool saved_ = false; // the pad file was written for this quit
};

namespace MousePad {
// The one window, created (and shown, which runs its open handler) on first use.
MousePadWindow &MousePad();
bool Exists();
// The "Pad" command: the window shown, or on its first opening shown centred
// on the main screen.
void Show(bool centre);
// Registers Show as the "MousePad" window of the commands (ModPop's "Pad"),
// at start-up.
void Register();
// Closes and deletes the window (tests).
void Destroy();
} // namespace MousePad

} // namespace vez3
