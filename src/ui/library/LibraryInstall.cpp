#include "ui/library/LibraryInstall.h"

#include <QApplication>
#include <QTimer>

#include "core/files/File_Manager.h"
#include "core/files/P3_FileTypes.h"
#include "core/library/Library_Class.h"
#include "core/library/QSnapShots.h"
#include "platform/toolkit/Dialogs.h"
#include "core/library/LibraryImports.h"
#include "core/menus/ModPop.h"
#include "ui/app/App.h"
#include "ui/app/Startup.h"
#include "ui/librarian/P_BANK.h"
#include "ui/library/BankPreview.h"
#include "ui/library/ProgSearch.h"
#include "ui/library/SNAP.h"
#include "ui/menus/Commands.h"

namespace vez3::ui {

void InstallLibrary() {
  LibraryServices &s = libraryServices();
  s.AskYesNo = [](const std::string &q) { return YesNoBox(QString::fromStdString(q)); };
  s.SaveLibraryAs = [](const Bytes &data, const std::string &title) {
    return File_Manager::File_Save_As(data, title, {P3_FileTypes::P3_Library()}, "");
  };
  QSnapShots::services().Beep = [] { QApplication::beep(); };
  // A change of the library shows again in the librarian window, when it is open.
  if (!s.Refresh)
    s.Refresh = [] {
      if (P_BANKWindow *w = P_BANKOpen()) w->DISPLAY_CATS();
    };

  // "View Snap Shots" shows the snapshots window; the rename dialog rewrites its rows.
  RegisterWindow("SNAP", [] { return static_cast<QWidget *>(&SNAP()); });
  RegisterWindow("ProgSearch", [] { return static_cast<QWidget *>(&ProgSearch()); });
  RegisterWindow("BankPreview", [] { return static_cast<QWidget *>(&BankPreview()); });
  modPopServices().SnapList = [](std::int64_t index) {
    if (SNAPExists()) SNAP().SnapList(index);
  };

  // The start-up's library step and the quit's library save, unless already filled.
  vez3::App::Hooks &h = vez3::App::hooks();
  if (!h.NewLibrary)
    h.NewLibrary = [] {
      Library_Module::Install();
      // Told once the event loop runs: the main window does not exist yet.
      if (const std::string report = NewLibrary_Module::PLIB->LoadReport; !report.empty())
        QTimer::singleShot(0, [report] { MsgBox(QString::fromStdString(report)); });
      // The start-up read the names; the records follow the main window's first paint.
      if (NewLibrary_Module::PLIB->Pending())
        AfterFirstPaint([] {
          if (NewLibrary_Module::PLIB) NewLibrary_Module::PLIB->Ready();
        });
    };
  // A failure names the file; an autosave left as it was is named with the reason.
  if (!h.PreSave_Lib.save)
    h.PreSave_Lib.save = [] {
      Library_Class *lib = NewLibrary_Module::PLIB.get();
      if (!lib) return true;
      const bool saved = lib->PreSave_Lib();
      if (!lib->NotWritten.empty()) Miscellenous::ReportLeftAsItWas(Library_Module::kFileName, lib->NotWritten);
      return saved;
    };
}

} // namespace vez3::ui
