#include "ui/editor/EditX.h"

#include <QPainter>

namespace vez3::ui {

EditXWindow::EditXWindow() {
  setWindowTitle(QStringLiteral("Brennicolde"));
  resize(1024, 670);
  setMinimumSize(380, 64);
  setMaximumSize(3000, 1050);
}

void EditXWindow::Event_Open() {}

void EditXWindow::Event_Paint(QPainter &g, const QRegion &areas) {
  g.fillRect(content()->rect(), QColor(10, 10, 10));
}

EditXWindow &EditX() { return Single<EditXWindow>::Get(); }

} // namespace vez3::ui
