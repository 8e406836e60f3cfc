/*
 * Draws a small box showing a MIDI channel and opens a menu on a click to choose another. The
 * choice runs from PopChan through Changed to SetChannel, which updates the caption and asks for a
 * repaint.
 */
#include "ui/midi/setup/MChannelClass.h"

#include <QCursor>
#include <QPainter>

#include "platform/toolkit/Graphics.h"
#include "ui/controls/ControlServices.h"

namespace vez3 {

MChannelClass::MChannelClass(QWidget *parent) : Canvas(parent) {}

void MChannelClass::Event_Open() {
  OpenMe();
  resize(110, 18);
}

void MChannelClass::Event_Paint(QPainter &g, const QRegion &) {
  const int W = width(), H = height();
  g.fillRect(0, 0, W, H, QColor(0x00, 0x00, 0x00));
  g.setPen(QColor(0xB6, 0xB6, 0xB6));
  g.setBrush(Qt::NoBrush);
  g.drawRect(0, 0, W - 1, H - 1);
  g.setPen(QColor(0xFF, 0xFF, 0xFF));
  g.setFont(MakeFont(QStringLiteral("System"), 12));
  DrawText(g, Cap, 5, 14);
  g.setPen(QColor(0xC0, 0xC0, 0xC0));
  DrawArrDown(g, 96, 7);
}

bool MChannelClass::Event_MouseDown(int, int) {
  PopChan();
  return false;
}

// Channel 0 stands for all channels, 1 to 16 for a single one. Does not call Changed, so setting
// the caption from outside reports no choice.
void MChannelClass::SetChannel(int channel) {
  Cap = channel == 0 ? QStringLiteral("All Channels") : QStringLiteral("Channel %1").arg(channel);
  reDraw(false);
}

// Menu tags are the channel plus 100: Channel 5 has tag 105 and comes back as 5. A negative tag
// means nothing was picked.
void MChannelClass::PopChan() {
  std::vector<ControlMenuItem> items{{QStringLiteral("All Channels"), 100, false}};
  for (int c = 1; c <= 16; ++c) items.push_back({QStringLiteral("Channel %1").arg(c), 100 + c, false});
  const int tag = ControlServices::PopUp(items, QCursor::pos());
  if (tag < 0) return;
  const int channel = tag - 100;
  if (channel < 0 || channel > 16) return;
  // Runs before the caption is updated, so Cap still holds the old text during this call.
  Changed(channel);
  SetChannel(channel);
}

// Five lines, each a pixel shorter at both ends: from (96, 7) the first spans x 96 to 104 and the
// last is the single point (100, 11).
void MChannelClass::DrawArrDown(QPainter &g, int x, int y) {
  for (int k = 0; k <= 4; ++k) g.drawLine(x + k, y + k, x + 8 - k, y + k);
}

void MChannelClass::reDraw(bool) { Invalidate(); }

} // namespace vez3
