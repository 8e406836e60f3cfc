#pragma once
#include <QImage>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3::ui {

// The step ruler above the note grid: the steps numbered 1 to 64 in 30-pixel
// columns, the columns after the sequence's last step darkened. Shows a window
// of a header picture built once.
class SqS_Hor_Control : public Canvas {
  Q_OBJECT
public:
  explicit SqS_Hor_Control(QWidget *parent);
  int pLeft = 0;
  int pLen = 0;
  EventHook<void(int position)> PositionChanged;
  EventHook<void(int max)> SetMaxArea;

  int Max_HOR() const;
  void SetPosition(int position, bool redraw);
  // Whole columns of the given width; the first step back to 0.
  void ResizeMe(int width);
  void upDateLen(int length);
  void reDraw(bool erase);
  // The picture the last paint showed.
  const QImage &Buffer() const { return BUFF; }
  void PaintBUFF();

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

private:
  void Make_Header();
  QImage PANEL_T;
  QImage BUFF;
};

// The note ruler left of the grid: 128 rows of 10 pixels with a keyboard
// picture per octave and the name of every C.
class SqS_Ver_Control : public Canvas {
  Q_OBJECT
public:
  explicit SqS_Ver_Control(QWidget *parent);
  int pTop = 0;
  EventHook<void(int position)> PositionChanged;
  EventHook<void(int max)> SetMaxArea;

  int Max_VER() const;
  void SetPosition(int position, bool redraw);
  // Whole columns of 30 and rows of 10 pixels; the first row back to 0.
  void ResizeVerCnt(int width, int height);
  void reDraw(bool erase);
  const QImage &List() const { return PANEL_L; }

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

private:
  void Make_List();
  QImage PANEL_L;
};

// The plain corner strip above the note ruler.
class SqS_Mode_Control : public Canvas {
  Q_OBJECT
public:
  explicit SqS_Mode_Control(QWidget *parent);
  void reDraw(bool erase);
  void Event_Paint(QPainter &g, const QRegion &areas) override;
};

} // namespace vez3::ui
