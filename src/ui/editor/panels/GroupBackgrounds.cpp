// The backgrounds of the panels with repeated blocks: the three LFO columns
// and the sixteen modulation slots of each modulation panel, with their
// captions and the black bars between them.
#include <QString>

#include "core/params/Catalogue.h"
#include "platform/toolkit/Graphics.h"
#include "ui/editor/panels/Group_Class.h"

namespace vez3::ui {

namespace {

const QColor kCaption(0xD3, 0xD3, 0xD3);
const QColor kBar(0x00, 0x00, 0x00);

QFont CaptionFont() { return MakeFont(QStringLiteral("System"), 11, true); }

// The caption centred in a column of the given width starting at left.
void Centred(QPainter &g, const QFont &font, const QString &text, int left, int column, int baseline) {
  DrawText(g, text, (column - TextWidth(font, text)) / 2 + left, baseline);
}

} // namespace

void Group_Class::MakeLFO() {
  const std::size_t group = GroupType >= 0 && GroupType < static_cast<std::int64_t>(Zaz_2_Module::GrpName.size())
                                ? static_cast<std::size_t>(GroupType)
                                : 0;
  PaintRect(0, 0, width(), height(), Zaz_2_Module::GrpName[group]);
  QPainter &g = bgh();
  const QFont font = CaptionFont();
  g.setFont(font);
  g.setPen(kCaption);
  for (int i = 0; i < 3; ++i)
    Centred(g, font, QStringLiteral("LFO %1").arg(i + 1), 156 * i, 156, 40);
  g.fillRect(0, 22, 1000, 2, kBar);
  const int c = width() / 3;
  g.fillRect(c + 2, 24, 2, 510, kBar);
  g.fillRect(2 * c + 2, 24, 2, 510, kBar);
}

void Group_Class::MakeMODS() {
  QPainter &g = bgh();
  const QFont font = CaptionFont();
  g.setFont(font);
  g.setPen(kCaption);
  const int first = GroupType == 13 ? 1 : 17;
  for (int k = 0; k < 16; ++k) {
    const int column = k % 8;
    Centred(g, font, QStringLiteral("MOD %1").arg(first + k), 120 * column, 120, k < 8 ? 42 : 270);
  }
  g.fillRect(0, 22, 1000, 2, kBar);
  g.fillRect(0, 250, 1000, 2, kBar);
  for (int k = 1; k <= 7; ++k) g.fillRect(118 * k + 6, 24, 2, 510, kBar);
}

} // namespace vez3::ui
