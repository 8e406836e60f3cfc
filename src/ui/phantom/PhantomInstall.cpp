#include <QTimer>

#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/model/EditorViews.h"
#include "core/phantom/PhantomClass.h"
#include "core/transfer/PhantomCollection.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/App.h"
#include "ui/app/MOKBox.h"
#include "ui/app/Startup.h"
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
// told once the event loop runs, the records of one read whole that do not
// read as programs once the main window has been drawn.
void NewPhantom() {
  FileH::PhC = std::make_unique<PhantomClass>();
  Transmit_Support::SetPhantomCollection(FileH::PhC.get());
  const std::string path = PhantomClass::Path_PhantomData();
  if (!path.empty()) vez3::App::hooks().PreSave_PHANTOM.file = path;
  if (!FileH::PhC->StartupProblem.empty())
    QTimer::singleShot(0, [text = Q(FileH::PhC->StartupProblem)] { MsgBox(text); });
  AfterFirstPaint([collection = FileH::PhC.get()] {
    if (FileH::PhC.get() != collection) return;
    if (const std::string told = collection->TellRecords(); !told.empty()) MsgBox(Q(told));
  });
}

} // namespace

void InstallPhantom() {
  static bool installed = false;
  if (installed) return;
  installed = true;

  vez3::App::Hooks &h = vez3::App::hooks();
  h.NewPhantom = NewPhantom;
  // Written last at quit; a failure names the file with its path, and a file
  // left as it was is named with the reason.
  h.PreSave_PHANTOM.save = [] {
    if (!FileH::PhC) return true;
    const std::string path = PhantomClass::Path_PhantomData();
    const bool saved = FileH::PhC->PreSave_PHANTOM(path);
    if (!FileH::PhC->NotWritten.empty()) Miscellenous::ReportLeftAsItWas(path, FileH::PhC->NotWritten);
    return saved;
  };

  editorViews().PhantomAddCurrentProg = [](const std::string &name, std::int64_t category, bool confirm) {
    if (FileH::PhC) FileH::PhC->EXE_AddCurrentProg(name, category, confirm);
  };
  modPopServices().PhantomSlot = [](std::int64_t slot) { return FileH::PhC ? FileH::PhC->Slot(slot) : nullptr; };
  RegisterWindow("PhanSnd", [] { return static_cast<QWidget *>(&PhanSnd()); });

  PhantomServices &s = phantomServices();
  s.ShowMessage = [](const std::string &text) { MsgBox(Q(text)); };
  s.AskYesNoCancel = [](const std::string &text) { return ZZZZZ::YesNoCancelBox(text); };
  s.AskYesNo = [](const std::string &text) { return YesNoBox(Q(text)); };
  s.RenameDialog = [](std::int64_t slot) { renwin::Set_RenamePhan(slot); };
  s.Status = Status;

  // The program library's copy and drag buffers.
  using NewLibrary_Module::PLIB;
  auto entry = [](std::vector<P3_program> &buffer, std::int64_t count, std::int64_t k) -> const P3_program * {
    return k >= 0 && k < count && k < std::int64_t(buffer.size()) ? &buffer[std::size_t(k)] : nullptr;
  };
  s.COPY_COUNT = [] { return PLIB ? PLIB->COPY_COUNT : 0; };
  s.COPY = [entry](std::int64_t k) { return PLIB ? entry(PLIB->COPY, PLIB->COPY_COUNT, k) : nullptr; };
  s.copy_Add_OneProgram = [](const P3_program &p, bool reset) {
    if (PLIB) PLIB->copy_Add_OneProgram(p, reset);
  };
  s.DRAG_COUNT = [] { return PLIB ? PLIB->DRAG_COUNT : 0; };
  s.Set_DRAG_COUNT = [](std::int64_t n) {
    if (PLIB) PLIB->DRAG_COUNT = n;
  };
  s.DRAG = [entry](std::int64_t k) { return PLIB ? entry(PLIB->DRAG, PLIB->DRAG_COUNT, k) : nullptr; };
  s.drag_Add_Program = [](const P3_program &p, bool reset) {
    if (PLIB) PLIB->drag_Add_Program(p, reset);
  };
  s.drag_WhenSettled = NewLibrary_Module::DragWhenSettled;
}

} // namespace vez3::ui
