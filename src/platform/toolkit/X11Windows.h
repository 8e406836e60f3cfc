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

// The toolkit hears its own requests to the window manager to activate one of
// our windows (they go to the root window, which it watches) and takes each
// for the activation itself. A window manager may refuse such a request (a
// window that asked without the user's input, say): the toolkit then holds
// the asking window for active while the X server's keyboard stays where it
// was, and keys typed in the window that has the keyboard go to the one that
// asked. From this call on the toolkit's active window follows only the X
// server's focus changes.
void FollowServerFocusOnly();

} // namespace vez3::X11Windows
