#pragma once
class QApplication;
class QWidget;

// Keeps the application's windows where the user can reach them on an X
// display, with or without a window manager:
// - every window's frame, title bar included, stands whole in the work area
//   of its screen once it is shown and placed, and again when the window grows
//   after that (a window larger than the area is made smaller where it can be
//   resized, else keeps its title bar in the area); what the user moves is
//   left where the user puts it;
// - a window the program placed opens again where it was when it was hidden,
//   also partly off the screen: put back there once the window manager has
//   placed it, where the window manager lets the program move it;
// - a dialog that the program does not place opens centred on its window,
//   frame and all, at the size it shows; with no window manager, a document
//   window that the program does not place opens centred on the main screen
//   (the placement a desktop gives a new window);
// - when the active window closes, the window that opened it gets the
//   keyboard back (with no window manager nothing else would give it; a
//   window manager may give it to the window on top), or the window it
//   brought forward as it closed (its OK opened that one, say).
// Elsewhere the platform does all this itself and nothing is installed.
namespace vez3::WindowKeeper {

void Install(QApplication &app);

// The program brings the window forward from the active window (RaiseWindow):
// should the active one close before it is active again, the keyboard goes to
// the window brought forward, not back to the closing one's opener. (The
// window manager may answer the request only after the close, having handed
// the keyboard to a floating window meanwhile; with none, the request and
// the hand-back race.)
void BroughtForward(QWidget *window);

} // namespace vez3::WindowKeeper
