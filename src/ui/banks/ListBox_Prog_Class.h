#pragma once
#include <QTableWidget>
#include <cstdint>
#include <vector>

#include "platform/toolkit/DropTarget.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/ListGestures.h"

namespace vez3::ui {

// The librarian window's bank list: the 128 slots of the current bank
// (Program_Module::Cur_SBn), painted from the bank store in the current view
// mode. A selection selects the program (or, with the host's "Use Loaded
// Data" on, sends the stored program to the synthesizer's edit buffer); a
// double click renames; the contextual menu copies, pastes, renames or
// initializes; selected rows drag out as "Obj_Program"; library programs and
// bank files (".vez3b") drop in.
class ListBox_Prog_Class : public QTableWidget {
  Q_OBJECT
public:
  using Int = std::int64_t;
  explicit ListBox_Prog_Class(QWidget *parent = nullptr);

  EventHook<void()> OpenMe;
  // True: a selection sends the stored program as an edit-buffer dump.
  EventHook<bool()> isAUTO;

  // True while a row drag that began here is under way.
  bool Dragging = false;
  // Shut while the librarian window is not active: the list ignores the
  // mouse then, and takes drops.
  ListGestures::MouseGate &Mouse() const { return *mouse_; }

  void Action(Int row);
  bool assert_() const { return CurrentRow() >= 0; }
  std::vector<Int> get_Selected() const;
  void RefreshMe();
  // The contextual menu at a position inside the list; false when no row is selected.
  bool PopUp(int x, int y);
  void EXE_CopyFromBank();
  void EXE_PasteToBank();
  void EXE_InitializeInBank();
  void EXE_RenameProgram();
  // The first selected row, or -1.
  Int CurrentRow() const;

  // Handlers of the toolkit's events.
  virtual void Event_Open();
  virtual void Event_Change();
  virtual bool Event_DragRow(Int row);
  // The drop of a drag: its text (empty for files) and the file's path;
  // false when a file was not taken.
  virtual bool Event_DropObject(const QString &text, const QString &path, int action);

protected:
  bool event(QEvent *e) override;
  bool viewportEvent(QEvent *e) override;
  void startDrag(Qt::DropActions supportedActions) override;

private:
  bool opened_ = false;
  ListGestures::MouseGate *mouse_;
};

} // namespace vez3::ui
