#pragma once
#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

class QPushButton;

namespace vez3::ui {

class WriteProgContainer;
class WritePhantomContainer;

// "Write Program to ...": names the edit buffer and writes it into a slot of
// the synthesizer's banks (BANKS) or of a Phantom bank (PHANTOM). Built anew
// for every opening, shown modally, gone when closed.
class writesnd : public Dialog {
  Q_OBJECT
public:
  writesnd();
  ~writesnd() override;

  // A new dialog, shown modally; returns when it has closed.
  static void ShowWriteDialog();
  static writesnd *Current();

  QPushButton *But_BANKS, *But_PHANTOM, *scl, *oks;
  WriteProgContainer *WriteProg;
  WritePhantomContainer *WritePhan;
  Timer *TimerResize;

  void set_Type(bool phantom);
  void ResizeMe();
  void oks_Action();
  void scl_Action();
  void Event_Activate() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;
  void Event_Resized() override;

public slots:
  // Escape does what Cancel does.
  void reject() override { scl_Action(); }

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  // Activations that follow the dialog's own category pop-up refill nothing.
  int popupDepth_ = 0;
  bool phantomType() const;
  bool localType_ = false; // the destination while no Phantom banks exist
};

} // namespace vez3::ui
