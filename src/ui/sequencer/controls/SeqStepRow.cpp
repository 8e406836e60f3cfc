/*
 * Keeps a strip picture of 64 step cells and shows it as one row. PaintCell lets the derived class
 * draw a step into the shared picture PPPS and copies that into BackGround, which Event_Paint puts
 * on the screen. Cells are placed relative to pLeft, so a scroll repaints them all.
 */
#include "ui/sequencer/controls/SeqStepRow.h"

#include <QPainter>

#include "core/sequencer/controls/StepGrid.h"

namespace vez3::ui {

namespace SeqControls {
std::vector<std::string> *TraceLog = nullptr;
void Trace(const std::string &operation) {
  if (TraceLog) TraceLog->push_back(operation);
}
} // namespace SeqControls

namespace SG = StepGrid;

SeqStepRow::SeqStepRow(QWidget *parent, QString name) : Canvas(parent), Name(std::move(name)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SeqStepRow::Note(const std::string &operation) const {
  // Tested here as well as in Trace, so no text is joined while tracing is off.
  if (SeqControls::TraceLog) SeqControls::Trace(Name.toStdString() + "." + operation);
}

int SeqStepRow::Max_HOR() const { return SG::Max_HOR(width()); }
int SeqStepRow::getCol(int x) const { return SG::getCol(x, pLeft); }

void SeqStepRow::SetPosition(int position) {
  Note("SetPosition(" + std::to_string(position) + ")");
  pLeft = SG::setLeft(position, width());
  PositionChanged(position);
  SetMaxArea(Max_HOR());
  PaintAll();
}

void SeqStepRow::upDateLen(int last) {
  Note("upDateLen(" + std::to_string(last) + ")");
  if (last == pLen) return;
  pLen = last;
  PaintAll();
}

void SeqStepRow::PaintMe() {
  Note("PaintMe()");
  PaintAll();
}

void SeqStepRow::PaintAll() {
  // Cells are painted without a refresh of their own; one request for the whole row follows.
  for (int s = 0; s < SG::kSteps; ++s) PaintCell(s, false);
  reDraw(false);
}

void SeqStepRow::reDraw(bool) { update(); }
void SeqStepRow::reDrawRect(int x, int y, int w, int h, bool) { update(x, y, w, h); }

void SeqStepRow::MakePictures() {
  const int h = std::max(1, height());
  PPPS = QImage(SG::kColWidth, h, QImage::Format_RGB32);
  BackGround = QImage(SG::kStripWidth, h, QImage::Format_RGB32);
  BackGround.fill(QColor(12, 12, 12));
}

void SeqStepRow::PaintCell(int step, bool refresh, int extraWidth) {
  if (step < 0 || step > SG::kSteps - 1) return;
  if (PPPS.isNull()) MakePictures();
  DrawCell(PPPS, step);
  // With pLeft 4, step 6 lands at 60. Steps before pLeft get a negative x and are clipped by the
  // painter.
  const int x = (step - pLeft) * SG::kColWidth;
  {
    QPainter p(&BackGround);
    p.drawImage(QPoint(x, 0), PPPS);
  }
  if (refresh) reDrawRect(x, 0, PPPS.width() + extraWidth, PPPS.height(), false);
}

void SeqStepRow::Event_Open() {
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (PPPS.isNull()) MakePictures();
}

void SeqStepRow::Event_Paint(QPainter &g, const QRegion &) {
  if (BackGround.isNull()) MakePictures();
  // Covers any area of the widget beyond the strip.
  g.fillRect(rect(), QColor(12, 12, 12));
  g.drawImage(QPoint(0, 0), BackGround);
}

} // namespace vez3::ui
