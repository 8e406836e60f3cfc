/*
 * Builds the window that lists the banks found by a load and passes them on to the synthesizer or
 * the library. The callbacks set by InstallPstLoader fetch or create the window, its load methods
 * fill `model_`, and Loaded copies the rows into the two tables and shows it. From then on the
 * buttons change the model first and Sync carries the result to the widgets, so the model holds
 * the state and the widgets only mirror it. Transfers go through the callbacks of
 * loaderServices(), which are tested before use because they can be unset.
 */
#include "ui/files/PstLoader.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

#include "core/banks/NewLibrary_Module.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/keyboard/Key_Play_Module.h"
#include "core/model/SendPrograms.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/ListGestures.h"
#include "ui/controls/LcdListBox.h"

namespace vez3::ui {

namespace {

// A QPointer turns null by itself when the window is destroyed, which is how PstLoader() knows
// that it has to build a new one after a close.
QPointer<PstLoaderWindow> instance;
MenuBarSlot menuPst;

constexpr int kWidth = 710, kHeight = 348;
const char *kNoTransfer = "Sending banks to the synthesizer is not available.";
const char *kFactoryOverUser =
    "The factory presets are listed as banks 1 to 4: write them over the user banks U-1 to U-4?";

QString Q(const std::string &s) { return QString::fromStdString(s); }

// The overview's cells: black, with the text colour of its column, black text
// on the selected or current row over the selection's highlight.
class ContDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    g->fillRect(option.rect, Qt::black);
    const auto *view = qobject_cast<const QTableWidget *>(parent());
    const bool marked = (option.state & QStyle::State_Selected) || (view && view->currentRow() == index.row());
    if (option.state & QStyle::State_Selected) g->fillRect(option.rect, option.palette.highlight());
    g->setPen(QColor::fromRgb(PstLoaderModel::ContTextColour(index.column(), marked)));
    g->setFont(option.font);
    g->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
  }
};

QPushButton *Bevel(QWidget *parent, const QString &caption, int x, int y, const QFont &font) {
  auto *b = new QPushButton(caption, parent);
  b->setGeometry(x, y, 80, 18);
  b->setFont(font);
  // Checkable, so that Sync can show the chosen source and destination as pressed buttons.
  b->setCheckable(true);
  // A click on such a button leaves the keyboard focus where it was.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QLabel *Label(QWidget *parent, const QString &text, int x, int y, int w, int h, const QFont &font) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  return l;
}

// Sets the columns from the left and leaves the others alone: {10, 100} touches the first two of
// the overview, whose last column stretches over the rest.
void SetWidths(QTableWidget *list, std::initializer_list<int> widths) {
  int c = 0;
  for (int w : widths) list->setColumnWidth(c++, w);
}

} // namespace

