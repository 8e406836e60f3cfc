#include "platform/toolkit/WindowKeeper.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/WindowUtil.h"
#include "platform/toolkit/X11Windows.h"

namespace vez3::WindowKeeper {

namespace {

// After a window is shown, the window manager places and frames it a moment
// later (longer on a busy machine); moves within this time are its placement,
// later ones the user's.
constexpr int kSettleMs = 3000;
// The checks after a show, while the frame may still be coming.
constexpr int kRecheckMs[] = {50, 150, 400, 1000, 2000, kSettleMs};

const char *const kShownAt = "vez3.keeper.shownAt";
// Set on a dialog this keeper placed over its window.
const char *const kPlacedDialog = "vez3.keeper.placedDialog";
// Set on a window this keeper centred as it was shown (no window manager).
const char *const kCentred = "vez3.keeper.centred";
// Set on a window the user moved since it was shown: it is left where it is.
const char *const kUserMoved = "vez3.keeper.userMoved";
// Where a window that keeps its place stood when it was hidden.
const char *const kLeftAt = "vez3.keeper.leftAt";
// Where a window shown again goes back to once the window manager has placed
// it (the top left of the window itself, where it stood when it was hidden).
const char *const kGoesBackTo = "vez3.keeper.goesBackTo";
// Set on a window that had the keyboard as it was being hidden.
const char *const kHadKeys = "vez3.keeper.hadKeys";
// Set on the active window when the program brings another forward from it.
const char *const kBroughtForward = "vez3.keeper.broughtForward";
// How long the keyboard's way from a closed window is followed.
constexpr int kHandOnMs = 1000;

bool Kept(const QWidget *w) {
  if (!w || !w->isWindow()) return false;
  switch (w->windowType()) {
  case Qt::Popup: case Qt::ToolTip: case Qt::SplashScreen: case Qt::Desktop: case Qt::SubWindow:
    return false;
  default:
    return !w->testAttribute(Qt::WA_DontShowOnScreen);
  }
}

QElapsedTimer &Clock() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock;
}

bool Settling(const QWidget *w) {
  const QVariant at = w->property(kShownAt);
  return at.isValid() && Clock().elapsed() - at.toLongLong() <= kSettleMs;
}

QScreen *ScreenOf(const QWidget *w) {
  if (QScreen *s = QGuiApplication::screenAt(w->frameGeometry().center())) return s;
  return w->screen() ? w->screen() : QGuiApplication::primaryScreen();
}

// Moves the window standing at `client` and sizes it so that its frame
// stands in the area.
bool PutInside(QWidget *w, const QRect &client, const QRect &area) {
  const QMargins frame = Declaration_Module::FrameMargins(w);
  const QRect to = Declaration_Module::KeptInside(client, frame, area, w->minimumSize());
  if (to == client) return false;
  w->setGeometry(to);
  return true;
}

// Corrections of one window since it was shown: a window manager that puts a
// window back where it was at each correction is left to do so after a few.
constexpr int kMostCorrections = 8;
const char *const kCorrections = "vez3.keeper.corrections";

// Keeps the window's frame in the work area, the window standing at `client`
// (where the program has just put it, or where the window manager has).
void KeepOnScreen(QWidget *w, const QRect &client) {
  if (!w || !w->isVisible() || !Kept(w)) return;
  if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  QScreen *s = ScreenOf(w);
  const int corrections = w->property(kCorrections).toInt();
  if (!s || corrections >= kMostCorrections) return;
  if (PutInside(w, client, s->availableGeometry()))
    w->setProperty(kCorrections, corrections + 1);
}

// True while the window stands where it is to go back to (a move there is
// not the program's to correct: the user left it there).
bool StandsWhereLeft(const QWidget *w) {
  const QVariant back = w->property(kGoesBackTo);
  return back.isValid() && w->geometry().topLeft() == back.toPoint();
}

// Puts a window back where the user left it (kGoesBackTo) once the window
// manager has placed it at `placed`: only where the window manager pulled it
// straight in across the screen's edges, whole into the work area, as those
// that keep every window they map whole on the screen do (xfwm4). A window
// standing anywhere else was moved by the user (also before this first look)
// or placed by a rule of the window manager's own, and stays. A window
// manager that refuses a program's move past the edge (metacity) keeps it
// where it pulled it.
void GoBack(QWidget *w, const QRect &placed) {
  const QRect back(w->property(kGoesBackTo).toPoint(), placed.size());
  if (placed.topLeft() == back.topLeft()) {
    w->setProperty(kGoesBackTo, QVariant()); // back where it was left
    return;
  }
  QScreen *s = ScreenOf(w);
  const int corrections = w->property(kCorrections).toInt();
  if (!s || corrections >= kMostCorrections) return;
  const QMargins frame = Declaration_Module::FrameMargins(w);
  if (placed != Declaration_Module::KeptInside(back, frame, s->availableGeometry(), w->minimumSize())) return;
  w->setProperty(kCorrections, corrections + 1);
  w->setGeometry(QRect(back.topLeft(), w->size()));
}

// The check after a show: with no window manager the toolkit's geometry is
// where the window stands. A window manager's placement is read from the X
// server once the window is framed (the toolkit's position can be out of date
// meanwhile); a window the user has moved, or may be dragging, is left alone.
void CheckPlacement(QWidget *w) {
  if (!w || !w->isVisible()) return;
  if (!X11Windows::WindowManagerRunning()) {
    KeepOnScreen(w, w->geometry());
    return;
  }
  if (X11Windows::PointerButtonDown()) return;
  QRect placed;
  if (!X11Windows::FramedRect(w, placed)) return;
  if (w->property(kGoesBackTo).isValid())
    GoBack(w, placed);
  else if (!w->property(kUserMoved).toBool())
    KeepOnScreen(w, placed);
}

// The window that opened `w`: the one it belongs to, else its parent's.
QWidget *OpenerOf(const QWidget *w) {
  if (const QWindow *h = w->windowHandle(); h && h->transientParent())
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top != w && top->windowHandle() == h->transientParent()) return top;
  if (w->parentWidget()) return w->parentWidget()->window();
  return MainWindow();
}

