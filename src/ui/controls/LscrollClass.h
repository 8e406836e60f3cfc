#pragma once
#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// A list box that a drawn scroll bar can be tied to: the bar reads the list's
// rows and height and sets the index of its top visible row.
class ScrollLinkedList {
public:
  virtual ~ScrollLinkedList() = default;
  virtual std::int64_t ListRowCount() const = 0;
  virtual int ListHeight() const = 0;
  virtual int ListDefaultRowHeight() const = 0;
  virtual void SetListScrollPosition(std::int64_t topRow) = 0;
};

// What the two drawn scroll bars share: an integer position from 0 to Max,
// moved by clicks, thumb drags and the wheel, reported by Changed, optionally
// tied to a list box. The thumb has a fixed length, whatever Max is.
class DrawnScrollBar : public Canvas {
  Q_OBJECT
public:
  std::int64_t Value = 0;
  std::int64_t Max = 100;
  std::int64_t Orient = 0; // 0 vertical, any other value horizontal
  ScrollLinkedList *LSB = nullptr;
  std::int64_t LargeChange = 10;

  EventHook<void()> Changed;
  // The text on the thumb of a horizontal bar, asked on every paint.
  EventHook<QString()> GetCaption;

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;

  virtual void SetPosition(std::int64_t n);
  virtual void SetMax();
  // The vertical and horizontal track with the thumb (and caption); null when
  // a skin picture is missing or the track has no length.
  virtual QImage f_Scroll_Ver();
  virtual QImage f_Scroll_Hor();
  virtual void reDraw(bool erase);

  bool vertical() const { return Orient == 0; }
  int thumbLength() const { return thumb_; }
  // trunc(Value x r + 16): the thumb's start along the axis.
  int CalculateTop() const;
  // The current step size r, in single precision.
  float StepSize() const;

protected:
  DrawnScrollBar(int thumb, int shortTrack, QWidget *parent);

  bool Mouse_Down(int x, int y);
  void Mouse_Drag(int x, int y);
  bool Mouse_Wheel(int dx, int dy);
  void Increase(std::int64_t delta);
  void Paint_Me(QPainter &g);

  // The end pictures; false when a picture is missing, which ends the paint.
  virtual bool PaintEnds(QPainter &g) = 0;
  // Arrow pictures at both ends along the axis; false when one is missing.
  bool PaintArrowEnds(QPainter &g, const QImage &first, const QImage &last);
  // The horizontal thumb; null when its picture is missing.
  virtual QImage HorizontalThumb() = 0;

private:
  int length() const { return vertical() ? height() : width(); }
  int breadth() const { return vertical() ? width() : height(); }

  int thumb_;
  int shortTrack_;
  bool grabbed_ = false;
};

// The general drawn scroll bar, vertical or horizontal, with a 42-pixel thumb
// and arrow pictures at both ends.
class LscrollClass : public DrawnScrollBar {
  Q_OBJECT
public:
  explicit LscrollClass(QWidget *parent = nullptr);
  using DrawnScrollBar::Mouse_Down;
  using DrawnScrollBar::Mouse_Drag;
  using DrawnScrollBar::Mouse_Wheel;

protected:
  bool PaintEnds(QPainter &g) override;
  QImage HorizontalThumb() override;
};

// The section tab bar's scroll bar: a 60-pixel thumb and a face made from a
// strip of the button skin, with no arrow pictures (its ends still step).
class HorScrollClass : public DrawnScrollBar {
  Q_OBJECT
public:
  explicit HorScrollClass(QWidget *parent = nullptr);
  // The 60 x 15 thumb picture.
  virtual QImage f_Thumb_H();

protected:
  bool PaintEnds(QPainter &g) override;
  QImage HorizontalThumb() override { return f_Thumb_H(); }
};

} // namespace vez3
