#pragma once
// A test program that starts itself again as the editor: the editor's own
// start-up as main() runs it, and the session the test has it do once it is
// up.
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/toolkit/FirstPaint.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"

namespace vez3::sim {

// The start-up; `session` runs once the work that follows the main window's
// first paint is done (MIDI, the library's programs).
inline void StartEditorThen(QObject *owner, std::function<void()> session) {
  ui::Startup();
  auto *poll = new QTimer(owner);
  QObject::connect(poll, &QTimer::timeout, [poll, session = std::move(session)] {
    if (!FirstPaintWorkDone(ui::EditX())) return;
    poll->stop();
    session();
  });
  poll->start(20);
}

} // namespace vez3::sim