class Keeper : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    switch (e->type()) {
    case QEvent::Show: case QEvent::Hide: case QEvent::Move: case QEvent::Resize: case QEvent::WindowDeactivate:
    case QEvent::WindowActivate:
      break;
    default:
      return false;
    }
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || !Kept(w)) return false;
    switch (e->type()) {
    // The toolkit takes the keyboard from a window as it hides it (unmapped,
    // still visible), before the window manager hands it on.
    case QEvent::WindowDeactivate:
      if (w->isVisible() && !w->testAttribute(Qt::WA_Mapped)) w->setProperty(kHadKeys, true);
      break;
    // Active again: what it brought forward before is no longer where its
    // keyboard goes.
    case QEvent::WindowActivate:
      w->setProperty(kBroughtForward, QVariant());
      break;
    // Shown or hidden by the program; the window manager's own (a minimize,
    // a restore) come spontaneous.
    case QEvent::Show:
      if (!e->spontaneous()) Shown(w);
      break;
    case QEvent::Hide:
      if (!e->spontaneous()) Hidden(w);
      break;
    // Moved or sized by the program (a size that grows with its contents), or
    // by the window manager placing it; what the user does later is left.
    default:
      if (!w->isVisible()) {
        // Placed by the program while hidden: it opens there, not where it was left.
        if (e->type() == QEvent::Move && !e->spontaneous()) w->setProperty(kLeftAt, QVariant());
        break;
      }
      if (e->spontaneous()) {
        if (!Settling(w) || w->property(kUserMoved).toBool()) break;
        if (!X11Windows::WindowManagerRunning()) {
          KeepOnScreen(w, w->geometry());
        } else if (X11Windows::PointerButtonDown()) {
          w->setProperty(kUserMoved, true); // dragged by its frame
        } else if (e->type() == QEvent::Move) {
          // The window manager's placement, looked at by the checks after the
          // show. A dialog placed over the window before it was placed (a
          // message its opening has to tell) follows it there.
          FollowOpener(w);
        }
        break;
      }
      if (e->type() == QEvent::Resize && Settling(w) && !w->property(kUserMoved).toBool()) {
        // A window centred at its show that its opening then sized (before the
        // program places it itself) is centred at that size; so is a dialog
        // over its window (a message lays its text out as it shows).
        if (w->property(kCentred).toBool() && !w->testAttribute(Qt::WA_Moved))
          Centre(w);
        else if (w->property(kPlacedDialog).toBool())
          PlaceDialog(w);
      }
      if (e->type() == QEvent::Move && StandsWhereLeft(w)) break;
      KeepOnScreen(w, w->geometry());
      break;
    }
    return false;
  }

