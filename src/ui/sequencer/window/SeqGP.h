#pragma once
#include <cstdint>

#include "platform/toolkit/Surface.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/sequencer/controls/SQ_ScrollClass.h"
#include "ui/sequencer/controls/SeqCaptionRows.h"

namespace vez3 {
class Single_Class;
}

namespace vez3::ui {

class SeqEditCon;
class SeqTrackCont;

// The sequencer window's settings panel (group 17).
class ParGroupS : public Group_Class {
  Q_OBJECT
public:
  explicit ParGroupS(QWidget *parent, int index) : Group_Class(parent, 17), Index(index) {}
  int Index;
};

// The splitter bar between the note editor and the track lanes.
class SeqBorder : public Canvas {
  Q_OBJECT
public:
  explicit SeqBorder(QWidget *parent) : Canvas(parent) { setFocusPolicy(Qt::NoFocus); }
  EventHook<void(int y)> MouseDrag;
  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override { return true; }
  void Event_MouseDrag(int x, int y) override { MouseDrag(y); }
};

// The sequencer window "Sequencer ": the settings panel and four value strips
// on the left, the note editor above the splitter and the track lanes below
// it, the step scroll bar along the bottom. One window at a time; closing it
// ends it. While it exists it registers the program model's sequencer views,
// so received and sent changes reach it, and withdraws them when it closes.
class SeqGPWindow : public Window {
  Q_OBJECT
public:
  static constexpr int kLeftColumn = 150;
  static constexpr int kDesignWidth = 920;
  static constexpr int kDesignHeight = 700;

  SeqGPWindow();
  ~SeqGPWindow() override;

  // ---- controls ----
  Group_Class *ParGroupS(int index) { return index == 17 ? parGroup_ : nullptr; }
  Single_Class &PRP_X() { return *prp_; }
  SeqTrackCont &STC() { return *stc_; }
  SeqEditCon &SeqPE() { return *seqPE_; }
  SQ_ScrollClass &Slider_L() { return *sliderL_; }
  SeqBorder &Border() { return *border_; }
  Single_Class &CLKD_X() { return *clkd_; }
  Single_Class &BPM_X() { return *bpm_; }
  Single_Class &SWING_X() { return *swing_; }

  // ---- handlers ----
  void Slider_L_Changed();
  void Border_MouseDrag(int y) { ChangeSurf_Height_Drag(y); }

  // ---- events ----
  void Event_Open() override;
  void Event_Close() override;
  void Event_Resizing() override { ResizeMe(); }
  void Event_Resized() override { ResizeMe(); }
  void Event_Activate() override;
  bool Event_KeyDown(const QString &key) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

  // ---- routines ----
  void ShowMe();
  void ResizeMe();
  void ChangeSurf_Height_Drag(int y);
  void Sequencer_SetValue_All();
  void UpdateSeqMode();
  void UpdateSeqPar(int offset, std::int64_t value);

  // The content area's size (W and H of the layout).
  int W() const;
  int H() const;

private:
  void Value_Vel_Changed(int lane, int step, int value);
  void Register();
  void Withdraw();

  Group_Class *parGroup_;
  Single_Class *prp_;
  SeqTrackCont *stc_;
  SeqEditCon *seqPE_;
  SQ_ScrollClass *sliderL_;
  SeqBorder *border_;
  Single_Class *clkd_;
  Single_Class *bpm_;
  Single_Class *swing_;
  bool registered_ = false;
};

// The window, created (not yet shown) when there is none.
SeqGPWindow &SeqGP();
bool SeqGP_Exists();

// Makes the editor's Sequencer command open the window (start-up).
void RegisterSequencerWindow();

} // namespace vez3::ui
