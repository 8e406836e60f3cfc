/*
 * Shows the progress text of a waiting slot command in a small frameless window. Texts come in
 * through the hook that InstallReadingNote sets and reach Follow, which updates the label and arms
 * a one-shot timer; its tick places and shows the window. An empty text disarms the timer and
 * hides the window. The Stop button and Esc both end in SlotEdits::StopWaiting; Stop_Action itself
 * hides nothing, so the window stays until an empty text arrives.
 */
#include "ui/controls/ReadingNote.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "core/midi/Call.h"
#include "core/model/SlotEdits.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyText.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/editor/EditXServices.h"

namespace vez3 {

namespace {
// Made on demand rather than as a static object, since a widget can only be constructed once the
// QApplication exists.
ReadingNoteWindow *instance = nullptr;
constexpr int kShowAfterMs = 1000;
} // namespace

ReadingNoteWindow::ReadingNoteWindow() {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  // Over the window in use without taking the focus from it: its keys (Esc
  // in the main window among them) and notes go on there.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(420, 30);
  Stat = new QLabel(content());
  Stat->setGeometry(10, 0, 330, 30);
  Stat->setFont(MakeFont(QStringLiteral("System"), 12));
  Stat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette p = Stat->palette();
  p.setColor(QPalette::WindowText, QColor(0xE2, 0xE2, 0xE2));
  Stat->setPalette(p);
  Stop = new QPushButton(QStringLiteral("Stop"), content());
  Stop->setGeometry(345, 5, 65, 20);
  Stop->setFont(MakeFont(QStringLiteral("System"), 11));
  Stop->setFocusPolicy(Qt::NoFocus);
  connect(Stop, &QPushButton::clicked, this, [this] { Stop_Action(); });
  TimerShow = new Timer(this, kShowAfterMs, Timer::Off);
  TimerShow->Action = [this] { TimerShow_Action(); };
}

void ReadingNoteWindow::Follow(const std::string &text) {
  Stat->setText(QString::fromStdString(text));
  if (text.empty()) {
    TimerShow->setMode(Timer::Off);
    hide();
  } else if (!isVisible() && !TimerShow->running()) {
    // Later texts do not restart a running timer, so the second is counted from the first text;
    // once the window is up only the label changes.
    TimerShow->setMode(Timer::Single);
  }
}

void ReadingNoteWindow::TimerShow_Action() {
  if (Stat->text().isEmpty() || isVisible()) return;
  // Over the window the command was given in (the one that took its drop).
  SlotEdits::AtProgressPlace([this] { Declaration_Module::PlaceOver(this, DialogOwner()); });
  show();
}

void ReadingNoteWindow::Stop_Action() { SlotEdits::StopWaiting(); }

void ReadingNoteWindow::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(0, 0, width(), height(), QColor(0x29, 0x29, 0x29));
  g.setPen(QColor(0x60, 0x60, 0x60));
  // The one-pixel pen draws the right and bottom edges at x + width and y + height, so 419 x 29
  // keeps the frame inside 420 x 30.
  g.drawRect(0, 0, width() - 1, height() - 1);
}

bool ReadingNoteWindow::Event_KeyDown(const QString &key) {
  const int code = key.isEmpty() ? -1 : key.at(0).unicode();
  if (code == KeyCode::Esc) {
    Stop_Action();
    return true;
  }
  // Other keys play notes, as in the main window.
  if (!key.isEmpty()) Call(ui::editXServices().isShortcut, key.toStdString(), true);
  return true;
}

ReadingNoteWindow &ReadingNote() {
  if (!instance) instance = new ReadingNoteWindow;
  return *instance;
}

void InstallReadingNote() {
  SlotEdits::ProgressChanged() = [](const std::string &text) {
    // An empty text alone does not create the window, but once it exists empty texts must get
    // through, as they hide it.
    if (instance || !text.empty()) ReadingNote().Follow(text);
  };
}

} // namespace vez3
