/*
 * Builds a composite program in the edit buffer by copying parameter groups out of bank programs,
 * and sends the result once the choices pause. A selector's choice is composed at once, described
 * in the status line and starts a one-shot timer. The timer, or SendPending on closing, writing or
 * adding to the library, hands the composition over together with the state of the four padlocks.
 * Strips, padlocks and kStrips share one index, the lock number. Event_Open has to run before the
 * strips have their parameters and the status line can be drawn.
 */
#include "ui/generators/patchmaker/PatchMaker.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/params/VirContLogic.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/Timer.h"
#include "ui/controls/BankProgramPicker.h"
#include "ui/controls/ProgramRows.h"
#include "ui/controls/QvmBut.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/controls/Single_Class.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/OLEDClass.h"
#include "ui/generators/patchmaker/PM_lock_Class.h"

namespace vez3::ui {

namespace PM = PatchMaker_Module;
namespace DM = Declaration_Module;

namespace {

// The one live window. It deletes itself on close and the QPointer then turns null, so Exists()
// and PatchMaker() do not meet a dangling pointer.
QPointer<PatchMakerWindow> instance;

// One group line, in content coordinates. Entry n belongs to selector n + 1, because selector 0
// takes the whole voice and has no entry: "EFFECT 1" is entry 10, so it is selector 11 at (477,
// 177).
struct Row {
  const char *caption;
  QRect label;
  QPoint selector;
};
// Selectors 1-18 in screen order; each caption names the group its key copies.
const Row kRows[PatchMakerWindow::kLayerLabs] = {
    {"OSCILLATORS", {9, 177, 84, 20}, {114, 177}},  {"MIXER", {9, 202, 84, 20}, {114, 202}},
    {"MISCEL", {9, 227, 84, 20}, {114, 227}},       {"MODS 1 - 16", {8, 252, 84, 20}, {114, 252}},
    {"FILTER ENV.", {9, 278, 84, 20}, {114, 278}},  {"FILTER", {9, 304, 84, 20}, {114, 304}},
    {"FEEDBACK", {9, 329, 84, 20}, {114, 329}},     {"VCA", {9, 354, 84, 20}, {114, 354}},
    {"AUX 1", {9, 379, 84, 20}, {114, 379}},        {"AUX 2", {9, 404, 84, 20}, {114, 404}},
    {"EFFECT 1", {378, 177, 94, 20}, {477, 177}},   {"EFFECT 2", {378, 202, 94, 20}, {477, 202}},
    {"LFO", {377, 227, 94, 20}, {477, 227}},        {"SEQUENCER", {377, 250, 94, 20}, {477, 252}},
    {"GLIDE", {377, 277, 94, 20}, {477, 277}},      {"MODS 17 - 32", {377, 329, 94, 20}, {477, 329}},
    {"SEQ SETTINGS", {377, 355, 94, 20}, {477, 355}}, {"ARP", {377, 380, 94, 20}, {477, 380}},
};

// The value strips by lock: their rectangle, where the padlock sits inside,
// the padlock's tooltip and the definition of the strip's parameter.
struct Strip {
  QRect rect;
  // Relative to the strip, since the padlock is the strip's child: in the tempo strip at (561, 92)
  // the lock at (55, 0) lands at (616, 92) in the content.
  QPoint lock;
  const char *tip;
  int offset, group;
  const char *caption;
  int left, top, width, height, min, max, type, param, nrpn;
};
// Entry i configures strips_[i] and locks_[i], so the order has to match the lock constants that
// VOLX, ARPX, BPMX and SEQX index with.
const Strip kStrips[PM::kLocks] = {
    {{365, 92, 68, 73}, {56, 0}, "Lock Volume", 63, 15, "Voice Volume", 0, 20, 68, 68, 0, 127, 3, 0, 63},
    {{641, 103, 65, 50}, {53, 1}, "Lock Apr On/Off", 347, 15, "Arpeggiator", 0, 20, 65, 48, 0, 1, 101, 12, 347},
    {{561, 92, 68, 73}, {55, 0}, "Lock Tempo", 298, 15, "BPM", 0, 20, 70, 65, 30, 250, 3, 6, 298},
    {{484, 103, 65, 50}, {53, 1}, "Lock SequencerOn/Off", 357, 15, "Sequencer", 0, 20, 65, 48, 0, 1, 101, 12, 357},
};
// The order the window defines its strips when it opens.
constexpr int kDefineOrder[PM::kLocks] = {PM::kVolume, PM::kTempo, PM::kArpeggiator, PM::kSequencer};

// Serves twice: as the place of the status line in the content and as the region of the background
// picture copied beneath its text.
const QRect kStatRect(110, 436, 624, 14);

// The parent owns the label. It lets mouse events through and takes no focus, so it does not get
// in the way of the content below.
QLabel *Caption(QWidget *parent, const QString &text, const QRect &r, int size, bool bold, QRgb colour) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(r);
  l->setFont(MakeFont(QStringLiteral("Arial"), size, bold));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QColor(colour));
  l->setPalette(p);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->setFocusPolicy(Qt::NoFocus);
  return l;
}

