/*
 * Keeps one small floating window around a pad and ties the pad's preset to a file. The first
 * request creates and shows the window, and its open handler then reads the file into the pad. The
 * close box only hides the window, so the preset is written at quit, by the close handler or,
 * failing that, by the aboutToQuit connection; saved_ keeps the second from writing again.
 */
#include "ui/generators/MousePad.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

#include "core/generators/engine/PadPresetClass.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/editor/EditXServices.h"

namespace vez3 {

MousePadWindow::MousePadWindow() : Window(nullptr), padC_(new PadControl(content())) {
  setWindowTitle(QStringLiteral("X-Y Pad"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setFixedSize(kWidth, kHeight);
  setHidesOnClose(true);
  padC_->setGeometry(9, 0, 184, 368);
  // The pad file is written when the application ends, also when no close
  // reaches this window on the way out.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (!saved_) File_Save_Pad();
  });
}

bool MousePadWindow::File_Load_Pad() {
  std::string told;
  const bool read = PadFile::File_Load_Pad(GF_PADSET, told);
  // Told over the window once it stands.
  if (!told.empty()) QTimer::singleShot(0, this, [this, told] { MsgBox(QString::fromStdString(told), this); });
  return read;
}

bool MousePadWindow::File_Save_Pad() {
  GF_PADSET = padC_->SavePad();
  // Set before the write is tried, so a failed write is reported once and not repeated by
  // aboutToQuit.
  saved_ = true;
  if (PadFile::File_Save_Pad(GF_PADSET)) return true;
  Call(Declaration_Module::services().ShowMessage, std::string("Could not save ") + PadFile::kName + ".");
  return false;
}

void MousePadWindow::Event_Open() {
  Declaration_Module::MousePad_ON = true;
  // Without a record the pad keeps preset 0, which its constructor selected.
  if (File_Load_Pad()) padC_->LoadPad(GF_PADSET);
}

void MousePadWindow::Event_Activate() { content()->setFocus(); }

bool MousePadWindow::Event_CancelClose(bool quitting) {
  if (quitting) return false;
  hide();
  return true;
}

void MousePadWindow::Event_Close() { File_Save_Pad(); }

void MousePadWindow::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(0, 0, content()->width(), content()->height(), QColor(41, 41, 41));
}

bool MousePadWindow::Event_KeyDown(const QString &key) {
  Call(ui::editXServices().isShortcut, key.toStdString(), true);
  return true;
}

namespace MousePad {
namespace {
// Returns the pointer by reference so that Destroy can clear it and a later MousePad() builds a
// new window.
MousePadWindow *&Instance() {
  static MousePadWindow *w = nullptr;
  return w;
}
} // namespace

MousePadWindow &MousePad() {
  if (!Instance()) {
    // Stored before show(), which runs the open handler: a request for the window from in there
    // finds this one and makes no second.
    Instance() = new MousePadWindow;
    Instance()->show();
  }
  return *Instance();
}

bool Exists() { return Instance() != nullptr; }

void Show(bool centre) {
  MousePadWindow &w = MousePad();
  if (centre) {
    Declaration_Module::CenterWithSize(&w);
  } else {
    ShowInFront(&w);
  }
}

void Register() { Windows::registry()["MousePad"] = [](bool centre) { Show(centre); }; }

void Destroy() {
  delete Instance();
  Instance() = nullptr;
}
} // namespace MousePad

} // namespace vez3
