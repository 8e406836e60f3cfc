#pragma once
#include <QFont>
#include <QRect>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QWidget;

// The controls the transfer windows build alike, at their pixel places.
namespace vez3::ui::TransferControls {

// A font sized in pixels; no family: the system font.
QFont Pixels(int px, bool bold = false, const char *family = nullptr);
// A push button that Return does not press (unless made the default).
QPushButton *Button(QWidget *parent, const char *caption, const QRect &at, int px = 0, const char *family = nullptr);
QLabel *Label(QWidget *parent, const char *text, const QRect &at, int px = 0, bool bold = false,
              const char *family = nullptr);
// Makes the label's font smaller, a pixel at a time, until its text fits the
// label's width on one line (the system font's width differs from desktop to
// desktop).
void FitToWidth(QLabel *label);
// The progress window's heading (bold 12, centred), bar (0-128) and status
// line (Helvetica 12), each ":" or empty until set.
struct Progress {
  QLabel *SType;
  QProgressBar *PBar;
  QLabel *Stat;
};
Progress MakeProgress(QWidget *parent, const QRect &heading, const QRect &bar, const QRect &status);
// A horizontal slider with its range and steps.
QSlider *Slider(QWidget *parent, const QRect &at, int minimum, int maximum, int value, int pageStep, bool tracking);

} // namespace vez3::ui::TransferControls