// The second text of each command is the name under which the constructor binds its handler, so a
// name changed here must be changed there too.
std::vector<MenuSpec> MenuPstTable() {
  return {
      {"", "FileMenu", "&File"},
      {"FileMenu", "FileLoadAllData", "Load All VEZ 3 Data"},
      {"FileMenu", "FileLoadProgramBank", "Load Program Bank"},
      {"FileMenu", "FileLoadSysexFile", "Load Sysex File"},
      {"FileMenu", "UntitledSeparator", "-"},
      {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", -1, true, MenuKind::Quit},
  };
}

MenuBar &MenuPst() { return SingleMenuBar(menuPst, MenuPstTable); }

// Creates the widgets, then the menu handlers, then the size. Sync has to come last, as it uses
// the labels, buttons and both lists without testing them for null.
PstLoaderWindow::PstLoaderWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Bank Loader"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  QWidget *c = content();
  const QFont font = MakeFont(QStringLiteral("System"), 11);

  statC_ = Label(c, QStringLiteral("-"), 11, 8, 655, 16, font);
  staticText_[0] = Label(c, QStringLiteral("Data:"), 11, 36, 75, 16, font);
  staticText_[1] = Label(c, QStringLiteral("Contents:"), 145, 36, 117, 16, font);
  staticText_[2] = Label(c, QStringLiteral("Load to:"), 511, 36, 75, 16, font);

  ldbank_ = new List_BoxClass(c);
  ldbank_->setGeometry(145, 56, 350, 249);
  ldbank_->setColumnCount(3);
  ldbank_->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category")});
  ldbank_->horizontalHeader()->setVisible(true);
  ldbank_->horizontalHeader()->setSectionsClickable(false);
  ldbank_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ldbank_->setSortingEnabled(false);
  ldbank_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ldbank_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ldbank_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ldbank_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ldbank_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ldbank_->OpenMe = [this] { SetWidths(ldbank_, {70, 160, 150}); };
  // A table's mouse presses arrive at its viewport, so the filter sits there and not on the list
  // itself.
  ldbank_->viewport()->installEventFilter(this);
  ldbank_->hide();
  // The list opens with the window (its own look, then the design widths),
  // not when a bank is first shown in it.
  QShowEvent opening;
  // sendEvent delivers at once and does not take the event over, so an event on the stack is fine
  // here.
  QCoreApplication::sendEvent(ldbank_, &opening);

  contList_ = new QTableWidget(c);
  contList_->setGeometry(140, 59, 346, 245);
  contList_->setColumnCount(3);
  contList_->horizontalHeader()->hide();
  contList_->verticalHeader()->hide();
  contList_->setSortingEnabled(false);
  contList_->setShowGrid(false);
  contList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  contList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  contList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  contList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  contList_->setFont(MakeFont(QStringLiteral("Arial"), 12));
  contList_->verticalHeader()->setDefaultSectionSize(18);
  contList_->horizontalHeader()->setStretchLastSection(true);
  // The list as parent does two jobs: it owns the delegate, and the delegate's paint() casts its
  // parent() back to the table to find the current row.
  contList_->setItemDelegate(new ContDelegate(contList_));
  contList_->setStyleSheet(QStringLiteral("QTableWidget { background: black; }"));
  contList_->hide();

  for (int i = 0; i < PstLoaderModel::kRows; ++i) {
    const QString caption = Q(PstLoaderModel::BankNameShort(i));
    pushL_[i] = Bevel(c, caption, 11, PstLoaderModel::kPushLTop[i], font);
    noP_[i] = Label(c, QStringLiteral("0"), 100, PstLoaderModel::kNoPTop[i], 35, 18, font);
    noP_[i]->setAlignment(Qt::AlignCenter);
    pushA_[i] = Bevel(c, caption, 511, PstLoaderModel::kPushATop[i], font);
    // The row number is captured by value, so each button keeps reporting its own row after the
    // loop has moved on.
    connect(pushL_[i], &QPushButton::clicked, this, [this, i] { PushL_Action(i); });
    connect(pushA_[i], &QPushButton::clicked, this, [this, i] { PushA_Action(i); });
  }
  pushSend_ = Bevel(c, QStringLiteral("SEND"), 617, PstLoaderModel::kPushSendTop, font);
  // SEND acts once per click and has no pressed state to show, so the checkable setting from Bevel
  // is taken back.
  pushSend_->setCheckable(false);
  pushAll_ = new QPushButton(QStringLiteral("Send to Oridinal Locations"), c);
  pushAll_->setGeometry(392, 312, 200, 24);
  pushAll_->setFont(font);
  butClose_ = new QPushButton(QStringLiteral("Done"), c);
  butClose_->setGeometry(617, 312, 80, 24);
  butClose_->setFont(font);
  butClose_->setDefault(true);
  butClose_->setAutoDefault(true);
  connect(pushSend_, &QPushButton::clicked, this, [this] { PushSend_Action(); });
  connect(pushAll_, &QPushButton::clicked, this, [this] { PushAll_Action(); });
  connect(butClose_, &QPushButton::clicked, this, [this] { close(); });

  MenuPst().install(this, &handlers_);
  // The comma expression closes the window and then yields true. With WA_DeleteOnClose Qt defers
  // the deletion, so this handler, which the window itself owns, can still return.
  handlers_.bind(QStringLiteral("FileQuit"), [this](int) { return close(), true; });
  handlers_.bind(QStringLiteral("FileLoadSysexFile"), [](int) {
    Files_Module::F_LOAD(15, std::string(), 98, 0);
    return true;
  });
  handlers_.bind(QStringLiteral("FileLoadProgramBank"), [](int) {
    File_Manager::Load_Single_Bank_As(0, std::string());
    return true;
  });
  handlers_.bind(QStringLiteral("FileLoadAllData"), [](int) {
    File_Manager::App_Load_ALL_UserData();
    return true;
  });
  MenuBar::RefreshAll();

  // kHeight measures the content alone, so the menu bar's height is added on top: a bar of 22
  // makes the window 370 high. The height is asked for after the menu is installed, when the bar
  // has its entries.
  const int bar = menuBar()->sizeHint().height();
  setMinimumSize(kWidth, kHeight + bar);
  setMaximumSize(32000, 32000);
  resize(kWidth, kHeight + bar);
  Sync();
}

