#include <QTimer>

#include "core/menus/ModPop.h"
#include "core/model/EditorViews.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/PhantomCollection.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/App.h"
#include "ui/app/MOKBox.h"
#include "ui/menus/Commands.h"
#include "ui/menus/renwin.h"
#include "ui/phantom/PhanSnd.h"

namespace vez3::ui {

namespace {

QString Q(const std::string &s) { return QString::fromStdString(s); }

void Status(const std::string &text) {
  if (PhanSndWindow *w = PhanSndOpen()) w->PCON()->Combo_Prog_updateStatus(text);
}

// The collection, made after the library; a file that could not be read is
// told once the event loop runs.
void NewPhantom() {
  FileH::PhC = std::make_unique<PhantomClass>();
  Transmit_Support::SetPhantomCollection(FileH::PhC.get());
  const std::string path = PhantomClass::Path_PhantomData();
  if (!path.empty()) vez3::App::hooks().PreSave_PHANTOM.file = path;
  if (!FileH::PhC->StartupProblem.empty())
    QTimer::singleShot(0, [text = Q(FileH::PhC->StartupProblem)] { MsgBox(text); });
}

} // namespace

void InstallPhantom() {
  static bool installed = false;
  if (installed) return;
  installed = true;

  vez3::App::Hooks &h = vez3::App::hooks();
  h.NewPhantom = NewPhantom;
  // Written last at quit; a failure names the file with its path.
  h.PreSave_PHANTOM.save = [] {
    return !FileH::PhC || FileH::PhC->PreSave_PHANTOM(PhantomClass::Path_PhantomData());
  };

  editorViews().PhantomAddCurrentProg = [](const std::string &name, std::int64_t category, bool confirm) {
    if (FileH::PhC) FileH::PhC->EXE_AddCurrentProg(name, category, confirm);
  };
  modPopServices().PhantomSlot = [](std::int64_t slot) { return FileH::PhC ? FileH::PhC->Slot(slot) : nullptr; };
  RegisterWindow("PhanSnd", [] { return static_cast<QWidget *>(&PhanSnd()); });

  PhantomServices &s = phantomServices();
  s.ShowMessage = [](const std::string &text) { MsgBox(Q(text)); };
  // Yes is the question window's OK.
  s.AskYesNoCancel = [](const std::string &text) { return ZZZZZ::MOKBox(text, true, true, true); };
  s.AskYesNo = [](const std::string &text) { return YesNoBox(Q(text)); };
  s.RenameDialog = [](std::int64_t slot) { renwin::Set_RenamePhan(slot); };
  s.Status = Status;
}

} // namespace vez3::ui
