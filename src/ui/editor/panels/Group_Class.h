#pragma once
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/Surface.h"

namespace vez3::ui {

class Group_Class;
class QvmVirCont;

// The clean section backgrounds, one slot per parameter group number (0-100):
// slot g holds the background of the panel of group g without any control, so
// a parameter object can repaint its own rectangle without its section.
namespace sryle_Module {
inline constexpr int kGroupSlots = 101;
extern std::array<QImage, kGroupSlots> GrpBUFF;
// Parameter objects draw their background pieces from GrpBUFF from now on.
void Install();
// Every slot empty again (tests).
void Reset();
} // namespace sryle_Module

// The drawings of the section panels, replaceable: an entry that is set is
// used instead of the panel's own (the section backgrounds, the sequencer
// panel's background and mode band, the effect 2 relabelling).
struct GroupPanelPainters {
  // The background of groups 1, 2, 4-9, 15 and 16 into panel.bgh(): skin,
  // indicators, envelope frame, title (centred over 300 pixels when capofs is
  // nonzero) and frame.
  std::function<void(Group_Class &panel, const std::string &title)> Make_Back;
  // The background of the sequencer settings panel (group 17) into g.
  std::function<void(Group_Class &panel, QPainter &g)> MakeSEQ;
  // The sequencer panel's mode-dependent band (scene switches or length).
  std::function<void(Group_Class &panel)> ParamS_SetValueS_Seq;
  // The effect 2 panel's relabelling by effect type.
  std::function<void(Group_Class &panel)> Par_SetValue_FX2_type;
};
GroupPanelPainters &groupPanelPainters();

// One section of the synthesizer as a drawn panel: it sizes itself by its
// group, lists the parameter objects of the group, paints the section
// background once and the objects over it into BackG, and shows only BackG.
// The mouse goes to the object under the pointer; a contextual click opens the
// section menu (copy, paste, reset).
class Group_Class : public Canvas {
  Q_OBJECT
public:
  explicit Group_Class(QWidget *parent = nullptr, std::int64_t groupType = 0);
  ~Group_Class() override;

  // ---- properties ----
  std::vector<std::int64_t> CntNo{0}; // the listed parameter numbers, 0..ParEnd
  std::int64_t CurControl = 0;        // object that took the last press
  std::int64_t ParEnd = 0;            // last index of CntNo; -1 for an empty list
  std::int64_t GroupType = 0;         // group shown, 1-17; above 17 nothing
  std::int64_t mLeft = 0, mTop = 0;
  std::int64_t mWidth = 0, mHeight = 0;
  bool isVisible = false;
  QImage BackG;                       // background and controls: the panel's face
  std::int64_t msX = 0, msY = 0;      // last mouse-move position
  std::int64_t capofs = 0;            // nonzero: title centred over 300 pixels

  // The drawing surface of BackG (valid after setSize).
  QPainter &bgh();

  // Runs the open sequence once (setSize, InitializeMe, Paint_Me); the toolkit's
  // open event calls it too, so a panel opened early is not opened again.
  void Open();
  bool Opened() const { return opened_; }

  void setSize();
  void InitializeMe();
  void Paint_Me();
  void PaintRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                 const std::string &title);
  // Invalidates a rectangle of the panel (the screen copies BackG there).
  virtual void reDrawRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                          bool erase);
  void ScaleMe(float factor);

  // Backgrounds of the LFO and modulation panels (GroupBackgrounds.cpp).
  void MakeLFO();
  void MakeMODS();

  // ---- virtual operations ----
  virtual std::int64_t FindControl(std::int64_t x, std::int64_t y);
  virtual void Par_SetValue(std::int64_t n, std::int64_t value, bool send);
  virtual void setPosition(std::int64_t left, std::int64_t top);
  virtual void ParamS_SetValueS();
  virtual void ShowMe();
  virtual void HideMe();
  virtual void reDraw(bool erase);
  virtual void Par_SetValue_FX1_type();
  virtual void Par_SetValue_FX2_type();
  virtual void Make_Back(const std::string &title);
  virtual void MakeSEQ(QPainter &g);
  virtual void ParamS_SetValueS_Seq();

  // The section menu at the pointer (its x less offset) and the chosen action.
  void PopParMenu(std::int64_t offset, std::int64_t unused);
  // The menu's entries for this panel: copy, paste, separator, reset.
  std::vector<std::string> MenuTexts() const;
  // The chosen item's action: 1 copy, 2 paste, 4 reset.
  void MenuAction(int tag);

  // The listed objects in list order (parameter numbers), for tests and tools.
  std::vector<std::int64_t> Listed() const;

protected:
  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseMove(int x, int y) override;
  bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
  void Present(QvmVirCont &c);
  void ReloadPlain(bool joinWide);
  void ParamS_SetValueS_Osc();
  void ParamS_SetValueS_Filter();
  void ParamS_SetValueS_FX(int base);
  std::int64_t EditByte(std::int64_t n) const;

  std::unique_ptr<QPainter> painter_;
  bool opened_ = false;
};

// The sizes of the section panels (width, height); {0, 0} for group 17 and
// every group outside 1-16, which keep the size their container gave them.
struct PanelSize {
  int width = 0;
  int height = 0;
};
PanelSize GroupPanelSize(std::int64_t group);
// The title a panel of the group draws ("AMP ENVELOPE" for group 6 ...).
std::string GroupPanelTitle(std::int64_t group);

} // namespace vez3::ui
