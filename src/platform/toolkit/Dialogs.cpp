/*
 * Decides which window a message or dialog stands over, then shows it, queues it, logs it or lets
 * a test answer it. Owner choice draws on shared state: a scoped owner, a short list of recently
 * active windows and the main window, all held as guarded pointers that turn null when a window is
 * destroyed. The boxes and file dialogs check the unattended flag before the installed answerer,
 * and reach the toolkit's own dialog only when neither settles the matter. Messages raised while a
 * MessagesAfter lives go into a queue that a zero timer empties later through MsgBox itself.
 */
#include "platform/toolkit/Dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cstdio>

#include "platform/os/SessionBus.h"
#include "platform/toolkit/WindowKeeper.h"

namespace vez3 {

namespace {
DialogAnswerer &Answerer() {
  static DialogAnswerer a;
  return a;
}
const QString kTitle = QStringLiteral("Vez 3 Editor");
bool unattended = false;
} // namespace

void SetDialogAnswerer(DialogAnswerer answerer) { Answerer() = std::move(answerer); }

void SetUnattended(bool on) { unattended = on; }
bool Unattended() { return unattended; }

namespace {
QPointer<QWidget> &TheMainWindow() {
  static QPointer<QWidget> main;
  return main;
}

// Windows and dialogs own what they open; tool windows come and go.
bool CanOwn(const QWidget *w) { return w && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog); }

// The windows and dialogs the user worked in, the latest last.
QList<QPointer<QWidget>> &Recent() {
  static QList<QPointer<QWidget>> recent;
  return recent;
}

// Keeps each window once, at the place of its latest use: with A, B, C in the list, remembering A
// gives B, C, A. Entries of destroyed windows go in the same pass, and beyond 16 the oldest is
// dropped.
void Remember(QWidget *w) {
  if (!CanOwn(w)) return;
  QList<QPointer<QWidget>> &recent = Recent();
  recent.removeIf([w](const QPointer<QWidget> &p) { return !p || p == w; });
  recent.append(w);
  if (recent.size() > 16) recent.removeFirst();
}

// Follows the active window from the first call on.
void TrackActiveWindows() {
  static bool tracking = false;
  auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
  // Without an application object the flag stays false, so a later call can still make the
  // connection; once made, it is never made twice.
  if (tracking || !app) return;
  tracking = true;
  Remember(QApplication::activeWindow());
  // The signal's own window is ignored and the active widget asked for instead. That is null when
  // focus leaves the program, and Remember skips it, so the last window worked in stays at the end
  // of the list.
  QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [](QWindow *) { Remember(QApplication::activeWindow()); });
}
} // namespace

namespace {
QPointer<QWidget> &ScopedOwner() {
  static QPointer<QWidget> owner;
  return owner;
}
} // namespace

// The initialiser saves the old owner before the body replaces it. Scopes must therefore end in
// reverse order of their making, as locals do. A null window suspends the outer scope's owner
// while this one lives.
DialogOwnerScope::DialogOwnerScope(QWidget *window) : previous_(ScopedOwner()) {
  ScopedOwner() = window ? window->window() : nullptr;
}

DialogOwnerScope::~DialogOwnerScope() { ScopedOwner() = previous_; }

QWidget *ScopedDialogOwner() { return ScopedOwner().data(); }

void SetMainWindow(QWidget *window) {
  TheMainWindow() = window;
  TrackActiveWindows();
}

QWidget *DialogOwner(QWidget *given) {
  if (given) return given->window();
  TrackActiveWindows();
  // A hidden scoped window is passed over, and so is one with a modal dialog of another window in
  // front: a box owned by the scoped window could end up behind that dialog.
  if (QWidget *scoped = ScopedOwner(); scoped && scoped->isVisible()) {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal->window() == scoped) return scoped;
  }
  QWidget *front = QApplication::activeWindow();
  if (CanOwn(front) && front->isVisible()) return front;
  // No window of ours in front (between a file dialog and the message that
  // follows it, or a tool window in front): the one the user worked in last.
  const QList<QPointer<QWidget>> &recent = Recent();
  // Walks from the latest to the oldest, skipping destroyed, hidden and minimized windows, since a
  // box over one of these would have nothing visible to stand on.
  for (auto it = recent.crbegin(); it != recent.crend(); ++it)
    if (*it && (*it)->isVisible() && !(*it)->isMinimized()) return it->data();
  return TheMainWindow().data();
}

