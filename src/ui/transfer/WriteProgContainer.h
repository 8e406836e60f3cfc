#pragma once
#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;

namespace vez3 {
class List_BoxClass;
}

namespace vez3::ui {

// The layout both Write Program panels share: the new name, the category
// label that opens the category pop-up, a bank list and a program list.
class WritePanel : public QWidget {
  Q_OBJECT
public:
  // Colours of the name field and of the two captions that differ by panel.
  struct Colours {
    unsigned nameText, nameBack, label1, categ11;
    int label1Top;
  };
  WritePanel(QWidget *parent, const Colours &colours);

  std::int64_t categX = 0;
  QLineEdit *sper;
  QLabel *Label3, *Categ11, *Categ, *Label1;
  List_BoxClass *bankList;
  List_BoxClass *progList;

  // Lays the lists out for the panel's height: four banks, then whole
  // program rows down to 6 pixels above the bottom.
  void resizeMe();
  // The category shown and written.
  void SetCategory(std::int64_t category);
  // The name as the program keeps it: the edit buffer's own name bytes while
  // the field shows it untouched, else the typed text in printable ASCII.
  std::string TypedName() const;
  // The category label was pressed: the category pop-up ("WR").
  std::function<void()> Categ_MouseDown;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
};

// The synthesizer panel: a slot among the eight banks of 128 programs.
class WriteProgContainer : public WritePanel {
  Q_OBJECT
public:
  explicit WriteProgContainer(QWidget *parent = nullptr);
  List_BoxClass *Combo_BNK() const { return bankList; }
  List_BoxClass *Combo_PRG() const { return progList; }
  // Fills the bank list ("1" "BANK USER 1" .. "8" "BANK FACTORY 8").
  void Event_Open();
  void Combo_BNK_Change();
  // Names the edit buffer, writes it into the selected slot of the synthesizer
  // and of the bank store and makes the slot current. False (nothing done)
  // without a selected bank and program, or without a MIDI output (said).
  bool Action();
};

// The Phantom panel: a slot of a Phantom bank (Transmit_Support::PhC()).
class WritePhantomContainer : public WritePanel {
  Q_OBJECT
public:
  explicit WritePhantomContainer(QWidget *parent = nullptr);
  List_BoxClass *Combo_Bank() const { return bankList; }
  List_BoxClass *Combo_Prog() const { return progList; }
  // Binds to the collection: its banks listed, its bank and slot selected.
  void populate();
  void Combo_Bank_Change();
  void Combo_Prog_Change();
  // Stores the named edit buffer into the Phantom slot; true when stored.
  bool action();

private:
  void FillPrograms();
  bool filling_ = false;
};

} // namespace vez3::ui