PstLoaderWindow::~PstLoaderWindow() = default;

// Copies in one direction only, from model to widgets. A checkable button flips itself when
// clicked, and setChecked puts it back to what the model decided. It emits toggled but not
// clicked, so no action is started again from here.
void PstLoaderWindow::Sync() {
  const PstLoaderModel &m = model_;
  statC_->setText(Q(m.StatC));
  for (int i = 0; i < PstLoaderModel::kRows; ++i) {
    pushL_[i]->setVisible(m.PushL_Visible[i]);
    pushL_[i]->setChecked(m.PushL_Value[i]);
    pushA_[i]->setVisible(m.PushA_Visible[i]);
    pushA_[i]->setChecked(m.PushA_Value[i]);
    noP_[i]->setVisible(m.NoP_Visible[i]);
    noP_[i]->setText(Q(m.NoP_Text[i]));
  }
  pushSend_->move(617, m.PushSend_Top);
  pushSend_->setVisible(m.PushSend_Visible);
  pushAll_->setVisible(m.PushAll_Visible);
  contList_->setVisible(m.ContList_Visible);
  ldbank_->setVisible(m.LDbank_Visible);
}

// clearContents deletes the old items and setItem hands each new one to the table, so nothing
// needs freeing here. Row r of the table is entry r of `rows`; empty rows leave an empty table.
void PstLoaderWindow::Fill(QTableWidget *list, const std::vector<PstLoaderModel::Row> &rows) {
  list->clearContents();
  list->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto &row = rows[static_cast<std::size_t>(r)];
    list->setItem(r, 0, new QTableWidgetItem(Q(row.c0)));
    list->setItem(r, 1, new QTableWidgetItem(Q(row.c1)));
    list->setItem(r, 2, new QTableWidgetItem(Q(row.c2)));
  }
}

void PstLoaderWindow::Loaded(bool found, const std::string &title) {
  if (!found) {
    // Nothing found: the window keeps what it showed.
    MsgBox(Q(PstLoaderModel::NoDataMessage(title)));
    // A window built for this load and never shown goes again.
    if (!isVisible()) deleteLater();
    return;
  }
  Fill(contList_, model_.ContRows);
  SetWidths(contList_, {10, 100});
  Fill(ldbank_, model_.LDRows);
  if (model_.LDbank_Visible) SetWidths(ldbank_, {80, 160, 140});
  // The tables and widgets are brought up to date before the window comes to the front, so it
  // never appears with the previous load's contents.
  Sync();
  ShowInFront(this);
}

void PstLoaderWindow::Load_SysexToBanks(const std::string &title, std::int64_t destination) {
  const bool found = model_.Load_SysexToBanks(VOD_FileL_Module::SysexCol, title, destination);
  // Changed only after a successful load: when nothing was found the earlier contents stay, and so
  // must the flag that describes them.
  if (found) factoryPresets_ = false;
  Loaded(found, title);
}

