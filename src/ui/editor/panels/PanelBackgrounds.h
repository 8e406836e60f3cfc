#pragma once
#include <QString>
#include <functional>

class QPainter;

namespace vez3::ui {

class Group_Class;

// What the background and band painters need of a group panel: the graphics
// of its picture (bgh), its group, size and title placement, and its
// invalidation of a rectangle (reDrawRect: left, top, width, height, erase).
struct PanelFace {
  QPainter *bgh = nullptr;
  int GroupType = 0;
  int Width = 0;
  int Height = 0;
  int capofs = 0; // 0 centres the title across the panel, else across 300 pixels
  std::function<void(int, int, int, int, bool)> reDrawRect;
};

namespace PanelBackgrounds {

inline constexpr int kEnvelopeCapofs = 50;
inline constexpr int kEnvelopeFrameLeft = 242;
inline constexpr int kEnvelopeFrameTop = 10;
inline constexpr int kEnvelopeFrameWidth = 216;
inline constexpr int kEnvelopeFrameHeight = 71;

// The background of a section panel (groups 1, 2, 4-9, 15, 16): the panel
// background picture at (0, 0), the section's or envelope's indicator
// pictures, for envelopes the envelope frame picture at (242, 10), the title
// (bold 13 px, centred, baseline 16) and a one-pixel frame. Envelope panels
// are drawn with capofs 50.
void Make_Back(const PanelFace &panel, const QString &title);

// The two last steps of a panel background, for any panel that draws one:
// the title in bold 13 px RGB 211, 211, 211 at baseline 16, centred across
// the panel (capofs 0) or its first 300 pixels; the frame in RGB 31, 31, 31
// as the outline of (0, 0, W - 1, H - 1).
void DrawTitle(const PanelFace &panel, const QString &title);
void DrawFrame(const PanelFace &panel);

// The face of a group panel: its picture's graphics, group, size, capofs
// and invalidation.
PanelFace FaceOf(Group_Class &panel);

// Registers the section backgrounds (Make_Back), the sequencer panel's
// background and mode band (MakeSEQ, ParamS_SetValueS_Seq) as the group
// panels' painters (groupPanelPainters). The start-up calls it before the
// panels open; tests of whole panels call it too.
void InstallPanelPainters();

} // namespace PanelBackgrounds
} // namespace vez3::ui
