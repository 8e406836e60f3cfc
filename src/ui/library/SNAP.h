#pragma once
#include <QString>
#include <cstdint>

#include "platform/toolkit/Surface.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vez3 {
class Timer;
}

namespace vez3::ui {

// "Snapshots": the snapshot list in a four-column grid (No., Program,
// Category, Send). A click on a row's Send cell sends it; its Category cell
// recategorises it; a double click renames in place; the context menu copies,
// pastes and renames; "Edit", "Send" and "File" (save, load, clear). Closing
// only hides it.
class SNAPWindow : public Window {
  Q_OBJECT
public:
  SNAPWindow();
  ~SNAPWindow() override;

  std::int64_t CurSnap = -1;
  int lastrow = 0;

  QTableWidget &SnGrid() const { return *grid_; }
  QPushButton &PushEdit() const { return *edit_; }
  QPushButton &PushSend() const { return *send_; }
  QPushButton &PushFile() const { return *file_; }
  QLabel &Stat() const { return *stat_; }
  vez3::Timer &TimerStat() const { return *timer_; }

  // Handlers; the click position is relative to the cell. Contextual: the
  // right button or Ctrl+click.
  bool SnGrid_CellClick(int row, int column, bool contextual);
  void SnGrid_DoubleClick();
  void SnGrid_CellTextChange(int row, int column);
  void SnGrid_LostFocus();
  void SnGrid_Change();
  // The context menu's texts (tags 1, 2, 3) for CurSnap, and its commands.
  QStringList ContextTexts() const;
  void SnGrid_ContextualMenuAction(int tag);
  void PushEdit_Action();
  void PushSend_Action() { SendOne(); }
  void TimerStat_Action();
  // The File menu's choice: 1 save, 2 load, 3 clear; other does nothing.
  void PushFile_Action();
  void FileCommand(int tag);

  void Event_Open() override;
  void Event_Resized() override;
  bool Event_CancelClose(bool quitting) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;

  void SendOne();
  void ResizeMe();
  void RenameOne(const QString &name);
  // Rewrites the three text cells of the snapshot's row.
  void SnapList(std::int64_t index);
  void mnuCopy();
  void mnuPaste();
  void mnuRename();

  // A new last row for the snapshot just added.
  void AddRow(std::int64_t index);

private:
  bool Valid(std::int64_t index) const;
  std::int64_t RowSnap(int row) const;
  int SelectedRow() const;
  QTableWidget *grid_ = nullptr;
  QPushButton *edit_ = nullptr, *send_ = nullptr, *file_ = nullptr;
  QLabel *stat_ = nullptr;
  vez3::Timer *timer_ = nullptr;
};

// The window, made and opened on first use.
SNAPWindow &SNAP();
// Whether it was made.
bool SNAPExists();
void DestroySNAP();

} // namespace vez3::ui
