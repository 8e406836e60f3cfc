/*
 * Builds and runs the program bank manager: a bank list and a library list with category boxes and
 * arrows between them. Controls are created strictly in the order of the design table, which also
 * gives their places and tab order; Event_Open then lays them out once, and later resizes change
 * only the lists' heights. The current bank and program live in Program_Module, so handlers set
 * them there and DISPLAY_BANK redraws from them. P_BANK() makes the window on demand, whereas the
 * refresh callbacks set up in InstallLibrarian act only on one that already exists.
 */
#include "ui/librarian/P_BANK.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>

#include "core/banks/NewLibrary_Module.h"
#include "core/files/File_Manager.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/SendPrograms.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "ui/app/MOKBox.h"
#include "ui/banks/CatBankCont.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "core/library/Library_Class.h"
#include "ui/librarian/CategoryName.h"
#include "ui/library/AddToWin.h"
#include "ui/library/CatBox_Class.h"
#include "ui/library/ListBox_ProgLib_Class.h"
#include "ui/menus/Commands.h"
#include "ui/menus/MenuBars.h"

namespace vez3::ui {

namespace {
namespace NL = NewLibrary_Module;
namespace DM = Declaration_Module;

// The one window, or null. The destructor clears it, so the pointer does not dangle however the
// window is deleted.
P_BANKWindow *instance = nullptr;

// The background once the window has opened (the design has 0x0F0F0F).
constexpr QRgb kBack = 0x282828;
constexpr std::int64_t kChanged = QvmBut::kRaiseChanged, kStyle = QvmBut::kSkinned18;

QString Q(const std::string &s) { return QString::fromStdString(s); }

// One row for each control: name, index (-1 for a control that has none) and place. The order is a
// contract with the CreateControls functions, which is why the ButB rows stand in three separate
// groups. A new row needs a matching Make call at the same point in the sequence.
std::vector<P_BANKWindow::Design> MakeDesign() {
  std::vector<P_BANKWindow::Design> t = {
      {"LibGrid", -1, {686, 70, 307, 291}},       {"PrgGrid", -1, {6, 70, 376, 451}},
      {"ButB", 0, {6, 42, 43, 18}},               {"ButB", 1, {53, 42, 43, 18}},
      {"ButB", 2, {100, 42, 43, 18}},             {"ButB", 3, {147, 42, 43, 18}},
      {"but_Bank_LOAD", -1, {6, 3, 60, 18}},      {"but_Bank_SAVE", -1, {70, 3, 60, 18}},
      {"but_Bank_REC", -1, {134, 3, 60, 18}},     {"but_Bank_TRAN", -1, {198, 3, 60, 18}},
      {"but_Lib_LOAD", -1, {747, 3, 56, 18}},     {"but_Lib_AddCur", -1, {515, 3, 140, 18}},
      {"but_Lib_NEW", -1, {687, 3, 56, 18}},      {"PushEdL", -1, {927, 3, 56, 18}},
      {"PushEdB", -1, {322, 3, 60, 18}},          {"but_Lib_SAVE", -1, {807, 3, 56, 18}},
      {"but_Lib_IMPORT", -1, {867, 3, 56, 18}},   {"ButB", 4, {197, 42, 43, 18}},
      {"AutoBLD", -1, {122, 24, 130, 16}},        {"AutoLAA", -1, {686, 27, 116, 16}},
      {"but_ARROW_toLib", -1, {405, 87, 34, 141}}, {"but_ARROW_toBank", -1, {405, 245, 34, 141}},
      {"CurCLab", -1, {714, 44, 354, 20}},
  };
  // The boxes' design places never reach the screen: the opening moves them.
  for (int i = 0; i < P_BANKWindow::kCatBoxes; ++i) t.push_back({"CatBox", i, {448, 70 + 23 * i, 210, 20}});
  t.push_back({"NotifyT", -1, {485, 40, 172, 14}});
  t.push_back({"ButB", 5, {244, 42, 43, 18}});
  t.push_back({"ButB", 6, {291, 42, 43, 18}});
  t.push_back({"ButB", 7, {338, 42, 43, 18}});
  // The field's design place is above the content's top edge, and it is created hidden.
  t.push_back({"CatText", -1, {604, -48, 80, 22}});
  return t;
}

// Hands the label back so that the call can wrap a Make call.
QLabel *MakeLabel(QLabel *l, int pixels, bool bold) {
  l->setText(QStringLiteral("-"));
  l->setFont(MakeFont(QStringLiteral("System"), pixels, bold));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  l->setWordWrap(false);
  return l;
}

} // namespace

const std::vector<P_BANKWindow::Design> &P_BANKWindow::DesignTable() {
  // Built on the first call and unchanged after it, so references to its rows stay valid.
  static const std::vector<Design> table = MakeDesign();
  return table;
}

// Takes the next row of the design table and creates its control, checking that caller and table
// agree. Asking for ButB 4 straight after ButB 3 would meet the row of but_Bank_LOAD and throw, so
// a wrong order shows at once instead of misplacing controls. Asking for more controls than there
// are rows throws too, from at().
template <class T> T *P_BANKWindow::Make(const char *name, int index) {
  const Design &d = DesignTable().at(designAt_++);
  if (QString::fromLatin1(d.name) != QLatin1String(name) || d.index != index)
    throw std::logic_error(std::string("librarian controls out of order at ") + name);
  T *w;
  // Only a category box takes its index in the constructor. The choice is made at compile time, so
  // a control class needs just the constructor that is used for it.
  if constexpr (std::is_same_v<T, CatBox_Class>) w = new T(index, content());
  else w = new T(content());
  w->setObjectName(QString::fromLatin1(name));
  w->setProperty("Index", index);
  w->setGeometry(d.rect);
  // Controls start without keyboard focus; the two lists and the name field are given it back
  // after they are made.
  w->setFocusPolicy(Qt::NoFocus);
  // Kept in order of creation, which CreateControls turns into the tab order.
  controls_.push_back(w);
  return w;
}

CatBox_Class *P_BANKWindow::Box(int index) {
  auto *box = Make<CatBox_Class>("CatBox", index);
  box->textcolor = Qt::white;
  box->setHost(this);
  return box;
}

QvmBut *P_BANKWindow::Button(const char *name, int index) {
  auto *b = Make<QvmBut>(name, index);
  b->Index = index;
  // Stands only until the button's OpenMe callback sets its own caption.
  b->Caption = QStringLiteral("BANKS");
  return b;
}

P_BANKWindow::P_BANKWindow() {
  setWindowTitle(QStringLiteral("Program Bank Manager"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  setHidesOnClose(true);
  content()->setAutoFillBackground(false);
  CreateControls();
  menuBar_ = &Menu_Bank();
  menuBar_->install(this, &handlers_);
  AddMenuHandlers();
  // The menu bar takes part of the window's height, so its hint, read once the menu is installed,
  // is added to the sizes meant for the content.
  const int bar = menuBar()->sizeHint().height();
  setMinimumSize(kMinWidth, kMinHeight + bar);
  setMaximumSize(32000, 32000);
  resize(kWidth, kHeight + bar);
}

P_BANKWindow::~P_BANKWindow() {
  if (instance == this) instance = nullptr;
}

void P_BANKWindow::CreateControls() {
  // The three calls share the running position in the design table, so swapping them makes Make
  // throw.
  CreateControls0();
  CreateControls1();
  CreateControls2();
  // Tab positions follow the order of creation.
  for (std::size_t i = 1; i < controls_.size(); ++i) setTabOrder(controls_[i - 1], controls_[i]);
}

// Tab positions 1 to 27: the lists, the buttons, the LEDs, the arrows, the
// label and the first four category boxes.
void P_BANKWindow::CreateControls0() {
  libGrid_ = Make<ListBox_ProgLib_Class>("LibGrid");
  libGrid_->setFocusPolicy(Qt::StrongFocus);
  libGrid_->setHost(this);
  libGrid_->installEventFilter(this);
  prgGrid_ = Make<ListBox_Prog_Class>("PrgGrid");
  prgGrid_->setFocusPolicy(Qt::StrongFocus);
  // The list asks through this callback when it needs the answer, so a click on the LED counts
  // from the next question on without any handler of its own.
  prgGrid_->isAUTO = [this] { return PrgGrid_isAUTO(); };
  prgGrid_->installEventFilter(this);
  for (int i = 0; i < 4; ++i) butB_[static_cast<std::size_t>(i)] = Button("ButB", i);
  bankLoad_ = Button("but_Bank_LOAD");
  bankSave_ = Button("but_Bank_SAVE");
  bankRec_ = Button("but_Bank_REC");
  bankTran_ = Button("but_Bank_TRAN");
  libLoad_ = Button("but_Lib_LOAD");
  libAddCur_ = Button("but_Lib_AddCur");
  libNew_ = Button("but_Lib_NEW");
  pushEdL_ = Button("PushEdL");
  pushEdL_->setToolTip(QStringLiteral("Edit Program from Library"));
  pushEdB_ = Button("PushEdB");
  pushEdB_->setToolTip(QStringLiteral("Edit Program from the Bank"));
  libSave_ = Button("but_Lib_SAVE");
  libImport_ = Button("but_Lib_IMPORT");
  butB_[4] = Button("ButB", 4);
  autoBLD_ = Make<LedCheckClassLb>("AutoBLD");
  autoBLD_->setToolTip(QStringLiteral("If enabled, selected programs in the bank will be automatically sent to the "
                                      "edit buffer instead of changing programs in the bank."));
  autoLAA_ = Make<LedCheckClassLb>("AutoLAA");
  autoLAA_->setToolTip(
      QStringLiteral("If enabled, selected library programs will be sent to automatically to the edit buffer."));
  arrowToLib_ = Make<ArrowButton>("but_ARROW_toLib");
  arrowToLib_->Facing = 1;
  arrowToBank_ = Make<ArrowButton>("but_ARROW_toBank");
  arrowToBank_->Facing = 0;
  curCLab_ = MakeLabel(Make<QLabel>("CurCLab"), 16, true);
  curCLab_->setAlignment(Qt::AlignCenter);
  for (int i = 0; i < 4; ++i) catBox_[static_cast<std::size_t>(i)] = Box(i);

  // Only buttons 0 to 4 exist by now. The empty places of 5 to 7 are skipped, and CreateControls1
  // wires those itself.
  for (QvmBut *b : butB_)
    if (b) {
      // The pointer is captured by value, so each callback keeps its own button after the loop has
      // moved on.
      b->OpenMe = [this, b] { ButB_OpenMe(*b); };
      b->Changed = [this, b] { ButB_Changed(*b); };
    }
  // Gives a button a fixed caption when it opens. The callback keeps the bare pointer to the text,
  // so pass string literals, which last as long as the program; a temporary string's text would be
  // gone by the time it is read.
  const auto open = [](QvmBut *b, const char *caption) {
    b->OpenMe = [b, caption] {
      b->SetMe(QString(), kChanged, kStyle);
      b->SetCaption(QString::fromLatin1(caption));
    };
  };
  open(bankLoad_, "Load");
  open(bankSave_, "Save");
  open(bankRec_, "Receive");
  open(bankTran_, "Transmit");
  open(libLoad_, "Load");
  open(libAddCur_, "Add Current Program");
  open(libNew_, "New");
  open(libSave_, "Save");
  open(libImport_, "Import");
  pushEdB_->OpenMe = [this] { pushEdB_->SetMe(QStringLiteral("Edit"), kChanged, kStyle); };
  pushEdL_->OpenMe = [this] { pushEdL_->SetMe(QStringLiteral("Edit"), kChanged, kStyle); };
  bankLoad_->Changed = [this] { but_Bank_LOAD_Changed(); };
  bankSave_->Changed = [this] { but_Bank_SAVE_Changed(); };
  bankRec_->Changed = [this] { but_Bank_REC_Changed(); };
  bankTran_->Changed = [this] { but_Bank_TRAN_Changed(); };
  pushEdB_->Changed = [this] { PushEdB_Changed(); };
  libAddCur_->Changed = [this] { but_Lib_AddCur_Changed(); };
  libLoad_->Changed = [this] { but_Lib_LOAD_Changed(); };
  libNew_->Changed = [this] { but_Lib_NEW_Changed(); };
  libSave_->Changed = [this] { but_Lib_SAVE_Changed(); };
  libImport_->Changed = [this] { but_Lib_IMPORT_Changed(); };
  pushEdL_->Changed = [this] { PushEdL_Changed(); };
  autoLAA_->Clicked = [this] { AutoLAA_Clicked(); };
  arrowToLib_->Action = [this] { but_ARROW_toLib_Action(); };
  arrowToBank_->Action = [this] { but_ARROW_toBank_Action(); };
  autoBLD_->OpenMe = [this] {
    autoBLD_->Caption = QStringLiteral("Use Loaded Data");
    autoBLD_->tSize = 10;
  };
  autoLAA_->OpenMe = [this] {
    autoLAA_->Caption = QStringLiteral("Auto Audition");
    autoLAA_->tSize = 10;
  };
}

// Tab positions 28 to 57: the other boxes, the notice line, bank buttons 5-7.
void P_BANKWindow::CreateControls1() {
  // Carries on from the four boxes made in CreateControls0, so that catBox_ is filled without a
  // gap.
  for (int i = 4; i < kCatBoxes; ++i) catBox_[static_cast<std::size_t>(i)] = Box(i);
  // In the design boxes 20 to 29 are hidden.
  for (int i = 20; i < kCatBoxes; ++i) catBox_[static_cast<std::size_t>(i)]->hide();
  notifyT_ = MakeLabel(Make<QLabel>("NotifyT"), 10, false);
  notifyT_->installEventFilter(this);
  // These come after the notice line because the design table has them there. The wiring loop in
  // CreateControls0 ran before they existed, so it is repeated here.
  for (int i = 5; i < 8; ++i) {
    QvmBut *b = butB_[static_cast<std::size_t>(i)] = Button("ButB", i);
    b->OpenMe = [this, b] { ButB_OpenMe(*b); };
    b->Changed = [this, b] { ButB_Changed(*b); };
  }
}

// Tab position 58: the category name field, above the boxes.
void P_BANKWindow::CreateControls2() {
  catText_ = Make<QLineEdit>("CatText");
  catText_->setFocusPolicy(Qt::StrongFocus);
  catText_->setFont(MakeFont(QStringLiteral("System"), 11));
  catText_->setFrame(true);
  // Made opaque when it opens: white on black.
  catText_->setAutoFillBackground(true);
  catText_->setStyleSheet(QStringLiteral("QLineEdit { color: #FFFFFF; background: #000000; border: 1px solid #808080; }"));
  catText_->hide();
  // Lets eventFilter see Return and Enter before the field does.
  catText_->installEventFilter(this);
}

// ---- life cycle ----------------------------------------------------------------------

void P_BANKWindow::Event_Open() {
  background_ = QColor::fromRgb(kBack);
  Menu_Bank_SynthCaptions(*menuBar_);
  libAddCur_->setToolTip(QStringLiteral("Add current program to Library"));
  libNew_->setToolTip(QStringLiteral("New Library"));
  libLoad_->setToolTip(QStringLiteral("Load Library File"));
  libSave_->setToolTip(QStringLiteral("Save Library File"));
  libImport_->setToolTip(QStringLiteral("Import/Add programs from files"));
  // From here on Event_Resized passes resizes on to ResizeMe; earlier ones are ignored, as the
  // layout below has not been made yet.
  NL::Win_Lib_prg = true;

  // One layout, from the controls' design places; never computed again.
  const int x0 = prgGrid_->x() + prgGrid_->width() + 16;
  arrowToLib_->move(x0, arrowToLib_->y());
  arrowToBank_->move(x0, arrowToBank_->y());
  // With the design's widths the columns come out as x0 = 6 + 376 + 16 = 398 for the arrows, x1 =
  // 398 + 34 + 16 = 448 for the boxes and x2 = 448 + 210 + 16 = 674 for the library list.
  const int x1 = x0 + arrowToLib_->width() + 16;
  for (int i = 0; i < kCategories; ++i) {
    QWidget *box = catBox_[static_cast<std::size_t>(i)];
    // Boxes start level with the top of the bank list and follow every 23 pixels: box 2 lies at 70
    // + 46 = 116.
    box->move(x1, prgGrid_->y() + 23 * i);
    // Needed for boxes from 20 up, which were hidden when created; those at kCategories and above
    // are not shown here.
    box->show();
  }
  const int boxWidth = catBox_[0]->width();
  // Sits 20 pixels left of the middle of the boxes: 448 + (210 - 40 - 140) / 2 = 463, where exact
  // centring would give 483.
  libAddCur_->move(static_cast<int>(x1 + (boxWidth - 40 - libAddCur_->width()) / 2.0), libAddCur_->y());
  const int x2 = x1 + boxWidth + 16;
  libGrid_->move(x2, libGrid_->y());
  curCLab_->move(x2, curCLab_->y());

  DISPLAY_BANK();
  DISPLAY_CATS();
  // Comes last because the library list's height depends on its rows and on its place, both
  // settled above.
  ResizeMe();
}

void P_BANKWindow::ResizeMe() {
  const int h = content()->height();
  // Leaves 20 pixels free below the bank list: a content height of 541 gives 541 - 70 - 20 = 451,
  // the design height. The lower bound of 0 keeps a very small window from asking for a negative
  // height.
  prgGrid_->resize(prgGrid_->width(), std::max(0, h - prgGrid_->y() - 20));
  // The library list fits itself to its rows and the room left.
  libGrid_->setHeight();
}

void P_BANKWindow::Event_Resized() {
  if (NL::Win_Lib_prg) ResizeMe();
}

void P_BANKWindow::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(content()->rect(), background_);
  g.setFont(MakeFont(QStringLiteral("System"), 12));
  g.setPen(QColor::fromRgb(0xEBEBEB));
  // The y given to drawText is the text's baseline, so the word stands 6 pixels above the first
  // bank button.
  g.drawText(butB_[0]->x(), butB_[0]->y() - 6, QStringLiteral("Banks:"));
}

void P_BANKWindow::Event_Activate() {
  prgGrid_->Mouse().SetOpen(true);
  libGrid_->Mouse().SetOpen(true);
  // GONOT is true only while the row is selected here, which marks this selection as made by the
  // window and not by the user. A current program outside the list leaves the selection as it was.
  Declarations::GONOT = true;
  const auto row = Program_Module::Cur_SPr;
  if (row >= 0 && row < prgGrid_->rowCount()) prgGrid_->selectRow(static_cast<int>(row));
  Declarations::GONOT = false;
  content()->setFocus();
}

void P_BANKWindow::Event_Deactivate() {
  // Leaving the window while a category name is being typed stores the name, just as Return does;
  // it does not discard it.
  CatText_Hide();
  prgGrid_->Mouse().SetOpen(false);
  libGrid_->Mouse().SetOpen(false);
}

bool P_BANKWindow::Event_KeyDown(const QString &key) {
  // The key goes to the editor's shortcuts and counts as handled whatever they make of it.
  Call(editXServices().isShortcut, key.toStdString(), false);
  return true;
}

bool P_BANKWindow::Event_CancelClose(bool quitting) {
  // True cancels the close and the window is only hidden, so its lists and layout remain for the
  // next showing. When quitting, false lets the close go ahead.
  if (quitting) return false;
  hide();
  return true;
}

void P_BANKWindow::Event_Close() { NL::Win_Lib_prg = false; }

void P_BANKWindow::ShowMe() { ShowInFront(this); }

// Watches the lists and the notice line for the pointer entering, and the name field for keys.
// Other events, and keys that CatText_KeyDown does not claim, go on to the base class.
bool P_BANKWindow::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Enter) {
    if (watched == prgGrid_) PrgGrid_MouseEnter();
    else if (watched == libGrid_) LibGrid_MouseEnter();
    else if (watched == notifyT_) NotifyT_MouseEnter();
  } else if (watched == catText_ && event->type() == QEvent::KeyPress) {
    const auto *k = static_cast<QKeyEvent *>(event);
    // The keypad's Enter is passed as character 3, while the main Return key arrives with its own
    // text, character 13. CatText_KeyDown accepts either.
    const QString key = k->key() == Qt::Key_Enter ? QString(QChar(3)) : k->text();
    if (CatText_KeyDown(key)) return true;
  }
  return Window::eventFilter(watched, event);
}