// An offset without a parameter object counts as 0.
int CatalogueValue(int offset) {
  if (const VirContLogic *par = Zaz_2_Module::ParObj(offset)) return par->xValue;
  return 0;
}

} // namespace

// The size is fixed, so the absolute positions in CreateControls stay valid. The strips get their
// parameters only later, in Event_Open.
PatchMakerWindow::PatchMakerWindow() : Window(nullptr) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Patch Maker"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setFixedSize(kWidth, kHeight);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  CreateControls();
}

PatchMakerWindow::~PatchMakerWindow() = default;

void PatchMakerWindow::CreateControls() {
  QWidget *c = content();
  c->setFocusPolicy(Qt::StrongFocus);
  stl_ = Caption(c, QStringLiteral("Voice"), QRect(23, 92, 70, 20), 14, true, 0xE0E0E0);
  for (int i = 0; i < PM::kSelectors; ++i) {
    auto *s = new GroupPrgClass(c);
    // The voice selector has its own place; selector i above 0 takes row i - 1.
    const QPoint at = i == 0 ? QPoint(113, 92) : kRows[i - 1].selector;
    s->setGeometry(at.x(), at.y(), 240, 22);
    s->setFocusPolicy(Qt::NoFocus);
    // The handlers pass this on as the key of the group to copy; key 0 is the whole voice.
    s->GroupType = PM::kGroupType[static_cast<std::size_t>(i)];
    s->Changed = [this, s] { GroupPrgA_Changed(*s); };
    s->MouseEnter = [this, s] { GroupPrgA_MouseEnter(*s); };
    s->MouseExit = [this, s] { GroupPrgA_MouseExit(*s); };
    groupPrgA_[static_cast<std::size_t>(i)] = s;
    if (i > 0) layerLab_[static_cast<std::size_t>(i - 1)] =
        Caption(c, QString::fromLatin1(kRows[i - 1].caption), kRows[i - 1].label, 12, false, 0xE0E0E0);
  }

  oled_ = new OLEDClass(c);
  oled_->setGeometry(113, 3, 240, 70);

  const QRect buttons[3] = {{624, 415, 60, 18}, {547, 3, 80, 18}, {417, 3, 120, 18}};
  // Created from 2 down to 0 but stored under their own index, so ButF(0) is still CLOSE.
  // ButF_OpenMe and ButF_Changed switch on the Index set here.
  for (int i : {2, 1, 0}) {
    auto *b = new QvmBut(c);
    b->Index = i;
    b->setGeometry(buttons[i]);
    b->setFocusPolicy(Qt::NoFocus);
    b->OpenMe = [this, b] { ButF_OpenMe(*b); };
    b->Changed = [this, b] { ButF_Changed(*b); };
    butF_[static_cast<std::size_t>(i)] = b;
  }

  statH_ = Caption(c, QStringLiteral("Use mouse wheel and pop-up menus to set changes."), QRect(417, 33, 324, 28), 12,
                   false, 0xE5E5E5);

  for (int i = 0; i < PM::kLocks; ++i) {
    const Strip &d = kStrips[i];
    auto *strip = new Single_Class(c);
    strip->setGeometry(d.rect);
    strip->setFocusPolicy(Qt::NoFocus);
    strips_[static_cast<std::size_t>(i)] = strip;
    auto *lock = new PM_lock_Class(strip);
    lock->setGeometry(d.lock.x(), d.lock.y(), PM_lock_Class::kSize, PM_lock_Class::kSize);
    lock->setToolTip(QString::fromLatin1(d.tip));
    lock->raise();
    locks_[static_cast<std::size_t>(i)] = lock;
  }
  // A change of either switch rereads both; the volume and tempo strips get no handler here.
  ARPX()->Changed = [this] { ARPX_Changed(); };
  SEQX()->Changed = [this] { SEQX_Changed(); };

  timerSend_ = new Timer(this, 200, Timer::Off);
  timerSend_->Action = [this] { TimerSend_Action(); };
}

