#pragma once
#include <memory>
#include <string>

#include "platform/toolkit/Menus.h"
#include "platform/toolkit/Surface.h"
#include "ui/templates/ListGridCont.h"

namespace vez3 {

class QvmBut;
class Single_Class;

// The "Wavetables" window: the wavetable messages kept on the computer in a
// drawn list, added from system-exclusive files, loaded and saved as
// wavetable files, renamed and re-slotted in the "Rename " dialog, copied,
// pasted, deleted, and sent one at a time; a strip shows and edits oscillator
// 3's shape, whose values are the wave names. The close box hides it; the
// wave names and the store are written at quit.
class WaveManWindow : public Window {
  Q_OBJECT
public:
  static constexpr int kWidth = 414;
  static constexpr int kHeight = 314;

  WaveManWindow();
  ~WaveManWindow() override;

  // The wavetable generator's web page; while it is empty the button and the
  // item say so instead of opening anything.
  static std::string GeneratorAddress;
  static constexpr const char *kNoGeneratorAddress =
      "The editor knows no address for a wavetable generator page, so there is nothing to open.";

  QvmBut *ButAdd() const { return butAdd_; }
  QvmBut *ButLoad() const { return butLoad_; }
  WaveGridCont *WaveGrid() const { return grid_; }
  QvmBut *ButSend() const { return butSend_; }
  QvmBut *ButChange() const { return butChange_; }
  Single_Class *SHAP() const { return shap_; }
  MenuHandlers &menuHandlers() { return handlers_; }

  QString WaveGrid_GetCaption(GridModel::Int row, GridModel::Int column);
  void WaveGrid_ValueChanged(GridModel::Int row);
  void ButLoad_Changed();
  void ButAdd_Changed();

  void _FileAddWavetableSysExFile_Action() { ButLoad_Changed(); }
  void _FileLoadWavetables_Action() { Lib_LoadAs(); }
  void _FileSaveWavetables_Action() { Lib_SaveAs(); }
  void _FileClose_Action() { close(); }
  void _EditCopy_Action();
  void _EditPaste_Action();
  void _EditRename_Action() { ChangeSlot(); }
  void _EditDelete_Action();
  void _EditClear_Action();
  void _WaveTableGeneratorMenu_Action() { ButAdd_Changed(); }

  void ResizeMe();
  void PreLoad_Lib();
  // The quit's saves, each once (the close then writes neither again): the
  // wave names, the store. False when one could not be written; a file left
  // as it is says why in *left.
  bool SaveWaveNames(std::string *left = nullptr);
  bool PreSave_Lib(std::string *left = nullptr);
  void Send_Slot();
  void ChangeSlot();
  void get_CurShape();
  void set_CurShape(GridModel::Int value, bool send);
  void Lib_LoadAs();
  void Lib_SaveAs();

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Resized() override { ResizeMe(); }
  void Event_Resizing() override { ResizeMe(); }
  void Event_Activate() override;
  bool Event_KeyDown(const QString &key) override;
  bool Event_CancelClose(bool quitting) override;
  void Event_Close() override;

private:
  // The selected row's 1-based index when it holds a wavetable message; 0 otherwise.
  GridModel::Int SelectedWave() const;
  // The selected wave for SEND or SLOT: 0 without a selection, and 0 with a
  // message saying why the command does not apply when the entry is not a
  // whole wavetable ("so it cannot be sent").
  GridModel::Int WaveFor(const char *why);
  void AddMenuHandlers();

  QvmBut *butLoad_;
  QvmBut *butChange_;
  QvmBut *butAdd_;
  Single_Class *shap_;
  WaveGridCont *grid_;
  QvmBut *butSend_;
  MenuHandlers handlers_;
  bool saved_ = false;
};

namespace WaveMan {
// The one window, created (and shown) on the first call.
WaveManWindow &WaveMan();
bool Exists();
void Destroy();
} // namespace WaveMan

// The start-up's wave names and empty collection, the names as oscillator 3's
// shape values, the wavetable file readers, and the window under "WaveMan".
void InstallWavetables();

} // namespace vez3
