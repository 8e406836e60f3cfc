/*
 * Shows the Phantom bank collection in a window with a bank list, a factory bank list and a
 * program list, and runs its menu commands on the shared PhantomClass object. The panel binds its
 * lists to that object, and SwitchPhan picks the phantom or the factory view, records it in ACTIVE
 * and has the window adapt its menu. PhanSnd makes the single window on demand, and its destructor
 * unbinds the lists again. The collection may be absent, so its pointer is tested before use.
 */
#include "ui/phantom/PhanSnd.h"

#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include "core/banks/NewLibrary_Module.h"
#include "core/menus/BankNames.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/phantom/PhantomClass.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/QvmBut.h"
#include "ui/editor/EditXServices.h"
#include "ui/menus/MenuBars.h"
#include "ui/phantom/PhantomLists.h"

namespace vez3::ui {

namespace {

// Becomes null by itself when the window is destroyed, so the next PhanSnd call makes a new one.
QPointer<PhanSndWindow> instance;
constexpr int kRowHeight = 22;

// A borrowed pointer, fetched again at each use instead of being stored, so a collection that was
// replaced or removed is not reached through an old address.
PhantomClass *PhC() { return FileH::PhC.get(); }

QLabel *Label(QWidget *parent, const QString &text, int x, int y, int w, int h, const QFont &font,
              const QColor &colour) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(x, y, w, h);
  l->setFont(font);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  return l;
}

QvmBut *Button(QWidget *parent, int x, int y, int w, const QString &caption) {
  auto *b = new QvmBut(parent);
  b->setBounds(x, y, w, 18);
  // Skin and caption are applied when the button runs OpenMe, not here. The captured pointer
  // cannot outlive the button, because the button itself holds the function.
  b->OpenMe = [b, caption] {
    b->SetMe(QString(), QvmBut::kRaiseChanged, QvmBut::kSkinned18);
    b->SetCaption(caption);
  };
  return b;
}

} // namespace

// ---- the panel -------------------------------------------------------------------

Phantom_control::Phantom_control(QWidget *parent) : Canvas(parent) {
  resize(512, 465);
  timerStat_ = new QTimer(this);
  timerStat_->setSingleShot(true);
  timerStat_->setInterval(1000);
  connect(timerStat_, &QTimer::timeout, this, [this] { stat_->setText(QString()); });

  prog_ = new PhantomProgListClass(this);
  prog_->setGeometry(10, 180, 445, 354);
  prog_->SetColumnWidths({38, 240, -1, 55});
  prog_->updateStatus = [this](const std::string &t) { Combo_Prog_updateStatus(t); };
  // Asks through a lambda at the time of the call, since the window assigns getParentLeft and
  // getParentTop only after this constructor has returned.
  prog_->GetParentleft = [this] { return getParentLeft(); };
  prog_->GetParenttop = [this] { return getParentTop(); };

  bank_ = new PhantomBankListClass(this);
  bank_->setGeometry(10, 70, 445, 90);
  bank_->SetColumnWidths({38, -1});
  bank_->Change = [] {
    if (PhC()) PhC()->Select_Bank();
  };

  const QFont system11 = MakeFont(QStringLiteral("System"), 11);
  stat_ = Label(this, QStringLiteral("-"), 10, 25, 543, 16, system11, QColor(255, 255, 255));

  fac_ = new PhantomBankListClass(this);
  // The list not in use is both hidden and parked at x -2000; SwitchPhan moves it back into view.
  fac_->setGeometry(-2000, 70, 445, 90);
  fac_->SetColumnWidths({38, -1});
  for (int i = 0; i < 4; ++i)
    fac_->AddRow({"", "Factory Bank " + NewLibrary_Module::Bank_Name_Buttons(i + 4)});
  // Assigned after the rows are in, so filling the list cannot load a factory bank.
  fac_->Change = [this] {
    if (PhC()) PhC()->Change_FactoryList(fac_->ListIndex());
  };
  fac_->hide();

  butPhantom_ = Button(this, 8, 3, 120, QStringLiteral("PHANTOM BANKS"));
  butPhantom_->Changed = [this] { SwitchPhan(true); };
  butFactory_ = Button(this, 132, 3, 120, QStringLiteral("FACTORY BANKS"));
  butFactory_->Changed = [this] { SwitchPhan(false); };
  butEdit_ = Button(this, 414, 3, 41, QStringLiteral("EDIT"));
  butEdit_->setToolTip(QStringLiteral("Edit Current Program"));
  butEdit_->Changed = [] {
    if (PhC()) PhC()->Send_and_edit();
  };

  const QFont helvetica12 = MakeFont(QStringLiteral("Helvetica"), 12);
  labelB_ = Label(this, QStringLiteral("Banks:"), 10, 50, 106, 20, helvetica12, QColor(247, 247, 247));
  labelP_ = Label(this, QStringLiteral("Programs:"), 10, 160, 106, 20, helvetica12, QColor(247, 247, 247));
}

void Phantom_control::Combo_Prog_updateStatus(const std::string &text) {
  // Starting a running timer begins its second anew, so the latest text stays for the full time
  // even when texts follow each other quickly.
  timerStat_->start();
  stat_->setText(QString::fromStdString(text));
}

