#pragma once
#include <QPointer>
#include <cstdint>

#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Menus.h"
#include "platform/toolkit/Surface.h"

class QLabel;
class QTimer;

namespace vez3 {
class QvmBut;
}

namespace vez3::ui {

class PhantomProgListClass;
class PhantomBankListClass;

// The panel of the Phantom window: the bank list, the program list, the
// factory-bank list, the status line and the three buttons. It shows the
// Phantom view (the collection's banks) or the factory view (the four
// factory banks shipped with the editor).
class Phantom_control : public Canvas {
  Q_OBJECT
public:
  explicit Phantom_control(QWidget *parent = nullptr);

  EventHook<void()> Switch_Panels;
  EventHook<std::int64_t()> getParentLeft;
  EventHook<std::int64_t()> getParentTop;

  QTimer *TimerStat() const { return timerStat_; }
  PhantomProgListClass *Combo_Prog() const { return prog_; }
  PhantomBankListClass *Combo_Bank() const { return bank_; }
  QLabel *Stat() const { return stat_; }
  PhantomBankListClass *FacList() const { return fac_; }
  QvmBut *ButPhantomBanks() const { return butPhantom_; }
  QvmBut *But_Factory() const { return butFactory_; }
  QvmBut *But_Edit() const { return butEdit_; }
  QLabel *LabelB() const { return labelB_; }
  QLabel *LabelP() const { return labelP_; }

  void Combo_Prog_updateStatus(const std::string &text);
  void SwitchPhan(bool phantom);
  void ResizeMe();
  // The rows the program list shows at a panel height (never below 0).
  static int ProgramRows(int panelHeight);

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Resizing() override { ResizeMe(); }
  void Event_Resized() override { ResizeMe(); }

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  QTimer *timerStat_ = nullptr;
  PhantomProgListClass *prog_ = nullptr;
  PhantomBankListClass *bank_ = nullptr, *fac_ = nullptr;
  QLabel *stat_ = nullptr, *labelB_ = nullptr, *labelP_ = nullptr;
  QvmBut *butPhantom_ = nullptr, *butFactory_ = nullptr, *butEdit_ = nullptr;
};

// "Phantom Banks": the Phantom panel under the window's own menu bar.
// "Close" hides it; the title bar's close discards it.
class PhanSndWindow : public Window {
  Q_OBJECT
public:
  PhanSndWindow();
  ~PhanSndWindow() override;

  Phantom_control *PCON() const { return pcon_; }
  QTimer *Timer1() const { return timer1_; }
  MenuHandlers &handlers() { return handlers_; }

  void AddMenuHandlers();
  void ResizeMe();
  void PCON_Switch_Panels();

  void Event_Open() override;
  void Event_Activate() override;
  bool Event_KeyDown(const QString &key) override;
  void Event_Resizing() override { ResizeMe(); }
  void Event_Resized() override { ResizeMe(); }

private:
  std::string FactoryLabel() const;
  Phantom_control *pcon_ = nullptr;
  QTimer *timer1_ = nullptr;
  MenuHandlers handlers_;
};

// The window, built (and shown) on first use.
PhanSndWindow &PhanSnd();
// The window when it exists, else null.
PhanSndWindow *PhanSndOpen();

// The Phantom banks in the running editor: the collection made at start-up
// after the library and written last at quit, code 508's window, the
// services the collection asks for. Once; the start-up calls it.
void InstallPhantom();

} // namespace vez3::ui
