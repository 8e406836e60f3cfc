/*
 * Paints the step ruler above the note grid, the note ruler to its left and the plain strip in the
 * corner. Each ruler draws its whole length into a picture and shows a window of it, so scrolling
 * changes pLeft or pTop and asks for a repaint without drawing the numbers or names again. The
 * step ruler composes its window in BUFF on every paint, because the darkened part depends on the
 * current sequence length. SetPosition also tells listeners the requested position and the scroll
 * range for the present size.
 */
#include "ui/sequencer/controls/SeqRulers.h"

#include <QFontMetrics>
#include <QPainter>
#include <string>

#include "core/keyboard/CaptionModule.h"
#include "core/model/Declaration_Module.h"
#include "core/sequencer/controls/StepGrid.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/SkinPictures.h"
#include "ui/sequencer/controls/SeqStepRow.h"

namespace vez3::ui {

namespace SG = StepGrid;

namespace {
const QColor kPanel(66, 62, 68);
const QColor kLine(45, 43, 38);
const QColor kNumber(244, 244, 244);
const QColor kName(233, 233, 233);
// Black over the columns after the sequence, at about a quarter of full strength.
const QColor kMask(0, 0, 0, 255 - 192);

int LastStep() {
  const auto &edit = Declaration_Module::EVL_EDIT;
  // Without an edit buffer of full program size the ruler shows 16 steps as in use.
  return edit && edit->Size() == P3_program::kSize ? static_cast<int>(edit->SequencerLen()) : 15;
}
} // namespace

// ---------------------------------------------------------- step ruler ----

SqS_Hor_Control::SqS_Hor_Control(QWidget *parent) : Canvas(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

int SqS_Hor_Control::Max_HOR() const { return SG::Max_HOR(width()); }

void SqS_Hor_Control::SetPosition(int position, bool redraw) {
  pLeft = SG::setLeft(position, width());
  // Listeners get the position as requested, while pLeft holds the result of setLeft for the
  // present width.
  PositionChanged(position);
  SetMaxArea(Max_HOR());
  if (redraw) reDraw(false);
}

void SqS_Hor_Control::ResizeMe(int w) {
  pLeft = 0;
  // Integer division drops a partial column: with 30-pixel columns a width of 100 becomes 90.
  resize(std::max(0, w / SG::kColWidth * SG::kColWidth), height());
  BUFF = width() > 0 && height() > 0 ? QImage(size(), QImage::Format_RGB32) : QImage();
}

void SqS_Hor_Control::upDateLen(int length) {
  if (SeqControls::TraceLog) SeqControls::Trace("SHC.upDateLen(" + std::to_string(length) + ")");
  // pLen serves to detect a change; the mask itself takes the length from LastStep when painting.
  if (length == pLen) return;
  pLen = length;
  reDraw(false);
}

void SqS_Hor_Control::reDraw(bool) { update(); }

void SqS_Hor_Control::Make_Header() {
  PANEL_T = QImage(SG::kStripWidth, 19, QImage::Format_RGB32);
  PANEL_T.fill(kPanel);
  QPainter p(&PANEL_T);
  p.setPen(kLine);
  for (int i = 0; i < SG::kSteps; ++i) p.drawLine(SG::kColWidth * i, 0, SG::kColWidth * i, 19);
  const QFont font = MakeFont(QStringLiteral("System"), 10);
  p.setFont(font);
  p.setPen(kNumber);
  const QFontMetrics fm(font);
  for (int j = 0; j < SG::kSteps; ++j) {
    const QString text = QString::number(j + 1);
    const int w = fm.horizontalAdvance(text);
    p.drawText((SG::kColWidth - w) / 2 + SG::kColWidth * j, 12, text);
  }
}

void SqS_Hor_Control::PaintBUFF() {
  // Covers a paint that comes before Event_Open has built the header.
  if (PANEL_T.isNull()) Make_Header();
  if (BUFF.size() != size()) BUFF = width() > 0 && height() > 0 ? QImage(size(), QImage::Format_RGB32) : QImage();
  if (BUFF.isNull()) return;
  BUFF.fill(kPanel);
  QPainter p(&BUFF);
  // The window starts pLeft columns into the header: with pLeft 4 it begins at pixel 120, where
  // step 5 stands.
  p.drawImage(QPoint(0, 0), PANEL_T, QRect(SG::kColWidth * pLeft, 0, width(), height()));
  // Left edge of the first column after the sequence, in window pixels. With last step 15 and
  // pLeft 4 it is 480 - 120 = 360. With pLeft 20 it is -120, which is raised to 0 so the mask
  // covers the whole ruler.
  const int x0 = SG::kColWidth * (LastStep() + 1) - SG::kColWidth * pLeft;
  if (x0 < width()) p.fillRect(QRect(std::max(0, x0), 0, width() - std::max(0, x0), height()), kMask);
}

void SqS_Hor_Control::Event_Open() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  Make_Header();
  ResizeMe(width());
}

void SqS_Hor_Control::Event_Paint(QPainter &g, const QRegion &) {
  PaintBUFF();
  if (!BUFF.isNull()) g.drawImage(QPoint(0, 0), BUFF);
}

// ---------------------------------------------------------- note ruler ----

SqS_Ver_Control::SqS_Ver_Control(QWidget *parent) : Canvas(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

int SqS_Ver_Control::Max_VER() const { return SG::Max_VER(height()); }

// Works as in the step ruler, with rows and the height in place of columns and the width.
void SqS_Ver_Control::SetPosition(int position, bool redraw) {
  pTop = SG::setTOP(position, height());
  PositionChanged(position);
  SetMaxArea(Max_VER());
  if (redraw) reDraw(false);
}

void SqS_Ver_Control::ResizeVerCnt(int w, int h) {
  pTop = 0;
  resize(std::max(0, w / 30 * 30), std::max(0, h / SG::kRowHeight * SG::kRowHeight));
}

void SqS_Ver_Control::reDraw(bool) { update(); }

void SqS_Ver_Control::Make_List() {
  const int W = std::max(1, width());
  PANEL_L = QImage(W, SG::kGridHeight, QImage::Format_RGB32);
  PANEL_L.fill(kPanel);
  QPainter p(&PANEL_L);
  const QImage keys = SkinPictures::Get(QStringLiteral("SeqKeyImg.bmp"));
  // Keyboard pictures are stacked from the bottom, 120 pixels for 12 rows of 10. Eleven need 1320
  // pixels and the 128 rows give 1280, so the topmost starts at -40 and is cut off.
  if (!keys.isNull())
    for (int i = 1; i <= 11; ++i) p.drawImage(QPoint(W - 27, SG::kGridHeight - 120 * i), keys);
  p.setFont(MakeFont(QStringLiteral("System"), 12));
  p.setPen(kName);
  for (int k = 0; k <= 10; ++k) {
    const int n = 12 * k;
    // Note 127 is the top row and note 0 the bottom one. For note 60 the row starts at 670 and the
    // text baseline is 678; the line below falls on 680, where the next row begins.
    const int y = SG::kRowHeight * (127 - n) + 8;
    p.drawText(4, y, QString::fromStdString(CaptionModule::KeyListCol(n)));
    p.drawLine(2, y + 2, 30, y + 2);
  }
}

void SqS_Ver_Control::Event_Open() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  Make_List();
}

void SqS_Ver_Control::Event_Paint(QPainter &g, const QRegion &) {
  // The picture is built at the width the ruler is shown at.
  if (PANEL_L.width() != width() && width() > 0) Make_List();
  // Fills the whole ruler first, because an opaque widget must paint every pixel, also where the
  // picture does not reach.
  g.fillRect(rect(), kPanel);
  g.drawImage(QPoint(0, 0), PANEL_L, QRect(0, SG::kRowHeight * pTop, width(), height()));
}

// ---------------------------------------------------------- mode strip ----

SqS_Mode_Control::SqS_Mode_Control(QWidget *parent) : Canvas(parent) {}

void SqS_Mode_Control::reDraw(bool) { update(); }

void SqS_Mode_Control::Event_Paint(QPainter &g, const QRegion &) {
  // The fill stops one pixel short of the right and bottom edges.
  g.fillRect(0, 0, width() - 1, height() - 1, kPanel);
}

} // namespace vez3::ui
