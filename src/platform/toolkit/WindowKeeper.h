#pragma once
class QApplication;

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
//   window manager may give it to the window on top).
// Elsewhere the platform does all this itself and nothing is installed.
namespace vez3::WindowKeeper {

void Install(QApplication &app);

} // namespace vez3::WindowKeeper
