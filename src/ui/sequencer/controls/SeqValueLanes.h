#pragma once
#include "ui/sequencer/controls/SeqStepRow.h"

namespace vez3::ui {

// The value lane of the open track row: one bar per step of the track shown
// (notes, durations, ratchets of the current note lane, or a parameter
// track), set by pressing, dragging ("Slider" or "Free Pen") and the wheel.
class SqS_Track_Control : public SeqStepRow {
  Q_OBJECT
public:
  explicit SqS_Track_Control(QWidget *parent);
  int Track_No = 0;
  float Max = 255.0f;
  int CurStep = 0;
  int mC = 0;
  int mR = 0;

  void set_Track_Type(int track);
  // Sent: writes and sends a changed value; not sent: repaints the step from the model.
  void Set_Step_Value(int step, int value, bool send);
  int Value_get(int step) const;
  void Value_set(int step, int value);
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;

protected:
  void DrawCell(QImage &cell, int step) override;

private:
  // The ratchet row of note lane 2 has no data of its own.
  bool Editable() const;
};

// The velocity lane of the current note lane: a tied note is one bar at its
// first step's velocity; each press records its undo step.
class SqS_Velocity_Control : public SeqStepRow {
  Q_OBJECT
public:
  explicit SqS_Velocity_Control(QWidget *parent);
  int CurStep = 0;
  int mC = 0;
  int mR = 0;

  void Set_Vel_Value(int step, int value, bool send);
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;

protected:
  void DrawCell(QImage &cell, int step) override;
};

} // namespace vez3::ui
