#pragma once
#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QScreen;
class QWidget;

// Window centring and background tiling: the geometry as pure functions, and
// the thin calls that apply it to a window or a painter.
namespace vez3::Declaration_Module {

// The tiling steps of the panel background, whatever the picture's size.
inline constexpr int kBackgroundStepX = 960;
inline constexpr int kBackgroundStepY = 630;

// Top-left corner of a window of the given size centred in the available area
// of a screen: half the free space, truncated toward zero and clamped to the
// area (a window larger than the area goes to its left or top edge), measured
// from the area's own origin so the window never lands under a desktop panel.
QPoint CenterPosition(const QRect &available, const QSize &window);

// Where a window of client rectangle `client`, framed by `frame`, goes so that
// its frame stands whole in `area`: moved in across any edge it crosses; where
// the frame is larger than the area the window is made smaller, down to its
// `minimum`, and a window still too large keeps the top left of its frame
// (the title bar) in the area. The result is the client rectangle.
QRect KeptInside(const QRect &client, const QMargins &frame, const QRect &area, const QSize &minimum);

// The window manager's frame around the window: its own once it is framed;
// before that, the frame of our other shown windows (it frames them alike);
// none for a window without a frame or where no window manager frames any.
QMargins FrameMargins(const QWidget *window);

// Places the window so that its frame (of the given margins) has its top left
// at the point, at the given size (its own when none is given).
void PlaceFrame(QWidget *window, const QPoint &frameTopLeft, const QMargins &frame, const QSize &size = QSize());

// The points where the background picture is drawn to cover width x height:
// every (x, y) with x = 0, 960, 1920 ... <= width and y = 0, 630 ... <= height,
// row by row from the top, each row from left to right.
std::vector<QPoint> BackgroundTiles(int width, int height);

// The main screen: the first the toolkit lists (the primary one without any).
QScreen *MainScreen();

// Shows the window (or brings it to the front) and centres it, frame and all,
// on the main screen's available area. Unless `activate`, the window is shown in front
// without being made the active one (a status window).
void CenterWithSize(QWidget *window, bool activate = true);

// Makes the window belong to the owner's window (SetOwner) and moves it so
// that it is centred on that window, as a dialog of it opens. Without an
// owner the window is centred on the main screen.
void PlaceOver(QWidget *window, QWidget *owner);

// Covers the painter's area of width x height with the picture, whole and at
// its own size, at every point of BackgroundTiles (callers pass the panel
// background "ParGBack.bmp" of the shipped pictures). A missing picture draws
// nothing.
void PaintBackground(QPainter &g, int width, int height, const QImage &picture);

} // namespace vez3::Declaration_Module
