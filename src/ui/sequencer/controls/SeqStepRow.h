#pragma once
#include <QImage>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3::ui {

namespace SeqControls {
// Where the step rows note every operation the containers call on them, as
// "Name.Operation(arguments)", while it points at a list (tests that check
// what the window asks of its rows); null, nothing is noted.
extern std::vector<std::string> *TraceLog;
void Trace(const std::string &operation);
} // namespace SeqControls

// A row of one 30-pixel column per step under the note grid (caption rows and
// value lanes): a first visible step, the sequence length it last painted for,
// and a strip picture of all 64 cells composed one cell at a time.
class SeqStepRow : public Canvas {
  Q_OBJECT
public:
  SeqStepRow(QWidget *parent, QString name);
  QString Name;
  int pLeft = 0;
  int pLen = 0;
  EventHook<void(int position)> PositionChanged;
  EventHook<void(int max)> SetMaxArea;

  int Max_HOR() const;
  int getCol(int x) const;
  // Clamps and stores the first step, raises PositionChanged with the request
  // and SetMaxArea, then repaints all cells.
  void SetPosition(int position);
  // Repaints all cells when the length differs from the last one.
  void upDateLen(int last);
  void PaintMe();
  void reDraw(bool erase);
  void reDrawRect(int x, int y, int w, int h, bool erase);
  const QImage &Strip() const { return BackGround; }

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

protected:
  // Draws step s into the cell picture (no copy).
  virtual void DrawCell(QImage &cell, int step) {}
  // Paints one step: the cell afresh, copied into the strip, the screen
  // asked to follow when refresh is set.
  void PaintCell(int step, bool refresh, int extraWidth = 0);
  void Note(const std::string &operation) const;
  void MakePictures();
  void PaintAll();
  QImage PPPS;
  QImage BackGround;
};

} // namespace vez3::ui