void PstLoaderWindow::Load_BanksToBanks(const Bytes &data, const std::string &title, std::int64_t destination) {
  const bool found = model_.Load_BanksToBanks(data, title, destination);
  // The title alone marks a load as the factory presets, by an exact match. Send_All asks for
  // confirmation while this flag is set.
  if (found) factoryPresets_ = title == NewLibrary_Module::kFactoryPresetsTitle;
  Loaded(found, title);
}

// A new source changes the program list but not the overview, so only `ldbank_` is refilled. The
// model must be told first, because LDRows is read right after it.
void PstLoaderWindow::PushL_Action(int i) {
  model_.button_Source(i);
  Fill(ldbank_, model_.LDRows);
  SetWidths(ldbank_, {80, 160, 140});
  Sync();
}

void PstLoaderWindow::PushA_Action(int i) {
  model_.button_Destination(i);
  Sync();
}

void PstLoaderWindow::PushSend_Action() {
  const std::string guard = model_.SendGuard();
  // The guard's text is the reason not to send; an empty text lets the send go ahead.
  if (!guard.empty()) return MsgBox(Q(guard), this);
  Send_Bank(model_.source_Bank, model_.destin_Bank);
}

// A source without a bank ends the call silently, whereas an unset send callback is reported to
// the user.
void PstLoaderWindow::Send_Bank(std::int64_t source, std::int64_t destination) {
  auto &s = Transmit_Support::loaderServices();
  BankClass *bank = model_.Bank(source);
  if (!bank) return;
  if (!s.Send_Bank) return MsgBox(kNoTransfer, this);
  s.Send_Bank(*bank, destination, true);
  // Follows the send, so the library is told about the destination only after the bank has been
  // handed over.
  NewLibrary_Module::UpdateProgramBanks(destination);
}

void PstLoaderWindow::Send_All() {
  const std::vector<std::int64_t> list = model_.LoadedBanks();
  if (list.empty()) return;
  auto &s = Transmit_Support::loaderServices();
  // Tested before the question below, so the user is not asked to confirm a transfer that cannot
  // take place.
  if (!s.Send_Selected) return MsgBox(kNoTransfer, this);
  if (factoryPresets_ && !YesNoBox(kFactoryOverUser, this)) return;
  std::vector<BankClass *> banks;
  // `banks` and `list` run in parallel: for a list of 0 and 2, banks[1] is the model's bank 2.
  // Both must keep the same order and length.
  for (std::int64_t k : list) banks.push_back(model_.Bank(k));
  s.Send_Selected(banks, list, true);
}

void PstLoaderWindow::CopyFrom_Bank(std::int64_t bank) {
  const BankClass *b = model_.Bank(bank);
  auto &s = Transmit_Support::loaderServices();
  if (!b || !s.copy_Add_ProgramsFromPstLoader) return;
  std::vector<const P3_program *> programs;
  // A selected row serves directly as the index into PRG, so `bank` has to be the one the list is
  // showing. Programs without a block, or whose size is not 4096, are left out without a message.
  // The vector holds pointers into the model's bank, not copies.
  for (int r : SelectedRows())
    if (b->PRG[static_cast<std::size_t>(r)].HasBlock() && b->PRG[static_cast<std::size_t>(r)].Size() == 4096)
      programs.push_back(&b->PRG[static_cast<std::size_t>(r)]);
  s.copy_Add_ProgramsFromPstLoader(programs);
}

std::vector<int> PstLoaderWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex &i : ldbank_->selectionModel()->selectedRows()) rows.push_back(i.row());
  // The selection can arrive in any order. Clicking row 7 and then row 3 still gives 3, 7, and the
  // menu's single-program action relies on the first entry being the topmost row.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Works on the selection as it was before the press, since the event filter runs ahead of the
