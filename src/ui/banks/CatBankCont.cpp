/*
 * Fills one program list from whichever category or bank button was pressed last and reports the
 * number of rows in the status line. A row here can stand for a slot of any bank, so the list's
 * BANK and PROG arrays translate a row into its slot for both painting and selection. A button's
 * Changed callback leads to ButC_Changed or ButB_Changed, which populate the list first and only
 * then read its row count.
 */
#include "ui/banks/CatBankCont.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "core/app/ListCellColours.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/model/Declaration_Module.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/banks/BankPanelControls.h"
#include "ui/banks/PlayListCont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/ContentPanel.h"

namespace vez3::ui {

namespace {
constexpr int kCatColumns[3] = {288, 392, 496};
// Tops of the nine category rows. With three columns they make 27 places for 26 buttons, so the
// last place stays free.
constexpr int kCatRows[9] = {110, 137, 164, 191, 218, 245, 272, 299, 327};
constexpr int kBankLefts[4] = {288, 354, 420, 486};
constexpr int kSplitLefts[3] = {288, 376, 464};
const QColor kText(0xE1, 0xE1, 0xE1);

QString CategoryName(int n) {
  // The label service is optional, and the library's default name stands in when none is set. The
  // captions are asked for while the buttons are built, so the service has to be set before that
  // for its labels to appear here.
  const auto &label = Declaration_Module::services().CategoryLabel;
  return QString::fromStdString(label ? label(n) : NewLibrary_Module::Default_Category(n));
}

QvmBut *Button(QWidget *parent, int left, int top, int width, const QString &caption) {
  return PanelButton(parent, QRect(left, top, width, 18), caption);
}
} // namespace

CatBankCont::CatBankCont(QWidget *parent) : Canvas(parent) {
  resize(971, 534);
  stat_ = StatusLabel(this, QRect(25, 3, 245, 16), "-");

  prCat_ = new List_Box_Class(this);
  prCat_->setGeometry(25, 22, 238, 409);
  prCat_->setFont(QFont("System", 12));
  prCat_->setFrameShape(QFrame::Box);
  prCat_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  prCat_->setDragEnabled(false);
  prCat_->verticalHeader()->setDefaultSectionSize(static_cast<int>(NewLibrary_Module::RowsHeight));
  prCat_->get_BankNo = [this](std::int64_t row) {
    // A row outside the array gives -1 instead of reading past its end; get_ProgNo keeps the same
    // rule for its own array.
    return row >= 0 && static_cast<std::size_t>(row) < prCat_->BANK.size() ? prCat_->BANK[static_cast<std::size_t>(row)] : -1;
  };
  prCat_->get_ProgNo = [this](std::int64_t row) {
    return row >= 0 && static_cast<std::size_t>(row) < prCat_->PROG.size() ? prCat_->PROG[static_cast<std::size_t>(row)] : -1;
  };
  prCat_->ACTION = [](std::int64_t bank, std::int64_t program) {
    NewLibrary_Module::SelectBankProgram(bank, program, true);
  };
  prCat_->PaintCell = [this](QPainter &g, std::int64_t row, std::int64_t, bool selected, int w, int h) {
    // Goes through the two row lookups, since the row number alone does not tell the slot in a
    // category listing.
    PaintProgramRow(g, prCat_->get_BankNo(row), prCat_->get_ProgNo(row), selected, w, h);
  };

  for (int n = 0; n < 8; ++n) {
    const QString caption = QString(n < 4 ? "U - %1" : "F - %1").arg(n + 1);
    // The first four buttons take the upper line and the rest the lower one: n = 5 is "F - 6" at
    // left 354, top 66.
    butB_[static_cast<std::size_t>(n)] = Button(this, kBankLefts[n % 4], n < 4 ? 22 : 66, 64, caption);
    butB_[static_cast<std::size_t>(n)]->Changed = [this, n] { ButB_Changed(n); };
  }
  for (int n = 0; n < 26; ++n) {
    // The buttons fill the grid row by row: n = 25 gives column 25 % 3 = 1 and row 25 / 3 = 8, so
    // left 392 and top 327.
    butC_[static_cast<std::size_t>(n)] = Button(this, kCatColumns[n % 3], kCatRows[n / 3], 100, CategoryName(n));
    butC_[static_cast<std::size_t>(n)]->Changed = [this, n] { ButC_Changed(n); };
  }
  const char *split[3] = {"Normal", "Split A | B", "Stack A + B"};
  for (int n = 0; n < 3; ++n) {
    butS_[static_cast<std::size_t>(n)] = Button(this, kSplitLefts[n], 372, 86, split[n]);
    butS_[static_cast<std::size_t>(n)]->Changed = [this, n] { ButS_Changed(n); };
    butS_[static_cast<std::size_t>(n)]->hide();
  }
  catText_ = new QLineEdit(this);
  catText_->setGeometry(570, 22, 80, 22);
  catText_->setFont(QFont("System", 11));
  catText_->hide();
  // The play-list panel; kept hidden.
  playList_ = new PlayListCont(this);
  playList_->setGeometry(678, 3, 378, 534);
  playList_->hide();
}

QvmBut *CatBankCont::ButC(int index) const { return index >= 0 && index < 26 ? butC_[static_cast<std::size_t>(index)] : nullptr; }
QvmBut *CatBankCont::ButB(int index) const { return index >= 0 && index < 8 ? butB_[static_cast<std::size_t>(index)] : nullptr; }
QvmBut *CatBankCont::ButS(int index) const { return index >= 0 && index < 3 ? butS_[static_cast<std::size_t>(index)] : nullptr; }

void CatBankCont::ButC_Changed(int index) {
  // The index must be 0 to 25, as ButC returns null outside that range and its caption is read
  // below. Populating comes first because the status line counts the new rows.
  prCat_->Populate_Cat(index);
  stat_->setText("Caregory: " + ButC(index)->Caption + "   (" + QString::number(prCat_->rowCount()) + ")");
}

void CatBankCont::ButB_Changed(int index) {
  prCat_->Populate_Bank(index);
  stat_->setText("Bank: " + ButB(index)->Caption + "   (" + QString::number(prCat_->rowCount()) + ")");
}

void CatBankCont::ButS_Changed(int) {}

void CatBankCont::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(0, 0, width(), height(), QColor::fromRgb(ModelSelect::back_edit_color()));
  g.setPen(kText);
  g.setFont(QFont("System", 12));
  // Each heading is placed from the first button of its group, so it follows if that button is
  // moved.
  g.drawText(ButB(0)->x() + 2, ButB(0)->y() - 8, "User Banks:");
  g.drawText(ButB(4)->x() + 2, ButB(4)->y() - 8, "Factory Banks:");
  g.drawText(ButC(0)->x() + 2, ButC(0)->y() - 8, "Category:");
}

QSize CatBankCont::LeastSize() const {
  QSize reach;
  // expandedTo keeps the larger width and the larger height separately, so the result covers the
  // rightmost and the lowest button even when they are different ones.
  for (const QvmBut *b : butC_) reach = reach.expandedTo(ContentPanel::Reach({b}));
  for (const QvmBut *b : butB_) reach = reach.expandedTo(ContentPanel::Reach({b}));
  return reach;
}

void CatBankCont::Event_Resized() {
  playList_->resize(playList_->width(), height());
  // The list keeps its top and width and ends 6 pixels above the bottom: a height of 534 gives 534
  // - 22 - 6 = 506. The lower bound of 0 covers a panel shorter than that margin.
  prCat_->resize(prCat_->width(), std::max(0, height() - prCat_->y() - 6));
}

} // namespace vez3::ui
