#include "ui/app/Startup.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "core/sequencer/controls/PolySeqClass.h"
#include "platform/midi/JackOpening.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RtMidiSystem.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Surface.h"
#include "ui/app/App.h"
#include "ui/editor/EditX.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"

namespace vez3::ui {

namespace {
// Work handed over before the main window exists waits here; from then on it
// goes to the main window's own queue.
bool windowMade = false;
std::vector<std::function<void()>> &Waiting() {
  static std::vector<std::function<void()>> work;
  return work;
}
} // namespace

void AfterFirstPaint(std::function<void()> work) {
  if (windowMade && Single<EditXWindow>::Exists()) {
    vez3::AfterFirstPaint(EditX(), std::move(work));
    return;
  }
  Waiting().push_back(std::move(work));
}

namespace {
// Whether the main window stands on the screen, where the window manager put
// it (or is not to be seen: hidden, minimized).
bool MainWindowOnScreen() {
  EditXWindow &w = EditX();
  if (!w.isVisible() || w.isMinimized()) return true;
  const QWindow *handle = w.windowHandle();
  return handle && handle->isExposed();
}

// Has the work held for the main window asked again each time the window
// comes on the screen or leaves it, until MIDI has started.
class OnScreenWatch : public QObject {
public:
  OnScreenWatch() : QObject(&EditX()) {
    EditX().installEventFilter(this);
    if (QWindow *handle = EditX().windowHandle()) handle->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *e) override {
    switch (e->type()) {
    case QEvent::Expose:
    case QEvent::Hide:
    case QEvent::WindowStateChange: vez3::FirstPaintAskAgain(); break;
    default: break;
    }
    return false;
  }
};
} // namespace

void StartMidiAfterFirstPaint(std::function<void()> start) {
  // MIDI Setup asked for meanwhile opens at once and is filled in then.
  InstallMidiSetupCommand();
  AfterFirstPaint([start = std::move(start)]() mutable {
    // A test's recording MIDI system opens no JACK client: nothing to wait for.
    const bool jack = dynamic_cast<RtMidiSystem *>(&MidiLayer::System()) != nullptr;
    if (jack) {
      // The start is asked again when the helper has returned, not before.
      JackOpening::Begin(JackOpening::ClientName(MidiLayer::ClientName()), vez3::FirstPaintAskAgain);
      MidiSetupWaitsForJack();
    }
    // What the start says (no MIDI at all) stands over the main window: the
    // work after the first paint runs two seconds after the start when the
    // window was not painted by then, and a window manager held up by a busy
    // machine may not have put the window on the screen yet; a message shown
    // then would stand where the window was thought to be. The start waits
    // for the window.
    QPointer<OnScreenWatch> watch = new OnScreenWatch;
    vez3::AfterFirstPaintWhen(
        EditX(), [jack] { return MainWindowOnScreen() && (!jack || JackOpening::Settled()); },
        [watch, start = std::move(start)] {
          delete watch.data();
          start();
        });
  });
}

void Startup() {
  windowMade = false;
  Waiting().clear();
  App::Constructor();
  // The sequencer editor's note audition, made anew by the open.
  App::hooks().NewPolySeq = [] { SeqX_Module::SEQ_EDIT = PolySeqClass(); };
  // The Phantom banks: made after the library, saved last at quit; code 508.
  InstallPhantom();
  // The template and wavetable windows, and the wave names read at the open.
  InstallTemplateWindows();
  InstallWavetables();
  // The shared state is built before the main window exists; MIDI starts once
  // the main window is on screen.
  App::Event_Open(StartMidiAfterFirstPaint);
  // A quit signal during the start-up has saved everything: nothing to show.
  if (Miscellenous::QUITED) return;
  App::Install();
  EditXWindow &w = EditX();
  // What waited for the window follows what the window's own making left for
  // after its first paint (a window started hidden gets it all the same).
  std::vector<std::function<void()>> waiting;
  waiting.swap(Waiting());
  for (auto &work : waiting) vez3::AfterFirstPaint(w, std::move(work));
  windowMade = true;
  w.show();
}


} // namespace vez3::ui
