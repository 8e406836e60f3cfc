#include "ui/app/Startup.h"

#include "core/sequencer/controls/PolySeqClass.h"
#include "ui/app/App.h"
#include "ui/editor/EditX.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"

namespace vez3::ui {

void Startup() {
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
  EditX().show();
}

} // namespace vez3::ui
