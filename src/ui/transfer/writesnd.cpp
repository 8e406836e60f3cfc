/*
 * Runs the modal dialog that names the edit buffer and writes it to a synthesizer slot or a
 * Phantom slot. Both panels exist from the start and set_Type shows one of them, while name and
 * category are given to both whenever the dialog is activated. OK hands over to the visible panel
 * and closes the dialog only if that panel reports success. The chosen destination lives in the
 * Phantom collection when there is one, so it outlasts the dialog.
 */
#include "ui/transfer/writesnd.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "core/banks/NewLibrary_Module.h"
#include "core/keyboard/Key_Play_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/ValueMenus.h"
#include "core/transfer/PhantomCollection.h"
#include "platform/toolkit/KeyText.h"
#include "platform/toolkit/WindowUtil.h"
#include "ui/controls/LcdListBox.h"
#include "ui/controls/NameField.h"
#include "ui/transfer/TransferControls.h"
#include "ui/transfer/WriteProgContainer.h"

namespace vez3::ui {

namespace DM = Declaration_Module;
namespace TS = Transmit_Support;
using TransferControls::Button;

namespace {
writesnd *gCurrent = nullptr;

} // namespace

writesnd::writesnd() {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMinimumSize(500, 290);
  setMaximumSize(500, 32000);
  resize(500, 554);
  But_BANKS = Button(this, "BANKS", {20, 4, 86, 22}, 12, "Arial");
  But_PHANTOM = Button(this, "PHANTOM", {112, 4, 86, 22}, 12, "Arial");
  scl = Button(this, "Cancel", {395, 31, 85, 22}, 12, "Arial");
  oks = Button(this, "OK", {395, 65, 86, 22}, 12, "Arial");
  oks->setDefault(true);
  WriteProg = new WriteProgContainer(this);
  WritePhan = new WritePhantomContainer(this);
  WriteProg->setGeometry(0, 30, 409, height() - 30);
  WritePhan->setGeometry(-2000, 30, 409, height() - 30);
  TimerResize = new Timer(this, 100);
  TimerResize->Action = [this] { ResizeMe(); };

  // The category pop-up of either panel sets both panels.
  for (WritePanel *p : {static_cast<WritePanel *>(WriteProg), static_cast<WritePanel *>(WritePhan)})
    p->Categ_MouseDown = [this] {
      // A count rather than a flag: if a second pop-up opens within 200 ms of the first one
      // closing, the first timer takes 2 down to 1 and activations are still ignored. The timers
      // are bound to the dialog, so none fires after it is gone.
      ++popupDepth_;
      const int c = DM::PopCatMenu("WR", 0, 0);
      if (c >= 0) {
        WriteProg->SetCategory(c);
        WritePhan->SetCategory(c);
      }
      // The activation that follows the pop-up's closing comes after it.
      QTimer::singleShot(200, this, [this] { --popupDepth_; });
    };
  connect(But_BANKS, &QPushButton::clicked, this, [this] { set_Type(false); });
  connect(But_PHANTOM, &QPushButton::clicked, this, [this] { set_Type(true); });
  connect(oks, &QPushButton::clicked, this, [this] { oks_Action(); });
  connect(scl, &QPushButton::clicked, this, [this] { scl_Action(); });
  TimerResize->setMode(Timer::Single);
  gCurrent = this;
}

writesnd::~writesnd() {
  if (gCurrent == this) gCurrent = nullptr;
}

writesnd *writesnd::Current() { return gCurrent; }

// At most one dialog is open; a second call only brings it to the front and returns at once. The
// dialog lives on the stack, so its destructor clears gCurrent when exec() has returned.
void writesnd::ShowWriteDialog() {
  if (gCurrent) {
    gCurrent->raise();
    gCurrent->activateWindow();
    return;
  }
  writesnd w;
  Declaration_Module::CenterWithSize(&w);
  // Offscreen no activation may arrive: the first filling does not wait for it.
  w.Event_Activate();
  w.exec();
}

bool writesnd::phantomType() const {
  const TS::PhantomCollection *phc = TS::PhC();
  return phc ? phc->WRITE_TYPE : localType_;
}

// Stores the choice where phantomType() reads it, then swaps the panels. The one not in use is
// both hidden and parked at x = -2000.
void writesnd::set_Type(bool phantom) {
  if (TS::PhantomCollection *phc = TS::PhC())
    phc->WRITE_TYPE = phantom;
  else
    localType_ = phantom;
  WriteProg->move(phantom ? -2000 : 0, 30);
  WritePhan->move(phantom ? 0 : -2000, 30);
  setWindowTitle(phantom ? QStringLiteral("Write Program to Phantom Banks")
                         : QString::fromStdString("Write Program to " + NewLibrary_Module::SYNTH_NAME));
  WritePhan->setVisible(phantom);
  WriteProg->setVisible(!phantom);
}

// Refills everything from the edit buffer and the current slot, so text typed but not yet written
// is replaced. That is why activations caused by the category pop-up are skipped: they would undo
// the category just picked.
void writesnd::Event_Activate() {
  if (popupDepth_ > 0) return;
  set_Type(phantomType());
  WritePhan->populate();
  auto &edit = DM::EVL_EDIT;
  const std::string name = edit && edit->HasBlock() ? edit->Name() : std::string();
  const std::int64_t category = edit && edit->Size() > P3_program::kCategory ? edit->Cat() : 0;
  for (WritePanel *p : {static_cast<WritePanel *>(WriteProg), static_cast<WritePanel *>(WritePhan)}) {
    NameField::Show(*p->sper, name);
    p->SetCategory(category);
  }
  const std::int64_t bank = Program_Module::Cur_SBn;
  if (bank >= 0 && bank < 8) {
    // The bank is selected silently and the programs are filled by the explicit call below. That
    // call is needed because selecting a row that is already selected raises no signal.
    const QSignalBlocker block(WriteProg->Combo_BNK());
    WriteProg->Combo_BNK()->selectRow(static_cast<int>(bank));
  }
  WriteProg->Combo_BNK_Change();
  const std::int64_t program = Program_Module::Cur_SPr;
  if (program >= 0 && program < 128) WriteProg->Combo_PRG()->selectRow(static_cast<int>(program));
}

// The panels start 30 pixels down, so a dialog 554 high gives them 524. The lists are laid out by
// direct calls because Qt holds back a hidden widget's resize event until it is shown.
void writesnd::ResizeMe() {
  WriteProg->resize(409, height() - 30);
  WritePhan->resize(409, WriteProg->height());
  WriteProg->resizeMe();
  WritePhan->resizeMe();
}

void writesnd::Event_Resized() { ResizeMe(); }

void writesnd::oks_Action() {
  if (!phantomType()) {
    if (WriteProg->Action()) accept();
    return;
  }
  TS::PhantomCollection *phc = TS::PhC();
  if (!phc) return;
  // ACTIVE is switched on only for the length of the store and then put back, whether or not the
  // store succeeded.
  const bool active = phc->ACTIVE;
  phc->ACTIVE = true;
  const bool stored = WritePhan->action();
  phc->ACTIVE = active;
  if (stored) accept();
}

void writesnd::scl_Action() { close(); }

void writesnd::Event_Paint(QPainter &g, const QRegion &) { g.fillRect(rect(), QColor(10, 10, 10)); }

void writesnd::paintEvent(QPaintEvent *) {
  QPainter g(this);
  Event_Paint(g, QRegion(rect()));
}

// Escape goes on to the dialog's own handling (Cancel); every other key is
// offered to the note player.
bool writesnd::Event_KeyDown(const QString &key) {
  if (key.size() == 1 && key.at(0).unicode() == KeyCode::Esc) return false;
  Key_Piano_Module::isShortcut(key.toStdString(), true);
  return true;
}

} // namespace vez3::ui
