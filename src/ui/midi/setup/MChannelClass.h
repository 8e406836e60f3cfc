#pragma once
#include <QString>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// The MIDI channel picker: a black field showing "All Channels" or
// "Channel n" with a small arrow; a press opens the menu of the 17 choices.
class MChannelClass : public Canvas {
  Q_OBJECT
public:
  explicit MChannelClass(QWidget *parent = nullptr);

  QString Cap;

  EventHook<void()> OpenMe;
  // The chosen channel: 0 for all channels, else 1 to 16.
  EventHook<void(int)> Changed;

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  // Shows the channel without raising Changed.
  virtual void SetChannel(int channel);
  virtual void PopChan();
  virtual void DrawArrDown(QPainter &g, int x, int y);
  virtual void reDraw(bool erase);
};

} // namespace vez3
