#pragma once
#include <map>

#include "core/generators/engine/GeneratParClass.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

namespace vez3 {
class LedCheckClass;
class LscrollClass;
class QvmBut;
} // namespace vez3

namespace vez3::ui {

class LinkedTable;

// The parameter-exclusion panel that both breeding panels embed: one grid row
// per generator row (number, exclude box, name), 25 group LEDs that exclude or
// include a whole group, "Reset All", "Add to Lib" and "Write". It owns the
// generator engine its host breeds or morphs with; a row excluded here is left
// out of that host's kids or morph steps.
class GenFilters_cont : public Canvas {
  Q_OBJECT
public:
  // Design size; each host gives the panel its own place and size.
  static constexpr int kDesignWidth = 387;
  static constexpr int kDesignHeight = 610;
  static constexpr int kLedWidth = 146;
  // The LED indexes, top to bottom, and their group codes.
  static const std::array<std::pair<int, int>, 25> kLeds;

  explicit GenFilters_cont(QWidget *parent = nullptr);

  GeneratParClass GEN_OBJ;

  // Raised once, at the first showing, after the grid was filled.
  EventHook<void()> OpenMe;
  // Raised after every exclusion change made by the user.
  EventHook<void()> Changed;

  // ---- controls ----
  LinkedTable &PPGrid() { return *grid_; }
  LscrollClass &LS() { return *ls_; }
  QvmBut &ResetBut() { return *reset_; }
  // The LED of the index (0-23, 100); null for any other index.
  LedCheckClass *EXCLF(int index) const;
  QvmBut &BUT_ADD() { return *add_; }
  QvmBut &BUT_WRITE() { return *write_; }

  // ---- handlers ----
  void PPGrid_CellAction(int row, int column, bool ticked);
  void PPGrid_CellClick(int row, int column);
  void ResetBut_Changed();
  void EXCLF_Clicked(LedCheckClass &led, int index);
  void BUT_ADD_Changed();
  void BUT_WRITE_Changed();

  void SetParGrid();
  // How far its fixed controls reach; the grid and its scroll bar follow the
  // height that ResizeMe gives.
  QSize LeastSize() const;
  // Takes the height (under 10: nothing) and stretches the grid to it.
  void ResizeMe(int height);
  // LED byte and every row of the group set to the state, boxes shown.
  void ExcludeParameters(int index, std::int64_t code, bool on);
  // Shows the engine's blocks in the boxes and the LEDs.
  void LoadPref();
  // Whether the box of a row is ticked.
  bool Ticked(int row) const;

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;

private:
  // A box set by the program: no change event.
  void SetBox(int row, bool ticked);

  LinkedTable *grid_;
  LscrollClass *ls_;
  QvmBut *reset_;
  std::map<int, LedCheckClass *> leds_;
  QvmBut *add_;
  QvmBut *write_;
};

} // namespace vez3::ui
