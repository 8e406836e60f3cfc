#pragma once
#include <QImage>
#include <QString>
#include <memory>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::ui {

// The header of a track row: "Notes", "Duration", "Ratchet", "Velocity" or,
// for a parameter track, "Track n" over its destination's name with a working
// copy of the destination parameter's control when the row is open. A click
// opens the row; a right-click (or Ctrl+click) in the caption of a parameter
// track picks a new destination and asks the synthesizer for its edit buffer.
class TrackTypeClass : public Canvas {
  Q_OBJECT
public:
  TrackTypeClass(QWidget *parent, int index);
  int Index = 0;
  int Track_No = 0;
  QString Cap;
  int Destination = 0;
  int parIndex = -1;
  std::unique_ptr<QvmVirCont> XarV;
  EventHook<void(TrackTypeClass &)> Selected;

  void set_Track_no(int track);
  void setTrackCaption(int destination);
  void InitializeVir();
  void JustSetValue();
  void Par_SetValue(int index, int value, bool send);
  void reDraw(bool erase);
  // The header as last drawn.
  const QImage &Buffer() const { return BUFF; }
  void init_BUFF();

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;

protected:
  bool event(QEvent *e) override;

private:
  void PaintBUFF(QPainter &g);
  bool Fixed() const { return Track_No <= 2 || Track_No == 16; }
  QImage BUFF;
  bool ctrlPress_ = false;
};

} // namespace vez3::ui
