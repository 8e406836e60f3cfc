#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/editor/ViewLayout.h"
#include "platform/toolkit/Surface.h"

namespace vez3::ui {

class EnvClass;
class Group_Class;

// What the parameter area calls in the main window that holds it. Unset
// entries do nothing; the window width then defaults to the width of the
// area's top-level window.
struct EditAConHost {
  // Switches the main window's content area to a view (2: the voice editor).
  std::function<void(int displayType)> OrganizeEdit;
  // The main window's current width.
  std::function<std::int64_t()> WindowWidth;
  // Moves the section tab bar's scroll bar to a position (0-7). When the
  // position changes the bar reports it and its handler lays out that view
  // at once, before this returns.
  std::function<void(std::int64_t position)> SetTabBarPosition;
  // Repaints the main window's left side panel.
  std::function<void()> RepaintSidePanel;
  // Gives the main window the keyboard focus.
  std::function<void()> FocusWindow;
  // A file dropped on the area: path, drop action, target ("ProgEdit"), bank 0;
  // true when it was taken.
  std::function<bool(const std::string &path, int action, const std::string &target, int bank)>
      Drop_File;
};

// The voice editor's parameter area: the sixteen section panels (ParGroupA
// 1-16, panel i showing group i) and the four envelope graphs (EnvA 6-9, each
// inside its envelope panel), laid out one view at a time. All panels are
// built and painted when the area is made, so every control that draws from
// the group backgrounds finds them.
class EditACon : public Canvas {
  Q_OBJECT
public:
  // The live parameter objects must exist (BuildParObjects) before the area.
  explicit EditACon(QWidget *parent = nullptr);
  ~EditACon() override;

  EditAConHost host;
  std::array<std::int64_t, ViewLayout::kSlots> gLeft{};
  std::array<std::int64_t, ViewLayout::kSlots> gTop{};

  // Panel 1-16, or nullptr for any other index.
  Group_Class *ParGroupA(std::int64_t index) const;
  // Envelope graph 6-9, or nullptr for any other index.
  EnvClass *EnvA(std::int64_t index) const;

  // Binds the envelope graphs to their parameters and accepts program files;
  // once (the toolkit's open event calls it too).
  void Open();

  // Sets left, top, width and height, each only when it changed; negative
  // sizes count as 0.
  virtual void setBounds(std::int64_t left, std::int64_t top, std::int64_t width,
                         std::int64_t height);
  // Load one envelope graph from the edit buffer and redraw it.
  virtual void SetEnvelopesFLT1();
  virtual void SetEnvelopesVCA();
  virtual void SetEnvelopesAUX1();
  virtual void SetEnvelopesAUX2();
  // The same by group (6-9); nothing for any other group.
  void SetEnvelopes(int group);
  // Shows a value on the parameter object of that number.
  virtual void Par_SetValue(std::int64_t n, std::int64_t value, bool send);
  // Lays out a view: 0 main sections, 1 envelopes, 2 effects, 3 LFOs,
  // 4 and 5 modulations, 6 empty, 7 as 0, 100 everything away.
  virtual void ArrangeMe(std::int64_t view);
  // Brings up the view of the section changed last when its panel is hidden.
  virtual void LastChanged();
  // The main window's width changed: the view shown keeps its place, and the
  // panels whose left edge has come inside the window (or gone beyond it) are
  // shown (or hidden) as a layout at this width shows them. The panels that
  // stay as they were are left alone.
  void FollowWindowWidth();

  // Lets the program model and the command codes reach the area: the panels'
  // value updates and reloads, the envelope graphs, view codes and "last
  // changed". The holder calls it once it shows the area; the area withdraws
  // these when it is destroyed.
  void Connect();

protected:
  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_MouseDown(int x, int y) override;

private:
  std::int64_t WindowWidth() const;
  // Steps 6-9 of a layout: shows and places the panels of a view for the
  // window's width, and the envelope graphs of the envelope panels shown;
  // with changedOnly, only the panels whose shown state changes.
  void PlacePanels(std::int64_t view, std::int64_t t, bool changedOnly);

  std::array<Group_Class *, 17> panels_{};
  std::array<EnvClass *, 10> envelopes_{};
  int arranging_ = 0; // layouts under way (the tab bar's echo nests one)
  std::int64_t arrangedWidth_ = -1; // the window's width at the last layout; -1 before the first
  bool opened_ = false;
  bool connected_ = false;
};

} // namespace vez3::ui
