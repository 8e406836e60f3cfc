#include "ui/app/Startup.h"

#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyState.h"
#include "ui/editor/EditX.h"

namespace vez3::ui {

void Startup() {
  InitFonts();
  KeyState::Install();
  EditX().show();
}

} // namespace vez3::ui
