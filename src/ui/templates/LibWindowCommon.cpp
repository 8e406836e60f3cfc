/*
 * Builds the buttons, background, label and row arithmetic used by windows that hold a list, and
 * hands their typed keys on to the shortcut service. The functions keep no state; a button gets
 * its caption and menu later, through OpenMe.
 */
#include "ui/templates/LibWindowCommon.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

#include "core/midi/Call.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditXServices.h"

namespace vez3::LibWindowCommon {

QvmBut *MakeButton(QWidget *parent, int left, int top, int width, int height, const QString &caption,
                   const QString &tooltip, const QStringList &menu) {
  auto *b = new QvmBut(parent);
  b->setGeometry(left, top, width, height);
  if (!tooltip.isEmpty()) b->setToolTip(tooltip);
  b->OpenMe = [b, caption, menu] {
    b->SetMe(caption, QvmBut::kRaiseChanged, QvmBut::kSkinned18);
    // Menu items are added only while the button has none, so a repeated OpenMe does not double
    // the menu.
    if (b->MenuItemsCount == 0)
      for (const QString &item : menu) b->AddMenuItem(item, false, false);
  };
  return b;
}

bool IsDarkMode(const QWidget *w) { return w->palette().color(QPalette::Window).lightness() < 128; }

void PaintBackAndLabel(QPainter &g, const QWidget *content, const QString &label, int x, int y) {
  if (!IsDarkMode(content)) g.fillRect(content->rect(), QColor(0x414141));
  g.setFont(MakeFont(QStringLiteral("System"), 11));
  g.setPen(Qt::white);
  DrawText(g, label, x, y);
}

void PassKey(const QString &key) { Call(ui::editXServices().isShortcut, key.toStdString(), true); }

int WholeRowsHeight(int windowHeight, int top, int rowHeight) {
  if (rowHeight <= 0) return 0;
  // Truncation drops the partial row: height 314, top 32 and rows of 46 give 282 / 46 = 6.13, so 6
  // rows or 276 pixels.
  const double k = std::trunc(static_cast<double>(windowHeight - top) / rowHeight);
  return std::max(0, static_cast<int>(k) * rowHeight);
}

} // namespace vez3::LibWindowCommon
