#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

// Plain stand-ins for the sequencer window's drawn editing controls still to
// come: the caption rows, the value lanes and the track headers. They carry the operations and events the window and its
// containers use, keep the positions and lengths they are given and paint a
// dark frame; the real controls take their places with the same names.
namespace vez3::ui {

namespace SeqStandIns {
// Every operation called on a stand-in, as "Name.Operation(arguments)", for
// tests that check what the containers ask of their children; unset, nothing.
extern std::function<void(const std::string &)> Trace;
} // namespace SeqStandIns

// Step columns are 30 pixels wide, note rows 10 pixels high.
inline constexpr int kStepWidth = 30;
inline constexpr int kRowHeight = 10;

// The common base: a named canvas with a first visible step and a sequence length.
class SeqStandIn : public Canvas {
  Q_OBJECT
public:
  explicit SeqStandIn(QWidget *parent, QString name);
  QString Name;
  int pLeft = 0; // first visible step
  int pLen = 15; // last step of the sequence

  virtual void SetPosition(int step);
  virtual void upDateLen(int last);
  virtual void PaintMe();
  void Event_Paint(QPainter &g, const QRegion &areas) override;

protected:
  void Note(const std::string &operation) const;
  // The text drawn in the frame.
  virtual QString Label() const { return Name; }
};

// The tie row.
class SqS_CapTie_control : public SeqStandIn {
  Q_OBJECT
public:
  explicit SqS_CapTie_control(QWidget *parent) : SeqStandIn(parent, QStringLiteral("SqS_CapT")) {}
  EventHook<void(int step)> hasChanged;
  // Sent: writes the tie of the current note lane and sends it; not sent:
  // writes nothing (the cell follows the model).
  void Set_TieValue(int step, int value, bool send);
  // A tie the note grid asks for: set and sent for steps 1 to the last step,
  // then hasChanged.
  void Make_Change_Tie(int step, int tie);
};

// A caption row of a track.
class SqS_TrackCap_Control : public SeqStandIn {
  Q_OBJECT
public:
  explicit SqS_TrackCap_Control(QWidget *parent, int index);
  int Index = 0;
  int Track_No = 0;
  void set_Track_Type(int track);
  void set_Caption(int step, bool redraw);
};

// The value lane of the open track row.
class SqS_Track_Control : public SeqStandIn {
  Q_OBJECT
public:
  explicit SqS_Track_Control(QWidget *parent) : SeqStandIn(parent, QStringLiteral("STRK")) {}
  int Track_No = 0;
  void set_Track_Type(int track);
  void Set_Step_Value(int step, int value, bool send);
};

// The velocity lane.
class SqS_Velocity_Control : public SeqStandIn {
  Q_OBJECT
public:
  explicit SqS_Velocity_Control(QWidget *parent) : SeqStandIn(parent, QStringLiteral("SqZ_Vel")) {}
  void Set_Vel_Value(int step, int value, bool send);
};

// The velocity caption row.
class SqS_CapVel_Control : public SeqStandIn {
  Q_OBJECT
public:
  explicit SqS_CapVel_Control(QWidget *parent) : SeqStandIn(parent, QStringLiteral("SqZ_CapV")) {}
  void set_VelCaption(int lane, int step, bool redraw);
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
