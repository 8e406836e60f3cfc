#include "ui/app/Startup.h"

#include "ui/app/App.h"
#include "ui/editor/EditX.h"

namespace vez3::ui {

void Startup() {
  App::Constructor();
  // The shared state is built before the main window exists.
  App::Event_Open();
  // A quit signal during the start-up has saved everything: nothing to show.
  if (Miscellenous::QUITED) return;
  App::Install();
  EditX().show();
}

} // namespace vez3::ui
