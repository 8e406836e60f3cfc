#pragma once
class QRect;
class QWidget;

// What the X window managers are told and asked beyond what the toolkit says
// itself. Every call does nothing (or answers false) off X11.
namespace vez3::X11Windows {

// True when the toolkit draws on an X server.
bool OnX11();

// True when a window manager runs on the display (it announces itself on the
// root window, _NET_SUPPORTING_WM_CHECK).
bool WindowManagerRunning();

// Makes a shown window transient for the whole application: WM_TRANSIENT_FOR
// names the root window, which the common window managers (openbox, xfwm4,
// KWin, Mutter, Metacity) read as "above every window of the window's group";
// the toolkit puts all of our windows in one group. Other programs' windows
// are not in it, so the window is not kept above them. The toolkit rewrites
// the property on every show, so this follows each one.
void KeepAboveApplication(QWidget *window);

// True while a mouse button is held down (the user dragging a window by its
// frame, say).
bool PointerButtonDown();

// The window's own rectangle on the screen as the X server has it, once a
// window manager has framed it and it is shown; false before that (and
// where no window manager runs). The toolkit's idea of the position can be
// out of date while the window manager frames the window.
bool FramedRect(QWidget *window, QRect &client);

} // namespace vez3::X11Windows
