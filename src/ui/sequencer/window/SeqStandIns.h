#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"
#include "ui/sequencer/controls/SeqCaptionRows.h"
#include "ui/sequencer/controls/SeqStepRow.h"
#include "ui/sequencer/controls/SeqValueLanes.h"

// Plain stand-ins for the sequencer window's drawn editing controls still to
// come: the track headers. They carry the operations and events the window
// and its containers use and paint a dark frame; the real controls take their
// places with the same names.
namespace vez3::ui {

// The common base: a step row that paints a dark frame with its name.
class SeqStandIn : public SeqStepRow {
  Q_OBJECT
public:
  SeqStandIn(QWidget *parent, QString name) : SeqStepRow(parent, std::move(name)) {}
  void Event_Paint(QPainter &g, const QRegion &areas) override;

protected:
  // The text drawn in the frame.
  virtual QString Label() const { return Name; }
};

// A track header: "Notes", "Duration", "Ratchet", "Velocity" or the name of a
// parameter track's destination. A press on a fixed header, or a plain press
// in the top 30 pixels of a destination header with a destination, raises Selected.
class TrackTypeClass : public SeqStandIn {
  Q_OBJECT
public:
  explicit TrackTypeClass(QWidget *parent, int index);
  int Index = 0;
  int Track_No = 0;
  int Destination = 0;
  QString Caption;
  EventHook<void(TrackTypeClass &)> Selected;
  void set_Track_no(int track);
  void setTrackCaption(int destination);
  void JustSetValue();
  bool Event_MouseDown(int x, int y) override;

protected:
  QString Label() const override { return Caption; }
};

} // namespace vez3::ui
