#pragma once
// What the end-to-end tests that kill their JACK server share: the editor over
// the simulated Vez 3 with the text of every message box kept, the server's
// process, and at the end a server of the same name started again, which takes
// the killed one's registry entry back for the fixture to stop.
#include "support/EditorOnSim.h"
#include "support/JackServer.h"
#include "support/SimVez3Rig.h"

#include "support/QuietEditor.h"

#include "core/editor/ContentViews.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/menus/Commands.h"

#include <QTest>

#include <QFile>
#include <QStringList>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace vez3::sim {

struct ServerGone {
  SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  QStringList messages;

  static QString Server() { return qEnvironmentVariable("JACK_DEFAULT_SERVER"); }
  static QString State() { return qEnvironmentVariable("VEZ3_JACK_STATE"); }

  // Opens the editor, its boxes kept in `messages` ("kind: text"); the reason
  // when it could not.
  std::string Open() {
    if (Server().isEmpty() || State().isEmpty()) return "run through ctest: the fixture starts JACK";
    std::string error;
    w = OpenEditorKeepingBoxes(rig, messages, error);
    return w ? std::string() : error;
  }
  // Opened showing the bank lists of the shipped bank store, with the editor's
  // pop-up menus and commands; the reason when it could not.
  std::string OpenOnBanks() {
    std::string error = Open();
    if (!error.empty()) return error;
    InstallPopupMenu();
    ui::InstallCommands();
    LoadShippedBankStore();
    ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
    return QTest::qWaitForWindowExposed(&BankList(1)) ? std::string() : "the bank lists were not shown";
  }
  List_Box_Class &BankList(int bank) { return *w->PRBK().BankHolder().PBGrid(bank); }
  // A click on a bank list's row, as a user clicks it.
  void ClickRow(int bank, int row, Qt::MouseButton button) {
    List_Box_Class &l = BankList(bank);
    l.scrollToItem(l.item(row, 0));
    QTest::mouseClick(l.viewport(), button, {}, QPoint(20, l.rowViewportPosition(row) + 10));
  }
  // The server's process (0 when its pid file cannot be read).
  pid_t ServerPid() const {
    QFile pidFile(State() + "/jackd-" + Server() + ".pid");
    if (!pidFile.open(QIODevice::ReadOnly)) return 0;
    return static_cast<pid_t>(QString::fromLatin1(pidFile.readAll()).trimmed().toInt());
  }
  // Waits (5 s at most) until the process has ended, its sockets closed.
  static void WaitEnded(pid_t pid) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return; // already gone
    pollfd ended{fd, POLLIN, 0};
    ::poll(&ended, 1, 5000);
    ::close(fd);
  }
  void Close() {
    rig.Stop();
    SetDialogAnswerer(nullptr);
    RemoveJackSemaphores(Server());
    JackServer("start", Server());
  }
};

} // namespace vez3::sim
