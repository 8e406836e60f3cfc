#include "ui/editor/GlbWarning.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/toolkit/Graphics.h"

namespace vez3::ui {

bool ShowGlbWarning() {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Global Settings"));
  dialog.setModal(true);
  dialog.setFixedSize(362, 115);
  auto *text = new QLabel(
      QStringLiteral("Please use GLOBAL button  on the unit to apply the changes by entering and exiting the Global mode."),
      &dialog);
  text->setWordWrap(true);
  text->setFont(MakeFont("System", 13));
  text->setGeometry(20, 10, 322, 50);
  auto *box = new QCheckBox(QStringLiteral("Don't show this again"), &dialog);
  box->setFont(MakeFont("System", 12));
  box->setGeometry(20, 75, 200, 22);
  auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setGeometry(262, 72, 80, 26);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  // Ticking the box counts; unticking it again changes nothing.
  bool ticked = false;
  QObject::connect(box, &QCheckBox::toggled, &dialog, [&ticked](bool on) { ticked = ticked || on; });
  dialog.exec();
  return ticked;
}

} // namespace vez3::ui
