#pragma once
#include <QPointer>

#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"

class QPushButton;
class QTableWidget;

namespace vez3 {
class P3_program;
}

namespace vez3::ui {

// The sequencer data window "Untitled": the program bytes 398-4095 beside
// what the parameter catalogue says of each (caption, range, NRPN), and two
// buttons that ask the synthesizer for its edit buffer, once ("Request") or
// every second ("Sense"). Closing it destroys it.
class DebugSeqWindow : public Window {
  Q_OBJECT
public:
  static constexpr int kFirst = 398, kLast = 4095;

  DebugSeqWindow();
  ~DebugSeqWindow() override;

  QTableWidget *ListDS() const { return list_; }
  QPushButton *BevelButton1() const { return request_; }
  Timer &Timer1() { return *timer_; }
  QPushButton *BevelButton2() const { return sense_; }

  void BevelButton1_Action();
  void Timer1_Action();
  void BevelButton2_Action();
  void Event_Resized() override;
  // Refills the list from the program: one row per offset 398-4095.
  void DispSq(const P3_program &program);

private:
  QTableWidget *list_;
  QPushButton *request_;
  QPushButton *sense_;
  Timer *timer_;
};

// The one window, created (and shown) when there is none.
DebugSeqWindow &DebugSeq();
bool DebugSeqExists();

} // namespace vez3::ui
