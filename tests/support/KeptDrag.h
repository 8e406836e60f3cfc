#pragma once
// The editor's drags kept instead of run: the drag starter for tests that hand
// the drag's events to the target themselves.
#include <QImage>
#include <QMimeData>

class QWidget;

namespace vez3::sim {

// The data of the last drag started (kept here until the next one).
inline QMimeData *&StartedDrag() {
  static QMimeData *data = nullptr;
  return data;
}
inline void KeepDrag(QWidget *, QMimeData *data, const QImage &) {
  delete StartedDrag();
  StartedDrag() = data;
}

} // namespace vez3::sim
