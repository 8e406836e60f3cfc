#pragma once
#include <QImage>
#include <QString>
#include <vector>

#include "ui/editor/ContentPanel.h"

class QLabel;

namespace vez3 {
class Timer;
}

namespace vez3::ui {

// The editor's global view: the synthesizer's 44 global settings drawn as
// knobs, switches and selectors over the textured background with five
// framed sections. The mouse and the wheel go to the control under the
// pointer; the four settings that carry the editor's own MIDI link are
// refused with a status message. The panel is drawn through its off-screen
// picture BUFF, rebuilt whole on every paint.
class Glob_Con : public ContentPanel {
  Q_OBJECT
public:
  explicit Glob_Con(QWidget *parent = nullptr);
  ~Glob_Con() override;

  std::vector<int> CntNo{0}; // table indices of the panel's controls, ascending
  int ParEnd = 0;            // last index of CntNo
  int CurControl = 0;        // the control that took the last accepted press
  int msX = 0, msY = 0;      // the last mouse-move position
  QImage BUFF;

  QLabel *Stat;
  Timer *TimerStat;

  void TimerStat_Action();

  void Event_Activate() override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;
  void Event_Resized() override;
  void Event_MouseMove(int x, int y) override;
  // The framed sections and the controls of every global setting.
  QSize LeastSize() const override;
  void Event_Open() override;

  // Every control at its value in the global value table, without sending.
  void Display_Main();
  // The control of the index shows the value (held to its range) and is redrawn.
  void Par_SetValue(int index, int value);
  // Shows the status text for 1.5 seconds; a new text starts the time anew.
  void TurnOnStat(const QString &text);

private:
  void InitializeMe();
  void NewBUFF();
  int FindControl(int x, int y) const;
  void PaintBUFF();
  void PrintCap(QPainter &g, const QString &text, int x, int y, int width);
  void PrintLabels(QPainter &g);
  void reDrawRect(int x, int y, int width, int height, bool erase);
  // A press or wheel step on a protected setting: the message, true.
  bool Refused(int index);
};

} // namespace vez3::ui
