/*
 * Answers a file dialog from a chain of single-shot timers: each try looks for a visible modal
 * QFileDialog and, finding none, books the next with one try fewer. At 20 ms each, 250 retries
 * make about 5 s.
 */
#include "support/FileDialogDriver.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace vez3::sim {

void ChooseInFileDialog(const QString &title, const QString &path, QStringList &titles, int triesLeft) {
  QTimer::singleShot(20, [=, &titles] {
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (triesLeft > 0) ChooseInFileDialog(title, path, titles, triesLeft - 1);
      return;
    }
    titles << dialog->windowTitle();
    if (dialog->windowTitle() != title) {
      dialog->reject();
      return;
    }
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
      dialog->reject();
      return;
    }
    name->setText(path);
    // Return goes to the name field, so the dialog accepts the path as typed.
    QTest::keyClick(name, Qt::Key_Return);
  });
}

} // namespace vez3::sim
