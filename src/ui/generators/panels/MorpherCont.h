#pragma once
#include <map>

#include "platform/toolkit/Graphics.h"
#include "ui/editor/GeneratorPanel.h"
#include "ui/generators/MorphGraph.h"

class QLabel;

namespace vez3 {
class LedCheckClass;
class LscrollClass;
class MorphScreenClass;
class PadControl;
class QvmBut;
class QvmGridCont;
class Timer;
} // namespace vez3

namespace vez3::ui {

// The morpher view: programs A and B picked from two program grids, the 101
// steps between them computed through the exclusion panel's engine, a slider
// over the steps with the morph graph above it that follows every move, and
// the step under the slider sent to the synthesizer's edit buffer once the
// slider has rested for 100 ms; the X-Y pad between the grids and the
// exclusion panel at the right.
class MorpherCont : public GeneratorPanel {
  Q_OBJECT
public:
  static constexpr int kDesignWidth = 1000;
  static constexpr int kDesignHeight = 632;
  static constexpr int kRestMs = 100;
  // The pair shown at the first showing: F5 P 51 to F5 P 94 at 41 %, pad preset 1.
  static constexpr int kOpenBankA = 4, kOpenProgramA = 50, kOpenBankB = 4, kOpenProgramB = 93, kOpenStep = 41,
                       kOpenPad = 1;

  explicit MorpherCont(QWidget *parent = nullptr);

  // The slider value for which a send was last scheduled; -1 none.
  std::int64_t SlidTag = 0;

  // ---- controls ----
  LscrollClass &SCR() { return *scr_; }
  // Null for an index the set does not have.
  QvmBut *BUT_A(int index) const;
  QvmBut *BUT_B(int index) const;
  QvmGridCont &PrGA() { return *prGA_; }
  QvmGridCont &PrGB() { return *prGB_; }
  PadControl &PadC() { return *padC_; }
  LedCheckClass &ResetMBut() { return *resetM_; }
  LedCheckClass &ResetDBut() { return *resetD_; }
  QLabel &mLabelT() { return *labelT_; }
  QLabel &mLabelM() { return *labelM_; }
  QLabel &mLabelB() { return *labelB_; }
  MorphScreenClass &Morph_Screen() { return *screen_; }
  Timer &TimerMF() { return *timerMF_; }
  MorphGraph &Graph() { return graph_; }

  // ---- handlers ----
  void GFT_OpenMe();
  void GFT_Changed();
  QString SCR_GetCaption() const;
  void SCR_Changed();
  void BUT_A_Changed(QvmBut &button);
  void BUT_B_Changed(QvmBut &button);
  void PrGA_ValueChanged(std::int64_t row);
  void PrGB_ValueChanged(std::int64_t row);
  void TimerMF_Action();

  // The pair of the two grids' selected rows, its steps, the labels, and the
  // slider put at pos (the step there is sent after the rest).
  void SetPrograms(std::int64_t pos);
  void SetMorphPreset(std::int64_t bankA, std::int64_t programA, std::int64_t bankB, std::int64_t programB,
                      std::int64_t pos, std::int64_t padPreset);
  void OpenMe() override;
  // The exclusions read at the first showing take effect as a row click
  // does: the steps are morphed again, and the step to send is the new one
  // (the send waits for the slider's rest, so the first one never goes out).
  void SettingsLoaded() override { GFT_Changed(); }
  void setBounds(int left, int top, int width, int height) override;
  void SetSize();
  // The exclusion panel at the right, with its grid's scroll bar, and the X-Y
  // pad at the foot; the parent grids follow the height.
  QSize LeastSize() const override;

  // The background picture and the size it was built for.
  const Picture &BUFF() const { return buff_; }
  int gWidth() const { return gWidth_; }
  int gHeight() const { return gHeight_; }

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;

private:
  void qSv_Change();
  void DrawGraph();
  void init_BUFF();

  LscrollClass *scr_;
  std::map<int, QvmBut *> butA_, butB_;
  QvmGridCont *prGA_;
  QvmGridCont *prGB_;
  PadControl *padC_;
  LedCheckClass *resetM_;
  LedCheckClass *resetD_;
  QLabel *labelT_;
  QLabel *labelM_;
  QLabel *labelB_;
  MorphScreenClass *screen_;
  Timer *timerMF_;
  MorphGraph graph_;
  Picture buff_;
  int gWidth_ = 0;
  int gHeight_ = 0;
};

} // namespace vez3::ui
