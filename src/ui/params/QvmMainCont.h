#pragma once
#include <QImage>
#include <QPainter>

#include "core/globals/VirMainCont.h"

namespace vez3::ui {

// A global setting's control as drawn: it paints itself into its own picture
// ImageX (Width x Height) whenever it takes a value, over its part of the
// panel background "ParGBack.bmp"; the global settings panel copies the
// picture with GetImage and hands it mouse and wheel events in control
// coordinates.
class QvmMainCont : public VirMainCont {
public:
  QImage ImageX;

  // Copies the picture into the graphics at (Left, Top); nothing when hidden.
  void GetImage(QPainter &g) const;
  // Draws the control as it would look at (left, top), whether visible or not;
  // its own place is kept.
  void GetImageLT(QPainter &g, int left, int top);

protected:
  void Paint() override;
  void PaintCnt() override;
  void NewPicture() override;

private:
  void PaintCnt(QPainter &g);
  void PaintCap(QPainter &g);
  void Draw_Label(QPainter &g);
  void Draw_Knob(QPainter &g);
};

// Makes the 101 global controls as drawn controls (VEZ3_Module::ConstructMain).
void BuildMainConts();
// The drawn control at a position; nullptr outside 0-100 or before the build.
QvmMainCont *MainCont(int index);

} // namespace vez3::ui
