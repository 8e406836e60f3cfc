#pragma once
#include <QComboBox>
#include <QString>
#include <cstdint>

#include "core/library/SearchList.h"
#include "platform/toolkit/EventHook.h"
#include "platform/toolkit/Surface.h"

class QLabel;

namespace vez3 {
class QvmBut;
}

namespace vez3::ui {

// The search box: an editable combo box over the bank store's 1,024 names
// that selects a program whenever its text equals a listed name (any case)
// or a row is picked.
class VIMSearchCombo : public QComboBox {
  Q_OBJECT
public:
  using Int = std::int64_t;
  explicit VIMSearchCombo(QWidget *parent = nullptr);

  SearchList list;
  EventHook<void(Int bank, Int program, const std::string &name)> FOUND;
  EventHook<void()> CloseIt;
  EventHook<void(Int row)> Changing;
  EventHook<void()> CHANGED;

  void PREPARESEARCH(Int unused, const std::string &mode);
  void SEARCH(Int row);
  Int FindSelected(const QString &text) const;

  void Event_Change();
  void Event_TextChanged();
  // Tab, Return and Enter close; every other key edits (Backspace and Delete too).
  bool Event_KeyDown(const QString &key);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void Act(Int row);
  bool preparing_ = false;
};

// "Search": the search box, its status line and "OK". Discarded when closed.
class ProgSearchWindow : public Window {
  Q_OBJECT
public:
  ProgSearchWindow();
  VIMSearchCombo &SearchBox_prg() const { return *box_; }
  QLabel &STAT() const { return *stat_; }
  QvmBut &ButSend() const { return *ok_; }

  void Event_Open() override;
  void Event_Paint(QPainter &g, const QRegion &areas) override;
  bool Event_KeyDown(const QString &key) override;
  void SearchBox_prg_FOUND(std::int64_t bank, std::int64_t program, const std::string &name);
  void SearchBox_prg_CloseIt() { close(); }
  void ButSend_Changed() { close(); }

private:
  VIMSearchCombo *box_ = nullptr;
  QLabel *stat_ = nullptr;
  QvmBut *ok_ = nullptr;
};

// The window, made on first use (and after each close).
ProgSearchWindow &ProgSearch();
// The open window, or null.
ProgSearchWindow *ProgSearchOpen();

} // namespace vez3::ui
