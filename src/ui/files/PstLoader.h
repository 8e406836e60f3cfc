#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/model/Bytes.h"
#include "core/transfer/PstLoaderModel.h"
#include "platform/toolkit/Menus.h"
#include "platform/toolkit/Surface.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vez3 {
class List_BoxClass;
}

namespace vez3::ui {

// The menu bar of the bank loader: "&File" with the three loads and "&Quit".
std::vector<MenuSpec> MenuPstTable();
MenuBar &MenuPst();

// "Bank Loader": the banks found in a file (or the factory presets), their
// programs, the copy to the library and the send to the synthesizer. Closing
// destroys it; the loaded banks stay in the loader's bank set.
class PstLoaderWindow : public Window {
  Q_OBJECT
public:
  PstLoaderWindow();
  ~PstLoaderWindow() override;

  // Fill from VOD_FileL_Module::SysexCol, or from bank data; shown when a
  // bank was found, else the user is told and the window is not shown.
  virtual void Load_SysexToBanks(const std::string &title, std::int64_t destination);
  virtual void Load_BanksToBanks(const Bytes &data, const std::string &title, std::int64_t destination);
  void ResizeMe();

  const PstLoaderModel &model() const { return model_; }
  QPushButton *PushL(int i) const { return pushL_[static_cast<std::size_t>(i)]; }
  QLabel *NoP(int i) const { return noP_[static_cast<std::size_t>(i)]; }
  QPushButton *PushA(int i) const { return pushA_[static_cast<std::size_t>(i)]; }
  List_BoxClass *LDbank() const { return ldbank_; }
  QTableWidget *ContList() const { return contList_; }
  QLabel *StatC() const { return statC_; }
  QLabel *StaticText(int n) const { return staticText_[static_cast<std::size_t>(n - 1)]; }
  QPushButton *PushSend() const { return pushSend_; }
  QPushButton *PushAll() const { return pushAll_; }
  QPushButton *ButClose() const { return butClose_; }
  MenuHandlers &handlers() { return handlers_; }

  void PushL_Action(int i);
  void PushA_Action(int i);
  void PushSend_Action();
  void Send_Bank(std::int64_t source, std::int64_t destination);
  void PushAll_Action() { Send_All(); }
  void Send_All();
  void CopyFrom_Bank(std::int64_t bank);
  // The program list's context menu at (x, y) of the list; true consumes the click.
  bool LDbank_MouseDown(int x, int y, bool contextual);

  bool Event_KeyDown(const QString &key) override;
  void Event_Resizing() override;
  void Event_Resized() override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Sync();
  void Fill(QTableWidget *list, const std::vector<PstLoaderModel::Row> &rows);
  void Loaded(bool found, const std::string &title);
  std::vector<int> SelectedRows() const;

  PstLoaderModel model_;
  MenuHandlers handlers_;
  bool factoryPresets_ = false;
  bool resized_ = false;
  std::array<QPushButton *, PstLoaderModel::kRows> pushL_{}, pushA_{};
  std::array<QLabel *, PstLoaderModel::kRows> noP_{};
  std::array<QLabel *, 3> staticText_{};
  QLabel *statC_ = nullptr;
  List_BoxClass *ldbank_ = nullptr;
  QTableWidget *contList_ = nullptr;
  QPushButton *pushSend_ = nullptr, *pushAll_ = nullptr, *butClose_ = nullptr;
};

// The open bank loader, or a new one in its design state (not yet shown).
PstLoaderWindow &PstLoader();
// The open bank loader, or null.
PstLoaderWindow *PstLoaderOpen();
// Makes the file loads open the bank loader (once; the files' installation calls it).
void InstallPstLoader();

} // namespace vez3::ui
