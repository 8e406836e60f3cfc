/*
 * Shows the two panels of the write dialog and stores the edit buffer in the slot picked there,
 * either in the synthesizer's banks or in a Phantom bank. A shared base builds the name field, the
 * category label and the two lists; each subclass fills the lists and has its own store method.
 * Picking a bank refills the program list, and since a refill also moves selections, signals are
 * blocked or filling_ is raised around it. The Phantom side keeps its current bank and slot in the
 * collection from TS::PhC(), which can be null and is checked before use.
 */
#include "ui/transfer/WriteProgContainer.h"

#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableWidget>

#include "core/banks/NewLibrary_Module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/transfer/PhantomCollection.h"
#include "ui/controls/LcdListBox.h"
#include "ui/controls/NameField.h"
#include "ui/controls/ProgramRows.h"

namespace vez3::ui {

namespace DM = Declaration_Module;
namespace TS = Transmit_Support;

namespace {
QFont Font(const char *family, int px, bool bold = false) {
  QFont f(family);
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

QLabel *Label(QWidget *parent, const char *text, int x, int y, int w, int h, unsigned colour, QFont font) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  // The colour is written as six hex digits filled with zeros: 0x0092FF gives "#0092ff", where
  // without the fill only the four digits 92ff would be left.
  l->setStyleSheet(QStringLiteral("color: #%1; background: transparent;").arg(colour, 6, 16, QChar('0')));
  return l;
}

// The list takes ownership of the item and deletes the one it replaces. Each cell starts out
// read-only; the Phantom bank list turns editing on for a single name when it is double-clicked.
void SetItem(QTableWidget *list, int row, int column, const QString &text) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  list->setItem(row, column, item);
}
void SetCell(QTableWidget *list, int row, int column, const std::string &text) {
  SetItem(list, row, column, QString::fromStdString(text));
}
// A program's name cell: the synthesizer's bytes, shown as Latin-1 as every program list shows them.
void SetNameCell(QTableWidget *list, int row, const std::string &name) {
  SetItem(list, row, 1, ProgramRows::NameText(name));
}

// A row outside the list, such as -1 for "no slot", clears the selection. The row's first cell
// must already be filled, since scrolling goes by that item.
void SelectRow(QTableWidget *list, std::int64_t row) {
  if (row >= 0 && row < list->rowCount()) {
    list->selectRow(static_cast<int>(row));
    list->scrollToItem(list->item(static_cast<int>(row), 0));
  } else
    list->clearSelection();
}

// The lowest selected row, or -1.
std::int64_t LowestSelected(const QTableWidget *list) {
  std::int64_t low = -1;
  for (const QModelIndex &i : list->selectionModel()->selectedRows()) low = std::max<std::int64_t>(low, i.row());
  return low;
}
} // namespace

// ---- the shared layout ------------------------------------------------------------------

WritePanel::WritePanel(QWidget *parent, const Colours &c) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  sper = new QLineEdit(this);
  sper->setGeometry(100, 0, 288, 24);
  sper->setFont(Font("Helvetica", 14, true));
  sper->setToolTip("Enter new patch name here");
  sper->setStyleSheet(QStringLiteral("color: #%1; background: #%2; border: 1px solid #808080;")
                          .arg(c.nameText, 6, 16, QChar('0'))
                          .arg(c.nameBack, 6, 16, QChar('0')));
  Label3 = Label(this, "New Name:", 20, 4, 70, 16, 0xF4F4F4, Font("Helvetica", 12));
  Categ11 = Label(this, "Program Category:", 20, 29, 115, 22, c.categ11, Font("Helvetica", 12));
  // The category stays blue on the dialog's dark background in both modes.
  Categ = Label(this, "Category", 155, 29, 155, 22, 0x0092FF, Font("Helvetica", 12, true));
  Categ->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so its mouse presses are caught by the panel's event filter.
  Categ->installEventFilter(this);
  Label1 = Label(this, "Destination:", 20, c.label1Top, 72, 15, c.label1, Font("Helvetica", 12));
  bankList = new List_BoxClass(this);
  bankList->setGeometry(100, 60, 288, 90);
  progList = new List_BoxClass(this);
  progList->setGeometry(20, 150, 368, 90);
  for (List_BoxClass *l : {bankList, progList}) {
    l->horizontalHeader()->setVisible(false);
    l->verticalHeader()->setVisible(false);
    l->verticalHeader()->setDefaultSectionSize(22);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
  bankList->setSelectionMode(QAbstractItemView::SingleSelection);
  bankList->setColumnCount(2);
  bankList->setColumnWidth(0, 38);
  bankList->horizontalHeader()->setStretchLastSection(true);
}

