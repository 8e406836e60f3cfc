/*
 * Keeps a view number and sixteen hidden, empty group widgets, and passes view changes on to the
 * content area, the left wood panel and the tab bar.
 */
#include "ui/editor/VoiceArea.h"

#include "core/editor/ContentViews.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"

namespace vez3::ui {

VoiceAreaPlaceholder::VoiceAreaPlaceholder(QWidget *parent) : ContentPanel(parent) {
  for (int i = 1; i <= 16; ++i) {
    groups_[static_cast<size_t>(i)] = new QWidget(this);
    groups_[static_cast<size_t>(i)]->hide();
  }
}

QWidget &VoiceAreaPlaceholder::group(int index) {
  // Slot 0 stays null, so an index outside 1 to 16 gets group 1 instead.
  return *groups_[static_cast<size_t>(index < 1 || index > 16 ? 1 : index)];
}

void VoiceAreaPlaceholder::ArrangeMe(int view) {
  bool toggled = false;
  if (view == 4 && dispIndex_ == 4 && depth_ == 0) {
    view = 5;
    toggled = true;
  }
  dispIndex_ = view;
  // While depth_ is above 0, a nested call out of SetPosition keeps view 4 as 4 instead of turning
  // it into 5.
  ++depth_;
  P3_FunctionsModule::OrganizeEdit(ContentViews::kVoice);
  EditX().WoodL().reDraw(false);
  if (view >= 0 && view <= 7 && !toggled) EditX().DSPL().ParamBar().HorScr().SetPosition(view);
  --depth_;
}

} // namespace vez3::ui
