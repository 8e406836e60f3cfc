// The yardstick of the whole-process start-up benchmark: a plain Qt Widgets
// program with one main window (a menu bar, a label and two buttons) about the
// size of the editor's, shown at once. It starts as any small Qt program does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Plain Qt window"));
  QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
  window.menuBar()->addMenu(QStringLiteral("&Help"));
  auto *central = new QWidget(&window);
  auto *layout = new QVBoxLayout(central);
  layout->addWidget(new QLabel(QStringLiteral("A plain Qt Widgets window"), central));
  layout->addWidget(new QPushButton(QStringLiteral("OK"), central));
  layout->addWidget(new QPushButton(QStringLiteral("Cancel"), central));
  window.setCentralWidget(central);
  window.resize(1160, 800);
  window.show();
  return app.exec();
}
