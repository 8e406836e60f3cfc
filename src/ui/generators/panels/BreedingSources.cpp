/*
 * Builds the source buttons and program grids of the breeding panels and answers what they show. A
 * button's Index ties it together: it picks the caption when the button opens and the fill when
 * the panel passes it to FillFromSource. A fill leaves bank and program numbers in the grid's BN
 * and PR, and captions and the selected program are looked up from these on request, so no program
 * text is stored here.
 */
#include "ui/generators/panels/BreedingSources.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/model/Declaration_Module.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/QvmGridCont.h"

namespace vez3::ui::BreedingSources {

QvmBut *MakeMember(QWidget *panel, int index, Design design, std::function<void(QvmBut &)> openMe,
                   std::function<void(QvmBut &)> changed) {
  auto *b = new QvmBut(panel);
  b->Index = index;
  b->Caption = QStringLiteral("BANKS");
  b->setGeometry(design.left, design.top, design.width, design.height);
  b->setFocusPolicy(Qt::NoFocus);
  // The handler holds a plain pointer to the button that owns it, so the pointer is good for as
  // long as the handler exists.
  b->OpenMe = [b, openMe = std::move(openMe)] { openMe(*b); };
  b->Changed = [b, changed = std::move(changed)] { changed(*b); };
  return b;
}

QvmGridCont *MakeGrid(QWidget *panel, Design design, std::function<void(std::int64_t row)> valueChanged) {
  auto *g = new QvmGridCont(panel);
  // The style is applied here, not when the grid opens, so that a fill before
  // the first showing keeps its rows.
  g->Set_Style(1);
  g->SetRows({}, {});
  g->OpenMe = [] { return true; };
  g->setFocusPolicy(Qt::StrongFocus);
  g->setGeometry(design.left, design.top, design.width, design.height);
  // Asked for cell by cell, so a refilled grid shows its new rows without being given any text.
  g->GetCaption = [g](std::int64_t row, std::int64_t column) { return RowCaption(*g, row, column); };
  g->ValueChanged = std::move(valueChanged);
  return g;
}

void OpenButton(QvmBut &button, const QString &caption) {
  button.SetMe(QString(), QvmBut::kRaiseChanged, QvmBut::kSkinned18);
  button.Caption = caption;
}

void OpenSourceButton(QvmBut &button) {
  const std::int64_t i = button.Index;
  QString caption;
  if (i >= 0 && i <= 7) caption = QString::fromStdString(NewLibrary_Module::Bank_Name_Buttons(i));
  else if (i == kArps) caption = QStringLiteral("Arps");
  else if (i == kByCategory) caption = QStringLiteral("By Category");
  else if (i == kFromKids) caption = QStringLiteral("From Kids");
  OpenButton(button, caption);
}

void FillFromSource(QvmGridCont &grid, int index) {
  if (index >= 0 && index <= 7) grid.Populate_Bank(index);
  else if (index == kArps) grid.Populate_Arp();
  else if (index == kByCategory) grid.Populate_Cat_Menu();
  else if (index == kFromKids) grid.Populate_FromKids();
}

namespace {
// The row must lie within Rows and both vectors, as nothing here makes the three agree: with Rows
// at 10 and eight entries in BN, row 9 is refused. The test for a negative row must precede the
// casts to size_t, which would turn -1 into a huge index.
bool RowInRange(const QvmGridCont &grid, std::int64_t row) {
  return row >= 0 && row < grid.Rows && row < std::int64_t(grid.BN.size()) && row < std::int64_t(grid.PR.size());
}
} // namespace

QString RowCaption(const QvmGridCont &grid, std::int64_t row, std::int64_t column) {
  if (!RowInRange(grid, row)) return {};
  const std::int64_t bank = grid.BN[std::size_t(row)], program = grid.PR[std::size_t(row)];
  if (column == 0) return QString::fromStdString(Declaration_Module::FormatPrg(bank, program));
  // Tested before the slot is looked up, so other columns cost no lookup.
  if (column != 1 && column != 2) return {};
  Declaration_Module::ProgramRef p = Declaration_Module::Slot(bank, program);
  if (!p) return {};
  return column == 1 ? ProgramRows::NameText(p->Name()) : ProgramRows::CategoryText(p->Category());
}

P3_program *SelectedProgram(const QvmGridCont &grid) {
  if (!RowInRange(grid, grid.Row)) return nullptr;
  // The raw pointer comes from a temporary reference and owns nothing; use it at once and don't
  // keep it.
  return Declaration_Module::Slot(grid.BN[std::size_t(grid.Row)], grid.PR[std::size_t(grid.Row)]).get();
}

} // namespace vez3::ui::BreedingSources
