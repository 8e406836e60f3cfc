#pragma once
#include <QPointer>
#include <array>

#include "platform/toolkit/Surface.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vez3::ui {

// "Preferences": how the mouse wheel and a drag on a knob change values. The
// choices live in Preferences_Module::Pref_Control at once and reach the
// preferences file when the main window closes. Closing it destroys it.
class PrefWinWindow : public Window {
  Q_OBJECT
public:
  PrefWinWindow();

  QTabWidget *TabPanel1() const { return tabs_; }
  QLabel *ST(int index) const { return index == 4 ? st4_ : index == 5 ? st5_ : nullptr; }
  // The three boxes; box i edits entry i.
  QComboBox *ECcom(int index) const { return index >= 0 && index < 3 ? boxes_[index] : nullptr; }
  QPushButton *PushButton1() const { return ok_; }

  // Fills the boxes from the entries; each selection stores as a choice does.
  void Event_Activate() override;
  void ECcom_Change(int index);
  void PushButton1_Action() { close(); }

private:
  QTabWidget *tabs_;
  QLabel *st4_;
  QLabel *st5_;
  std::array<QComboBox *, 3> boxes_{};
  QPushButton *ok_;
};

// The one window, created when there is none.
PrefWinWindow &PrefWin();
bool PrefWinExists();

} // namespace vez3::ui
