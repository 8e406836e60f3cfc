/*
 * Paints a program as a list row at one of three levels of detail, and carries drags between the
 * application's lists. The row functions and the drag pictures all lead to PaintRow, which takes
 * its text positions from LookOf; they differ only in how the layout and the size are chosen. The
 * drag half packs a text with a token of this run in MakeData, and TextOf gives it back only if
 * the token matches. The token and the current drag starter are kept in function-local statics for
 * the life of the process.
 */
#include "ui/controls/ProgramRows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ShippedPictures.h"

namespace vez3 {

namespace {

enum class RowKind { Expanded, WithCategory, NameOnly };

// Text positions inside a row, counted from its top left corner. The slot label starts at x 6 and
// the name at x 60 in each layout, so only their heights are kept here.
struct RowLook {
  int labelY, nameY, categoryX, categoryY;
};

RowLook LookOf(RowKind kind) {
  switch (kind) {
  case RowKind::Expanded: return {15, 15, 50, 30};
  case RowKind::WithCategory: return {15, 15, 100, 28};
  case RowKind::NameOnly: break;
  }
  // NameOnly ends here; its category position is zero because PaintRow draws no category for it.
  return {13, 13, 0, 0};
}

// Turns each byte into one character. The explicit size keeps a zero byte from ending the text
// early.
QString Latin1(const std::string &bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

void Text(QPainter &g, int size, QRgb colour, const QString &text, int x, int y) {
  g.setFont(MakeFont(QStringLiteral("System"), size));
  g.setPen(QColor(colour));
  DrawText(g, text, x, y);
}

// Works from back to front: background, texts, then the separator line. The save and restore pair
// gives the caller's painter back its own font and pen.
void PaintRow(RowKind kind, const P3_program &program, bool selected, std::int64_t bank, std::int64_t number,
              QPainter &g, int W, int H, int inset) {
  g.save();
  if (selected) {
    // QColor built from a plain 0xRRGGBB number ignores the alpha byte, so these colours are
    // opaque.
    g.fillRect(0, 0, W, H, QColor(0x0078D7));
  } else {
    const QImage &display = kind == RowKind::NameOnly ? _x_MoLCD_sm::MoLCD_sm() : _x_MoLCD::MoLCD();
    // The piece taken from the display picture is at most 240 wide and H tall, and the minimums
    // keep it inside the picture. A null picture leaves the background as it was.
    if (!display.isNull())
      DrawPicture(g, display, 0, 0, W, H, 0, 0, std::min(240, display.width()), std::min(H, display.height()));
  }
  const RowLook look = LookOf(kind);
  if (bank >= 0)
    Text(g, 12, selected ? 0xF0C646 : 0xECB613, Latin1(Declaration_Module::FormatPrg(bank, number)), 6,
         look.labelY);
  Text(g, 12, selected ? 0xFFFFFE : 0xF4F4F4, ProgramRows::NameText(program.Name()), 60, look.nameY);
  if (kind != RowKind::NameOnly)
    Text(g, 11, 0x8BB5E2, ProgramRows::CategoryText(program.Category()), look.categoryX, look.categoryY);
  if (kind == RowKind::Expanded) {
    // With W 300 and inset 24, right is 276, which puts ARP at 182, UNI at 204 and the tempo at
    // 226.
    const int right = W - inset;
    if (program.Arp_ON()) Text(g, 10, 0xE18324, QStringLiteral("ARP"), right - 94, 42);
    if (program.is_Unison()) Text(g, 10, selected ? 0xDDBFF9 : 0xCA9AF5, QStringLiteral("UNI"), right - 72, 42);
    Text(g, 10, selected ? 0xC4ECFF : 0x51C7FF, Latin1(program.is_BPM()), right - 50, 42);
  }
  g.setPen(QColor(0x8F8F8F));
  g.drawLine(0, H - 1, W, H - 1);
  g.restore();
}

// Differs from PaintListRow for other heights: a height of 40 gives the full row here but the row
// with category there.
RowKind KindForDragHeight(int height) {
  if (height == 20) return RowKind::NameOnly;
  if (height == 32) return RowKind::WithCategory;
  return RowKind::Expanded;
}

} // namespace

void ProgramRows::ROW_DRAW_exp(const P3_program &program, bool selected, std::int64_t bank, std::int64_t number,
                               QPainter &g, int W, int H, int inset) {
  PaintRow(RowKind::Expanded, program, selected, bank, number, g, W, H, inset);
}

void ProgramRows::ROW_DRAW_ncat(const P3_program &program, bool selected, std::int64_t bank, std::int64_t number,
                                QPainter &g, int W, int H) {
  PaintRow(RowKind::WithCategory, program, selected, bank, number, g, W, H, 0);
}

void ProgramRows::ROW_DRAW_nn(const P3_program &program, bool selected, std::int64_t bank, std::int64_t number,
                              QPainter &g, int W, int H) {
  PaintRow(RowKind::NameOnly, program, selected, bank, number, g, W, H, 0);
}

void ProgramRows::PaintListRow(const P3_program &program, bool selected, std::int64_t bank, std::int64_t number,
                               QPainter &g, int W, int H) {
  if (H == 48) ROW_DRAW_exp(program, selected, bank, number, g, W, H, 24);
  else if (H == 20) ROW_DRAW_nn(program, selected, bank, number, g, W, H);
  else ROW_DRAW_ncat(program, selected, bank, number, g, W, H);
}

QString ProgramRows::CategoryText(const std::string &name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString ProgramRows::NameText(const std::string &nameBytes) {
  // fromStdString reads UTF-8, so P3_program::NameText has to return UTF-8 and not the raw name
  // bytes.
  return QString::fromStdString(P3_program::NameText(nameBytes));
}

QImage ProgramRows::Drag_Program(const P3_program &program, std::int64_t bank, std::int64_t number, int width,
                                 int height) {
  // A QImage with a zero side is null and cannot be painted on, hence the minimum of one pixel.
  // The layout is still chosen from the height as passed in.
  QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter g(&picture);
  PaintRow(KindForDragHeight(height), program, false, bank, number, g, picture.width(), picture.height(), 0);
  return picture;
}

// The height only selects the layout; the row fills the whole device, whatever its size.
void ProgramRows::Drag_Program_G(const P3_program &program, QPainter &g, std::int64_t bank, std::int64_t number, int,
                                 int height) {
  const QPaintDevice *device = g.device();
  if (!device) return;
  PaintRow(KindForDragHeight(height), program, false, bank, number, g, device->width(), device->height(), 0);
}

// ---------------------------------------------------------------------------

namespace {
constexpr const char *kObjectType = "application/x-vez3-object";
constexpr const char *kOriginType = "application/x-vez3-origin";

// A token of this run: process and start time, so a drop from another
// program, or from another copy of this one, carries a different mark.
const QByteArray &RunToken() {
  // Built at the first call and then kept, so that MakeData and TextOf compare the same bytes
  // throughout the run.
  static const QByteArray token =
      QByteArray::number(QCoreApplication::applicationPid()) + '-' +
      QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '-' +
      QByteArray::number(reinterpret_cast<quintptr>(&token));
  return token;
}

void ToolkitDrag(QWidget *source, QMimeData *data, const QImage &picture) {
  auto *drag = new QDrag(source);
  // The drag takes ownership of the data here; Qt deletes the drag object itself once it is over.
  drag->setMimeData(data);
  if (!picture.isNull()) {
    drag->setPixmap(QPixmap::fromImage(picture));
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
  }
  // Blocks until the drop or the cancel, while other events are still handled. Flags the source
  // needs during the drag must be set before this call.
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

// Returns a reference so that SetStarter can assign through it and Start can call through it.
ObjectDrag::Starter &CurrentStarter() {
  static ObjectDrag::Starter starter = ToolkitDrag;
  return starter;
}
} // namespace

QMimeData *ObjectDrag::MakeData(const QString &text) {
  auto *data = new QMimeData;
  data->setData(QString::fromLatin1(kObjectType), text.toUtf8());
  data->setData(QString::fromLatin1(kOriginType), RunToken());
  return data;
}

QString ObjectDrag::TextOf(const QMimeData *data) {
  if (!data || !data->hasFormat(QString::fromLatin1(kObjectType))) return {};
  // Data without an origin entry yields an empty array, which differs from the token and is
  // refused too.
  if (data->data(QString::fromLatin1(kOriginType)) != RunToken()) return {};
  return QString::fromUtf8(data->data(QString::fromLatin1(kObjectType)));
}

void ObjectDrag::Start(QWidget *source, QMimeData *data, const QImage &picture) {
  CurrentStarter()(source, data, picture);
}

// A null starter brings back the toolkit's drag, so Start has a function to call in either case.
void ObjectDrag::SetStarter(Starter starter) { CurrentStarter() = starter ? starter : ToolkitDrag; }

} // namespace vez3
