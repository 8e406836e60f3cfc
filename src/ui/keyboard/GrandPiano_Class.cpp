/*
 * Draws a piano keyboard and leaves the playing logic to g_, which receives the mouse events and
 * answers through the callbacks wired in the constructor. Pictures for the twelve keys of an
 * octave, pressed and released, are made once and copied into an off-screen buffer. g_.KON records
 * which keys are down, and each paint redraws the visible keys from it before the buffer goes to
 * the screen.
 */
#include "ui/keyboard/GrandPiano_Class.h"

#include <QCursor>
#include <QPainter>
#include <QResizeEvent>

namespace vez3 {

namespace GK = GrandPianoKeys;

QImage KeyPicture(int kind, bool down) {
  const bool black = GK::IsBlack(kind);
  const int w = black ? 11 : GK::kWhiteWidth;
  const int h = black ? GK::kBlackBottom : 92;
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  if (black) {
    p.fillRect(0, 0, w, h, down ? QColor(70, 70, 110) : QColor(20, 20, 20));
    p.fillRect(2, h - (down ? 4 : 8), w - 4, down ? 3 : 6, down ? QColor(110, 110, 160) : QColor(60, 60, 60));
    return img;
  }
  const QColor face = down ? QColor(166, 166, 255) : QColor(236, 236, 232);
  p.fillRect(0, 0, w - 1, h, face);
  p.fillRect(w - 1, 0, 1, h, QColor(90, 90, 90));
  p.fillRect(0, h - 3, w - 1, 3, down ? QColor(120, 120, 200) : QColor(190, 190, 186));
  // Clear where a black key of the octave overlaps this white key's column.
  const int left = GK::kLeft(kind);
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  for (int b = 0; b < 12; ++b) {
    if (!GK::IsBlack(b)) continue;
    // The overlap is found in octave coordinates, and subtracting left turns it into picture
    // columns. Without this cleared notch, DrawKey would paint a white key over the black key
    // beside it.
    const int from = std::max(GK::kLeft(b), left), to = std::min(GK::kLeft(b) + 11, left + w);
    if (from < to) p.fillRect(from - left, 0, to - from, GK::kBlackBottom, Qt::transparent);
  }
  return img;
}

GrandPiano_Class::GrandPiano_Class(QWidget *parent) : Canvas(parent) {
  // Key_ON and Key_OFF are tested at each call, so they may be set after construction or left
  // empty.
  g_.Key_ON = [this](int key) {
    if (Key_ON) Key_ON(key);
  };
  g_.Key_OFF = [this](int key) {
    if (Key_OFF) Key_OFF(key);
  };
  g_.DrawKey = [this](int key, bool down, bool refresh) { DrawKey(key, down, refresh); };
  g_.reDraw = [this] { reDraw(false); };
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  Event_Open();
}

void GrandPiano_Class::Event_Open() {
  if (!Key_UP[0].isNull()) return;
  // At least 1 x 1, because an image without area is null and cannot be painted on.
  buff_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
  buff_.fill(Qt::transparent);
  InitializeMe();
  setCursor(Qt::PointingHandCursor);
}

void GrandPiano_Class::InitializeMe() {
  for (int k = 0; k < 12; ++k) {
    Key_DN[k] = KeyPicture(k, true);
    Key_UP[k] = KeyPicture(k, false);
  }
}

// The off-screen picture follows the control, so keys past the design width
// are drawn when the window widens.
void GrandPiano_Class::resizeEvent(QResizeEvent *e) {
  Canvas::resizeEvent(e);
  // An empty size keeps the old buffer. A new one stays transparent until the next paint fills it;
  // pressed keys are not lost, as their state is in g_.KON.
  if (buff_.size() == e->size() || e->size().isEmpty()) return;
  buff_ = QImage(e->size(), QImage::Format_ARGB32_Premultiplied);
  buff_.fill(Qt::transparent);
}

void GrandPiano_Class::DrawKey(int key, bool down, bool refresh) {
  const QImage &pic = down ? Key_DN[GK::kIndex(key)] : Key_UP[GK::kIndex(key)];
  {
    QPainter p(&buff_);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(GK::kLeft(key), 0, pic);
  }
  if (refresh) reDrawRect(GK::kLeft(key), 0, pic.width(), pic.height(), false);
}

void GrandPiano_Class::PaintKeyALL() {
  QPainter p(&buff_);
  for (int key = 0; key < GK::kKeys; ++key) {
    // A key that starts beyond the right edge is skipped; one that starts inside is drawn and cut
    // off there.
    if (GK::kLeft(key) >= width()) continue;
    p.drawImage(GK::kLeft(key), 0, g_.KON[key] ? Key_DN[GK::kIndex(key)] : Key_UP[GK::kIndex(key)]);
  }
}

bool GrandPiano_Class::Event_MouseDown(int x, int y) { return g_.MouseDown(x, y, width()); }
void GrandPiano_Class::Event_MouseDrag(int x, int y) { g_.MouseDrag(x, y, width()); }
void GrandPiano_Class::Event_MouseUp(int, int) { g_.MouseUp(); }

void GrandPiano_Class::Event_Paint(QPainter &g, const QRegion &) {
  PaintKeyALL();
  g.drawImage(0, 0, buff_);
}

void GrandPiano_Class::reDraw(bool) { update(); }
void GrandPiano_Class::reDrawRect(int x, int y, int width, int height, bool) { update(x, y, width, height); }

} // namespace vez3
