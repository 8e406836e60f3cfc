#pragma once
#include <QTableWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/toolkit/Surface.h"
#include "ui/controls/LscrollClass.h"

class QLabel;

namespace vez3 {
class QvmBut;
}

namespace vez3::ui {

// The play-list panel's list: six columns (position, label, name, category,
// and the hidden bank and program), rows 20 high, a row dragged onto another
// moves there.
class PlayListBox : public QTableWidget, public ScrollLinkedList {
  Q_OBJECT
public:
  explicit PlayListBox(QWidget *parent = nullptr);
  // The drop of a dragged row after the list has moved it.
  std::function<void()> DropObject;
  // Moves row `from` to the place of row `to`, the rows between shifting by one.
  void MoveRow(int from, int to);

  std::int64_t ListRowCount() const override { return rowCount(); }
  int ListHeight() const override { return height(); }
  int ListDefaultRowHeight() const override { return 20; }
  void SetListScrollPosition(std::int64_t topRow) override;

protected:
  void dropEvent(QDropEvent *e) override;
};

// The play-list panel, built hidden in the category view: one of the four
// play lists shown as 40 rows, the current bank program put into an entry,
// entries moved up and down, and all four lists sent as one message.
class PlayListCont : public Canvas {
  Q_OBJECT
public:
  explicit PlayListCont(QWidget *parent = nullptr);
  ~PlayListCont() override;

  std::int64_t Cur_Play = 0;
  bool Block = false;

  PlayListBox *Play() const { return play_; }
  QLabel *Stat() const { return stat_; }
  LscrollClass *LS() const { return ls_; }
  QvmBut *BUT_list(int index) const;
  QvmBut *BUT_send() const { return send_; }
  QvmBut *BUT_insert() const { return insert_; }
  QvmBut *BUT_UP() const { return up_; }
  QvmBut *BUT_DN() const { return dn_; }

  void BUT_list_Changed(int index);
  void BUT_send_Changed();
  void BUT_UP_Changed();
  void BUT_DN_Changed();
  void ListNumbers();
  void DisplayList();
  void Reorder();
  void PlayCount();
  void InsertCurrent();

  void Event_Resized() override;

private:
  void MoveEntry(int a, int b);
  void WriteRow(int row);

  PlayListBox *play_;
  QLabel *stat_;
  LscrollClass *ls_;
  std::array<QvmBut *, 4> list_{};
  QvmBut *send_, *insert_, *up_, *dn_;
};

} // namespace vez3::ui
