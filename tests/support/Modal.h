#pragma once
// Answering the editor's own modal windows (dialogs, the retry question) from
// a test, as a user would: the window opens for real and `answer` runs inside
// its loop.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/toolkit/Dialogs.h"

namespace vez3::sim {

// Runs `answer` on the next modal window of type W that opens within
// `withinMs`. A window the answer leaves open (a check failed) is closed 8 s
// later, so no test waits for ever.
template <class W> void AnswerModal(std::function<void(W &)> answer, int withinMs = 10000) {
  auto *poll = new QTimer;
  auto left = std::make_shared<int>(withinMs / 10);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, left, answer = std::move(answer)] {
    auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
    if (!window && --*left > 0) return;
    poll->stop();
    poll->deleteLater();
    if (!window) return;
    QPointer<QWidget> open(window);
    answer(*window);
    QTimer::singleShot(8000, [open] {
      if (auto *d = qobject_cast<QDialog *>(open.data()); d && d->isVisible()) d->done(0);
      else if (open && open->isVisible()) open->close();
    });
  });
  poll->start();
}

// The next message box (within `withinMs`) opens for real: its text goes to
// `said` ("message: ..."), the window it stands over to `over`; `opened` runs
// while it shows, then its OK is pressed. The dialog answerer is replaced.
inline void SeeNextMessage(QString &said, QWidget *&over, std::function<void()> opened, int withinMs) {
  SetDialogAnswerer([&said](const QString &kind, const QString &text) {
    said = kind + ": " + text;
    return DialogAnswer{1, {}, true};
  });
  AnswerModal<QMessageBox>(
      [&over, opened = std::move(opened)](QMessageBox &box) {
        over = box.parentWidget() ? box.parentWidget()->window() : nullptr;
        if (opened) opened();
        box.button(QMessageBox::Ok)->click();
      },
      withinMs);
}

// Once the next pop-up menu is open and shows an item of that caption (within
// `withinMs`; its captions can change while it is open), chooses it with the
// keyboard as a user would; `seen`, when given, gets the captions it showed
// then. A menu that never shows the item is closed.
inline void ChooseInPopup(const QString &caption, QStringList *seen = nullptr, int withinMs = 8000) {
  auto *poll = new QTimer;
  auto left = std::make_shared<int>(withinMs / 20);
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, left, caption, seen] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *item = nullptr;
    if (menu)
      for (QAction *a : menu->actions())
        if (a->text() == caption) item = a;
    if (!item && --*left > 0) return;
    poll->stop();
    poll->deleteLater();
    if (!menu) return;
    if (seen) {
      seen->clear();
      for (QAction *a : menu->actions())
        if (!a->isSeparator()) *seen << a->text();
    }
    if (!item) {
      menu->close();
      return;
    }
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  poll->start();
}

} // namespace vez3::sim
