#pragma once
#include <QImage>
#include <QString>
#include <cstdint>

#include "core/params/MenuTree.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {

// A one-line control naming one program of the bank store: the slot label
// ("U1 P1" ... "F8 P128") and the program's name. A press opens a menu of the
// eight banks with all 128 programs each; the wheel steps from program to
// program across the banks. Every choice is stored and announced with Changed.
class GroupPrgClass : public Canvas {
  Q_OBJECT
public:
  using Int = std::int64_t;
  static constexpr Int kPrograms = 128;
  static constexpr Int kBanks = 8;
  // A menu item's tag: bank * kTagBank + program.
  static constexpr int kTagBank = 1000;

  explicit GroupPrgClass(QWidget *parent = nullptr);

  EventHook<void()> Changed;
  // The mouse entered or left the control.
  EventHook<void()> MouseEnter;
  EventHook<void()> MouseExit;

  Int GroupType = 0; // the parameter group the picker stands for (0: the whole program)
  Int gBank = 0;
  Int gProg = 0;
  Int gLayer = 0;
  QImage BackG;
  Int msX = 0;

  // Stores the choice without a check, repaints and raises Changed (also
  // when nothing changed).
  void SelectItem(Int bank, Int program);
  // Moves the choice by step programs; leaving a bank lands on the last or
  // first program of the neighbouring bank; nothing beyond banks 0 and 7.
  void Increment(Int step);
  // "U" (banks 0-3) or "F", bank + 1, " P", program + 1: "U1 P1", "F8 P128".
  QString get_BankProg() const;
  // "A" for layer 0, else "B".
  QString get_LayerName() const;
  void reDraw(bool erase);
  void Paint_Me();
  virtual void PaintLR() {}
  // Shows the bank menu at the mouse and applies the choice.
  void PopUp_gMenu();
  // The bank menu: eight submenus of 128 items "U1 P1  Name" each.
  static MenuNode BankMenu();

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;
  void Event_MouseMove(int x, int y) override;
  void Event_MouseEnter() override { MouseEnter(); }
  void Event_MouseExit() override { MouseExit(); }
};

} // namespace vez3
