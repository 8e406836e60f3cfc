#pragma once
#include <array>

#include "platform/toolkit/Surface.h"
#include "ui/sequencer/controls/SeqCaptionRows.h"
#include "ui/sequencer/controls/SeqValueLanes.h"
#include "ui/sequencer/controls/TrackTypeClass.h"

namespace vez3::ui {

// The lower part of the sequencer window: seventeen track rows (header on
// the left, caption row on the right) stacked at a pitch of 19 pixels. One
// row is open at a time and shows a value lane between its header and its
// caption row: the velocity lane for row 16, the shared lane STRK for rows
// 0-15. Lanes not shown stand at top -1000.
class SeqTrackCont : public Canvas {
  Q_OBJECT
public:
  static constexpr int kOut = -1000;
  static constexpr int kPitch = 19;
  static constexpr int kLaneLeft = 120;

  explicit SeqTrackCont(QWidget *parent = nullptr);

  int CurTR = 0; // the open row, 0-16

  SqS_TrackCap_Control &STRC(int index) { return *strc_[static_cast<std::size_t>(index)]; }
  SqS_Track_Control &STRK() { return *strk_; }
  TrackTypeClass &TrkTyp(int index) { return *trkTyp_[static_cast<std::size_t>(index)]; }
  SqS_Velocity_Control &SqZ_Vel() { return *vel_; }
  SqS_CapVel_Control &SqZ_CapV() { return *capV_; }

  void TrkTyp_Selected(TrackTypeClass &sender);

  // Places the controls and opens the velocity row (once; the open event runs it too).
  void Open();
  void ResizeMe();
  void ArrangeTracks(int row);
  void PositionHasChanged(int position);
  void update_Track_Controls();
  void update_Track_Caps();
  // Repaints what shows the current note lane: the Notes, Duration and
  // Ratchet rows and the open value lane.
  void update_Lane_Rows();
  void update_Track(int row);

  void Event_Open() override { Open(); }
  void Event_Resized() override { ResizeMe(); }
  void Event_Resizing() override { ResizeMe(); }
  void Event_Paint(QPainter &g, const QRegion &areas) override;

private:
  std::array<SqS_TrackCap_Control *, 16> strc_{};
  SqS_Track_Control *strk_ = nullptr;
  std::array<TrackTypeClass *, 17> trkTyp_{};
  SqS_Velocity_Control *vel_ = nullptr;
  SqS_CapVel_Control *capV_ = nullptr;
  bool opened_ = false;
};

} // namespace vez3::ui
