#pragma once
#include <QImage>
#include <array>

#include "platform/toolkit/Surface.h"
#include "platform/toolkit/Timer.h"
#include "ui/sequencer/controls/SQ_ScrollClass.h"
#include "ui/sequencer/controls/SeqRulers.h"
#include "ui/sequencer/controls/SqS_Surface_Control.h"
#include "ui/sequencer/controls/SeqCaptionRows.h"

class QLabel;

namespace vez3 {
class QvmBut;
class LedCheckClassLb;
} // namespace vez3

namespace vez3::ui {

class SeqTrackCont;

// The note editor of the sequencer window: the note grid with its step and
// note rulers, the vertical slider, the tie row, the length slider, the
// note-lane buttons, "Play Notes", "DRAW MODE", "FUNCTIONS" and "RECV.". It
// is the hub of scrolling: the grid reports its position here and the
// rulers, the tie row and the velocity rows of the track lanes follow.
class SeqEditCon : public Canvas {
  Q_OBJECT
public:
  static constexpr int kGridLeft = 120;
  static constexpr int kGridTop = 44;

  explicit SeqEditCon(QWidget *parent = nullptr);

  // The window's step scroll bar and track lanes (set by the window).
  SQ_ScrollClass *Slider_L = nullptr;
  SeqTrackCont *STC = nullptr;

  QImage BUFF;
  int gWidth = 0, gHeight = 0;

  // ---- children ----
  SqS_Surface_Control &SqS_Surf() { return *surf_; }
  QLabel &LenCap() { return *lenCap_; }
  SQ_ScrollClass &Scr_Len() { return *scrLen_; }
  SqS_Ver_Control &SVC() { return *svc_; }
  SqS_Hor_Control &SHC() { return *shc_; }
  SqS_Mode_Control &SMC() { return *smc_; }
  QLabel &LabC_Tie() { return *labTie_; }
  SqS_CapTie_control &SqS_CapT() { return *capT_; }
  QvmBut &TRKcap(int index) { return *trk_[static_cast<std::size_t>(index)]; }
  QLabel &LabC_Track() { return *labTrack_; }
  Timer &TimerCnt() { return *timerCnt_; }
  QLabel &InfoText() { return *info_; }
  Timer &Timer2() { return *timer2_; }
  SQ_ScrollClass &Slider_T() { return *sliderT_; }
  Scroll_Timer &Scroll_Tm() { return *scrollTm_; }
  LedCheckClassLb &AutoNOTE() { return *autoNote_; }
  QvmBut &butDRAW() { return *butDraw_; }
  QvmBut &butFUN() { return *butFun_; }
  QvmBut &ButRec() { return *butRec_; }

  // ---- handlers ----
  void SqS_Surf_SetMaxArea(int maxStep, int maxRow);
  void SqS_Surf_PositionChanged(int step, int row);
  void SqS_Surf_WheelScroll(int delta);
  void SqS_Surf_Update(int value);
  void SqS_Surf_TextOutput(const QString &text);
  void SqS_Surf_TieHasChanged(int lane, int step, int tie);
  void Scr_Len_Changed();
  QString Scr_Len_GetCaption();
  void Scr_Len_On_mouseDown();
  void Scr_Len_On_mouseWheel();
  void SqS_CapT_hasChanged(int step);
  void TRKcap_Changed(int index);
  void TRKcap_OpenMe(int index);
  void Slider_T_Changed();
  void AutoNOTE_OpenMe();
  void AutoNOTE_Clicked();
  void butDRAW_Changed();
  void ButRec_Changed();

  // ---- events ----
  // Places the children and makes lane 0 current (once; the open event runs it too).
  void Open();
  void Event_Open() override { Open(); }
  void Event_Resized() override { ResizeMe(); }
  void Event_Activate() override;
  bool Event_KeyDown(const QString &key) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

  // ---- routines ----
  void ResizeMe();
  void Sequencer_SetValue_PS();
  void ScrollSurf(int top);
  void SetCurTrackButtons();
  void SetTracks();
  void Update_SeqLength();
  void Update_Poly();
  void Update_Seq_Step(int lane, int step);
  void Center_This(int unused);
  void Set_ParaSeq();
  void init_BUFF();

private:
  // Repaints one step of the grid and, for the current lane, its velocity and tie.
  void RepaintStep(int lane, int step);
  int FirstStep() const;

  SqS_Surface_Control *surf_;
  QLabel *lenCap_;
  SQ_ScrollClass *scrLen_;
  SqS_Ver_Control *svc_;
  SqS_Hor_Control *shc_;
  SqS_Mode_Control *smc_;
  QLabel *labTie_;
  SqS_CapTie_control *capT_;
  std::array<QvmBut *, 3> trk_{};
  QLabel *labTrack_;
  Timer *timerCnt_;
  QLabel *info_;
  Timer *timer2_;
  SQ_ScrollClass *sliderT_;
  Scroll_Timer *scrollTm_;
  LedCheckClassLb *autoNote_;
  QvmBut *butDraw_;
  QvmBut *butFun_;
  QvmBut *butRec_;
  bool opened_ = false;
};

} // namespace vez3::ui
