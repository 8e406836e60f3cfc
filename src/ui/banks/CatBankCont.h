#pragma once
#include <array>
#include <cstdint>

#include "platform/toolkit/Surface.h"

class QLabel;
class QLineEdit;

namespace vez3 {
class List_Box_Class;
class QvmBut;
}

namespace vez3::ui {

class PlayListCont;

// The category and bank view of the bank panel: 26 category buttons and 8
// bank buttons beside one program list, and a status line that names the
// choice and counts its programs. A row chosen in the list is auditioned.
class CatBankCont : public Canvas {
  Q_OBJECT
public:
  explicit CatBankCont(QWidget *parent = nullptr);

  QvmBut *ButC(int index) const;
  QvmBut *ButB(int index) const;
  QvmBut *ButS(int index) const;
  QLabel *Stat() const { return stat_; }
  List_Box_Class *PrCat() const { return prCat_; }
  PlayListCont *PlayListC() const { return playList_; }
  QLineEdit *CatText() const { return catText_; }
  // Set when the view is built; read by nothing yet.
  std::int64_t CatToChange = 0;

  void ButC_Changed(int index);
  void ButB_Changed(int index);
  void ButS_Changed(int index);

  void Event_Paint(QPainter &g, const QRegion &areas) override;
  void Event_Resized() override;
  // The category and bank buttons; the list follows the height.
  QSize LeastSize() const;

private:
  std::array<QvmBut *, 26> butC_{};
  std::array<QvmBut *, 8> butB_{};
  std::array<QvmBut *, 3> butS_{};
  QLabel *stat_ = nullptr;
  List_Box_Class *prCat_ = nullptr;
  PlayListCont *playList_ = nullptr;
  QLineEdit *catText_ = nullptr;
};

} // namespace vez3::ui
