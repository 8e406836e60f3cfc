#include "ui/midi/setup/StatWin.h"

#include <QLabel>
#include <QPainter>

#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/WindowUtil.h"
#include "core/midi/Call.h"
#include "ui/editor/EditXServices.h"

namespace vez3 {

namespace {
StatWinWindow *instance = nullptr;
}

StatWinWindow::StatWinWindow() {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  // Shown over the window in use without taking the focus from it: a note
  // that key or mouse holds there goes on sounding.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(275, 20);
  setMinimumSize(64, 20);
  setMaximumSize(275, 20);
  Timer1 = new Timer(this, 1000, Timer::Single);
  Timer1->Action = [this] { Timer1_Action(); };
  Stat = new QLabel(QStringLiteral("Label:"), content());
  Stat->setGeometry(15, 1, 240, 20);
  Stat->setFont(MakeFont(QStringLiteral("System"), 12, true));
  Stat->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QPalette p = Stat->palette();
  p.setColor(QPalette::WindowText, QColor(0xE2, 0xE2, 0xE2));
  Stat->setPalette(p);
  Stat->setTextInteractionFlags(Qt::NoTextInteraction);
}

StatWinWindow::~StatWinWindow() {
  if (instance == this) instance = nullptr;
}

void StatWinWindow::Timer1_Action() {
  if (instance == this) instance = nullptr; // the next use makes a new one
  close();
}

void StatWinWindow::Event_Activate() { content()->setFocus(); }

void StatWinWindow::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(0, 0, width(), height(), QColor(0x29, 0x29, 0x29));
}

bool StatWinWindow::Event_KeyDown(const QString &key) {
  // Keys go to the same note player as the main window's.
  if (!key.isEmpty()) Call(ui::editXServices().isShortcut, key.toStdString(), true);
  return true;
}

StatWinWindow &StatWin() {
  if (!instance) {
    instance = new StatWinWindow;
    Declaration_Module::CenterWithSize(instance, false);
  }
  return *instance;
}

bool StatWin_Exists() { return instance != nullptr; }

} // namespace vez3
