/*
 * Lets the user exclude program parameters, one by one in a table or by whole groups through LEDs.
 * Boxes, row clicks, LEDs and the reset button write their state into GEN_OBJ, which holds the
 * filter, and then raise Changed once. LoadPref goes the other way and shows what GEN_OBJ holds
 * without raising it. A table row's number is the parameter's index, and code that sets a box does
 * so with the table's signals blocked, so that it isn't taken for a user's tick.
 */
#include "ui/generators/panels/GenFilters_cont.h"

#include <QPainter>
#include <QSignalBlocker>

#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/LscrollClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/ContentPanel.h"
#include "ui/generators/panels/BreedingSources.h"
#include "ui/generators/panels/LinkedTable.h"
#include "ui/library/AddToWin.h"

namespace vez3::ui {

// Index and group code, in the order the LEDs stand.
const std::array<std::pair<int, int>, 25> GenFilters_cont::kLeds = {{
    {0, 217},  {1, 226},  {2, 220},  {3, 221},  {4, 222},  {5, 212},  {6, 207},  {7, 209},  {8, 225},
    {9, 208},  {10, 202}, {11, 203}, {12, 210}, {13, 211}, {14, 213}, {15, 214}, {16, 215}, {17, 218},
    {18, 219}, {19, 206}, {20, 216}, {21, 205}, {22, 201}, {23, 223}, {100, 100},
}};

namespace {
constexpr int kGridLeft = 160, kGridTop = 57, kGridWidth = 194, kGridHeight = 288;
constexpr int kRowStep = 19;
constexpr QRgb kCellBack = 0x21333D;
constexpr QRgb kLabel = 0xF7F7F7;
// The tab order in which the LEDs are made.
constexpr int kLedOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 100, 0, 18, 19, 20, 21, 22, 23};
} // namespace

GenFilters_cont::GenFilters_cont(QWidget *parent) : Canvas(parent) {
  resize(kDesignWidth, kDesignHeight);
  setFocusPolicy(Qt::NoFocus);

  grid_ = new LinkedTable(3, 18, this);
  grid_->setGeometry(kGridLeft, kGridTop, kGridWidth, kGridHeight);
  grid_->SetColumnWidths(QStringLiteral("30,18,170,0"));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setShowGrid(true);
  grid_->setGridStyle(Qt::SolidLine);
  grid_->setFocusPolicy(Qt::NoFocus);
  grid_->CellBackgroundPaint = [](QPainter &g, const QRect &cell, int, int) {
    g.fillRect(cell, QColor::fromRgb(kCellBack));
  };
  grid_->CellTextPaint = [this](QPainter &g, int row, int) {
    g.setPen(QColor::fromRgb(row == grid_->FirstSelectedRow() ? 0x000000 : 0xFFFFFF));
  };
  // itemChanged comes for any cell and also for changes made by code, hence the column test here
  // and the signal blockers in SetParGrid and SetBox.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
    if (it->column() == 1) PPGrid_CellAction(it->row(), 1, it->checkState() == Qt::Checked);
  });
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) { PPGrid_CellClick(row, column); });

  ls_ = new LscrollClass(this);
  ls_->setGeometry(358, kGridTop, 16, 100);
  ls_->Orient = 0;
  ls_->Max = 100;
  ls_->LargeChange = 10;
  // Carries the table's scrolling to the bar; the bar gets its own link to the table through LSB
  // at the end of the constructor.
  grid_->Scrolled = [this](int top) { ls_->SetPosition(top); };

  reset_ = BreedingSources::MakeMember(this, -1, {35, 587, 80, 15},
                                       [](QvmBut &b) { BreedingSources::OpenButton(b, QStringLiteral("Reset All")); },
                                       [this](QvmBut &) { ResetBut_Changed(); });
  // MakeMember leaves the placeholder "BANKS"; cleared here, the button stays blank until its open
  // handler writes "Reset All".
  reset_->Caption.clear();
  for (int index : kLedOrder) {
    auto *led = new LedCheckClass(this);
    // Only the left edge and the size count here; the vertical place is set further down, once all
    // LEDs exist, because they are made in tab order and not in the order they stand.
    led->setGeometry(2, 0, kLedWidth, 13);
    led->setFocusPolicy(Qt::NoFocus);
    led->OpenMe = [led] { led->resize(kLedWidth, led->height()); };
    led->Clicked = [this, led, index] { EXCLF_Clicked(*led, index); };
    leds_[index] = led;
  }
  add_ = BreedingSources::MakeMember(this, -1, {160, 2, 92, 18},
                                     [](QvmBut &b) { BreedingSources::OpenButton(b, QStringLiteral("Add to Lib")); },
                                     [this](QvmBut &) { BUT_ADD_Changed(); });
  write_ = BreedingSources::MakeMember(this, -1, {255, 2, 92, 18},
                                       [](QvmBut &b) { BreedingSources::OpenButton(b, QStringLiteral("Write")); },
                                       [this](QvmBut &) { BUT_WRITE_Changed(); });

  // The LEDs stacked from the grid's top, their codes, the grid's rows and
  // the scroll bar tied to it.
  int y = grid_->y();
  // With the table at 57 and steps of 19, LED 0 stands at 57 and LED 23 at 494. y ends at 513,
  // which puts LED 100 at 517 and the reset button at 543, whatever top it was made with.
  for (int n = 0; n <= 23; ++n, y += kRowStep) leds_[n]->move(leds_[n]->x(), y);
  leds_[100]->move(leds_[100]->x(), y + 4);
  reset_->move(reset_->x(), y + 30);
  // Must be done before an LED can be clicked, since the click passes GroupType on as the group to
  // exclude.
  for (const auto &[index, code] : kLeds) leds_[index]->GroupType = code;
  SetParGrid();
  ls_->LSB = grid_;
  // Comes last, when the bar has its table and the table its rows.
  ls_->SetMax();
}

