#pragma once
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include "core/generators/patchmaker/PatchMaker_Module.h"
#include "platform/toolkit/Surface.h"

class QLabel;

namespace vez3 {
class GroupPrgClass;
class QvmBut;
class Single_Class;
class Timer;
} // namespace vez3

namespace vez3::ui {

class OLEDClass;
class PM_lock_Class;

// "Patch Maker": builds the edit buffer from programs of the bank store. One
// selector takes a whole voice, eighteen others one parameter group each;
// 200 ms after the last choice the edit buffer goes to the synthesizer as
// one edit-buffer dump, after which every locked strip (volume, arpeggiator,
// tempo, sequencer) sets its earlier value again. Closing discards the window.
class PatchMakerWindow : public Window {
  Q_OBJECT
public:
  static constexpr int kWidth = 748;
  static constexpr int kHeight = 462;
  static constexpr int kLayerLabs = 18;

  PatchMakerWindow();
  ~PatchMakerWindow() override;

  QString Stat_Caption;
  QImage StatPic;

  // ---- controls ----
  QLabel *STL(int index) const { return index == 0 ? stl_ : nullptr; }
  GroupPrgClass *GroupPrgA(int index) const;
  // The caption beside selector 1-18.
  QLabel *LayerLab(int selector) const;
  Timer &TimerSend() const { return *timerSend_; }
  QLabel *StatH() const { return statH_; }
  QvmBut *ButF(int index) const;
  OLEDClass *OLED() const { return oled_; }
  Single_Class *VOLX() const { return strips_[PatchMaker_Module::kVolume]; }
  Single_Class *ARPX() const { return strips_[PatchMaker_Module::kArpeggiator]; }
  Single_Class *BPMX() const { return strips_[PatchMaker_Module::kTempo]; }
  Single_Class *SEQX() const { return strips_[PatchMaker_Module::kSequencer]; }
  PM_lock_Class *VOLX_L() const { return locks_[PatchMaker_Module::kVolume]; }
  PM_lock_Class *ARPX_L() const { return locks_[PatchMaker_Module::kArpeggiator]; }
  PM_lock_Class *BPMX_L() const { return locks_[PatchMaker_Module::kTempo]; }
  PM_lock_Class *SEQX_L() const { return locks_[PatchMaker_Module::kSequencer]; }

  // ---- handlers ----
  void GroupPrgA_Changed(GroupPrgClass &selector);
  void GroupPrgA_MouseEnter(GroupPrgClass &selector);
  void GroupPrgA_MouseExit(GroupPrgClass &selector);
  void TimerSend_Action();
  void ButF_OpenMe(QvmBut &button);
  void ButF_Changed(QvmBut &button);
  void ARPX_Changed();
  void SEQX_Changed();

  void Event_Open() override;
  void Event_Activate() override;
  bool Event_KeyDown(const QString &key) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Close() override;

  void ShowMe();
  void Stat(const QString &text);
  void re_DrawRect(int left, int top, int width, int height, bool erase);
  // A pending send runs now (before the window closes, writes or adds to
  // the library), so no composition is lost or left unsent.
  void SendPending();

private:
  void CreateControls();

  QLabel *stl_ = nullptr;
  std::array<QLabel *, kLayerLabs> layerLab_{};
  std::array<GroupPrgClass *, PatchMaker_Module::kSelectors> groupPrgA_{};
  std::array<QvmBut *, 3> butF_{};
  std::array<Single_Class *, PatchMaker_Module::kLocks> strips_{};
  std::array<PM_lock_Class *, PatchMaker_Module::kLocks> locks_{};
  QLabel *statH_ = nullptr;
  OLEDClass *oled_ = nullptr;
  Timer *timerSend_ = nullptr;
  bool opened_ = false;
};

namespace PatchMaker {
// The live window, or a new one (shown at once) when none is alive.
PatchMakerWindow &PatchMaker();
bool Exists();
// Serves the main window's "Patch Maker" command ("PatchMaker").
void Register();
} // namespace PatchMaker

} // namespace vez3::ui
