#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vez3 {

// Message boxes and file dialogs. Tests install an answerer so nothing
// blocks: it gets the kind ("message", "yesno", "open", "save") and the
// text or title, and returns the answer (1 = Yes/OK, 0 = No) or the path.
struct DialogAnswer {
  int button = 1;
  QString path;
  // An open or save dialog, a message, a question or a web page answered by
  // the real thing: the dialog or box is shown (a test drives it), the page
  // goes to the desktop.
  bool real = false;
};
using DialogAnswerer = std::function<DialogAnswer(const QString &kind, const QString &text)>;
void SetDialogAnswerer(DialogAnswerer answerer);

// The window a dialog or message box belongs to, which it opens in front of
// and centred on: the given widget's window; without one, the active window;
// when none of ours is active (the moment after a file dialog closed) or a
// tool window is (tool windows come and go), the window or dialog that was
// active last and is still shown; else the application's main window; null
// before there is one. The main window is not raised for a message that
// another window asked for.
QWidget *DialogOwner(QWidget *given = nullptr);
// While one lives, the dialogs and message boxes that name no window of their
// own belong to `window` (the window that took a drop: what the drop has to
// say stands over it, whichever window is active), unless a modal dialog
// opened meanwhile is in front. The one made before it rules again when it
// ends.
class DialogOwnerScope {
public:
  explicit DialogOwnerScope(QWidget *window);
  ~DialogOwnerScope();
  DialogOwnerScope(const DialogOwnerScope &) = delete;
  DialogOwnerScope &operator=(const DialogOwnerScope &) = delete;

private:
  QPointer<QWidget> previous_;
};
// The window of the DialogOwnerScope that lives now; null when none does.
QWidget *ScopedDialogOwner();
// The application's main window, owner of what no window in front claims.
void SetMainWindow(QWidget *window);
QWidget *MainWindow();
// Makes a top-level window belong to its owner's window (transient for it):
// the window manager keeps it in front of the owner and places it with it.
// Nothing when either is missing or the owner has no native window yet.
void SetOwner(QWidget *window, QWidget *owner);

// Raises the window (restored first when the user minimized it) and makes it
// the active one; a modal dialog or message open meanwhile stays in front of
// it and keeps the input (without a window manager a raised window would
// cover it).
void RaiseWindow(QWidget *window);
// Shows the window and raises it as RaiseWindow does: what a button or menu
// key that opens a window does, also when the window is open but minimized.
void ShowInFront(QWidget *window);

// From a quit signal on (a log-out, a shutdown) nobody answers: no box or
// file dialog is shown, a message goes to the standard error stream, a
// question is answered No, a file dialog is cancelled. Off again for tests.
void SetUnattended(bool on);
bool Unattended();

// A message box with an OK button.
void MsgBox(const QString &text, QWidget *parent = nullptr);
// While one lives, a message box asked for (MsgBox) is not shown at once: it
// waits until the event loop turns again, and is then shown over the window
// it would have stood over, after those that waited before it, one at a
// time. What a drop from another program has to say waits so until the drop
// has been answered.
class MessagesAfter {
public:
  MessagesAfter();
  ~MessagesAfter();
  MessagesAfter(const MessagesAfter &) = delete;
  MessagesAfter &operator=(const MessagesAfter &) = delete;
};
// A message box with an OK button that does not wait: the call returns at once
// and everything else goes on while the box is open. While one such box is
// open a further notice opens no second box. The answerer is not asked.
void NoticeBox(const QString &text);
// The notice box now open, or null.
QWidget *OpenNoticeBox();
// A Yes/No question; true for Yes.
bool YesNoBox(const QString &text, QWidget *parent = nullptr);

// One file type of the open and save dialogs.
struct FileTypeFilter {
  QString name;        // "Vez 3 Program"
  QStringList extensions; // ".vez3p"
};
// "Vez 3 Program (*.vez3p)"; several types become one entry listing all
// patterns, followed by each type alone.
QString DialogFilter(const QList<FileTypeFilter> &types);
// The chosen file, or an empty text when cancelled.
QString OpenFileDialog(const QString &title, const QList<FileTypeFilter> &types, QWidget *parent = nullptr);
// The chosen file with the first type's extension added when the user typed
// none; empty when cancelled.
QString SaveFileDialog(const QString &title, const QList<FileTypeFilter> &types, const QString &suggestedName,
                       QWidget *parent = nullptr);

void SetClipboardText(const QString &text);
QString ClipboardText();
// Opens a web page in the default browser (tests' answerer gets "web" and
// the address instead). When no program can open it, a message names the page.
bool OpenWebPage(const QString &address);

} // namespace vez3