// list. A disabled list swallows every press, while an ordinary press is let through so that the
// list can select. Entry 0 copies all selected programs, entry 2 uses only the topmost one, and
// any other result does nothing but still consumes the click.
bool PstLoaderWindow::LDbank_MouseDown(int x, int y, bool contextual) {
  if (!ldbank_->isEnabled()) return true;
  if (!contextual) return false;
  const std::int64_t source = model_.PressedSource();
  // A negative number means that no source is pressed, so there is no bank to offer a menu for.
  if (source < 0) return false;
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return false;
  const std::vector<std::string> items = model_.ContextItems(source, rows);
  // x and y count from the list's corner, so its place in the content area is added before
  // converting to screen coordinates.
  const QPoint at = content()->mapToGlobal(QPoint(ldbank_->x() + x, ldbank_->y() + y));
  const int chosen = Program_Module::PopMenu(items, at.x(), at.y());
  if (chosen == 0) {
    CopyFrom_Bank(source);
  } else if (chosen == 2) {
    // An empty slot leaves the edit buffer as it is: it must keep a valid program.
    BankClass *b = model_.Bank(source);
    if (b && b->PRG[static_cast<std::size_t>(rows[0])].OK())
      ZZZZZ::Send_Edit_Program(b->PRG[static_cast<std::size_t>(rows[0])], true);
  }
  return true;
}

bool PstLoaderWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ldbank_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto *e = static_cast<QMouseEvent *>(event);
    const bool contextual = ListGestures::IsMenuClick(e);
    // The event counts from the viewport, LDbank_MouseDown from the list. With a header 24 high
    // and no frame, y 10 becomes 34.
    const QPoint p = ldbank_->viewport()->mapTo(ldbank_, e->position().toPoint());
    if (LDbank_MouseDown(p.x(), p.y(), contextual)) return true;
  }
  return Window::eventFilter(watched, event);
}

// A single character 27 (Escape) closes the window and 13 (Return) clicks "Done", which closes it
// as well. Every other key, including texts longer than one character, goes on to the note player,
// whose answer is returned.
bool PstLoaderWindow::Event_KeyDown(const QString &key) {
  if (key.size() == 1 && key.at(0).unicode() == 27) {
    close();
    return false;
  }
  // Return presses the default button, "Done".
  if (key.size() == 1 && key.at(0).unicode() == 13) {
    butClose_->click();
    return true;
  }
  return Key_Play_Module::PlayNoteON(key.toStdString());
}

// Moves the lower buttons with the corner and stretches only the program list. A content area of
// 800 by 400 puts "Done" at 710, 364, "Send" beside it at 392, 364, and makes the list 400 - 56 -
// 40 = 304 high.
void PstLoaderWindow::ResizeMe() {
  const int w = content()->width(), h = content()->height();
  butClose_->move(w - 90, h - 36);
  pushAll_->move(392, butClose_->y());
  ldbank_->resize(ldbank_->width(), h - ldbank_->y() - 40);
}

// The design places stand until the window's size first changes.
void PstLoaderWindow::Event_Resizing() {
  // The test is needed because ResizeMe does not reproduce the design exactly: at 710 by 348 it
  // would put "Done" at 620 instead of 617 and make the list 252 high instead of 249. Once
  // `resized_` is set, a return to the design size goes through ResizeMe too.
  if (!resized_ && content()->size() == QSize(kWidth, kHeight)) return;
  resized_ = true;
  ResizeMe();
}

void PstLoaderWindow::Event_Resized() { Event_Resizing(); }

PstLoaderWindow &PstLoader() {
  // No parent owns the window: it is deleted when closed, or by Loaded when a load finds nothing
  // and it was never shown.
  if (!instance) instance = new PstLoaderWindow;
  return *instance;
}

// Never builds a window, unlike PstLoader(), so it suits callers that only want to know whether
// one exists.
PstLoaderWindow *PstLoaderOpen() { return instance.data(); }

// Registers the callbacks without creating a window; that happens when a load first calls one of
// them.
void InstallPstLoader() {
  FileServices &f = fileServices();
  f.Load_SysexToBanks = [](const std::string &title, int destination) {
    PstLoader().Load_SysexToBanks(title, destination);
  };
  f.Load_BanksToBanks = [](const Bytes &data, const std::string &title, int destination) {
    PstLoader().Load_BanksToBanks(data, title, destination);
  };
}

} // namespace vez3::ui