// Any button pressed on the category label is used up here, even while no Categ_MouseDown is set.
// All other events go on to QWidget.
bool WritePanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == Categ && event->type() == QEvent::MouseButtonPress) {
    if (Categ_MouseDown) Categ_MouseDown();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void WritePanel::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  resizeMe();
}

// Works from the bank list's top and the panel's height. At a height of 524 the bank list is 4 *
// 22 + 2 = 90 high, so the programs start at 60 + 90 = 150; (524 - 150 - 6) / 22 gives 16 whole
// rows, a list 354 high. A panel too low for one row gets 0 rows, not a negative height.
void WritePanel::resizeMe() {
  const int rowH = 22;
  const int bankH = 4 * rowH + 2;
  bankList->setGeometry(bankList->x(), bankList->y(), bankList->width(), bankH);
  const int top = bankList->y() + bankH;
  const int rows = std::max(0, (height() - top - 6) / rowH);
  progList->setGeometry(progList->x(), top, progList->width(), rows * rowH + 2);
}

// The label text comes from the CategoryLabel service if one is set. When that gives nothing, the
// default labels serve for 0 to 25; another number leaves the label blank but is still kept in
// categX and written.
void WritePanel::SetCategory(std::int64_t category) {
  categX = category;
  const auto &label = DM::services().CategoryLabel;
  std::string name = label ? label(category) : std::string();
  if (name.empty() && category >= 0 && category <= 25)
    name = DM::DefaultCategoryLabels()[static_cast<std::size_t>(category)];
  Categ->setText(QString::fromStdString(name));
}

// An untouched field returns the edit buffer's name directly, so bytes the field cannot show are
// not changed by a trip through its text. A typed name is run through a scratch program to get the
// form a program stores; one that trims to nothing comes back empty.
std::string WritePanel::TypedName() const {
  const auto &edit = DM::EVL_EDIT;
  if (!NameField::Edited(*sper)) return edit && edit->HasBlock() ? edit->Name() : std::string();
  P3_program named;
  // The scratch program needs its full size first, so that there are name bytes to write into.
  named.SetData(Bytes(P3_program::kSize, 0));
  named.SetNameTyped(sper->text().toStdString());
  return named.trimName().empty() ? std::string() : named.Name();
}

// ---- the synthesizer panel ------------------------------------------------------------

WriteProgContainer::WriteProgContainer(QWidget *parent)
    : WritePanel(parent, {0xF5F5F5, 0x0C0C0C, 0xF4F4F4, 0xF4F4F4, 61}) {
  // One slot is written at a time, so only one row can be selected.
  progList->setSelectionMode(QAbstractItemView::SingleSelection);
  progList->setColumnCount(3);
  progList->setColumnWidth(0, 60);
  progList->setColumnWidth(1, 170);
  progList->horizontalHeader()->setStretchLastSection(true);
  connect(bankList, &QTableWidget::itemSelectionChanged, this, [this] { Combo_BNK_Change(); });
  Event_Open();
}

