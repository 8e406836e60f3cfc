/*
 * Assembles the top strip from the program display, logo, tab bar, MIDI indicator, online sign and
 * three command buttons. The children are made at fixed places in the constructor and the buttons
 * get their captions and codes on opening. Later width changes go on to the tab bar and scale
 * changes to the display, while the strip itself paints only its background and the logo.
 */
#include "ui/editor/TopFrame.h"

#include <QPainter>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/ContentPanel.h"

namespace vez3::ui {

namespace {
// A canvas whose paint its owner does.
class PaintedBy : public Canvas {
public:
  // Takes over the paint function, which runs at each repaint; what it captures must live as long
  // as this canvas.
  PaintedBy(QWidget *parent, std::function<void(QPainter &)> paint) : Canvas(parent), paint_(std::move(paint)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  void Event_Paint(QPainter &g, const QRegion &) override { paint_(g); }

private:
  std::function<void(QPainter &)> paint_;
};

QvmBut *StripButton(QWidget *parent, int left) {
  auto *b = new QvmBut(parent);
  b->setGeometry(left, 11, 66, 15);
  return b;
}
} // namespace

TopFrame::TopFrame(QWidget *parent) : Canvas(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  resize(1000, 100);
  oled_ = new OLEDClass(this);
  // A starting place only: the display's first ScaleMe at factor 1 moves it to 60, 10 with a size
  // of 240 x 62.
  oled_->setGeometry(63, 9, 240, 70);
  logo_ = new PaintedBy(this, [this](QPainter &g) { Logo_Paint(g); });
  logo_->setGeometry(588, 13, 300, 46);
  bar_ = new ParBar(this);
  bar_->setGeometry(0, 80, 1000, ParBar::kHeight);
  indi_ = new MIDIIndicator(this);
  indi_->setGeometry(7, 16, 44, 12);
  butM_ = StripButton(this, 384);
  butB_ = StripButton(this, 317);
  butG_ = StripButton(this, 451);
  online_ = new OnLineClass(this);
  online_->setGeometry(6, 32, 44, 14);
}

void TopFrame::Event_Open() {
  butB_->SetMe(QStringLiteral("BANKS"), 99, QvmBut::kSkinned15);
  butM_->SetMe(QStringLiteral("MIDI"), 1061, QvmBut::kSkinned15);
  butG_->SetMe(QStringLiteral("GLOBALS"), 106, QvmBut::kSkinned15);
  ScaleMe(1.0f);
}

void TopFrame::Event_Paint(QPainter &g, const QRegion &) {
  const QImage &back = _x_ParGBack::ParGBack();
  if (back.isNull()) return;
  // Both positions are fixed, so the second copy starts at 950 however wide the strip is.
  DrawPicture(g, back, 0, 0);
  DrawPicture(g, back, 950, 0);
}

void TopFrame::Logo_Paint(QPainter &g) {
  const QImage &logo = appMode_Module::VEZ3_Logo_mask;
  if (logo.isNull()) return;
  // The logo picture is used as a mask, not drawn itself: it decides where the flat light grey of
  // the face shows. Face and mask share the canvas size so that they match pixel for pixel.
  const int w = logo_->width(), h = logo_->height();
  QImage face(w, h, QImage::Format_ARGB32);
  face.fill(QColor(245, 245, 245));
  QImage mask(w, h, QImage::Format_ARGB32);
  mask.fill(Qt::white); // fully transparent until the logo is drawn in
  {
    // The inner block ends this painter before ApplyMask reads the mask.
    QPainter m(&mask);
    m.drawImage(0, 0, logo);
  }
  g.drawImage(0, 0, ApplyMask(face, mask));
}

// The bar's own resize handler then stretches its scroller to the new right edge.
void TopFrame::Event_Resized() { bar_->resize(width(), bar_->height()); }

void TopFrame::ScaleMe(float factor) {
  if (factor == ScaleWN) return;
  ScaleWN = factor;
  oled_->ScaleMe(factor);
}

void TopFrame::setBounds(int left, int top, int width, int height) {
  SetBounds(*this, left, top, width, height);
}

} // namespace vez3::ui
