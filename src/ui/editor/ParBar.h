#pragma once
#include <array>

#include "platform/toolkit/Surface.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/QvmBut.h"

namespace vez3::ui {

// The section tab bar along the bottom of the top strip: four tabs that ask
// the voice editor for their views, one that opens the sequencer window, and
// a scroller that steps through the voice editor's eight views and shows
// which one is current.
class ParBar : public Canvas {
  Q_OBJECT
public:
  explicit ParBar(QWidget *parent = nullptr);

  QvmBut &BUT(int index) { return *but_[static_cast<size_t>(index)]; }
  HorScrollClass &HorScr() { return *scr_; }
  void HorScr_Changed();

  void Event_Open() override;
  void Event_Resized() override;

  static constexpr int kHeight = 15;
  static constexpr int kScrollerLeft = 479;

private:
  std::array<QvmBut *, 5> but_{};
  HorScrollClass *scr_;
};

} // namespace vez3::ui
