/*
 * Draws the pictures for library rows and for dragged records, and asks for a category. RowPicture
 * picks one of three layouts from the row height, and all three end in Row, which reads the
 * record's details from the library as it draws. The drag picture takes its records from the
 * library's DRAG list instead. Rows are counted from 0 in the arguments and from 1 in the
 * pictures.
 */
#include "ui/library/LibraryPictures.h"

#include <QPainter>
#include <algorithm>

#include "core/library/Library_Class.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ProgramLists.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3::LibraryPictures {

namespace {
using Int = std::int64_t;

enum class View { Expanded, WithCategory, NameOnly };

QString Latin1(const std::string &bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Sets the painter's font and pen and leaves them set, so later drawing must choose its own pen,
// as Row does for its bottom line.
void Text(QPainter &g, int size, bool bold, QRgb colour, const QString &text, int x, int y) {
  g.setFont(MakeFont(QStringLiteral("System"), size, bold));
  g.setPen(QColor(colour));
  DrawText(g, text, x, y);
}

QImage Row(View view, Library_Class &lib, bool selected, Int category, Int index, int width, int height) {
  // At least 1 by 1, because an image of size 0 is null and cannot be painted on.
  QImage picture(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::black);
  QPainter g(&picture);
  if (selected) {
    g.fillRect(0, 0, width, height, QColor(0, 120, 215));
  } else {
    const QImage &skin = view == View::NameOnly ? _x_MoLCD_sm::MoLCD_sm() : _x_MoLCD::MoLCD();
    // The part taken from the skin is capped at its own size; with no skin the black fill stays as
    // background.
    if (!skin.isNull())
      DrawPicture(g, skin, 0, 0, width, height, 0, 0, std::min(240, skin.width()), std::min(height, skin.height()));
  }
  // Unselected expanded rows keep a bold number and name; other unselected rows are plain.
  const bool headBold = selected || view == View::Expanded;
  const int line = view == View::NameOnly ? 13 : 15;
  Text(g, 12, headBold, selected ? qRgb(240, 198, 70) : qRgb(236, 182, 19), QString::number(index + 1), 6, line);
  Text(g, 12, headBold, selected ? qRgb(255, 255, 254) : qRgb(244, 244, 244),
       ProgramRows::NameText(lib.get_Name(category, index)),
       60, line);
  if (view != View::NameOnly) {
    // The label follows the category get_Cat gives for the record, not the category argument that
    // locates it.
    const QString label = ProgramRows::CategoryText(lib.LabelOf(lib.get_Cat(category, index)));
    if (view == View::Expanded) Text(g, 11, selected, qRgb(139, 181, 226), label, 50, 30);
    else Text(g, 11, selected, qRgb(139, 181, 226), label, 100, 28);
  }
  if (view == View::Expanded) {
    // Placed from the right edge, so both move with the width: at 240, "ARP" starts at 122 and the
    // tempo at 166.
    if (lib.getPar_Arp(category, index)) Text(g, 10, selected, qRgb(225, 131, 36), QStringLiteral("ARP"), width - 118, 42);
    Text(g, 10, selected, selected ? qRgb(196, 236, 255) : qRgb(81, 199, 255), Latin1(lib.get_BPM(category, index)),
         width - 74, 42);
  }
  g.setPen(QColor(143, 143, 143));
  // Drawn last, on the lowest pixel row, so that neither the skin nor the selection colour covers
  // it.
  g.drawLine(0, height - 1, width, height - 1);
  return picture;
}
} // namespace

QImage f_ROW_BOX_exp(Library_Class &lib, bool selected, Int category, Int index, int width, int height) {
  return Row(View::Expanded, lib, selected, category, index, width, height);
}
QImage f_ROW_BOX_ncat(Library_Class &lib, bool selected, Int category, Int index, int width, int height) {
  return Row(View::WithCategory, lib, selected, category, index, width, height);
}
QImage f_ROW_BOX_nn(Library_Class &lib, bool selected, Int category, Int index, int width, int height) {
  return Row(View::NameOnly, lib, selected, category, index, width, height);
}

// The height alone decides: 48 is the expanded row, 20 the name only, and any other, such as 32,
// the name with its category.
QImage RowPicture(Library_Class &lib, bool selected, Int category, Int index, int width, int height) {
  if (height == 48) return f_ROW_BOX_exp(lib, selected, category, index, width, height);
  if (height == 20) return f_ROW_BOX_nn(lib, selected, category, index, width, height);
  return f_ROW_BOX_ncat(lib, selected, category, index, width, height);
}

// Empty when nothing is dragged, a program row for one record, otherwise a strip naming the first
// and last. With row 4 and three records the strip reads 5 and "... 7", which takes the records as
// consecutive. The strip is 48 high whatever height is passed.
QImage get_DragPicture(const Library_Class &lib, Int row, int width, int height) {
  if (lib.DRAG_COUNT <= 0) return {};
  if (lib.DRAG_COUNT == 1) {
    P3_program first = lib.DRAG[0];
    // Only a whole program has a row to show.
    if (first.Size() != 4096) first.SetData(Bytes(4096, 32));
    return ProgramRows::Drag_Program(first, -1, -1, std::max(1, width), std::max(1, height));
  }
  QImage strip(std::max(1, width), 48, QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::black);
  QPainter g(&strip);
  const QImage &skin = _x_MoLCD::MoLCD();
  if (!skin.isNull()) DrawPicture(g, skin, 0, 0, width, 48, 0, 0, std::min(240, skin.width()), std::min(48, skin.height()));
  const auto name = [&](Int i) { return ProgramRows::NameText(lib.DRAG[static_cast<std::size_t>(i)].trimName()); };
  Text(g, 12, false, qRgb(236, 182, 19), QString::number(row + 1) + " " + name(0), 6, 15);
  Text(g, 12, false, qRgb(236, 182, 19),
       QStringLiteral("... ") + QString::number(row + lib.DRAG_COUNT) + " " + name(lib.DRAG_COUNT - 1), 6, 31);
  return strip;
}

// Returns -1 when no category was chosen, so callers must test for it before using the result as
// an index.
Int pop_Category() {
  const auto chosen = ProgramLists::ChooseCategory();
  return chosen ? *chosen : -1;
}

} // namespace vez3::LibraryPictures