void WriteProgContainer::Event_Open() {
  // Emptying and refilling the list must not run Combo_BNK_Change. No bank is selected afterwards;
  // the dialog picks one when it is activated.
  const QSignalBlocker block(bankList);
  bankList->setRowCount(0);
  bankList->setRowCount(8);
  for (int b = 0; b < 8; ++b) {
    SetCell(bankList, b, 0, std::to_string(b + 1));
    SetCell(bankList, b, 1, "BANK " + DM::FormatBank(b));
  }
  resizeMe();
}

// Fills all 128 rows from the bank store and selects the current program's number, whichever bank
// is shown. Without a selected bank the program list stays as it was.
void WriteProgContainer::Combo_BNK_Change() {
  const std::int64_t bank = bankList->SelectedRow();
  if (bank < 0 || bank > 7) return;
  const QSignalBlocker block(progList);
  progList->setRowCount(0);
  progList->setRowCount(128);
  for (int p = 0; p < 128; ++p) {
    SetCell(progList, p, 0, DM::FormatPrg(bank, p));
    const DM::ProgramRef slot = DM::Slot(bank, p);
    SetNameCell(progList, p, slot ? slot->Name() : std::string());
    // The category is read only from a slot long enough to hold its byte; an empty or short slot
    // gets a blank cell.
    SetCell(progList, p, 2, slot && slot->Size() > P3_program::kCategory ? slot->Category() : std::string());
  }
  SelectRow(progList, Program_Module::Cur_SPr);
}

// Bank, program and a full-size edit buffer are checked before anything changes. On success the
// order is: write, refresh the bank lists, make the slot current, show the sound. False keeps the
// dialog open.
bool WriteProgContainer::Action() {
  const std::int64_t bank = bankList->SelectedRow(), program = progList->SelectedRow();
  auto &edit = DM::EVL_EDIT;
  if (bank < 0 || bank > 7 || program < 0 || program > 127 || !edit || edit->Size() != P3_program::kSize) return false;
  // The output can have gone since the write began (the watchdog opens the
  // dialog when the synthesizer does not answer): nothing is written then,
  // and the dialog stays for Cancel or a Phantom slot.
  if (!Module_MIDI::OutputOpenOrSay()) return false;
  // Name and category go into the edit buffer before the write, because the write takes its data
  // from that buffer.
  NameField::Take(*sper, *edit);
  edit->SetCat(categX);
  if (!ZZZZZ::Send_Write_Program(*edit, bank, program, true)) return false;
  NewLibrary_Module::UpdateProgramBanks(bank);
  NewLibrary_Module::SelectBankProgram(bank, program, false);
  Display_Sound(*edit);
  return true;
}

// ---- the Phantom panel -------------------------------------------------------------------

WritePhantomContainer::WritePhantomContainer(QWidget *parent)
    : WritePanel(parent, {0xFDFDFD, 0x080808, 0xF7F7F7, 0xF0F0F0, 62}) {
  progList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  progList->setColumnCount(4);
  progList->setColumnWidth(0, 38);
  progList->setColumnWidth(1, 200);
  // This comes to 57, so the four columns take 38 + 200 + 57 + 55 = 350 of the list's 368 pixels.
  // A change to one width has to be made up here, as the horizontal scroll bar is off.
  progList->setColumnWidth(2, 368 - 2 - 16 - 38 - 200 - 55); // "*": the rest of the row
  progList->setColumnWidth(3, 55);
  progList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // While the lists are being filled, selection changes are not the user's. Acting on them would
  // load banks nobody picked or overwrite the slot kept in the collection.
  connect(bankList, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!filling_) Combo_Bank_Change();
  });
  connect(progList, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!filling_) Combo_Prog_Change();
  });
  // A double click on a bank's name renames that Phantom bank in place.
  connect(bankList, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    if (column != 1 || !bankList->item(row, 1)) return;
    {
      // Changing the flags raises itemChanged, which would rename the bank to its old name and
      // lock the cell again before editing began. The inner block ends the silence before the
      // editor opens, so that the real edit is heard.
      const QSignalBlocker quiet(bankList); // the name is not changed yet
      bankList->item(row, 1)->setFlags(bankList->item(row, 1)->flags() | Qt::ItemIsEditable);
    }
    bankList->editItem(bankList->item(row, 1));
  });
  connect(bankList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
    TS::PhantomCollection *phc = TS::PhC();
    // Only a finished edit of the name column counts: not a fill, not the number column, and
    // nothing while the collection is absent or not ACTIVE.
    if (filling_ || !phc || !phc->ACTIVE || item->column() != 1 || bankList->SelectedRow() < 0) return;
    phc->RenameBank(item->row(), item->text().toStdString());
    // The cell's flags change too: that is no new name.
    const QSignalBlocker quiet(bankList);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  });
}

