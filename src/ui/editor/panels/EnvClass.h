#pragma once
#include <QImage>

#include "core/editor/EnvelopeModel.h"
#include "platform/toolkit/Surface.h"

namespace vez3::ui {

// The envelope graph editor: a transparent canvas over an envelope group
// panel that shows one envelope as a line graph and lets the user drag its
// attack, decay/sustain and release handles. It draws into its own picture
// SLF (EWidth x EHeight) and its paint event only copies that picture.
//
// The parameter area creates it as a child of its own, hidden, gives it its
// parameter and NRPN numbers (InitializePar, InitializeNR), places it with
// setBounds at the panel's left + 240, top + 8, 218 x 80, and loads it
// (SetValueS). The edit buffer's envelope callback reaches it through SetValue.
class EnvClass : public Canvas, public EnvelopeModel {
  Q_OBJECT
public:
  // Opens at once: Initialize(10, 10, 200, 58, 3, true, true) and the first
  // background-style paint, so values can be pushed before it is ever shown.
  explicit EnvClass(QWidget *parent = nullptr);

  QImage SLF;   // the picture drawn into
  QImage SLFbk; // the background, rendered once when HasBk is set

  void Initialize(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                  std::int64_t count, bool hasBackground, bool hasGrid) override;
  // Flat style: teal face, grid, segments, handles, frame.
  void PaintMe() override;
  // Background style: background picture, filled area, segments, handles.
  // Without a background picture it draws the flat style.
  void PaintMeP() override;
  void reDraw(bool eraseBackground) override;

  // Zoom of the picture and of the hit boxes; nothing is redrawn.
  void ScaleMe(float factor);
  // The canvas's position and size in its parent; the picture keeps its size.
  void setBounds(int left, int top, int width, int height);
  void Resized();

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;

private:
  void DrawCurve(QPainter &g);
};

} // namespace vez3::ui
