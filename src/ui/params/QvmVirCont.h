#pragma once
#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

#include "core/params/VirContLogic.h"

namespace vez3::ui {

// What parameter objects draw from besides their own resource pictures.
// Pictures are returned as shared copies (cheap); a null picture is skipped.
namespace ParamPictures {

// The group panels' backgrounds by group number, in the coordinates of the
// controls' Left and Top. The panels register their source; until then a
// control's background is the matching area of "ParGBack.bmp".
using GroupPictureSource = std::function<QImage(int group)>;
void SetGroupPictures(GroupPictureSource source);
QImage GrpBUFF(int group);

// The knob film: frames of 56 x 56 side by side, frame k at x = 56 k. By
// default the film cut from the resource blob at start-up; tests may register
// their own. Without a film no knob frame is drawn.
using FilmSource = std::function<QImage()>;
void SetKnobFilm(FilmSource source);
QImage KnobFilmImage();

} // namespace ParamPictures

// The parameter object as a drawn control: it paints itself into its own
// picture ImageX (Width x Height) whenever its value, caption, visibility or
// range changes; its host copies that picture with GetImage and hands it
// mouse and wheel events in control coordinates.
class QvmVirCont : public VirContLogic {
public:
  static constexpr int kFilmFrame = 56;
  static constexpr int kCutoffOffset = 52; // the large cutoff knob

  QImage ImageX;

  // Copies the picture into the host's graphics at (Left, Top); nothing when hidden.
  void GetImage(QPainter &g) const;
  // Change, repaint and copy the picture into g whether visible or not, so a
  // hidden control covers its place with the background at once.
  using VirContLogic::setCaption;
  using VirContLogic::setVisible;
  void setCaption(const std::string &caption, QPainter &g);
  void setVisible(bool visible, QPainter &g);

  virtual void Paint_Knob(QPainter &g);
  virtual void Paint_Rotary(QPainter &g);

protected:
  void Paint() override;
  void NewPicture() override;

private:
  // Makes the picture on first use; false for a control without one.
  bool MakePicture();
  void PaintCnt(QPainter &g);
  void PaintCap(QPainter &g);
  void Paint_Label(QPainter &g);
  void Paint_LedH(QPainter &g);
  void Paint_LedV(QPainter &g);
  void Paint_ABM(QPainter &g);
  void Paint_Split(QPainter &g);
  int Centred(const QFont &font, const QString &text) const;

  QSize pictureSize_;
};

// Builds the 4096 live parameter objects (Zaz_2_Module::ParObj) as drawn
// controls holding the catalogue's definitions.
void BuildParObjects();
// The drawn object of an offset; nullptr outside 0-4095 or before the build.
QvmVirCont *ParCont(int offset);

} // namespace vez3::ui
