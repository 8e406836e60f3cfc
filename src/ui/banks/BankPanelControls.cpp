/*
 * Builds the button and the status label that bank panels share, each placed, styled and given its
 * parent in one call, so that a panel only has to keep the pointer and attach its handler.
 */
#include "ui/banks/BankPanelControls.h"

#include <QLabel>

#include "ui/controls/QvmBut.h"

namespace vez3::ui {

QvmBut *PanelButton(QWidget *parent, const QRect &bounds, const QString &caption) {
  auto *b = new QvmBut(parent);
  b->setGeometry(bounds);
  b->SetMe(caption, QvmBut::kRaiseChanged, 202);
  return b;
}

QLabel *StatusLabel(QWidget *parent, const QRect &bounds, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->setGeometry(bounds);
  label->setFont(QFont("Arial", 12));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, QColor(0xE1, 0xE1, 0xE1));
  label->setPalette(pal);
  return label;
}

} // namespace vez3::ui