// ---- bank side -----------------------------------------------------------------------

void P_BANKWindow::ButB_OpenMe(QvmBut &b) {
  b.SetMe(QString(), kChanged, kStyle);
  b.SetCaption(Q(NL::Bank_Name_Buttons(b.Index)));
}

void P_BANKWindow::ButB_Changed(QvmBut &b) {
  // Must be set before DISPLAY_BANK, which takes the bank to show from here and not from the
  // button.
  Program_Module::Cur_SBn = b.Index;
  DISPLAY_BANK();
}

// Tells the four bank buttons apart by the object names that Make gave them; any other name gets
// an empty text. Renaming a button in the design table means changing it here as well.
std::string P_BANKWindow::BankTooltip(const std::string &button, std::int64_t bank) {
  const std::string n = NL::Bank_Name_Long(bank);
  if (button == "but_Bank_LOAD") return "Load Bank";
  if (button == "but_Bank_SAVE") return "Save " + n + " Bank";
  if (button == "but_Bank_REC") return "Receive " + n + " Bank";
  if (button == "but_Bank_TRAN") return "Send " + n + " Bank to " + NL::SYNTH_NAME;
  return {};
}

void P_BANKWindow::DISPLAY_BANK() {
  const std::int64_t bank = Program_Module::Cur_SBn;
  prgGrid_->RefreshMe();
  Menu_Bank_BankCaptions(*menuBar_, static_cast<int>(bank));
  // Three of these tooltips name the bank, so they are written again whenever the bank changes.
  for (QvmBut *b : {bankLoad_, bankSave_, bankRec_, bankTran_})
    b->setToolTip(Q(BankTooltip(b->objectName().toStdString(), bank)));
}