GroupPrgClass *PatchMakerWindow::GroupPrgA(int index) const {
  return index >= 0 && index < PM::kSelectors ? groupPrgA_[static_cast<std::size_t>(index)] : nullptr;
}

// Selectors count from 1 here: LayerLab(1) is layerLab_[0], and 0 gives null because the voice
// caption is stl_.
QLabel *PatchMakerWindow::LayerLab(int selector) const {
  return selector >= 1 && selector <= kLayerLabs ? layerLab_[static_cast<std::size_t>(selector - 1)] : nullptr;
}

QvmBut *PatchMakerWindow::ButF(int index) const {
  return index >= 0 && index < 3 ? butF_[static_cast<std::size_t>(index)] : nullptr;
}

// ---------------------------------------------------------------- composing

void PatchMakerWindow::GroupPrgA_Changed(GroupPrgClass &selector) {
  const int key = static_cast<int>(selector.GroupType);
  const DM::ProgramRef source = DM::Slot(selector.gBank, selector.gProg);
  const std::string label = selector.get_BankProg().toStdString();
  // The edit buffer changes at once; only the send waits. Without an edit buffer the copy is
  // skipped, but the text and the timer still follow. For the voice, the loop below re-enters this
  // handler with group keys, which do not loop again, and the status text is set after it so that
  // the voice's line is the one left showing.
  if (DM::EVL_EDIT) PM::Compose(*DM::EVL_EDIT, key, source.get());
  if (key == 0) {
    // Every group selector follows the voice, each copying its group again.
    for (int i = 1; i < PM::kSelectors; ++i) GroupPrgA(i)->SelectItem(selector.gBank, selector.gProg);
  }
  Stat(QString::fromStdString(PM::ChoiceText(key, label, source.get())));
  // Each choice starts the count again: a burst of choices is one send.
  timerSend_->setMode(Timer::Single);
}

void PatchMakerWindow::GroupPrgA_MouseEnter(GroupPrgClass &selector) {
  const DM::ProgramRef source = DM::Slot(selector.gBank, selector.gProg);
  Stat(QString::fromStdString(PM::HoverText(static_cast<int>(selector.GroupType),
                                            selector.get_LayerName().toStdString(),
                                            selector.get_BankProg().toStdString(), source.get())));
}

void PatchMakerWindow::GroupPrgA_MouseExit(GroupPrgClass &) { Stat(QString()); }

void PatchMakerWindow::TimerSend_Action() {
  // Switched off first, so that a later SendPending, such as the one on closing, finds no running
  // timer and does not send the same composition again.
  timerSend_->setMode(Timer::Off);
  std::array<bool, PM::kLocks> closed{};
  for (int i = 0; i < PM::kLocks; ++i) closed[static_cast<std::size_t>(i)] = locks_[static_cast<std::size_t>(i)]->ON();
  statH_->hide();
  // The lock states were copied before the send. In the callback the lock number picks the strip
  // to set, with true as the last argument where the plain refreshes pass false.
  PM::SendComposition(closed, [this](int lock, int value) {
    strips_[static_cast<std::size_t>(lock)]->Par_SetValue(0, value, true);
  });
}

void PatchMakerWindow::SendPending() {
  // A running timer marks an unsent composition. Without one nothing happens, so callers need not
  // check first.
  if (timerSend_->running()) TimerSend_Action();
}

// ---------------------------------------------------------------- buttons and strips

void PatchMakerWindow::ButF_OpenMe(QvmBut &button) {
  button.SetMe(QString(), QvmBut::kRaiseChanged, QvmBut::kSkinned18);
  switch (button.Index) {
  case 0: button.SetCaption(QStringLiteral("CLOSE")); break;
  case 1: button.SetCaption(QStringLiteral("WRITE")); break;
  case 2: button.SetCaption(QStringLiteral("ADD TO LIBRARY")); break;
  default: break;
  }
}

void PatchMakerWindow::ButF_Changed(QvmBut &button) {
  switch (button.Index) {
  case 0:
    close(); // sends a pending composition first (Event_Close)
    return;
  case 1:
    // A choice less than 200 ms old is in the edit buffer but not yet sent, so it has to go out
    // before the write is requested.
    SendPending();
    Add_MIDI_Module::req_DUMP_toWRITE();
    return;
  case 2:
    SendPending();
    // A copy goes to the end of the edit buffer's category; no library view is refreshed.
    if (const auto &edit = DM::EVL_EDIT; edit && edit->HasBlock() && NewLibrary_Module::PLIB)
      NewLibrary_Module::PLIB->AddItem(edit->GetData(), edit->Cat());
    return;
  default: return;
  }
}