QWidget *MainWindow() { return TheMainWindow().data(); }

void SetOwner(QWidget *window, QWidget *owner) {
  if (!window || !owner || owner == window || !owner->windowHandle()) return;
  // Asking for the id forces creation of the native window; before that, windowHandle() may be
  // null and the owner could not be set.
  window->winId(); // the native window, to carry the owner
  if (QWindow *own = window->windowHandle()) own->setTransientParent(owner->windowHandle());
}

void RaiseWindow(QWidget *window) {
  // Clears only the minimized bit, so a window that was maximized before comes back maximized.
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  QWidget *modal = QApplication::activeModalWidget();
  if (modal && modal != window && modal->isVisible()) {
    modal->raise();
    modal->activateWindow();
    return;
  }
  WindowKeeper::BroughtForward(window);
  window->activateWindow();
}

void ShowInFront(QWidget *window) {
  window->show();
  RaiseWindow(window);
}

namespace {
struct Waiting {
  QString text;
  QPointer<QWidget> owner;
};
int messagesAfter = 0;   // MessagesAfter scopes alive
bool showingWaiting = false;
QList<Waiting> &WaitingMessages() {
  static QList<Waiting> waiting;
  return waiting;
}

// The waiting messages, in their order: one box after the other, a message
// that comes to wait while one is open shown after it.
void ShowWaiting() {
  // A box runs its own event loop, in which another timer may call this again. That call returns
  // here, and the loop already running picks up whatever was added.
  if (showingWaiting) return;
  showingWaiting = true;
  while (!WaitingMessages().isEmpty()) {
    const Waiting next = WaitingMessages().takeFirst();
    // The queued owner is set as a scope, not passed as parent, so the usual choice still applies
    // if that window has since been hidden or destroyed.
    const DialogOwnerScope owner(next.owner);
    MsgBox(next.text);
  }
  showingWaiting = false;
}
} // namespace

MessagesAfter::MessagesAfter() { ++messagesAfter; }

MessagesAfter::~MessagesAfter() {
  // With nested scopes only the outermost one, bringing the count to 0, starts the showing.
  if (--messagesAfter > 0 || WaitingMessages().isEmpty()) return;
  QTimer::singleShot(0, QCoreApplication::instance(), ShowWaiting);
}

void MsgBox(const QString &text, QWidget *parent) {
  if (messagesAfter > 0) {
    // The owner is settled now, because the scope or active window that determines it may be gone
    // when the message is shown.
    WaitingMessages().append({text, DialogOwner(parent)});
    return;
  }
  if (unattended) {
    // The session's log keeps it.
    std::fprintf(stderr, "vez3-editor: %s\n", text.toLocal8Bit().constData());
    return;
  }
  if (Answerer() && !Answerer()(QStringLiteral("message"), text).real) return;
  QMessageBox::information(DialogOwner(parent), kTitle, text);
}

namespace {
QPointer<QMessageBox> &Notice() {
  static QPointer<QMessageBox> box;
  return box;
}
} // namespace

void NoticeBox(const QString &text) {
  // The box deletes itself on closing, which nulls the guarded pointer and lets the next notice
  // open.
  if (Notice()) return;
  auto *box = new QMessageBox(QMessageBox::Information, kTitle, text, QMessageBox::Ok, DialogOwner());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  Notice() = box;
  box->show();
}

QWidget *OpenNoticeBox() { return Notice().data(); }

