/*
 * Draws a push button in the look chosen by Style and turns mouse presses into a command, a
 * Changed event or a menu choice. A press sets Down and repaints; the release clears it and calls
 * Clicked if ControlGeometry counts the position as a click. A button with menu items takes
 * another path, from the press straight to PopUp_Menu. Painting reads the public fields directly,
 * so code that assigns them itself must call reDraw to show the change.
 */
#include "ui/controls/QvmBut.h"

#include <QCursor>
#include <QPainter>

#include "core/controls/ControlGeometry.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

namespace {
QColor FromRgb(ControlGeometry::Rgb rgb) { return QColor::fromRgb(rgb); }
} // namespace

QImage SkinnedFace(int w, int h, const QImage &left, const QImage &right, bool down) {
  if (left.isNull() || right.isNull()) return {};
  Picture face(w, h);
  // The lightening comes before the pieces are drawn and so leaves them alone, while the darkening
  // below comes after and changes them too.
  QImage lit = ChangeBrightness(face.image(), 15);
  {
    // The inner block ends the painter before ChangeBrightness reads the picture.
    QPainter p(&lit);
    DrawPicture(p, left, 0, 0);
    // At width 80 the right piece starts at x 70 and covers whatever the left piece drew there.
    DrawPicture(p, right, w - 10, 0);
  }
  if (down) lit = ChangeBrightness(lit, -30);
  return lit;
}

QvmBut::QvmBut(QWidget *parent) : Canvas(parent) {}

void QvmBut::Event_Open() {
  Value = false;
  Down = false;
  // Called after the reset, so that the owner's handler can set Value and have it last.
  OpenMe();
}

void QvmBut::Event_Paint(QPainter &g, const QRegion &) { PaintMe(g); }

void QvmBut::PaintMe(QPainter &g) {
  const int W = width();
  const int H = height();
  QFont font = MakeFont(QStringLiteral("System"), static_cast<int>(FontSize));
  const int x0 = ControlGeometry::CaptionStart(Justific, W, TextWidth(font, Caption));
  const int fs = static_cast<int>(FontSize);
  const int top = static_cast<int>(topOffset);
  const int left = static_cast<int>(leftOffset);
  g.setRenderHint(QPainter::Antialiasing, false);

  switch (Style) {
  case kFlatTab: {
    const ControlGeometry::FlatLook look = ControlGeometry::FlatTabLook(Down, Value);
    g.fillRect(0, 0, W, H, FromRgb(look.fill));
    g.setPen(FromRgb(look.outline));
    g.setBrush(Qt::NoBrush);
    // A one-pixel outline extends one pixel past the given size, so W - 1 and H - 1 keep it inside
    // the button.
    g.drawRect(0, 0, W - 1, H - 1);
    font.setBold(look.bold);
    g.setFont(font);
    g.setPen(FromRgb(look.caption));
    DrawText(g, Caption, x0, fs);
    break;
  }
  case kBevelled: {
    g.setFont(font);
    // The lines start at 1, which leaves the top left pixel out and lets the first colour keep the
    // top right and bottom left corners.
    auto edges = [&](const QColor &topLeft, const QColor &bottomRight) {
      g.setPen(topLeft);
      g.drawLine(1, 0, W - 1, 0);
      g.drawLine(0, 1, 0, H - 1);
      g.setPen(bottomRight);
      g.drawLine(1, H - 1, W - 1, H - 1);
      g.drawLine(W - 1, 1, W - 1, H - 1);
    };
    g.setPen(Qt::NoPen);
    // Down wins over Value: a pressed button looks the same whether it is on or off. Swapping the
    // two frame colours makes it look sunken, and the caption moves one pixel right and one up.
    if (Down) {
      g.setBrush(BackColorDn);
      g.drawRoundedRect(QRectF(0, 0, W, H), 2, 2);
      edges(DnFrame, UpFrame);
      g.setPen(ForeColor);
      DrawText(g, Caption, x0 + 1 + left, top - 1 + fs);
    } else {
      g.setBrush(Value ? BackColorOn : BackColor);
      // Inset by one pixel to leave room for the edge lines.
      g.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), 0.5, 0.5);
      g.setPen(Value ? ForeColorOn : ForeColor);
      DrawText(g, Caption, x0 + left, top + fs);
      edges(UpFrame, DnFrame);
    }
    break;
  }
  case kSkinned15:
  case kSkinned18: {
    const bool tall = Style == kSkinned18;
    const QImage face = SkinnedFace(W, H, tall ? _x_ButtSlvL18::ButtSlvL18() : _x_ButtSlvL::ButtSlvL(),
                                    tall ? _x_ButtSlvR18::ButtSlvR18() : _x_ButtSlvR::ButtSlvR(), Down);
    // Without a face the caption is left out as well.
    if (face.isNull()) return;
    DrawPicture(g, face, 0, 0);
    g.setFont(font);
    g.setPen(ForeColor);
    DrawText(g, Caption, x0, top + fs);
    break;
  }
  case kPicture:
    g.setBrush(Qt::NoBrush);
    g.setPen(QColor(0x00, 0x00, 0x00));
    g.drawRoundedRect(QRectF(0, 0, W - 1, H - 1), 1, 1);
    g.setPen(QColor(0xC0, 0xC0, 0xC0));
    g.drawRoundedRect(QRectF(1, 1, W - 3, H - 3), 1, 1);
    // Starts at 2, just inside the two one-pixel frames.
    if (!BackG.isNull()) DrawPicture(g, BackG, 2, 2);
    break;
  default:
    break; // any other style draws nothing
  }
}

