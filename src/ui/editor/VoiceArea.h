#pragma once
#include <array>

#include "ui/editor/ContentPanel.h"

namespace vez3::ui {

// What the main window needs of the voice editor's parameter area: the panel
// itself, its sixteen group panels, its arrangement by section view and its
// current view. The parameter area of the edit panels provides it.
class VoiceArea {
public:
  virtual ~VoiceArea() = default;
  virtual ContentPanel &panel() = 0;
  // Group panel 1 to 16.
  virtual QWidget &group(int index) = 0;
  // Shows the voice editor arranged for a section view (0-7).
  virtual void ArrangeMe(int view) = 0;
  // Shows the view that holds the group of the last changed parameter.
  virtual void LastChanged() = 0;
  // The view shown (0-7; 100 when the panels are moved away).
  virtual int DispIndex() const = 0;
};

// Placeholder: a parameter area with empty group panels, until the edit
// panels' own parameter area is hosted. It keeps the view bookkeeping: a
// request for view 4 while 4 is shown gives 5, except during the tab bar's
// echo, which never toggles; the content area switches to the voice editor;
// the tab bar's scroller follows the view.
class VoiceAreaPlaceholder : public ContentPanel, public VoiceArea {
  Q_OBJECT
public:
  explicit VoiceAreaPlaceholder(QWidget *parent = nullptr);
  ContentPanel &panel() override { return *this; }
  QWidget &group(int index) override;
  void ArrangeMe(int view) override;
  void LastChanged() override { ArrangeMe(dispIndex_ == 100 ? 0 : dispIndex_); }
  int DispIndex() const override { return dispIndex_; }

private:
  std::array<QWidget *, 17> groups_{};
  int dispIndex_ = 0;
  int depth_ = 0;
};

} // namespace vez3::ui