int Phantom_control::ProgramRows(int panelHeight) {
  // This must equal the top that ResizeMe arrives at for the program list: 50 + 20 for the first
  // label, 90 for the bank list and 20 for the second label.
  const int top = 180;
  // A panel 476 high leaves 290 pixels, which hold 13 whole rows. A panel shorter than the top
  // would give a negative count, hence the lower limit of 0.
  return std::max(0, int((double(panelHeight) - top - 6) / kRowHeight));
}

void Phantom_control::ResizeMe() {
  labelB_->move(labelB_->x(), 50);
  // Each top is derived from the element above it, so the order of these steps matters. The x
  // positions are kept, which leaves a parked list parked.
  const int bankTop = labelB_->y() + labelB_->height();
  bank_->setGeometry(bank_->x(), bankTop, bank_->width(), 4 * kRowHeight + 2);
  fac_->setGeometry(fac_->x(), bankTop, fac_->width(), bank_->height());
  labelP_->move(labelP_->x(), bankTop + bank_->height());
  const int progTop = labelP_->y() + labelP_->height();
  // Whole rows plus 2 pixels: 13 rows make 288, so the list ends at 468 in a panel 476 high.
  prog_->setGeometry(prog_->x(), progTop, prog_->width(), ProgramRows(height()) * kRowHeight + 2);
}

void Phantom_control::SwitchPhan(bool phantom) {
  PhantomClass *pc = PhC();
  if (pc) {
    // The view and the lists are set before a bank is selected below, so the selection works on
    // this panel's lists and not on those of another window.
    pc->ACTIVE = phantom;
    pc->LIST_BANK = bank_;
    pc->LIST_PROG = prog_;
  }
  prog_->move(10, prog_->y());
  if (phantom) {
    fac_->hide();
    fac_->move(-2000, fac_->y());
    bank_->move(prog_->x(), labelB_->y() + labelB_->height());
    bank_->show();
    if (pc) pc->Select_Bank();
  } else {
    bank_->hide();
    bank_->move(-2000, bank_->y());
    fac_->move(prog_->x(), labelB_->y() + labelB_->height());
    fac_->show();
    // The program list shows the factory bank the factory list highlights,
    // F-5 the first time.
    if (fac_->ListIndex() < 0) fac_->SetListIndex(0);
    else if (pc) pc->Change_FactoryList(fac_->ListIndex());
  }
  prog_->show();
  // The window's handler reads ACTIVE to choose the menu items, so this has to come after ACTIVE
  // is set. It is called without a test and must be assigned before the panel opens.
  Switch_Panels();
  ResizeMe();
}

void Phantom_control::Event_Open() {
  // The lists are filled first, then the panel starts in the phantom view.
  if (PhC()) PhC()->populate(bank_, prog_);
  SwitchPhan(true);
  ResizeMe();
}

void Phantom_control::Event_Paint(QPainter &g, const QRegion &) {
  const bool dark = palette().window().color().lightness() < 128;
  // With a light palette the near-black fill keeps the white and light grey labels readable; with
  // a dark one the palette's own background stays.
  if (!dark) g.fillRect(rect(), QColor(11, 11, 11));
}

void Phantom_control::resizeEvent(QResizeEvent *e) {
  Canvas::resizeEvent(e);
  ResizeMe();
}

// ---- the window ----------------------------------------------------------------------

PhanSndWindow::PhanSndWindow() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Phantom Banks"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::CustomizeWindowHint);
  // The menu receives the address of handlers_, which is filled later by AddMenuHandlers and
  // before RefreshAll.
  Menu_Phantom().install(this, &handlers_);
  pcon_ = new Phantom_control(content());
  pcon_->setGeometry(0, 0, 465, 476);
  pcon_->Switch_Panels = [this] { PCON_Switch_Panels(); };
  pcon_->getParentLeft = [this] { return std::int64_t(geometry().x()); };
  pcon_->getParentTop = [this] { return std::int64_t(geometry().y()); };
  timer1_ = new QTimer(this);
  timer1_->setSingleShot(true);
  timer1_->setInterval(50);
  connect(timer1_, &QTimer::timeout, this, [this] { ResizeMe(); });
  // Runs once, 50 ms after construction, to fit the panel to the content area in place of the
  // fixed size given above.
  timer1_->start();
  AddMenuHandlers();
  MenuBar::RefreshAll();
  const int bar = menuBar()->sizeHint().height();
  setMinimumSize(465, 64 + bar);
  setMaximumSize(32000, 32000);
  resize(465, 558 + bar);
}

PhanSndWindow::~PhanSndWindow() {
  // The collection no longer fills lists of this window.
  if (PhantomClass *pc = PhC(); pc && pcon_) {
    // Another window may have bound its own lists meanwhile, so a pointer is cleared only if it
    // still names a list of this window. The panel still exists here, as child widgets are deleted
    // after this body.
    if (pc->LIST_BANK == pcon_->Combo_Bank()) pc->LIST_BANK = nullptr;
    if (pc->LIST_PROG == pcon_->Combo_Prog()) pc->LIST_PROG = nullptr;
  }
}

