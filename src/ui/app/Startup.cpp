#include "ui/app/Startup.h"

#include <QWidget>

namespace vez3::ui {

void Startup() {
  static QWidget *main = nullptr;
  if (!main) {
    main = new QWidget;
    main->setWindowTitle(QStringLiteral("Vez 3 Editor"));
    main->resize(1100, 720);
    main->setStyleSheet(QStringLiteral("background:#1e1f22"));
  }
  main->show();
}

} // namespace vez3::ui