private:
  // The show event comes before the window is mapped: a place set now is
  // where it first appears.
  void Shown(QWidget *w) {
    w->setProperty(kShownAt, Clock().elapsed());
    w->setProperty(kCorrections, 0);
    w->setProperty(kCentred, false);
    w->setProperty(kUserMoved, false);
    w->setProperty(kGoesBackTo, QVariant());
    const bool wm = X11Windows::WindowManagerRunning();
    // A window that keeps its place opens again where it was left, also
    // partly off the screen where the user put it there (a window manager
    // would put it elsewhere: by its frame's edges where it let go of it, or
    // by a placement of its own). One that pulls it whole onto the screen as
    // it maps it is undone once it has placed it.
    if (const QVariant left = w->property(kLeftAt); left.isValid() && w->testAttribute(Qt::WA_Moved)) {
      if (wm) w->setProperty(kGoesBackTo, left.toRect().topLeft());
      w->setGeometry(QRect(left.toRect().topLeft(), w->size()));
      w->setProperty(kUserMoved, true);
    }
    Place(w, wm);
    // A window manager places the window after this: it is looked at once
    // placed (a correction now would override the placement).
    if (!wm) KeepOnScreen(w, w->geometry());
    QPointer<QWidget> guard(w);
    for (int ms : kRecheckMs)
      QTimer::singleShot(ms, this, [guard] { CheckPlacement(guard.data()); });
  }

  // A dialog the program leaves unplaced goes to the middle of its window,
  // frame and all (the toolkit would place it by a guess at the frames, 40 px
  // too high where there are none). Without a window manager nobody else
  // places a window: a document window the program leaves unplaced, or a
  // dialog whose window is not shown, goes to the middle of the main screen.
  static void Place(QWidget *w, bool wm) {
    if (w->testAttribute(Qt::WA_Moved)) return;
    auto *dialog = qobject_cast<QDialog *>(w);
    if (dialog && PlaceDialog(dialog)) {
      // The dialog keeps this place (the toolkit places a dialog that was
      // not moved as its show is delivered, after this) until it hides.
      w->setProperty(kPlacedDialog, true);
      return;
    }
    if (wm || (w->windowType() != Qt::Window && !dialog)) return;
    w->setProperty(kCentred, true);
    Centre(w);
  }

  // The dialogs placed over `opener` while it was being placed, not moved by
  // the user since, are placed over it again where it now stands.
  static void FollowOpener(QWidget *opener) {
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top != opener && top->isVisible() && top->property(kPlacedDialog).toBool() && Settling(top) &&
          !top->property(kUserMoved).toBool() && OpenerOf(top) == opener)
        PlaceDialog(top);
  }

  // Centres the dialog over the window that opened it, when that is shown.
  static bool PlaceDialog(QWidget *dialog) {
    QWidget *owner = OpenerOf(dialog);
    if (!owner || !owner->isVisible()) return false;
    Declaration_Module::PlaceOver(dialog, owner);
    return true;
  }

  static void Centre(QWidget *w) {
    if (QScreen *s = Declaration_Module::MainScreen()) {
      Declaration_Module::PlaceFrame(w, Declaration_Module::CenterPosition(s->availableGeometry(), w->size()), {});
      w->setAttribute(Qt::WA_Moved, false);
    }
  }

  // The active window closing hands the keyboard back to its opener (or on to
  // the window it brought forward), unless another window of ours has taken
  // it meanwhile. With no window manager the keyboard may reach a window that
  // the toolkit never saw activated (the X focus follows the pointer there):
  // a dialog or a window that held a focused control counts as active.
  void Hidden(QWidget *w) {
    if (w->property(kPlacedDialog).toBool()) { // placed anew at its next show
      w->setProperty(kPlacedDialog, false);
      w->setAttribute(Qt::WA_Moved, false);
    }
    // A window the program placed keeps its place from show to show.
    const bool keepsPlace = w->testAttribute(Qt::WA_Moved) && !w->isMinimized();
    w->setProperty(kLeftAt, keepsPlace ? QVariant(w->geometry()) : QVariant());
    if (Application::Quitting()) return;
    QWidget *active = QApplication::activeWindow();
    const bool hadKeys = active == w || w->property(kHadKeys).toBool() ||
                         (!active && (w->isModal() || w->focusWidget()) && !X11Windows::WindowManagerRunning());
    w->setProperty(kHadKeys, false);
    const auto forward = w->property(kBroughtForward).value<QPointer<QWidget>>();
    w->setProperty(kBroughtForward, QVariant());
    if (!hadKeys) return;
    QPointer<QWidget> to(forward ? forward.data() : OpenerOf(w)), closed(w);
    const qint64 closedAt = Clock().elapsed();
    const auto handBack = [to, closed, closedAt] {
      if (!to || !to->isVisible() || to->isMinimized()) return;
      // A window of ours that has taken the keyboard meanwhile keeps it (one
      // the closing window opened, one brought forward since), unless it is
      // a floating window the window manager gave it to (as the top one).
      QWidget *active = QApplication::activeWindow();
      if (active == to) return;
      if (active && active != closed && active->isVisible() &&
          (active->windowType() != Qt::Tool || active->property(kShownAt).toLongLong() >= closedAt))
        return;
      if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return;
      to->activateWindow();
    };
    if (!X11Windows::WindowManagerRunning()) {
      QTimer::singleShot(0, this, handBack);
      return;
    }
    // A window manager hands the keyboard on itself: where it lands is looked
    // at, for a second at most (it may hand it to another program, or to none).
    auto done = std::make_shared<bool>(false);
    auto *watch = new QObject(this);
    const auto finish = [watch, done] {
      *done = true;
      watch->deleteLater();
    };
    connect(qApp, &QGuiApplication::focusWindowChanged, watch, [handBack, finish, done](QWindow *now) {
      if (*done || !now) return;
      finish();
      handBack();
    });
    QTimer::singleShot(kHandOnMs, watch, [finish, done] {
      if (!*done) finish();
    });
  }
};

} // namespace

void BroughtForward(QWidget *window) {
  QWidget *from = QApplication::activeWindow();
  if (window && from && from != window) from->setProperty(kBroughtForward, QVariant::fromValue(QPointer<QWidget>(window)));
}

void Install(QApplication &app) {
  if (!X11Windows::OnX11()) return;
  static Keeper *keeper = nullptr;
  if (keeper) return;
  keeper = new Keeper(&app);
  app.installEventFilter(keeper);
  X11Windows::FollowServerFocusOnly();
}

} // namespace vez3::WindowKeeper
