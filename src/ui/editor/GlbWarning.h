#pragma once
#include "platform/toolkit/Surface.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vez3::ui {

// The reminder shown when the global settings view is left: the synthesizer
// takes changed global settings over only through its own GLOBAL mode. The
// modal dialog "Global Settings" with its text, the box "Don't show this
// again " and "OK". Ticking the box stops the reminder until the application
// quits (P3_FunctionsModule::GlbNoShow).
class GlbWarningDialog : public Dialog {
  Q_OBJECT
public:
  explicit GlbWarningDialog(QWidget *parent = nullptr);

  QLabel *StaticText1;
  QCheckBox *CheckBox1;
  QPushButton *PushButton1;

  void CheckBox1_Action();
  void PushButton1_Action();
};

// The open dialog, or a new one (discarded when it closes).
GlbWarningDialog &GlbWarning();
// Shows the dialog modally; true when its box was ticked while it was open.
bool ShowGlbWarning();

} // namespace vez3::ui