std::string PhanSndWindow::FactoryLabel() const {
  PhantomBankListClass *fac = pcon_->FacList();
  const std::int64_t row = fac->ListIndex();
  // Empty in the phantom view, because the factory list is hidden there, and also when no row is
  // selected.
  return fac->isVisible() && row >= 0 ? fac->Cell(row, 1) : std::string();
}

void PhanSndWindow::AddMenuHandlers() {
  auto on = [this](const char *name, std::function<void(PhantomClass &)> run) {
    // The collection is looked up when the command runs, not when it is bound. Without one the
    // command does nothing but still counts as handled.
    handlers_.bind(QString::fromLatin1(name), [run = std::move(run)](int) {
      if (PhantomClass *pc = PhC()) run(*pc);
      return true;
    });
  };
  on("EditNewCollection", [](PhantomClass &c) { c.menu_EditNewCollection(); });
  on("FileLoadBankCollectionFile", [](PhantomClass &c) { c.menu_FileLoadBankCollectionFile(); });
  on("FileSaveBankCollectionFile", [](PhantomClass &c) { c.menu_FileSaveBankCollectionFile(); });
  on("LoadBankFromFromFile", [](PhantomClass &c) { c.menu_LoadBankFromFromFile(); });
  on("LoadFromGeneticsTopOffSpring", [](PhantomClass &c) { c.menu_LoadFromGeneticsTopOffSpring(); });
  on("EditCopyX", [](PhantomClass &c) { c.menu_EditCopyX(); });
  on("EditPaste", [](PhantomClass &c) { c.menu_EditPaste(); });
  on("EditAddCurrentProgram", [](PhantomClass &c) { c.menu_EditAddCurrentProgram(); });
  on("EditInitialize", [](PhantomClass &c) { c.menu_EditInitialize(); });
  on("EditClearBank", [](PhantomClass &c) { c.menu_EditClearBank(); });
  on("EditAddIntializedbank", [](PhantomClass &c) { c.menu_EditAddIntializedbank(); });
  on("EditRename", [](PhantomClass &c) { c.menu_EditRename(); });
  // This command and the next two carry the index of the chosen item, which the wrapper above
  // drops.
  handlers_.bind(QStringLiteral("UserBankBank"), [](int i) {
    if (PhantomClass *pc = PhC()) pc->menu_LoadFromProgramBank(i);
    return true;
  });
  handlers_.bind(QStringLiteral("ExportBankSyx"), [this](int i) {
    if (PhantomClass *pc = PhC()) pc->menu_ExportBank(i, FactoryLabel());
    return true;
  });
  handlers_.bind(QStringLiteral("DumptoUserBank"), [](int i) {
    if (PhantomClass *pc = PhC()) pc->menu_MIDIDumpBanktoBank(i);
    return true;
  });
  handlers_.bind(QStringLiteral("EditWriteProgram"), [](int) {
    Add_MIDI_Module::req_DUMP_toWRITE();
    return true;
  });
  handlers_.bind(QStringLiteral("FileClose"), [this](int) {
    // Hiding does not trigger the deletion on close, so the window, its lists and their selection
    // are kept.
    hide();
    return true;
  });
}

// A change of size reaches the panel's resizeEvent, which lays out its lists again.
void PhanSndWindow::ResizeMe() { pcon_->setGeometry(0, 0, content()->width(), content()->height()); }

void PhanSndWindow::PCON_Switch_Panels() {
  if (PhantomClass *pc = PhC()) Menu_Phantom_ShowPhantomItems(Menu_Phantom(), pc->ACTIVE);
}

void PhanSndWindow::Event_Open() { Menu_Phantom_ArrayCaptions(Menu_Phantom()); }

void PhanSndWindow::Event_Activate() {
  PhantomClass *pc = PhC();
  if (!pc || !pcon_) return;
  // The Write Program dialog may have bound lists of its own and loaded
  // another bank: the lists of the view shown are bound again, and in the
  // factory view the working programs are its bank's again, so a row sends
  // what it shows; the factory view keeps its bank and program.
  if (pc->ACTIVE) {
    pc->populate(pcon_->Combo_Bank(), pcon_->Combo_Prog());
  } else {
    pc->LIST_BANK = pcon_->Combo_Bank();
    pc->LIST_PROG = pcon_->Combo_Prog();
    const std::int64_t row = pcon_->FacList()->ListIndex();
    // With no factory row highlighted the first bank stands in.
    pc->Keep_FactoryList(row >= 0 ? row : 0);
  }
}

bool PhanSndWindow::Event_KeyDown(const QString &key) {
  Call(editXServices().isShortcut, key.toStdString(), true);
  return true;
}

PhanSndWindow &PhanSnd() {
  // An existing window is returned as it is, even when hidden; show is called just for a new one.
  if (!instance) {
    instance = new PhanSndWindow;
    instance->show();
  }
  return *instance;
}

PhanSndWindow *PhanSndOpen() { return instance.data(); }

} // namespace vez3::ui
