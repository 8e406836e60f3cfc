#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// The LED check boxes: on/off switches that show their state as a lit or
// unlit LED. A press flips the state and raises Clicked; a state pushed by the
// program with SetValue only repaints.

// A bare LED in a box of 30 by 12 pixels.
class LedCheckClass : public Canvas {
  Q_OBJECT
public:
  explicit LedCheckClass(QWidget *parent = nullptr);

  bool Value = false;
  std::int64_t GroupType = 0; // free for the holder; never read here

  EventHook<void()> Clicked;
  EventHook<void()> OpenMe;

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  virtual void SetValue(bool state);
  virtual void reDraw(bool erase);
};

// An LED with a caption beside it, on a filled background. It keeps the size
// its holder gives it.
class LedCheckClassLb : public LedCheckClass {
  Q_OBJECT
public:
  explicit LedCheckClassLb(QWidget *parent = nullptr);

  QString Caption;
  QColor fcolor{0xFF, 0xFF, 0xFF};
  std::int64_t tSize = 11;
  QColor meColor{0x00, 0x00, 0x00};
  bool hasOwnColor = false;

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Open() override;
  virtual void PaintMe(QPainter &g);
};

// A bare LED centred in a box of 20 by 20 pixels.
class msCheckClass : public Canvas {
  Q_OBJECT
public:
  explicit msCheckClass(QWidget *parent = nullptr);

  bool mValue = false;

  EventHook<void()> Clicked;

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  virtual void SetValue(bool state);
  virtual void reDraw(bool erase);
};

} // namespace vez3
