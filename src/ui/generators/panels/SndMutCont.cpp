/*
 * Breeds kids from two parent programs and collects chosen ones in a top list. The parent grids
 * give Generate their bank and program numbers, the engine's results are read from DM::MW_Kid into
 * the kids list, and the arrow button or a drop adds programs to DM::TopKids and its list. Row i
 * of each list stands for entry i of its store, so rows and store must change together. Selecting
 * a program sends it to the edit buffer while Auto Audition is ticked, with Declarations::GONOT
 * set around the send so that list selections made meanwhile are ignored.
 */
#include "ui/generators/panels/SndMutCont.h"

#include <QPointer>

#include <QCheckBox>
#include <QPainter>
#include <stdexcept>

#include "core/editor/ContentViews.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/ListCellColours.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/QvmGridCont.h"
#include "ui/editor/EditXServices.h"
#include "ui/generators/PadControl.h"
#include "ui/generators/panels/BreedingSources.h"
#include "ui/generators/panels/DragBuffer.h"
#include "ui/generators/panels/LinkedTable.h"

namespace vez3::ui {

namespace DM = Declaration_Module;
namespace BS = BreedingSources;

namespace {

constexpr QRgb kLabel = 0xF7F7F7;
// The button for kFromKids is not listed here; the constructor adds it to both sets near its end.
constexpr int kSourceIndexes[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11};

// False for an empty slot as well as for a program of another size.
bool Whole(const DM::ProgramRef &p) { return p && p->Size() == std::size_t(P3_program::kSize); }

// The program genetics' program list: two columns, several rows selectable,
// rows 16 high in the system font.
LinkedTable *MakeList(QWidget *panel, int left) {
  auto *list = new LinkedTable(2, SndMutCont::kListRowHeight, panel);
  list->setGeometry(left, 291, 210, 272);
  list->setFont(MakeFont(QStringLiteral("System"), 12));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setShowGrid(false);
  list->setDragEnabled(true);
  // Both lists start as drag sources only; the constructor lets the top list take drops too.
  list->setDragDropMode(QAbstractItemView::DragOnly);
  list->setAttribute(Qt::WA_TranslucentBackground);
  return list;
}

LscrollClass *MakeBar(QWidget *panel, int left) {
  auto *bar = new LscrollClass(panel);
  // A first height only: setSize gives each bar the height of its list.
  bar->setGeometry(left, 291, 16, 131);
  bar->Orient = 0;
  bar->Max = 100;
  bar->LargeChange = 10;
  bar->hide();
  return bar;
}

// Pads with zeros, so 7 becomes "07" with two digits and "007" with three; a longer number is not
// cut. ListChange reads it back in base 10, so the zeros do no harm.
QString Numbered(int n, int digits) { return QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')); }

} // namespace

SndMutCont::SndMutCont(QWidget *parent) : GeneratorPanel(ContentViews::kGeneticsSettings, parent) {
  resize(kDesignWidth, kDesignHeight);

  autoA_ = new QCheckBox(this);
  autoA_->setGeometry(420, 3, 15, 15);
  autoA_->setChecked(true);
  autoA_->setToolTip(QString::fromLatin1(kAutoTip));

  topList_ = MakeList(this, 289);
  kids_ = MakeList(this, 4);
  GFT().setGeometry(541, 0, 381, 556);
  topListLS_ = MakeBar(this, 503);
  kidsLS_ = MakeBar(this, 219);

  // Read once and captured by value, so the painters keep the appearance found at construction.
  const bool dark = DarkAppearance();
  kids_->CellBackgroundPaint = [dark](QPainter &g, const QRect &cell, int, int) {
    Additions_Module::Lib_CellBack(g, cell, dark);
  };
  // A copy of the function is enough, as it holds nothing but the dark flag.
  topList_->CellBackgroundPaint = kids_->CellBackgroundPaint;
  // The painter is told the first selected row as well, so that it can tell that row from the
  // others.
  kids_->CellTextPaint = [this, dark](QPainter &g, int row, int column) {
    Additions_Module::Kid_CellText(g, row, kids_->FirstSelectedRow(), column, dark);
  };
  topList_->CellTextPaint = [this, dark](QPainter &g, int row, int column) {
    Additions_Module::Top_CellText(g, row, topList_->FirstSelectedRow(), column, dark);
  };
  connect(kids_, &QTableWidget::itemSelectionChanged, this, [this] { Kids_Change(); });
  connect(topList_, &QTableWidget::itemSelectionChanged, this, [this] { TopList_Change(); });
  // The drawn bar follows when the list is moved by wheel or keys.
  kids_->Scrolled = [this](int top) { kidsLS_->SetPosition(top); };
  topList_->Scrolled = [this](int top) { topListLS_->SetPosition(top); };
  kids_->DragRow = [this](int row) { Kids_DragRow(row); };
  topList_->DragRow = [this](int row) { TopList_DragRow(row); };
  topList_->setDragDropMode(QAbstractItemView::DragDrop);
  topList_->setDragDropOverwriteMode(false);
  topList_->setAcceptDrops(true);
  // LinkedTable refuses drops as long as this is unset, which is why the kids list takes none.
  topList_->DropObject = [this](const QString &text) { TopList_DropObject(text); };

  // Indexes 0 to 7 fill two rows of four, 53 pixels apart: index 6 of Mommy's set stands at 7 + 53
  // * 2 = 113, in the row at 49. Higher indexes count as column 0 until their own case replaces
  // the place.
  auto sourceSet = [this](std::map<int, QvmBut *> &set, int left, bool mom, int index) {
    const int column = index <= 7 ? index % 4 : 0;
    BS::Design d{left + 53 * column, index <= 3 ? 28 : 49, 50, 18};
    if (index == BS::kArps) d = {left, 70, 50, 18};
    // The Daddy row's last two buttons stand one pixel further right than Mommy's.
    const int shift = mom ? 0 : 1;
    if (index == BS::kByCategory) d = {left + 52 + shift, 70, 76, 18};
    if (index == BS::kFromKids) d = {left + 131 + shift, 70, 76, 18};
    set[index] = BS::MakeMember(this, index, d, [](QvmBut &b) { BS::OpenSourceButton(b); },
                                [this, mom](QvmBut &b) { mom ? BUT_M_Changed(b) : BUT_D_Changed(b); });
  };
  for (int i : kSourceIndexes) sourceSet(butM_, 7, true, i);
  for (int i : kSourceIndexes) sourceSet(butD_, 291, false, i);
  // Static, so the button painter can use the names without capturing them. The position in this
  // array is also the mode number passed to Generate.
  static const char *const kModes[] = {"Mix", "Morph", "Mutate", "Random"};
  for (int i = 0; i < 4; ++i)
    butGen_[i] = BS::MakeMember(
        this, i, {6 + 103 * i, 2, 100, 18}, [](QvmBut &b) { BS::OpenButton(b, QString::fromLatin1(kModes[b.Index])); },
        [this](QvmBut &b) { Generate(int(b.Index)); });

  prGM_ = BS::MakeGrid(this, {4, 110, 212, 154}, [this](std::int64_t row) { PrGM_ValueChanged(row); });
  prGD_ = BS::MakeGrid(this, {289, 110, 212, 154}, [this](std::int64_t row) { PrGD_ValueChanged(row); });

  butCT_ = BS::MakeMember(this, -1, {448, 270, 49, 18}, [](QvmBut &b) { BS::OpenButton(b, QStringLiteral("Clear")); },
                          [this](QvmBut &) { BUT_CT_Changed(); });
  butCT_->setToolTip(QStringLiteral("Clear Top Offspring"));

  aButton_ = new ArrowButton(this);
  aButton_->setGeometry(247, 318, 28, 84);
  aButton_->Facing = 1;
  aButton_->Action = [this] { AButton_Action(); };
  // Hidden until Generate has produced kids that it could move.
  aButton_->hide();

  sourceSet(butM_, 7, true, BS::kFromKids);
  sourceSet(butD_, 291, false, BS::kFromKids);

  padC_ = new PadControl(this);
  padC_->setGeometry(931, 30, 184, 370);

  ConnectPad(*padC_);
}

QvmBut *SndMutCont::BUT_M(int index) const { return butM_.count(index) ? butM_.at(index) : nullptr; }
QvmBut *SndMutCont::BUT_D(int index) const { return butD_.count(index) ? butD_.at(index) : nullptr; }
QvmBut *SndMutCont::ButGen(int index) const { return butGen_.count(index) ? butGen_.at(index) : nullptr; }

// ---- parents -----------------------------------------------------------------------

void SndMutCont::BUT_M_Changed(QvmBut &button) { BS::FillFromSource(*prGM_, int(button.Index)); }
void SndMutCont::BUT_D_Changed(QvmBut &button) { BS::FillFromSource(*prGD_, int(button.Index)); }
void SndMutCont::PrGM_ValueChanged(std::int64_t row) { Audition(*prGM_, row); }
void SndMutCont::PrGD_ValueChanged(std::int64_t row) { Audition(*prGD_, row); }

void SndMutCont::Audition(QvmGridCont &grid, std::int64_t row) {
  // No row, an unticked box or an empty slot sends nothing.
  if (row < 0 || !autoA_->isChecked()) return;
  const P3_program *program = BS::SelectedProgram(grid);
  if (!program) return;
  // ListChange returns while this is set, so a selection change during the send cannot start
  // another one.
  Declarations::GONOT = true;
  ZZZZZ::Send_Edit_Program(*program, DM::LIVEEDIT);
  Declarations::GONOT = false;
}

void SndMutCont::Generate(int mode) {
  // Checked before pick, which uses Row as an index: a row of -1 would turn into a huge unsigned
  // number.
  if (prGM_->Row < 0 || prGD_->Row < 0) {
    MsgBox(QString::fromLatin1(kNoParents));
    return;
  }
  const auto pick = [](const QvmGridCont &g) {
    return std::pair{g.BN[std::size_t(g.Row)], g.PR[std::size_t(g.Row)]};
  };
  const auto [bank1, prog1] = pick(*prGM_);
  const auto [bank2, prog2] = pick(*prGD_);
  try {
    GEN_OBJ.Generate_P3(mode, bank1, prog1, bank2, prog2);
  } catch (const std::exception &e) {
    // An empty parent slot: the previous kids stay.
    MsgBox(QString::fromStdString(e.what()));
    return;
  }
  {
    // Emptying and refilling would otherwise report selection changes and run Kids_Change on a
    // half-filled list. The enclosing braces end the blocking before the list is shown and given
    // the focus.
    const QSignalBlocker quiet(kids_);
    kids_->setRowCount(0);
    for (int i = 0; i < GeneratParClass::kKids; ++i) {
      kids_->insertRow(i);
      kids_->SetText(i, 0, Numbered(i + 1, 2));
      const DM::ProgramRef &kid = DM::MW_Kid[std::size_t(i)];
      // An empty kid still gets its row, with a blank name, so that row numbers and MW_Kid indexes
      // stay equal.
      kids_->SetText(i, 1, kid ? ProgramRows::NameText(kid->Name()) : QString());
    }
  }
  kids_->show();
  kids_->setFocus();
  aButton_->show();
  kidsLS_->SetMax();
}

// ---- offspring lists -----------------------------------------------------------------

void SndMutCont::ListChange(LinkedTable &list, int &index, bool kids) {
  // While a program is being shown the flag belongs to whoever set it.
  if (Declarations::GONOT) return;
  const int row = list.FirstSelectedRow();
  if (row < 0) return;
  // The number in column 0 counts from 1: "007" gives index 6, and a blank text gives -1 and stops
  // below. The index refers to kdrow or torow, so the choice is remembered even when nothing is
  // sent; the arrow button depends on that for the kids.
  index = list.Text(row, 0).toInt() - 1;
  if (index < 0) return;
  // For the top list the limit is the count of programs kept, not the size of TopKids.
  const std::int64_t stored = kids ? std::int64_t(DM::MW_Kid.size()) : DM::TopKidsCount;
  if (index >= stored) return;
  const DM::ProgramRef program = kids ? DM::MW_Kid[std::size_t(index)] : DM::TopKids[std::size_t(index)];
  if (!Whole(program) || !autoA_->isChecked()) return;
  Declarations::GONOT = true;
  ZZZZZ::Send_Edit_Program(*program, DM::LIVEEDIT);
  Declarations::GONOT = false;
}

void SndMutCont::Kids_Change() { ListChange(*kids_, kdrow, true); }
void SndMutCont::TopList_Change() { ListChange(*topList_, torow, false); }

bool SndMutCont::DragRows(LinkedTable &list, int row, bool kids) {
  // The buffer is shared, so what an earlier drag left must go before rows are added.
  DragBuffer::Clear();
  // The rows come in ascending order, so the programs are dropped in list order whatever order
  // they were selected in.
  const std::vector<int> rows = list.SelectedRows();
  // More than the buffer holds: the drag is refused rather than cut short.
  if (std::int64_t(rows.size()) > DragBuffer::Capacity()) return false;
  for (int i : rows) {
    const DM::ProgramRef p = kids ? DM::MW_Kid[std::size_t(i)]
                                  : (i < DM::TopKidsCount ? DM::TopKids[std::size_t(i)] : DM::ProgramRef());
    if (p) DragBuffer::Add(*p);
  }
  // Empty slots were skipped above; if nothing else was selected, no drag starts.
  if (DragBuffer::Count() == 0) return false;
  ObjectDrag::Start(&list, ObjectDrag::MakeData(QString::fromLatin1(ObjectDrag::kProgram)),
                    DragBuffer::Picture(row, width(), kListRowHeight));
  return true;
}

bool SndMutCont::Kids_DragRow(int row) { return DragRows(*kids_, row, true); }

bool SndMutCont::TopList_DragRow(int row) {
  // Set for the whole drag, so that TopList_DropObject turns away the list's own rows; dropping
  // them on the list they came from would add them a second time.
  TopList_Dragging = true;
  const bool started = DragRows(*topList_, row, false);
  TopList_Dragging = false; // the drag has ended, wherever it went
  return started;
}

void SndMutCont::TopList_DropObject(const QString &text) {
  if (TopList_Dragging) return;
  if (text == QLatin1String(ObjectDrag::kProgram)) {
    // Programs dragged from bank slots are kept as the synthesizer holds them.
    DragBuffer::WhenSettled([panel = QPointer<SndMutCont>(this)] {
      // This may run after the drop has returned. The QPointer is null if the panel was deleted in
      // the meantime.
      if (!panel) return;
      const std::int64_t n = DragBuffer::Count();
      // Count and entries are read only now, once the buffer has settled; an entry that gives no
      // program is skipped.
      for (std::int64_t i = 0; i < n; ++i)
        if (const P3_program *p = DragBuffer::At(i)) panel->AddToTopOf(*p);
      panel->topListLS_->SetMax();
    });
    return;
  }
  topListLS_->SetMax();
}

bool SndMutCont::AddToTopOf(const P3_program &program) {
  if (program.Size() != std::size_t(P3_program::kSize)) return false;
  // The store is asked first: a row is added only if the program was kept, which keeps list and
  // store in step.
  if (!DM::KeepTopKid(program)) return false; // full: the user was told
  // The new row goes at the end, as does the new entry: with 4 rows, the row index is 4, its text
  // "005", and its name comes from TopKids[4] once the count is 5.
  const int row = topList_->rowCount();
  const QSignalBlocker quiet(topList_);
  topList_->insertRow(row);
  topList_->SetText(row, 0, Numbered(row + 1, 3));
  topList_->SetText(row, 1, ProgramRows::NameText(DM::TopKids[std::size_t(DM::TopKidsCount - 1)]->Name()));
  topListLS_->SetMax();
  return false;
}

void SndMutCont::AButton_Action() {
  // Works on the kid last selected, as remembered by ListChange, and not on the list's present
  // selection. An index outside the store or an empty kid does nothing.
  if (kdrow < 0 || kdrow >= int(DM::MW_Kid.size())) return;
  const DM::ProgramRef kid = DM::MW_Kid[std::size_t(kdrow)];
  if (Whole(kid)) AddToTopOf(*kid);
}

void SndMutCont::BUT_CT_Changed() {
  DM::ClearTopKids();
  // The store is already empty here, so removing the rows must not raise TopList_Change.
  const QSignalBlocker quiet(topList_);
  topList_->setRowCount(0);
}

// ---- frame -----------------------------------------------------------------------------

void SndMutCont::OpenMe() {
  Loaded = true;
  DM::Win_GENE = 1;
  prGM_->Populate_Bank(0);
  prGD_->Populate_Bank(0);
  // The two columns make 215 pixels in a list 210 wide, so the name column runs past the edge;
  // LinkedTable keeps the list from scrolling sideways to it.
  topList_->SetColumnWidths(QStringLiteral("45,170"));
  kids_->SetColumnWidths(QStringLiteral("45,170"));
  // Ties each drawn bar to its list; the bars have no list to scroll before this.
  topListLS_->LSB = topList_;
  kidsLS_->LSB = kids_;
}

void SndMutCont::setBounds(int left, int top, int width, int height) {
  // The base class goes first because setSize reads the new height.
  ContentPanel::setBounds(left, top, width, height);
  setSize();
}

// Wide enough for the pad and the arrow button, and high enough for those or the exclusion panel's
// fixed controls, whichever reach lower.
QSize SndMutCont::LeastSize() const {
  return Reach({padC_, aButton_}).expandedTo(QSize(0, GFT().y() + GFT().LeastSize().height()));
}

void SndMutCont::setSize() {
  const int h = height();
  if (h < 10) return;
  // Leaves 20 pixels below the lists: a height of 583 with the lists at 291 makes them 272 high.
  // If less than 10 remains, nothing is resized, the exclusion panel included.
  const int l = h - kids_->y() - 20;
  if (l < 10) return;
  for (QWidget *w : {static_cast<QWidget *>(kids_), static_cast<QWidget *>(kidsLS_),
                     static_cast<QWidget *>(topList_), static_cast<QWidget *>(topListLS_)})
    w->resize(w->width(), l);
  // Comes after the resizing, since how far a list can scroll depends on its height.
  topListLS_->SetMax();
  kidsLS_->SetMax();
  const int e = h - GFT().y() - 20;
  if (e < 10) return;
  GFT().ResizeMe(e);
}

void SndMutCont::Event_Paint(QPainter &g, const QRegion &areas) {
  // The background goes first, as it would cover the captions; these are placed relative to their
  // controls and so move with them.
  ContentPanel::Event_Paint(g, areas);
  g.setPen(QColor::fromRgb(kLabel));
  g.setFont(MakeFont(QStringLiteral("Helvetical"), 11));
  DrawText(g, QStringLiteral("Mommy"), prGM_->x() + 8, prGM_->y() - 5);
  DrawText(g, QStringLiteral("Daddy"), prGD_->x() + 8, prGD_->y() - 5);
  DrawText(g, QStringLiteral("The Kids"), kids_->x() + 8, kids_->y() - 5);
  DrawText(g, QStringLiteral("Top Offspring"), topList_->x() + 8, topList_->y() - 5);
  DrawText(g, QStringLiteral("Auto Audition"), autoA_->x() + 23, autoA_->y() + 12);
}

// The answer is true whether or not the key was a shortcut.
bool SndMutCont::Event_KeyDown(const QString &key) {
  Call(editXServices().isShortcut, key.toStdString(), false);
  return true;
}

} // namespace vez3::ui
