#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"
#include "ui/transfer/TransferControls.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace vez3 {
struct WinPrgSendQueue;
class SlotFollower;
} // namespace vez3

namespace vez3::ui {

// "Send": writes the bank browser's queue of program dumps (vez3::WinPrgSend())
// one per tick at the transfer interval. Compact (90 high) or expanded with
// the interval slider and the list of what was sent (400 high, More). A new
// window for every write; shown modally.
class WinPrgSendWindow : public Dialog {
  Q_OBJECT
public:
  WinPrgSendWindow();
  ~WinPrgSendWindow() override;

  // A new window over the queue, shown modally; returns when it has closed.
  // A write the output's loss cut is told then, over the window the Send
  // window stood over.
  static void ShowQueue();
  // "The MIDI output is gone (the JACK server ended): the write of 8
  // programs to Bank User 3 stopped at U3 P 14. 3 programs were not sent."
  // for `programs` queued into `bank`, stopped at `program`; `why` is left
  // out when empty.
  static std::string WriteLostText(const std::string &why, std::int64_t bank, std::int64_t program,
                                   std::int64_t programs, std::int64_t notSent);
  static WinPrgSendWindow *Current();
  // The quit comes while programs are being sent (a log-out): no more go out,
  // and those sent are in the bank store before it is saved.
  void StopForQuit();

  WinPrgSendQueue &queue() const;
  std::int64_t DATA_INCR = 0;
  bool isMore = false;

  QLabel *Label_A, *Label_B, *intTM;
  QPushButton *PushMORE, *PushCAN, *PushOK, *ButTM, *ButDone;
  QSlider *TM;
  QListWidget *LB;
  Timer *TimerSpool;

  void set_Boxes(const std::string &a, const std::string &b);
  void TimerSpool_Action();
  void TM_ValueChanged();
  void ButDone_Action();
  void PushCAN_Action();
  void PushMORE_Action();
  void PushOK_Action();
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  void Event_Close() override;

  // The window's own fill commands (the same as the bank browser's).
  static void EXE_PasteToProgramBank(std::int64_t first, std::int64_t last, const std::string &a,
                                     const std::string &b);
  static void EXE_WriteProgramsFromLib(std::int64_t first, std::int64_t last, std::int64_t category,
                                       const std::string &a, const std::string &b,
                                       const std::vector<std::int64_t> &rows);
  static void EXE_Initialize_Programs_In_Bank(std::int64_t bank, const std::string &a, const std::string &b,
                                              const std::vector<std::int64_t> &rows);

public slots:
  void reject() override;

private:
  void Transmit_Start_PRG();
  void Transmit_Continue_PRG();
  void Transmit_Stop_Prg();
  // False when the output is gone: the entry did not go out, and the
  // transfer has ended there (OutputLost).
  bool SendEntry(std::int64_t i);
  // The output went away before entry i: what was sent is kept, the rest is
  // counted to the user, the synthesizer shows off line and the window closes.
  void OutputLost(std::int64_t i);
  std::int64_t Count() const;
  void a_More(bool more);
  // Entries sent so far (stored at the close), and the mark of each one's dump.
  std::int64_t sent_ = 0;
  std::vector<std::uint64_t> marks_;
  bool stored_ = false;
  std::string lostText_; // what the output's loss cut, told once the window has closed
  // Follows the slot the question names until OK is pressed.
  SlotFollower *follower_ = nullptr;
  // The programs sent so far go into the bank store, once.
  void StoreSent();
};

} // namespace vez3::ui
