#pragma once
#include <QCheckBox>

#include "platform/toolkit/Surface.h"
#include "ui/templates/ListGridCont.h"

namespace vez3 {

class QvmBut;

// The filter template window "Filter Templates" and its twin, the sequencer
// template window "Step Sequencer Templates": a library of whole programs in
// a drawn list, filled from the edit buffer, files and the bank store, and
// applied to the edit buffer with SEND or at each selection ("Auto Send").
// The library is read from its store in the data folder when the window is
// created and written back at quit; the close box hides the window.
class TemplateLibWindow : public Window {
  Q_OBJECT
public:
  static constexpr int kWidth = 414;
  static constexpr int kHeight = 314;

  explicit TemplateLibWindow(ListKind kind);

  const ListKind Kind;
  bool AutoSend = false;

  QvmBut *ButLoad() const { return butLoad_; }
  QvmBut *ButAdd() const { return butAdd_; }
  QvmBut *ButEdit() const { return butEdit_; }
  QvmBut *ButSave() const { return butSave_; }
  QvmBut *ButSend() const { return butSend_; }
  QCheckBox *CheckAuto() const { return checkAuto_; }
  ListGridCont *Grid() const { return grid_; }
  FltGridCont *FltGrid() const;
  SeqGridCont *SeqGrid() const;

  void ButAdd_Changed();
  void ButLoad_PopMenu(int index);
  void ButSave_Changed();
  void ButEdit_PopMenu(int index);
  QString Grid_GetCaption(GridModel::Int row, GridModel::Int column);
  void Grid_ValueChanged(GridModel::Int row);
  void ButSend_Changed() { Send(); }
  void CheckAuto_Action();

  void ResizeMe();
  void PreLoad_Lib();
  // The store written, once (the quit's save, else the close); false when it
  // could not be; a store left as it is says why in *left.
  bool PreSave_Lib(std::string *left = nullptr);
  // Send_Flt or Send_sequencer: the selected template to the edit buffer.
  void Send();

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Resized() override { ResizeMe(); }
  void Event_Resizing() override { ResizeMe(); }
  void Event_Activate() override;
  bool Event_KeyDown(const QString &key) override;
  bool Event_CancelClose(bool quitting) override;
  void Event_Close() override;

private:
  QvmBut *butLoad_;
  QvmBut *butAdd_;
  QvmBut *butEdit_;
  QvmBut *butSave_;
  ListGridCont *grid_;
  QvmBut *butSend_;
  QCheckBox *checkAuto_;
  bool saved_ = false;
};

namespace Flt_Lib_Win {
// The one filter template window, created (and shown) on the first call; the
// same window while it is opening.
TemplateLibWindow &Flt_Lib_Win();
bool Exists();
void Destroy();
} // namespace Flt_Lib_Win

namespace Seq_Lib_Win {
TemplateLibWindow &Seq_Lib_Win();
bool Exists();
void Destroy();
} // namespace Seq_Lib_Win

// The two windows reachable by name ("Flt_Lib_Win", "Seq_Lib_Win"), and the
// template file loaders adding through their lists.
void InstallTemplateWindows();

} // namespace vez3