bool QvmBut::Event_MouseDown(int x, int y) {
  if (MenuItemsCount > 0) {
    // Runs before the menu is built, so the owner can still change entries and marks.
    MenuStatus();
    PopUp_Menu(x, y);
    return false;
  }
  // A contextual click that Pop_Right does not consume goes on as an ordinary press.
  if (IsContextualClick() && Pop_Right()) return false;
  Down = true;
  Refresh();
  return true;
}

void QvmBut::Event_MouseUp(int x, int y) {
  Down = false;
  reDraw(false);
  // Comes last, after the button is already shown as released, because the handler may run any
  // code.
  if (ControlGeometry::ButtonReleaseClicks(x, y, width(), height())) Clicked();
}

bool QvmBut::Event_MouseWheel(int x, int y, int dx, int dy) { return MouseWheel(x, y, dx, dy); }

void QvmBut::SetCaption(const QString &text) {
  Caption = text;
  reDraw(false);
}

void QvmBut::SetValue(bool on, const QColor &backOn, const QColor &foreOn) {
  BackColorOn = backOn;
  ForeColorOn = foreOn;
  Value = on;
  reDraw(false);
}

void QvmBut::setBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

void QvmBut::SetJustific(std::int64_t justific, std::int64_t fontSize, std::int64_t leftOff, std::int64_t topOff) {
  Justific = justific;
  FontSize = fontSize;
  leftOffset = leftOff;
  topOffset = topOff;
}

// Caption, command and style are set for every look, but fonts and colours only for the flat tab
// and the skinned looks. The others keep the colours their owner gave them. Nothing is repainted
// here.
void QvmBut::SetMe(const QString &caption, std::int64_t command, std::int64_t style) {
  Caption = caption;
  CommandFlag = command;
  Style = style;
  const bool skinned = style == kSkinned15 || style == kSkinned18;
  if (style != kFlatTab && !skinned) return;
  if (skinned) {
    SetJustific(1, 11, 0, 1);
  } else {
    FontSize = 11;
    Justific = 1;
  }
  BackColor = QColor(0x35, 0x2E, 0x43);
  BackColorDn = QColor(0x20, 0x20, 0x20);
  ForeColor = QColor(0x00, 0x00, 0x00);
  UpFrame = QColor(0x2D, 0x8C, 0xBA);
  DnFrame = QColor(0x00, 0x00, 0x00);
}

void QvmBut::Clicked() {
  if (CommandFlag != kRaiseChanged)
    ControlServices::SendCommandMessage(Index, CommandFlag, 0, 0);
  else
    Changed();
}

// Both lists start with an unused entry 0, so the first item lands at index 1 and MenuItemsCount
// is the index of the last one.
void QvmBut::AddMenuItem(const QString &text, bool mark, bool) {
  Menu_Item.push_back(text);
  Menu_Check.push_back(mark);
  ++MenuItemsCount;
}

void QvmBut::reDraw(bool) { Invalidate(); }

void QvmBut::PopUp_Menu(int x, int y) {
  std::vector<ControlMenuItem> items;
  // The fields are public and may disagree, so the smaller limit counts: a count of 5 with 4
  // stored entries, the unused one included, gives 3 items.
  const std::int64_t n = std::min<std::int64_t>(MenuItemsCount, static_cast<std::int64_t>(Menu_Item.size()) - 1);
  for (std::int64_t i = 1; i <= n; ++i)
    items.push_back({Menu_Item[i], static_cast<int>(i), i < static_cast<std::int64_t>(Menu_Check.size()) && Menu_Check[i]});
  const QPoint pointer = QCursor::pos();
  const ControlGeometry::Point at = ControlGeometry::ButtonMenuPlace(pointer.x(), pointer.y(), x, y, height());
  const int chosen = ControlServices::PopUp(items, QPoint(at.x, at.y));
  // Menu ids start at 1 and PopMenu counts from 0, so the third item arrives as 2. Zero or less
  // raises nothing.
  if (chosen > 0) PopMenu(chosen - 1);
}

} // namespace vez3
