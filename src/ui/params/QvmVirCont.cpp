/*
 * Paints parameter objects into pictures of their own and supplies the faces they share with the
 * global controls. NewPicture notes just the size; the first Paint makes the picture, then draws
 * the background, the face for CntType and the caption, and the host copies the result with
 * GetImage. Backgrounds and knob frames come through two replaceable sources, each with a
 * fallback. A hidden control is painted as plain background, so copying it wipes its place.
 */
#include "ui/params/QvmVirCont.h"

#include <QString>
#include <utility>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/SkinPictures.h"
#include "ui/params/ControlFaces.h"

namespace vez3::ui {

namespace ParamPictures {

namespace {
// The source is a local static, so it is built at first use and can be registered at any point of
// the start-up; until then it is an empty function.
GroupPictureSource &Groups() {
  static GroupPictureSource source;
  return source;
}
FilmSource &Film() {
  static FilmSource source;
  return source;
}
} // namespace

void SetGroupPictures(GroupPictureSource source) { Groups() = std::move(source); }
// A null picture is the sign for PaintCnt to fall back to "ParGBack.bmp".
QImage GrpBUFF(int group) { return Groups() ? Groups()(group) : QImage(); }

void SetKnobFilm(FilmSource source) { Film() = std::move(source); }
// The default film is read afresh at each call, so one stored later is picked up by the next
// paint.
QImage KnobFilmImage() { return Film() ? Film()() : Additions_Module::KnobFilmImage; }

} // namespace ParamPictures

namespace {

const QColor kSeqGroupBack(20, 22, 24);
const QColor kLedWell(10, 10, 10);
const QColor kValueText(187, 204, 244);
const QColor kCaption(255, 255, 255);

QImage Pic(const char *name) { return SkinPictures::Get(QString::fromLatin1(name)); }

void Fill(QPainter &g, int width, int height, const QColor &colour) {
  // Source mode replaces the old pixels, alpha included, instead of blending with them; SourceOver
  // is put back for the drawing that follows.
  g.setCompositionMode(QPainter::CompositionMode_Source);
  g.fillRect(0, 0, width, height, colour);
  g.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QFont CaptionFont() { return MakeFont(QStringLiteral("System"), 11); }

} // namespace

namespace ControlFaces {

void CopyArea(QPainter &g, const QImage &source, int left, int top, int width, int height) {
  g.setCompositionMode(QPainter::CompositionMode_Source);
  g.fillRect(0, 0, width, height, kSeqGroupBack);
  g.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (source.isNull())
    return;
  // Clipping to the source also shifts the target. With a source 100 wide, left 90 and width 30,
  // ten columns are copied to x 0 and twenty stay dark; with left -5 the copy starts at x 5.
  const QRect area = QRect(left, top, width, height).intersected(source.rect());
  if (area.isEmpty())
    return;
  DrawPicture(g, source, area.x() - left, area.y() - top, area.width(), area.height(), area.x(),
              area.y(), area.width(), area.height());
}

int Centred(float width, const QFont &font, const QString &text) {
  // A text wider than the control starts left of it: width 40 and text 45 give -2.5, cut to -2.
  return static_cast<int>((width - static_cast<float>(TextWidth(font, text))) / 2.f);
}

void DrawLabel(QPainter &g, float width, const std::string &text) {
  const QImage label = Pic("LabelVez2.bmp");
  DrawPicture(g, label, 0, 0, 200, 18, 0, 0, 200, 18);
  // The frame's right edge is taken from x 236 of the picture and laid over its body, three pixels
  // before the end: at width 80 it starts at x 77.
  DrawPicture(g, label, static_cast<int>(width) - 3, 0, 3, 18, 236, 0, 3, 18);
  const QFont font = CaptionFont();
  const QString t = QString::fromStdString(text);
  g.setFont(font);
  g.setPen(kValueText);
  DrawText(g, t, Centred(width, font, t), 12);
}

void DrawFilmFrame(QPainter &g, int frame, int x, int y) {
  constexpr int kFrame = QvmVirCont::kFilmFrame;
  const QImage film = ParamPictures::KnobFilmImage();
  DrawPicture(g, film, x, y, kFrame, kFrame, frame * kFrame, 0, kFrame, kFrame);
}

void DrawKnob(QPainter &g, int frame, int width, float mWidth, const std::string &text, int baseline) {
  DrawFilmFrame(g, frame, (width - 50) / 2, 0);
  const QFont font = MakeFont(QStringLiteral("System"), 10);
  const QString t = QString::fromStdString(text);
  g.setFont(font);
  g.setPen(kCaption);
  DrawText(g, t, Centred(mWidth, font, t), baseline);
}

} // namespace ControlFaces

using namespace ControlFaces;

// The picture is made when the control is first painted: most of the 4096
// objects are never drawn, and a control of a panel not yet shown costs
// nothing until it is. Until then it copies nothing, as a picture still clear
// would.
void QvmVirCont::NewPicture() {
  pictureSize_ = Width > 0 && Height > 0 ? QSize(Width, Height) : QSize();
  // Dropping the old picture keeps one of a former size from being copied; the next Paint makes it
  // anew.
  ImageX = QImage();
}

bool QvmVirCont::MakePicture() {
  if (!ImageX.isNull()) return true;
  // An unset QSize counts as empty, so a control without width or height never gets a picture.
  if (pictureSize_.isEmpty()) return false;
  ImageX = QImage(pictureSize_, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels until it is filled.
  ImageX.fill(Qt::transparent);
  return true;
}

int QvmVirCont::Centred(const QFont &font, const QString &text) const {
  return ControlFaces::Centred(mWidth, font, text);
}

void QvmVirCont::Paint() {
  // The type is tested first, so an object with a negative type does not allocate a picture.
  if (CntType < 0 || !MakePicture())
    return;
  QPainter g(&ImageX);
  g.setRenderHint(QPainter::TextAntialiasing);
  if (Visible) {
    PaintCnt(g);
    PaintCap(g);
  } else if (Group == ParGroup::SeqSettings) {
    Fill(g, Width, Height, kSeqGroupBack);
  } else {
    CopyArea(g, Pic("ParGBack.bmp"), Left, Top, Width, Height);
  }
}

void QvmVirCont::PaintCnt(QPainter &g) {
  if (Group == ParGroup::SeqSettings) {
    Fill(g, Width, Height, kSeqGroupBack);
  } else {
    QImage back = ParamPictures::GrpBUFF(Group);
    if (back.isNull())
      back = Pic("ParGBack.bmp");
    CopyArea(g, back, Left, Top, Width, Height);
  }
  switch (CntType) {
  case CntKind::Label: Paint_Label(g); break;
  case CntKind::LedH: Paint_LedH(g); break;
  case CntKind::LedV: Paint_LedV(g); break;
  case CntKind::Knob: Paint_Knob(g); break;
  case CntKind::Rotary: Paint_Rotary(g); break;
  case CntKind::ABM: Paint_ABM(g); break;
  case CntKind::Split: Paint_Split(g); break;
  default: break;
  }
}

void QvmVirCont::PaintCap(QPainter &g) {
  // NoCap also leaves out the switch pair's button labels, which stand in
  // for its caption.
  if (NoCap)
    return;
  const QFont font = CaptionFont();
  g.setFont(font);
  g.setPen(kCaption);
  if (CntType == CntKind::ABM) {
    // The two buttons are labelled instead of the caption.
    DrawText(g, QStringLiteral("A + B"), 17, 28);
    DrawText(g, QStringLiteral("A  |  B"), 61, 28);
    return;
  }
  const QString cap = QString::fromStdString(Caption);
  switch (CntType) {
  case CntKind::Label: DrawText(g, cap, Centred(font, cap), 34); break;
  case CntKind::LedH: DrawText(g, cap, 32, 14); break;
  // The baseline is measured from the bottom, so the caption follows the control's height.
  case CntKind::LedV: DrawText(g, cap, Centred(font, cap), Height - 4); break;
  case CntKind::Knob:
    // The large cutoff knob has its caption 20 pixels lower than the other knobs, and Paint_Knob
    // puts its value 18 pixels lower.
    DrawText(g, cap, Centred(font, cap), xIndex == kCutoffOffset ? 81 : 61);
    break;
  case CntKind::Rotary: DrawText(g, cap, Centred(font, cap), 87); break;
  case CntKind::Split: DrawText(g, cap, 44, 13); break;
  default: break;
  }
}

void QvmVirCont::Paint_Label(QPainter &g) { DrawLabel(g, mWidth, xCaption); }

void QvmVirCont::Paint_LedH(QPainter &g) {
  g.fillRect(2, 3, 21, 19, kLedWell);
  // Zero is tested before Max, so a switch whose Max is 0 shows as off. Here the lamp is lit at
  // Max, whatever number that is, or at 2; other values show the bare well.
  if (xValue == 0)
    DrawPicture(g, Pic("Ledvez3_off.png"), 0, 1, 21, 19, 0, 0, 21, 19);
  else if (xValue == Max || xValue == 2)
    DrawPicture(g, Pic("Ledvez3_on.png"), 0, 1, 21, 19, 0, 0, 21, 19);
}

void QvmVirCont::Paint_LedV(QPainter &g) {
  // Centres the lamp: a control 60 wide puts it at x 19.
  const int x0 = (Width - 22) / 2;
  g.fillRect(x0 + 2, 2, 21, 19, kLedWell);
  if (xValue == 0)
    DrawPicture(g, Pic("Ledvez3_off.png"), x0, 0, 21, 19, 0, 0, 21, 19);
  else if (xValue == 1 || xValue == 2)
    DrawPicture(g, Pic("Ledvez3_on.png"), x0, 0, 21, 19, 0, 0, 21, 19);
}

void QvmVirCont::Paint_Knob(QPainter &g) {
  DrawKnob(g, KnobIndex, Width, mWidth, xCaption, xIndex == kCutoffOffset ? 66 : 48);
}

void QvmVirCont::Paint_Rotary(QPainter &g) {
  static const char *const kPositions[5] = {"octindi_1.png", "octindi_2.png", "octindi_3.png",
                                            "octindi_4.png", "octindi_5.png"};
  static const int kFrames[5] = {13, 19, 27, 34, 40};
  if (xValue >= 0 && xValue <= 4) {
    DrawPicture(g, Pic(kPositions[xValue]), 0, 0);
    // Painting also sets KnobIndex: value 2 selects film frame 27. A value outside 0 to 4 draws no
    // position picture and keeps the frame of before.
    KnobIndex = kFrames[xValue];
  }
  ControlFaces::DrawFilmFrame(g, KnobIndex, 18, 26);
}

void QvmVirCont::Paint_ABM(QPainter &g) {
  if (xValue < 0 || xValue > 2)
    return;
  const QImage unlit = Pic("LED_Rect0.png");
  const QImage lit = Pic("LED_Rect1.png");
  // Value 0 leaves both lamps unlit, 1 lights the left and 2 the right. Each lamp picture is
  // scaled whole to 20 x 11.
  const QImage &left = xValue == 1 ? lit : unlit;
  const QImage &right = xValue == 2 ? lit : unlit;
  DrawPicture(g, left, 20, 0, 20, 11, 0, 0, left.width(), left.height());
  DrawPicture(g, right, 64, 0, 20, 11, 0, 0, right.width(), right.height());
}

void QvmVirCont::Paint_Split(QPainter &g) {
  DrawPicture(g, Pic("LabelBoxL.png"), 0, 0, 40, 18, 0, 0, 40, 18);
  // The right end covers the last 14 pixels of the 40 wide box, from x 26 on.
  DrawPicture(g, Pic("LabelBoxR.png"), 26, 0, 14, 18, 0, 0, 14, 18);
  const QFont font = CaptionFont();
  const QString text = QString::fromStdString(xCaption);
  g.setFont(font);
  g.setPen(kValueText);
  DrawText(g, text, (40 - TextWidth(font, text)) / 2, 13);
}

void QvmVirCont::GetImage(QPainter &g) const {
  if (Visible && !ImageX.isNull())
    g.drawImage(Left, Top, ImageX);
}

void QvmVirCont::setCaption(const std::string &caption, QPainter &g) {
  VirContLogic::setCaption(caption);
  // The copy ignores Visible, unlike GetImage. A sequencer step takes the new caption but is not
  // copied here, while the setVisible below leaves a step wholly unchanged.
  if (Group != ParGroup::SeqSteps && !ImageX.isNull())
    g.drawImage(Left, Top, ImageX);
}

void QvmVirCont::setVisible(bool visible, QPainter &g) {
  if (Group == ParGroup::SeqSteps)
    return;
  VirContLogic::setVisible(visible);
  if (!ImageX.isNull())
    g.drawImage(Left, Top, ImageX);
}

void BuildParObjects() {
  // Making each object a QvmVirCont here is what lets the cast in ParCont succeed.
  Zaz_2_Module::BuildParObjects([] { return std::make_unique<QvmVirCont>(); });
}

QvmVirCont *ParCont(int offset) { return dynamic_cast<QvmVirCont *>(Zaz_2_Module::ParObj(offset)); }

} // namespace vez3::ui