// Gives null for an index without an LED, such as 24, where leds_[index] would insert an empty
// entry.
LedCheckClass *GenFilters_cont::EXCLF(int index) const {
  const auto it = leds_.find(index);
  return it == leds_.end() ? nullptr : it->second;
}

// Rebuilds the table with one row for each parameter from 0 to GenPar_Count inclusive, so a count
// of 3 gives the rows 000 to 003. Rows must stay in this order without gaps, because the handlers
// use the row number as the index into the filter. The new boxes are all unticked; LoadPref is
// what shows the stored filter.
void GenFilters_cont::SetParGrid() {
  const QSignalBlocker quiet(grid_);
  grid_->setRowCount(0);
  for (std::int64_t i = 0; i <= GEN_OBJ.GenPar_Count; ++i) {
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    grid_->SetText(row, 0, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    auto *box = new QTableWidgetItem;
    box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    box->setCheckState(Qt::Unchecked);
    grid_->setItem(row, 1, box);
    grid_->SetText(row, 2, QString::fromStdString(GEN_OBJ.GenPar_Desc[std::size_t(i)]));
  }
}

// Changes the box without the table's itemChanged signal. With it, each box set by code would come
// back through PPGrid_CellAction and raise Changed again.
void GenFilters_cont::SetBox(int row, bool ticked) {
  QTableWidgetItem *box = grid_->item(row, 1);
  if (!box) return;
  const QSignalBlocker quiet(grid_);
  box->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool GenFilters_cont::Ticked(int row) const {
  const QTableWidgetItem *box = grid_->item(row, 1);
  return box && box->checkState() == Qt::Checked;
}

void GenFilters_cont::PPGrid_CellAction(int row, int column, bool ticked) {
  if (row < 0 || column != 1 || Declarations::GONOT || !GEN_OBJ.IsRow(row)) return;
  GEN_OBJ.set_ParFilter(row, ticked);
  Changed();
}

// A click on a row's number or name toggles the row as its box does, so the
// host's morph follows the shown exclusions.
void GenFilters_cont::PPGrid_CellClick(int row, int column) {
  // Column 1 is left out because its box already reports through itemChanged; handling the click
  // as well would toggle the row twice.
  if (row < 0 || column == 1 || Declarations::GONOT || !GEN_OBJ.IsRow(row)) return;
  // The new state is the opposite of the stored filter, not of the box: 0 means the parameter is
  // not excluded, so the click excludes it.
  const bool on = GEN_OBJ.GF_FILTER[std::size_t(row)] == 0;
  GEN_OBJ.set_ParFilter(row, on);
  SetBox(row, on);
  Changed();
}

// Excludes or frees a whole group. The LED's state is stored under its index, while the parameters
// are found by the group code: LED 5 with code 212 sets button filter 5 and every parameter whose
// group is 212. Ticks made singly within the group are overwritten. Changed is left to the caller,
// so that a group raises it once and not for each row.
void GenFilters_cont::ExcludeParameters(int index, std::int64_t code, bool on) {
  GEN_OBJ.set_ButFilter(index, on);
  for (std::int64_t i = 0; i <= GEN_OBJ.GenPar_Count; ++i) {
    if (GEN_OBJ.GenPar_Group[std::size_t(i)] != code) continue;
    GEN_OBJ.set_ParFilter(i, on);
    SetBox(int(i), on);
  }
}

void GenFilters_cont::EXCLF_Clicked(LedCheckClass &led, int index) {
  ExcludeParameters(index, led.GroupType, led.Value);
  Changed();
}

void GenFilters_cont::ResetBut_Changed() {
  for (int i = 0; i < grid_->rowCount(); ++i) {
    // The filter is written only for rows that GEN_OBJ knows, but the box is cleared for each row
    // of the table.
    if (GEN_OBJ.IsRow(i)) GEN_OBJ.GF_FILTER[std::size_t(i)] = 0;
    SetBox(i, false);
  }
  {
    // Held just for this block, so it has ended by the time Changed runs its handler.
    const Declarations::Busy busy;
    for (const auto &[index, led] : leds_) {
      led->SetValue(false);
      GEN_OBJ.GF_BUTSET[std::size_t(index)] = 0;
    }
  }
  Changed();
}

// Needs the rows from SetParGrid, since SetBox skips a row without a box. The LEDs get their value
// directly and are repainted by hand, and Changed is not raised, as the filter itself stays the
// same.
void GenFilters_cont::LoadPref() {
  for (std::int64_t i = 0; i <= GEN_OBJ.GenPar_Count; ++i) SetBox(int(i), GEN_OBJ.GF_FILTER[std::size_t(i)] != 0);
  for (const auto &[index, led] : leds_) {
    led->Value = GEN_OBJ.GF_BUTSET[std::size_t(index)] != 0;
    led->update();
  }
}

void GenFilters_cont::BUT_ADD_Changed() {
  // Does nothing while there is no edited program.
  if (Declaration_Module::EVL_EDIT) AddToWin().AddToLib(*Declaration_Module::EVL_EDIT);
}

void GenFilters_cont::BUT_WRITE_Changed() { Add_MIDI_Module::req_DUMP_toWRITE(); }

// The smallest size that still shows the fixed controls. The table and its scroll bar are left out
// because the table's height follows the panel in ResizeMe; counting them would keep the panel
// from shrinking again. reach starts as Qt's invalid size of -1 x -1, which is returned if no
// child counts.
QSize GenFilters_cont::LeastSize() const {
  QSize reach;
  for (const QWidget *c : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    if (c != grid_ && c != ls_ && !c->isHidden()) reach = reach.expandedTo(ContentPanel::Reach({c}));
  return reach;
}

void GenFilters_cont::ResizeMe(int h) {
  if (h < 10) return;
  resize(width(), h);
  // The table takes what is left below its top, less a margin of 10: a height of 600 gives 600 -
  // 57 - 10 = 533. At 70 only 3 would remain, so the panel shrinks but the table keeps its height.
  const int g = height() - grid_->y() - 10;
  if (g < 10) return;
  grid_->resize(grid_->width(), g);
  // The number of visible rows has changed with the height, so the bar's range is worked out
  // again.
  ls_->SetMax();
}

void GenFilters_cont::Event_Open() { OpenMe(); }

void GenFilters_cont::Event_Paint(QPainter &g, const QRegion &) {
  g.setPen(QColor::fromRgb(kLabel));
  g.setFont(MakeFont(QStringLiteral("Helvetical"), 11, true));
  const int top = grid_->y(), left = grid_->x();
  DrawText(g, QStringLiteral("Exclude Program Parameters:"), 6, top - 20);
  g.setFont(MakeFont(QStringLiteral("Helvetical"), 11));
  DrawText(g, QStringLiteral("No."), left + 8, top - 5);
  DrawText(g, QStringLiteral("E"), left + 40, top - 5);
  DrawText(g, QStringLiteral("Parameters"), left + 70, top - 5);
  // Labels take their places from the LEDs, so they follow when the LEDs are moved; with LED 1 at
  // 2 the text begins at 25.
  const int x = leds_.at(1)->x() + 23;
  for (int n = 0; n <= 23; ++n) {
    const LedCheckClass *led = leds_.at(n);
    // The text is looked up by the LED's group code, not its index, and a group without a name
    // gets no label. LED 100 lies outside this loop and has a fixed label below.
    const QString name = QString::fromStdString(Generators_Module::ParGroupName(led->GroupType));
    if (!name.isEmpty()) DrawText(g, name, x, led->y() + 12);
  }
  DrawText(g, QStringLiteral("PROGRAM NAME"), x, leds_.at(100)->y() + 12);
}

} // namespace vez3::ui
