/*
 * Builds the labels, buttons, sliders and progress group of the transfer windows at fixed pixel
 * places. Each control is a child of the given parent, which deletes it, so callers only keep
 * plain pointers.
 */
#include "ui/transfer/TransferControls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace vez3::ui::TransferControls {

QFont Pixels(int px, bool bold, const char *family) {
  QFont f;
  if (family) f.setFamily(family);
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

QPushButton *Button(QWidget *parent, const char *caption, const QRect &at, int px, const char *family) {
  auto *b = new QPushButton(caption, parent);
  b->setGeometry(at);
  // A size of 0 leaves the button its inherited font, and the family is then ignored.
  if (px > 0) b->setFont(Pixels(px, false, family));
  b->setAutoDefault(false);
  return b;
}

QLabel *Label(QWidget *parent, const char *text, const QRect &at, int px, bool bold, const char *family) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(at);
  if (px > 0) l->setFont(Pixels(px, bold, family));
  return l;
}

// Stops at 6 pixels even if the text is still too wide. A font set in points reports a pixel size
// of -1 and is not shrunk.
void FitToWidth(QLabel *label) {
  QFont f = label->font();
  while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(label->text()) > label->contentsRect().width())
    f.setPixelSize(f.pixelSize() - 1);
  label->setFont(f);
}

Progress MakeProgress(QWidget *parent, const QRect &heading, const QRect &bar, const QRect &status) {
  Progress p;
  p.SType = Label(parent, ":", heading, 12, true);
  p.SType->setAlignment(Qt::AlignCenter);
  p.PBar = new QProgressBar(parent);
  p.PBar->setGeometry(bar);
  p.PBar->setTextVisible(false);
  p.PBar->setRange(0, 128);
  p.PBar->setValue(0);
  p.Stat = Label(parent, ":", status, 12, false, "Helvetica");
  return p;
}

QSlider *Slider(QWidget *parent, const QRect &at, int minimum, int maximum, int value, int pageStep, bool tracking) {
  auto *s = new QSlider(Qt::Horizontal, parent);
  s->setGeometry(at);
  // The range must come before the value: a new slider ends at 99, so a start value of 150 would
  // be cut down.
  s->setRange(minimum, maximum);
  s->setValue(value);
  s->setSingleStep(1);
  s->setPageStep(pageStep);
  s->setTracking(tracking);
  return s;
}

} // namespace vez3::ui::TransferControls
