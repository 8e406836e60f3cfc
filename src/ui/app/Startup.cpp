#include "ui/app/Startup.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "core/sequencer/controls/PolySeqClass.h"
#include "ui/app/App.h"
#include "ui/editor/EditX.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"

namespace vez3::ui {

namespace {
bool painted = false;
std::vector<std::function<void()>> &Waiting() {
  static std::vector<std::function<void()>> work;
  return work;
}

void RunWaiting() {
  painted = true;
  auto work = std::move(Waiting());
  Waiting().clear();
  for (auto &w : work) w();
}

// Sees the main window's first paint, then lets the event loop finish it.
class FirstPaint : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (e->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, [] { RunWaiting(); });
      deleteLater();
    }
    return false;
  }
};
} // namespace

void AfterFirstPaint(std::function<void()> work) {
  if (!painted) {
    Waiting().push_back(std::move(work));
    return;
  }
  QTimer::singleShot(0, std::move(work));
}

void Startup() {
  painted = false;
  Waiting().clear();
  App::Constructor();
  // The sequencer editor's note audition, made anew by the open.
  App::hooks().NewPolySeq = [] { SeqX_Module::SEQ_EDIT = PolySeqClass(); };
  // The Phantom banks: made after the library, saved last at quit; code 508.
  InstallPhantom();
  // The template and wavetable windows, and the wave names read at the open.
  InstallTemplateWindows();
  InstallWavetables();
  // The shared state is built before the main window exists.
  App::Event_Open();
  // A quit signal during the start-up has saved everything: nothing to show.
  if (Miscellenous::QUITED) return;
  App::Install();
  EditXWindow &w = EditX();
  w.installEventFilter(new FirstPaint(&w));
  // A window that is never drawn (started hidden) still gets its stores read.
  QTimer::singleShot(2000, &w, [] {
    if (!painted) RunWaiting();
  });
  w.show();
}

} // namespace vez3::ui
