#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// The page buttons of the MIDI set-up window: a skinned push button without
// command codes, on/off state or menu; every click raises Changed.
class MSButton : public Canvas {
  Q_OBJECT
public:
  explicit MSButton(QWidget *parent = nullptr);

  std::int64_t CommandFlag = 0; // design data only
  QImage BackG;                 // never used
  std::int64_t Style = 0;       // 16 or 18; any other draws nothing
  std::int64_t FontSize = 12;   // baseline offset of the caption, not its size
  QString Caption;
  bool Down = false;
  QColor ForeColor{0, 0, 0};
  std::int64_t topOffset = 2;

  EventHook<void()> OpenMe;
  EventHook<void()> Changed;

  void Event_Open() override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  virtual void SetCaption(const QString &text);
  virtual void PaintMe(QPainter &g);
  virtual void Clicked();
  virtual void reDraw(bool erase);
};

} // namespace vez3
