#pragma once
#include <array>

#include "ui/sequencer/controls/SeqStepRow.h"

namespace vez3::ui {

// The velocity of every note of the current note lane, once in the step where
// the note starts; a click switches the step between note and rest.
class SqS_CapVel_Control : public SeqStepRow {
  Q_OBJECT
public:
  explicit SqS_CapVel_Control(QWidget *parent);
  // The velocity each step had when a click made it a rest.
  std::array<int, 65> TAG{};
  void set_VelCaption(int lane, int step, bool refresh);
  void Value_Changed(int lane, int step);
  bool Event_MouseDown(int x, int y) override;

protected:
  void DrawCell(QImage &cell, int step) override;
};

// One track's step values as text: note names, durations, ratchets or
// parameter values.
class SqS_TrackCap_Control : public SeqStepRow {
  Q_OBJECT
public:
  SqS_TrackCap_Control(QWidget *parent, int index);
  int Index = 0;
  int Track_No = 0;
  void set_Track_Type(int track);
  void set_Caption(int step, bool refresh);

protected:
  void DrawCell(QImage &cell, int step) override;
};

// The tie row under the note grid: "ON" for a step that continues the note
// before it, "." for a note, "--" for neither; a click toggles the tie.
class SqS_CapTie_control : public SeqStepRow {
  Q_OBJECT
public:
  explicit SqS_CapTie_control(QWidget *parent);
  EventHook<void(int step)> hasChanged;
  void Set_TieCaption(int step, bool refresh);
  // Sent: writes the tie of the current note lane and sends it; not sent:
  // repaints the cell from the model and writes nothing.
  void Set_TieValue(int step, int value, bool send);
  void Change_Tie(int step);
  // A tie the note grid asks for: set and sent for steps 1 to the last step, then hasChanged.
  void Make_Change_Tie(int step, int value);
  bool Event_MouseDown(int x, int y) override;

protected:
  void DrawCell(QImage &cell, int step) override;
};

} // namespace vez3::ui
