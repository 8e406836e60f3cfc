#pragma once
#include <array>
#include <map>

#include "ui/editor/GeneratorPanel.h"

class QCheckBox;

namespace vez3 {
class ArrowButton;
class LscrollClass;
class P3_program;
class PadControl;
class QvmBut;
class QvmGridCont;
} // namespace vez3

namespace vez3::ui {

class LinkedTable;

// The program genetics view: two parent grids filled from banks, the
// arpeggiator programs, a category or the last kids; four breeding buttons
// that breed 128 kids through the exclusion panel's engine; the kids and the
// kept offspring, auditioned on the synthesizer when chosen while "Auto
// Audition" is ticked, dragged to other program lists and kept with the arrow
// or by a drop; the exclusion panel and the X-Y pad at the right.
class SndMutCont : public GeneratorPanel {
  Q_OBJECT
public:
  static constexpr int kDesignWidth = 1147;
  static constexpr int kDesignHeight = 600;
  static constexpr int kListRowHeight = 16;
  static constexpr const char *kNoParents = "Please select Parent 1 and 2!";
  static constexpr const char *kAutoTip = "Sends selected program to Vez 3 edit buffer for auditioning";

  explicit SndMutCont(QWidget *parent = nullptr);

  int kdrow = 0;
  int torow = 0;
  bool TopList_Dragging = false;

  // ---- controls ----
  QCheckBox &AutoA() { return *autoA_; }
  LinkedTable &TopList() { return *topList_; }
  LinkedTable &Kids() { return *kids_; }
  LscrollClass &TopListLS() { return *topListLS_; }
  LscrollClass &KidsLS() { return *kidsLS_; }
  // Null for an index the set does not have.
  QvmBut *BUT_M(int index) const;
  QvmBut *BUT_D(int index) const;
  QvmBut *ButGen(int index) const;
  QvmGridCont &PrGM() { return *prGM_; }
  QvmGridCont &PrGD() { return *prGD_; }
  QvmBut &BUT_CT() { return *butCT_; }
  ArrowButton &AButton() { return *aButton_; }
  PadControl &PadC() { return *padC_; }

  // ---- handlers ----
  void Kids_Change();
  void TopList_Change();
  bool Kids_DragRow(int row);
  bool TopList_DragRow(int row);
  void TopList_DropObject(const QString &text);
  void BUT_M_Changed(QvmBut &button);
  void BUT_D_Changed(QvmBut &button);
  void PrGM_ValueChanged(std::int64_t row);
  void PrGD_ValueChanged(std::int64_t row);
  void BUT_CT_Changed();
  void AButton_Action();

  // Breeds 128 kids by the mode (0 mix, 1 morph, 2 mutate, 3 random) and lists them.
  void Generate(int mode);
  // Keeps a copy of the program at the end of the kept offspring. Always false.
  bool AddToTopOf(const P3_program &program);
  void OpenMe() override;
  void setBounds(int left, int top, int width, int height) override;
  void setSize();
  // The X-Y pad at the right, the arrow button and the exclusion panel's
  // buttons at the foot; the lists and the exclusion grid follow the height.
  QSize LeastSize() const override;

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;

private:
  void Audition(QvmGridCont &grid, std::int64_t row);
  // A list's selection: the store index it names, then the audition.
  void ListChange(LinkedTable &list, int &index, bool kids);
  // The list's selected programs into the drag buffer and the drag started.
  bool DragRows(LinkedTable &list, int row, bool kids);

  QCheckBox *autoA_;
  LinkedTable *topList_;
  LinkedTable *kids_;
  LscrollClass *topListLS_;
  LscrollClass *kidsLS_;
  std::map<int, QvmBut *> butM_, butD_, butGen_;
  QvmGridCont *prGM_;
  QvmGridCont *prGD_;
  QvmBut *butCT_;
  ArrowButton *aButton_;
  PadControl *padC_;
};

} // namespace vez3::ui
