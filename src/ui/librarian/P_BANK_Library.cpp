// The librarian window's library side: the library list's and the category
// boxes' questions, the library buttons and the Librarian menu.
#include "core/menus/ModPop.h"
#include "ui/librarian/P_BANK.h"

namespace vez3::ui {

bool P_BANKWindow::_Librarian_Copy_Action() { return true; }
bool P_BANKWindow::_Librarian_Paste_Action() { return true; }
bool P_BANKWindow::_Librarian_Cut_Action() { return true; }
bool P_BANKWindow::_Librarian_Delete_Action() { return true; }
bool P_BANKWindow::_Librarian_EditProgramFromLib_Action() { return true; }
bool P_BANKWindow::_Librarian_Rename_Action() { return true; }
bool P_BANKWindow::_Librarian_New_Action() { return true; }
bool P_BANKWindow::_Librarian_ClearCategory_Action() { return true; }
bool P_BANKWindow::_Librarian_LoadFile_Action() { return true; }
bool P_BANKWindow::_Librarian_Save_Action() { return true; }
bool P_BANKWindow::_Librarian_LoadSingleProgram_Action() {
  return Modal([] { ModPop::ProgramListMenu(15, 0, 0); });
}
bool P_BANKWindow::_Librarian_LoadFromUserBank_Action() { return true; }
bool P_BANKWindow::_Librarian_AddTopOffspring_Action() { return true; }

} // namespace vez3::ui