bool YesNoBox(const QString &text, QWidget *parent) {
  if (unattended) return false;
  if (Answerer()) {
    const DialogAnswer a = Answerer()(QStringLiteral("yesno"), text);
    if (!a.real) return a.button == 1;
  }
  return QMessageBox::question(DialogOwner(parent), kTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

// For types A (.a, .b) and B (.c) the result is "A, B (*.a *.b *.c);;A (*.a *.b);;B (*.c)". A
// single type gets no combined entry, which would only repeat it.
QString DialogFilter(const QList<FileTypeFilter> &types) {
  auto patterns = [](const FileTypeFilter &t) {
    QStringList p;
    for (const QString &e : t.extensions) p << QStringLiteral("*") + e;
    return p.join(QLatin1Char(' '));
  };
  QStringList entries;
  if (types.size() > 1) {
    QStringList names, all;
    for (const auto &t : types) {
      names << t.name;
      all << patterns(t);
    }
    entries << names.join(QStringLiteral(", ")) + QStringLiteral(" (") + all.join(QLatin1Char(' ')) +
                   QStringLiteral(")");
  }
  for (const auto &t : types) entries << t.name + QStringLiteral(" (") + patterns(t) + QStringLiteral(")");
  return entries.join(QStringLiteral(";;"));
}

QString OpenFileDialog(const QString &title, const QList<FileTypeFilter> &types, QWidget *parent) {
  if (unattended) return {};
  if (Answerer()) {
    const DialogAnswer a = Answerer()(QStringLiteral("open"), title);
    if (!a.real) return a.path;
  }
  return QFileDialog::getOpenFileName(DialogOwner(parent), title, QString(), DialogFilter(types));
}

QString SaveFileDialog(const QString &title, const QList<FileTypeFilter> &types, const QString &suggestedName,
                       QWidget *parent) {
  if (unattended) return {};
  // With no answerer installed the default answer is marked real, so the dialog is shown.
  const DialogAnswer a = Answerer() ? Answerer()(QStringLiteral("save"), title) : DialogAnswer{1, {}, true};
  QString path = a.real ? QFileDialog::getSaveFileName(DialogOwner(parent), title, suggestedName, DialogFilter(types)) : a.path;
  // A cancelled dialog must leave here, or the extension alone would be returned as a file name.
  if (path.isEmpty()) return path;
  // With ".vez3p" as first extension, "song" becomes "song.vez3p", while "song.txt" and "take.1"
  // stay, as any text after the last dot counts as a suffix.
  if (QFileInfo(path).suffix().isEmpty() && !types.isEmpty() && !types.first().extensions.isEmpty())
    path += types.first().extensions.first();
  return path;
}

void SetClipboardText(const QString &text) {
  if (auto *cb = QGuiApplication::clipboard()) cb->setText(text);
}

QString ClipboardText() {
  auto *cb = QGuiApplication::clipboard();
  return cb ? cb->text() : QString();
}

namespace {
void PageNotOpened(const QString &address) {
  MsgBox(QStringLiteral("No program could open the page \"%1\". Open it in a web browser.").arg(address));
}
} // namespace

bool OpenWebPage(const QString &address) {
  if (Answerer()) {
    const DialogAnswer a = Answerer()(QStringLiteral("web"), address);
    if (!a.real) {
      // A test's answer other than 1 plays the failure, so its message passes through MsgBox and
      // reaches the answerer again as "message".
      if (a.button != 1) PageNotOpened(address);
      return a.button == 1;
    }
  }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // The desktop's opener says by its exit status whether a program took the
  // page; the toolkit's own call only says whether the opener started.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!opener.isEmpty()) {
    auto *process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The opener gets the session bus address as the user's environment had
    // it: a program it starts may start a bus of its own.
    if (const GivenBusAddress given = SessionBusAddressAsGiven(); given.changed) {
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      if (given.set)
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLocal8Bit(given.value));
      else
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
      process->setProcessEnvironment(environment);
    }
    QObject::connect(process, &QProcess::finished, process, [process, address](int code, QProcess::ExitStatus status) {
      if (status != QProcess::NormalExit || code != 0) PageNotOpened(address);
      process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, address](QProcess::ProcessError error) {
      // Only a failed start is handled here, because finished is not emitted for it. A crash emits
      // both signals, and telling it here too would show the message twice.
      if (error != QProcess::FailedToStart) return;
      PageNotOpened(address);
      process->deleteLater();
    });
    process->start(opener, {address});
    // True means only that the opener was launched; its failure is told later by the handlers
    // above.
    return true;
  }
#endif
  if (QDesktopServices::openUrl(QUrl(address))) return true;
  PageNotOpened(address);
  return false;
}

} // namespace vez3