// Can be called again at any time: both lists are emptied first, so without a collection they end
// up blank.
void WritePhantomContainer::populate() {
  TS::PhantomCollection *phc = TS::PhC();
  filling_ = true;
  bankList->setRowCount(0);
  progList->setRowCount(0);
  if (phc) {
    const auto n = phc->BankCount();
    bankList->setRowCount(static_cast<int>(n));
    for (std::int64_t b = 0; b < n; ++b) {
      SetCell(bankList, static_cast<int>(b), 0, std::to_string(b + 1) + ".");
      SetCell(bankList, static_cast<int>(b), 1, phc->BankName(b));
    }
    // With banks present but none chosen yet, the first one becomes the chosen bank.
    if (phc->phan_BANK < 0 && n > 0) phc->phan_BANK = 0;
  }
  filling_ = false;
  // The remembered bank may lie beyond the list, and then no programs are shown. The bank is
  // selected with signals blocked and the programs are filled by a direct call, so they load once.
  if (phc && phc->phan_BANK >= 0 && phc->phan_BANK < bankList->rowCount()) {
    const QSignalBlocker block(bankList);
    SelectRow(bankList, phc->phan_BANK);
    FillPrograms();
  }
}

void WritePhantomContainer::FillPrograms() {
  TS::PhantomCollection *phc = TS::PhC();
  const std::int64_t bank = bankList->SelectedRow();
  if (!phc || bank < 0) return;
  // The bank has to be selected in the collection first, because PHAN_P() is read as that bank's
  // programs. If this fails, the old rows stay.
  if (!phc->Select_Bank(bank)) return;
  filling_ = true;
  progList->setRowCount(0);
  progList->setRowCount(128);
  const auto &progs = phc->PHAN_P();
  for (int p = 0; p < 128; ++p) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d", p + 1);
    SetCell(progList, p, 0, number);
    P3_program copy;
    // Only an entry of exactly the full program size is copied and shown; another leaves the name
    // and category cells blank.
    if (progs[static_cast<std::size_t>(p)].Size() == P3_program::kSize) copy.CopyFrom(progs[static_cast<std::size_t>(p)]);
    SetNameCell(progList, p, copy.Size() ? copy.Name() : std::string());
    SetCell(progList, p, 2, copy.Size() ? copy.Category() : std::string());
  }
  // Done while filling_ is still true, so that Combo_Prog_Change does not write the collection's
  // own slot back to it.
  SelectRow(progList, phc->phan_PROG);
  filling_ = false;
}

void WritePhantomContainer::Combo_Bank_Change() { FillPrograms(); }

void WritePhantomContainer::Combo_Prog_Change() {
  if (TS::PhantomCollection *phc = TS::PhC()) phc->phan_PROG = LowestSelected(progList);
}

// Bank and slot are taken from the lists again just before storing, so the collection holds what
// is on screen. A successful store refills the program list to show the new entry; a failed one
// leaves it alone.
bool WritePhantomContainer::action() {
  TS::PhantomCollection *phc = TS::PhC();
  if (!phc) return false;
  phc->phan_BANK = bankList->SelectedRow();
  phc->phan_PROG = LowestSelected(progList);
  const bool stored = phc->EXE_AddCurrentProg(TypedName(), categX, false);
  if (stored) FillPrograms();
  return stored;
}

} // namespace vez3::ui