void P_BANKWindow::but_Bank_LOAD_Changed() {
  Modal([] { NL::ProgLib_Load_Bank(Program_Module::Cur_SBn); });
}
void P_BANKWindow::but_Bank_SAVE_Changed() {
  Modal([] { NL::ProgLib_Save_Bank(Program_Module::Cur_SBn); });
}
void P_BANKWindow::but_Bank_REC_Changed() { NL::ProgLib_Receive_Bank(Program_Module::Cur_SBn); }
void P_BANKWindow::but_Bank_TRAN_Changed() {
  Modal([] { NL::ProgLib_Transmit_Bank(Program_Module::Cur_SBn); });
}

void P_BANKWindow::PushEdB_Changed() {
  ModPop::ProgramListMenu(11, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
  hide();
  // The editor is arranged here only if it already exists; showing it by name follows in either
  // case.
  if (Single<EditXWindow>::Exists()) EditX().EdP().ArrangeMe(0);
  Windows::ShowWindow("EditX");
}

bool P_BANKWindow::PrgGrid_isAUTO() { return autoBLD_->Value; }

// Tells whether the bank may be cleared, from the answer left in OKSelect: 1 saves first and
// passes on the save's result, 2 goes ahead without saving, and anything else keeps the bank.
bool P_BANKWindow::Bank_Warning() {
  switch (DM::OKSelect) {
  case 1:
    // The bank is cleared only once it was saved: a cancelled or failed save
    // keeps it, as Cancel does.
    return File_Manager::Save_Single_Bank_As(static_cast<int>(Program_Module::Cur_SBn),
                                             NL::Bank_Name_Long(Program_Module::Cur_SBn));
  case 2: return true;
  default: return false;
  }
}

// ---- category names ------------------------------------------------------------------

void P_BANKWindow::CatText_Hide() {
  // Return and losing activation both end up here. Once the field is hidden a second call does
  // nothing, so a name is stored only once.
  if (!catText_->isVisible()) return;
  // CatToChange must still be the category the field was opened for, as it decides which one gets
  // the text.
  RenameCategory(catText_->text().toStdString(), CatToChange);
  catText_->hide();
}

bool P_BANKWindow::CatText_KeyDown(const QString &key) {
  if (!key.isEmpty() && (key.at(0).unicode() == 13 || key.at(0).unicode() == 3)) CatText_Hide();
  // Never claims the key, so Return also reaches the field after the name has been stored.
  return false;
}

// ---- the accessor ---------------------------------------------------------------------

P_BANKWindow &P_BANK() {
  if (!instance) {
    // Made, it comes forward with the keyboard, as from its menu item (a
    // program filed in it from the add-to-library box among the ways).
    instance = new P_BANKWindow;
    // The pointer is already set at this point, so a call to P_BANK() made while the window is
    // being shown finds it and does not create a second one.
    ShowInFront(instance);
  }
  return *instance;
}

// Null while there is no window; unlike P_BANK() it does not create one.
P_BANKWindow *P_BANKOpen() { return instance; }

void DestroyLibrarian() {
  // Emptied first, because the callback kept there would build a new window through P_BANK().
  AddToLibraryList() = nullptr;
  delete instance;
  instance = nullptr;
  NL::Win_Lib_prg = false;
}

void InstallLibrarian() {
  // At quit the window closes for good.
  static bool closesAtQuit = false;
  // The flag outlives the call, so installing again does not connect twice. Without an application
  // object it stays false, and a later call can still connect.
  if (!closesAtQuit && QCoreApplication::instance()) {
    closesAtQuit = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
      // Looked up at quit, not at installation, so a window made later is closed and a deleted one
      // is not touched.
      if (instance) instance->close();
    });
  }
  // A program received for the library goes in through the window's list,
  // which makes the window when it was never opened.
  const auto add = [](const Bytes &record, std::int64_t category) {
    P_BANK().LibGrid().fun_Add_Program(record, category);
  };
  // The same callback serves both ways in, so a received program and one chosen in the dialog are
  // filed alike.
  editorViews().AddToLibrary = add;
  // The add-to-library dialog's OK, the same way.
  AddToLibraryList() = add;
  // Unlike adding, a refresh must not bring up the window, so it does nothing when there is none.
  libraryServices().Refresh = [] {
    if (instance) instance->DISPLAY_CATS();
  };
  // The window is made only when it is first asked for by this name, not at installation.
  RegisterWindow("P_BANK", [] { return static_cast<QWidget *>(&P_BANK()); });
  auto &v = NL::bankViews();
  v.LibrarianRefresh = [] {
    if (instance) instance->PrgGrid().RefreshMe();
  };
  v.LibrarianViewMode = [](std::int64_t rowsHeight) {
    if (!instance) return;
    // Both lists get the same row height in pixels, and the categories are then displayed again
    // with it. With no window the call has no effect and the height is not remembered here.
    instance->PrgGrid().verticalHeader()->setDefaultSectionSize(static_cast<int>(rowsHeight));
    instance->LibGrid().verticalHeader()->setDefaultSectionSize(static_cast<int>(rowsHeight));
    instance->DISPLAY_CATS();
  };
}

} // namespace vez3::ui
