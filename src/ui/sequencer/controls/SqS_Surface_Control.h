#pragma once
#include <QImage>
#include <QString>
#include <array>
#include <vector>

#include "core/sequencer/controls/StepGrid.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3::ui {

// The note grid of the sequencer's note editor: 64 steps by 128 notes, one
// bar per note over its tied steps, the current lane in red shades and the
// others in blue. Created and deleted from one-item menus, transposed by
// dragging (heard with "Play Notes" on), its end moved by dragging; every
// edit records its undo step first and is sent at once.
class SqS_Surface_Control : public Canvas {
  Q_OBJECT
public:
  explicit SqS_Surface_Control(QWidget *parent);

  int pLeft = 0; // first visible step
  int pTop = 0;  // first visible row: the top edge shows note 127 - pTop
  bool Initialized = false;
  bool HasStepsSelected = false;
  std::array<bool, 6> Trk_ON{};
  // Mouse editing: 0 none, 3 transposing, 5 moving a note's end.
  int Drag_Type = 0;
  int CurStep = 0;
  int CurRow = 0;
  int edge_Step = -1;
  bool tie_changed = false;
  int mC = 0;
  int mR = 0;

  EventHook<void(int maxStep, int maxRow)> SetMaxArea;
  EventHook<void(int step, int row)> PositionChanged;
  EventHook<void(int delta)> WheelScroll;
  EventHook<void(int lane)> Update;
  EventHook<void(const QString &text)> TextOutput;
  EventHook<void(int lane, int step, int tie)> TieHasChanged;
  EventHook<void(int note, int step)> ValueChanged;

  int Max_HOR() const { return StepGrid::Max_HOR(width()); }
  int Max_VER() const { return StepGrid::Max_VER(height()); }
  StepGrid::GridView View() const { return {pLeft, pTop, width(), height()}; }

  // Clamps and stores the position, raises PositionChanged with the requested
  // values and SetMaxArea, and repaints everything when asked.
  void SetPosition(int left, int top, bool redraw);
  // Takes the size (both sides at least 1) and repaints everything.
  void ResizeSurf(int width, int height);
  void PaintSurface_Col(int step);
  void PAINT_NOTE(int step, bool redraw);
  void VisibleTracks(const std::vector<bool> &flags);
  void D_R_A_W();
  void reDraw(bool erase);
  // The off-screen image the screen shows.
  const QImage &Surface() const { return BSURF; }

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseMove(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;

protected:
  bool event(QEvent *e) override;

private:
  void Make_Surface();
  void SET_SURFACE();
  void PaintCol(int step);
  void PaintNotes(int step);
  void PAINT_A_NOTE(int lane, int step);
  void Draw_Step(int step, bool redraw);
  bool action_LocateNoteAndSwitchTrack(int x, int y);
  void pop_NoteCreate(int lane, int step, int note);
  void pop_NoteDelete(int lane, int step, int note);
  void Note_Create(int lane, int step, int note);
  void Note_Delete(int lane, int step);
  void Drag_Surface(int lane, int x, int y);
  void Set_NoteValue(int lane, int step, int note, bool send, bool draw);
  void Set_Ties(int lane, int x);
  int LaneAtEdge(int x, int y);
  bool Contextual() const;

  QImage PAP;
  QImage BSURF;
  bool ctrlPress_ = false;
};

} // namespace vez3::ui
