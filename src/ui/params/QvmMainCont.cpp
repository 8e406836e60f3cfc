/*
 * Draws a global setting's control into its own picture ImageX, which GetImage and GetImageLT then
 * copy to a host's painter. NewPicture makes a clear picture, and Paint fills it with the
 * background, the face for CntType and last the caption. The background covers the whole picture,
 * so nothing of an earlier value shows through. Without a picture the painting and copying steps
 * do nothing.
 */
#include "ui/params/QvmMainCont.h"

#include <QString>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/SkinPictures.h"
#include "ui/params/ControlFaces.h"

namespace vez3::ui {

namespace {

const QColor kLedWell(10, 10, 10);
const QColor kCaption(255, 255, 255);
constexpr int kKnobTextBaseline = 48;
constexpr int kKnobCaptionBaseline = 61;

QImage Pic(const char *name) { return SkinPictures::Get(QString::fromLatin1(name)); }

} // namespace

void QvmMainCont::NewPicture() {
  if (Width > 0 && Height > 0) {
    ImageX = QImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    ImageX.fill(Qt::transparent);
  } else {
    ImageX = QImage();
  }
}

void QvmMainCont::Paint() {
  if (!Visible || ImageX.isNull()) return;
  QPainter g(&ImageX);
  g.setRenderHint(QPainter::TextAntialiasing);
  PaintCnt(g);
  PaintCap(g);
}

void QvmMainCont::PaintCnt() {
  if (ImageX.isNull()) return;
  QPainter g(&ImageX);
  g.setRenderHint(QPainter::TextAntialiasing);
  PaintCnt(g);
}

void QvmMainCont::PaintCnt(QPainter &g) {
  ControlFaces::CopyArea(g, Pic("ParGBack.bmp"), Left + ParentLeft, Top + ParentTop, Width, Height);
  switch (CntType) {
  case MainKind::Selector: Draw_Label(g); break;
  case MainKind::Knob: Draw_Knob(g); break;
  case MainKind::Switch:
    // The dark well lies two pixels right of and below the lamp, so it reaches past those two
    // edges; a value other than 0, 1 or 2 leaves the well without a lamp.
    g.fillRect(2, 5, 21, 19, kLedWell);
    if (xValue == 0)
      DrawPicture(g, Pic("Ledvez3_off.png"), 0, 3, 21, 19, 0, 0, 21, 19);
    else if (xValue == 1 || xValue == 2)
      DrawPicture(g, Pic("Ledvez3_on.png"), 0, 3, 21, 19, 0, 0, 21, 19);
    break;
  default: break; // a slider shows its background only
  }
}

void QvmMainCont::Draw_Label(QPainter &g) { ControlFaces::DrawLabel(g, mWidth, xCaption); }

void QvmMainCont::Draw_Knob(QPainter &g) {
  ControlFaces::DrawKnob(g, KnobIndex, Width, mWidth, xCaption, kKnobTextBaseline);
}

void QvmMainCont::PaintCap(QPainter &g) {
  if (NoCap) return;
  const QFont font = MakeFont(QStringLiteral("System"), 11);
  const QString cap = QString::fromStdString(Caption);
  g.setFont(font);
  g.setPen(kCaption);
  if (CntType == MainKind::Switch)
    DrawText(g, cap, 30, 16);
  else if (CntType == MainKind::Knob)
    DrawText(g, cap, ControlFaces::Centred(mWidth, font, cap), kKnobCaptionBaseline);
}

void QvmMainCont::GetImage(QPainter &g) const {
  if (Visible && !ImageX.isNull()) g.drawImage(Left, Top, ImageX);
}

void QvmMainCont::GetImageLT(QPainter &g, int left, int top) {
  const int oldLeft = Left, oldTop = Top;
  // PaintCnt cuts the background at Left and Top plus the parent's offset, so the place is swapped
  // before setValue repaints and put back after the copy.
  Left = left;
  Top = top;
  setValue(xValue, false);
  if (!ImageX.isNull()) g.drawImage(left, top, ImageX);
  Left = oldLeft;
  Top = oldTop;
}

void BuildMainConts() {
  VEZ3_Module::ConstructMain([] { return std::make_unique<QvmMainCont>(); });
}

// The cast gives nullptr for a null object and for one of another type.
QvmMainCont *MainCont(int index) { return dynamic_cast<QvmMainCont *>(Global_Module::Main(index)); }

} // namespace vez3::ui
