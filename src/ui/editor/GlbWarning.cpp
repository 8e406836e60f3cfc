/*
 * Runs the global settings reminder as a modal dialog that is built for one showing and then
 * thrown away. GlbWarning creates the single instance on demand, ShowGlbWarning runs it and clears
 * the pointer, and the box's action sets the flag in P3_FunctionsModule at once, without waiting
 * for OK.
 */
#include "ui/editor/GlbWarning.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "platform/toolkit/Graphics.h"
#include "ui/editor/P3_FunctionsModule.h"

namespace vez3::ui {

namespace {
GlbWarningDialog *instance = nullptr;
} // namespace

GlbWarningDialog::GlbWarningDialog(QWidget *parent) : Dialog(parent) {
  setWindowTitle(QStringLiteral("Global Settings"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);
  setFixedSize(362, 115);

  StaticText1 = new QLabel(QStringLiteral("Please use GLOBAL button  on the unit to apply the changes by "
                                          "entering and exiting the Global mode.\r"),
                           this);
  StaticText1->setGeometry(20, 14, 333, 67);
  StaticText1->setFont(MakeFont(QStringLiteral("System"), 12));
  StaticText1->setWordWrap(true);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette p = StaticText1->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  StaticText1->setPalette(p);

  CheckBox1 = new QCheckBox(QStringLiteral("Don't show this again "), this);
  CheckBox1->setGeometry(27, 81, 161, 20);
  CheckBox1->setFont(MakeFont(QStringLiteral("System"), 12));
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1_Action(); });

  PushButton1 = new QPushButton(QStringLiteral("OK"), this);
  PushButton1->setGeometry(262, 80, 80, 22);
  PushButton1->setDefault(true);
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

void GlbWarningDialog::CheckBox1_Action() {
  // Only ticking acts: taking the tick out again leaves GlbNoShow set.
  if (CheckBox1->isChecked()) P3_FunctionsModule::GlbNoShow = true;
}

void GlbWarningDialog::PushButton1_Action() { close(); }

GlbWarningDialog &GlbWarning() {
  if (!instance) instance = new GlbWarningDialog;
  return *instance;
}

bool ShowGlbWarning() {
  GlbWarningDialog &dialog = GlbWarning();
  bool ticked = false;
  // Remembers that the box was on at some moment, not its final state. Ticked and then unticked
  // still returns true, which agrees with GlbNoShow.
  QObject::connect(dialog.CheckBox1, &QCheckBox::toggled, &dialog, [&ticked](bool on) { ticked = ticked || on; });
  dialog.exec();
  // However it closed, the next showing is a new dialog with the box unticked.
  instance = nullptr;
  // Deletion waits for the event loop, so the dialog is not destroyed in the middle of its own
  // signal handling.
  dialog.deleteLater();
  return ticked;
}

} // namespace vez3::ui
