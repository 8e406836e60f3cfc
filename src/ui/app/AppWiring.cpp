// What the application serves the main window: the quit, the window's fitting
// and stored bounds, the splash and about panel, the preferences window, the
// debug windows.
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>

#include "core/app/Preferences_Module.h"
#include "core/midi/MidiServices.h"
#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/app/App.h"
#include "ui/app/DebugSeq.h"
#include "ui/app/DebugWin.h"
#include "ui/app/PrefWin.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/IntroCon.h"
#include "ui/generators/patchmaker/PatchMaker.h"
#include "ui/menus/Commands.h"
#include "ui/transfer/TransfersInstall.h"

namespace vez3::App {

namespace {

void set_EditXposition() {
  QScreen *screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  ui::EditXWindow &w = ui::EditX();
  const QRect g = w.geometry();
  const Preferences_Module::Bounds b = Preferences_Module::FitEditX(
      area.width(), area.height(), {g.x() - area.x(), g.y() - area.y(), g.width(), g.height()});
  // A place of its own only where the fitting gives one: else the window
  // goes where the desktop places a new window.
  if (b.left == g.x() - area.x() && b.top == g.y() - area.y()) w.resize(b.width, b.height);
  else w.setBounds(b.left + area.x(), b.top + area.y(), b.width, b.height);
}

void StoreBounds(int left, int top, int width, int height) {
  using namespace Preferences_Module;
  ED_WIN_L = left;
  ED_WIN_T = top;
  ED_WIN_W = width;
  ED_WIN_H = height;
  if (!ReadWrite_PREF(false)) Miscellenous::ReportUnsaved({PREF_File_Name()});
  Miscellenous::ReportSettingsLeft(PREF_File_Name());
  // The last write of a quit: what could not be saved is named now, once.
  Miscellenous::EndQuitReport();
}

void Debug_Seq_Data() {
  ui::DebugSeqWindow &w = ui::DebugSeq();
  if (Declaration_Module::EVL_EDIT) w.DispSq(*Declaration_Module::EVL_EDIT);
  ShowInFront(&w);
}

void Debug_Window() {
  ShowInFront(&ui::DebugWin());
}

} // namespace

void Install() {
  ui::EditXServices &s = ui::editXServices();
  s.QuitApp = [] { return Miscellenous::QuitApp(); };
  s.StoreBounds = StoreBounds;
  s.set_EditXposition = set_EditXposition;
  s.ShowSplash = [] { ui::Splach_Support::ShowSplash(); };
  s.ShowAbout = [] { ui::Splach_Support::ShowAbout(); };
  if (s.HelpAddress.empty()) s.HelpAddress = MakerAddress().toStdString();
  // The bank transfers, the Write Program dialog and the OS update.
  ui::InstallTransfers();
  // "Preferences" shows the window by its accessor's name.
  ui::RegisterWindow("PrefWin", [] { return static_cast<QWidget *>(&ui::PrefWin()); });
  // "Patch Maker" of the "Sound Generators" menu.
  ui::PatchMaker::Register();
  // The debug log traces the system-exclusive exchange while it is open.
  midiServices().TraceSysex = [](const Bytes &message, bool received) {
    if (!ui::Deb_Module::DebugWin_ON) return;
    if (received) ui::DebugWin().PrintXR(message);
    else ui::DebugWin().PrintXS(message);
  };
  Application::SetExceptionTrace([](const std::string &what) {
    if (ui::Deb_Module::DebugWin_ON) ui::DebugWin().PrintS(QString::fromStdString(what));
  });

  // The main window's two debug commands, reached by keys of no menu.
  ui::EditXWindow &w = ui::EditX();
  w.menuHandlers().bind(QStringLiteral("Debug_Seq_Data"), [](int) {
    Debug_Seq_Data();
    return true;
  });
  w.menuHandlers().bind(QStringLiteral("Debug_Window"), [](int) {
    Debug_Window();
    return true;
  });
  // Keys that no menu item uses: a key that a menu item owns goes to that item
  // (two owners of one key would make the toolkit fire neither).
  auto *log = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Alt+G")), &w);
  log->setContext(Qt::ApplicationShortcut);
  QObject::connect(log, &QShortcut::activated, &w, [] { Debug_Window(); });
  auto *seq = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Alt+S")), &w);
  seq->setContext(Qt::ApplicationShortcut);
  QObject::connect(seq, &QShortcut::activated, &w, [] { Debug_Seq_Data(); });
}

void EndQuitWithoutClose() {
  // The quit question may have the main window's close under way, where a
  // second close does nothing.
  if (!Single<ui::EditXWindow>::Exists()) return;
  const QRect r = ui::EditX().geometry();
  StoreBounds(r.left(), r.top(), r.width(), r.height());
}

void QuitWindows() {
  if (Single<ui::EditXWindow>::Exists()) ui::EditX().close();
  // Still starting (a message box of the start-up open): every event loop
  // ends, and the start-up goes no further.
  else QCoreApplication::exit(0);
}

} // namespace vez3::App