// Rereads both switches from their parameters, whichever one changed, so the pair shows what the
// catalogue holds.
void PatchMakerWindow::ARPX_Changed() {
  ARPX()->Par_SetValue(0, CatalogueValue(347), false);
  SEQX()->Par_SetValue(0, CatalogueValue(357), false);
}

void PatchMakerWindow::SEQX_Changed() { ARPX_Changed(); }

// ---------------------------------------------------------------- window events

void PatchMakerWindow::Event_Open() {
  // Once per window: a second run would define the strips again and wipe the status picture.
  if (opened_) return;
  opened_ = true;
  for (int i : kDefineOrder) {
    const Strip &d = kStrips[i];
    strips_[static_cast<std::size_t>(i)]->InitializeMe(d.offset, d.group, QString::fromLatin1(d.caption), d.left,
                                                       d.top, d.width, d.height, d.min, d.max, d.type, d.param,
                                                       d.nrpn);
  }
  // Until this picture exists, Stat() only stores its text.
  StatPic = QImage(kStatRect.width(), kStatRect.height(), QImage::Format_ARGB32_Premultiplied);
  StatPic.fill(Qt::black);
  QPainter g(&StatPic);
  DrawPicture(g, _x_ParGBack::ParGBack(), 0, 0, kStatRect.width(), kStatRect.height(), kStatRect.x(), kStatRect.y(),
              kStatRect.width(), kStatRect.height());
}

// Brings the display and the strips up to date on each activation, since the values may have
// changed while another window was in use. Without a loaded edit buffer the display keeps its
// text, but the strips are still refreshed.
void PatchMakerWindow::Event_Activate() {
  if (const auto &edit = DM::EVL_EDIT; edit && edit->HasBlock())
    oled_->setLCD(ProgramRows::NameText(edit->Name()), ProgramRows::CategoryText(edit->Category()), QString());
  for (int i = 0; i < PM::kLocks; ++i)
    strips_[static_cast<std::size_t>(i)]->Par_SetValue(0, CatalogueValue(PM::kLockOffset[static_cast<std::size_t>(i)]),
                                                       false);
  // The selectors, buttons, strips and padlocks refuse focus, so the content takes it.
  content()->setFocus();
}

// The key goes to the shortcut service, and the answer is true whatever comes of it.
bool PatchMakerWindow::Event_KeyDown(const QString &key) {
  Call(editXServices().isShortcut, key.toStdString(), true);
  return true;
}

void PatchMakerWindow::Event_Paint(QPainter &g, const QRegion &) {
  const QImage &back = _x_ParGBack::ParGBack();
  // A 950 x 320 region is stretched over the whole content. The status picture has to follow, or
  // the background would cover it.
  if (!back.isNull()) DrawPicture(g, back, 0, 0, content()->width(), content()->height(), 0, 0, 950, 320);
  if (!StatPic.isNull()) g.drawImage(kStatRect.topLeft(), StatPic);
}

void PatchMakerWindow::Event_Close() { SendPending(); }

void PatchMakerWindow::ShowMe() { ShowInFront(this); }

// The background piece is copied in again before the text, which erases the previous line; an
// empty text therefore leaves the line blank.
void PatchMakerWindow::Stat(const QString &text) {
  Stat_Caption = text;
  if (StatPic.isNull()) return;
  QPainter g(&StatPic);
  DrawPicture(g, _x_ParGBack::ParGBack(), 0, 0, kStatRect.width(), kStatRect.height(), kStatRect.x(), kStatRect.y(),
              kStatRect.width(), kStatRect.height());
  g.setFont(MakeFont(QStringLiteral("System"), 12));
  g.setPen(QColor(0xE5E5E5));
  DrawText(g, Stat_Caption, 2, 10);
  g.end();
  re_DrawRect(kStatRect.x(), kStatRect.y(), kStatRect.width(), kStatRect.height(), false);
}

void PatchMakerWindow::re_DrawRect(int left, int top, int width, int height, bool) {
  content()->update(QRect(left, top, width, height));
}

namespace PatchMaker {

PatchMakerWindow &PatchMaker() {
  if (!instance) {
    // Stored before show(), so a call to PatchMaker() made while the window opens finds this one
    // instead of creating a second.
    instance = new PatchMakerWindow;
    instance->show();
  }
  return *instance;
}

bool Exists() { return !instance.isNull(); }

void Register() {
  Windows::registry()["PatchMaker"] = [](bool) { PatchMaker().ShowMe(); };
}

} // namespace PatchMaker

} // namespace vez3::ui
