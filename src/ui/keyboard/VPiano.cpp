/*
 * Turns mouse play on a drawn keyboard, wheel moves and one shared slider into MIDI messages and
 * settings kept in Key_Piano_Module. A key plus Transp is the note, and sent_ remembers what each
 * press sent, so its release matches even after the channel or octave has changed. NoteON and
 * NoteOFF work the other way: they draw keys for notes played elsewhere and send nothing. The
 * functions at the end keep the single window, made on first use.
 */
#include "ui/keyboard/VPiano.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

#include "core/keyboard/CaptionModule.h"
#include "core/keyboard/Key_Play_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "platform/toolkit/Graphics.h"
#include "ui/keyboard/GrandPiano_Class.h"
#include "ui/keyboard/ParameterP.h"
#include "ui/menus/Commands.h"

namespace vez3 {

namespace {
// Out of range values fall back to 0, because the result is added to a status byte: 0x90 + 16
// would be 0xA0, another kind of message.
int Channel() {
  const int ch = Key_Piano_Module::MIDI_CH;
  return (ch >= 0 && ch <= 15) ? ch : 0;
}
QString Num(int v) { return QString::number(v); }

void StyleLabel(QLabel *l, int points, QColor colour) {
  l->setFont(MakeFont(QStringLiteral("System"), points, false));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  l->setAttribute(Qt::WA_TranslucentBackground);
}
} // namespace

// Accepting the press keeps it from passing on to the parent widget.
void VPianoLabel::mousePressEvent(QMouseEvent *e) { e->accept(); }
void VPianoLabel::mouseReleaseEvent(QMouseEvent *e) {
  e->accept();
  if (MouseUp) MouseUp();
}

VPianoWindow::VPianoWindow() : Window(nullptr) {
  setWindowTitle(QStringLiteral("V-Piano"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setHidesOnClose(true);
  resize(kWidth, kHeight);
  // Both limits have the same height, so only the width can be changed, from 200 to 1480.
  setMinimumSize(200, kHeight);
  setMaximumSize(1480, kHeight);
  QWidget *c = content();

  grandP_ = new GrandPiano_Class(c);
  grandP_->setGeometry(70, 11, 810, 92);
  grandP_->DragMe() = true;
  grandP_->Key_ON = [this](int key) { GrandP_Key_ON(key); };
  grandP_->Key_OFF = [this](int key) { GrandP_Key_OFF(key); };

  modC11_ = new ParameterP(30, c);
  modC11_->setGeometry(39, 13, 19, 90);
  modC11_->ValueChanged = [this] { ModC11_ValueChanged(); };
  wheelC11_ = new ParameterP(31, c);
  wheelC11_->setGeometry(11, 13, 18, 90);
  wheelC11_->ValueChanged = [this] { WheelC11_ValueChanged(); };
  wheelC11_->MouseUp = [this] { WheelC11_MouseUp(); };
  // Opening gives each wheel its slot's size, so the width of 19 set for modC11_ becomes 18.
  modC11_->Event_Open();
  wheelC11_->Event_Open();

  const QColor labelColour(166, 166, 255);
  midiBox_ = new VPianoLabel(c);
  midiBox_->setGeometry(888, 40, 51, 13);
  midiBox_->setToolTip(QStringLiteral("MIDI Channel"));
  midiBox_->MouseUp = [this] { MIDIbox_MouseUp(); };
  labVol_ = new VPianoLabel(c);
  labVol_->setGeometry(888, 64, 53, 13);
  labVol_->setToolTip(QStringLiteral("Piano Note Velocity"));
  labVol_->MouseUp = [this] { LabVol_MouseUp(); };
  labOct_ = new VPianoLabel(c);
  labOct_->setGeometry(888, 85, 53, 13);
  labOct_->setToolTip(QStringLiteral("Octave of the piano's leftmost key"));
  labOct_->MouseUp = [this] { LabOct_MouseUp(); };
  for (QLabel *l : {static_cast<QLabel *>(midiBox_), static_cast<QLabel *>(labVol_), static_cast<QLabel *>(labOct_)})
    StyleLabel(l, 12, labelColour);

  slid_ = new QSlider(Qt::Vertical, c);
  slid_->setGeometry(936, 30, 30, 82);
  slid_->setRange(0, 100);
  slid_->setSingleStep(1);
  slid_->setPageStep(20);
  slid_->setTracking(true);
  slid_->hide();
  // The filter sees the pointer leave the slider, which is what hides it again.
  slid_->installEventFilter(this);
  connect(slid_, &QSlider::valueChanged, this, [this](int) { Slid_ValueChanged(); });

  stat_ = new QLabel(QStringLiteral("-"), c);
  stat_->setGeometry(70, 106, 297, 12);
  StyleLabel(stat_, 10, QColor(192, 192, 192));

  Event_Open();
}

void VPianoWindow::Event_Open() {
  if (opened_) return; // once, at creation
  opened_ = true;
  Transp = 36;
  labOct_->setText(QStringLiteral(" Oct + ") + Num(Transp / 12));
  Key_Piano_Module::VPiano_Win = true;
}

// Note numbers have seven bits, so higher ones are dropped. Channel 2 gives the status byte 0x92.
void VPianoWindow::FirePiano(int note, int velocity) {
  if (note <= 127) MIDI_Module::Send_CC(0x90 + Channel(), note, velocity);
}

void VPianoWindow::GrandP_Key_ON(int key) {
  const int note = key + Transp;
  // With Transp at 72, key 60 would be note 132: nothing is sent or remembered, so its release
  // finds no entry and sends nothing either.
  if (note > 127) return;
  const int velocity = Key_Piano_Module::MIDIVolume;
  // The old note must end first, since its entry is overwritten below and could not be ended
  // afterwards.
  if (sent_.count(key)) GrandP_Key_OFF(key); // struck again before its release
  FirePiano(note, velocity);
  sent_[key] = {note, Channel()};
  stat_->setText(QStringLiteral("Play Chn: ") + Num(Channel() + 1) + QStringLiteral(" Key: ") +
                 QString::fromStdString(CaptionModule::KeyListCol(note)) + QStringLiteral(" Vel: ") + Num(velocity));
}

// Only a note that the mouse sent is ended: keys drawn down by mirrored notes
// are drawn up by the release, but their notes are not the piano's.
void VPianoWindow::GrandP_Key_OFF(int key) {
  // The stored note and channel are used, not the current settings: key 24 struck with Transp 36
  // on channel 0 ends as note 60 on channel 0, whatever was chosen since.
  const auto it = sent_.find(key);
  if (it == sent_.end()) return;
  MIDI_Module::Send_CC(0x80 + it->second.channel, it->second.note, 0);
  sent_.erase(it);
}

void VPianoWindow::EndPlayedNotes() {
  // GrandP_Key_OFF erases the entry, which moves the loop on and is why the key is copied out
  // first.
  while (!sent_.empty()) {
    const int key = sent_.begin()->first;
    GrandP_Key_OFF(key);
    grandP_->PaintKeyUP(key, true);
  }
}

void VPianoWindow::ClearKeys() {
  // This covers the keys in sent_; the loop after it finds those drawn down by mirrored notes,
  // which have no entry there.
  EndPlayedNotes();
  for (int key = 0; key < GrandPianoKeys::kKeys; ++key)
    if (grandP_->KON(key)) grandP_->PaintKeyUP(key, true);
}

void VPianoWindow::hideEvent(QHideEvent *event) {
  // A key still held when the window goes would otherwise leave its note sounding.
  EndPlayedNotes();
  Window::hideEvent(event);
}

void VPianoWindow::ModC11_ValueChanged() {
  stat_->setText(QStringLiteral("Modul: ") + Num(modC11_->Value()));
  MIDI_Module::Send_CC(0xB0 + Channel(), 1, modC11_->Value());
}

void VPianoWindow::WheelC11_ValueChanged() {
  stat_->setText(QStringLiteral("Pitch: ") + Num(wheelC11_->Value()));
  // A pitch bend carries its low seven bits first, here 0, then the high seven: 64 gives 64 * 128
  // = 8192, the centre.
  MIDI_Module::Send_CC(0xE0 + Channel(), 0, wheelC11_->Value());
}

void VPianoWindow::WheelC11_MouseUp() {
  // SetValue does not raise ValueChanged, so the centred position is sent by hand below.
  wheelC11_->SetValue(64);
  MIDI_Module::Send_CC(0xE0 + Channel(), 0, 64);
}

// Lowering the maximum can move the old value: a slider left at 100 for velocity drops to 15 when
// opened for the channel, and with Adj still 2 that would be stored as the velocity.
void VPianoWindow::OpenSlider(int adj, int maximum, int value) {
  Adj = 0; // the bounds and value set below change no setting
  slid_->setMinimum(0);
  slid_->setMaximum(maximum);
  slid_->setValue(value);
  Adj = adj;
  slid_->show();
}

void VPianoWindow::MIDIbox_MouseUp() { OpenSlider(1, 15, Channel()); }
void VPianoWindow::LabVol_MouseUp() { OpenSlider(2, 127, Key_Piano_Module::MIDIVolume); }
void VPianoWindow::LabOct_MouseUp() { OpenSlider(3, 6, Transp / 12); }

void VPianoWindow::Slid_ValueChanged() {
  const int v = slid_->value();
  switch (Adj) {
  // Channels are stored from 0 to 15 and shown from 1 to 16.
  case 1:
    Key_Piano_Module::MIDI_CH = v;
    midiBox_->setText(QStringLiteral("Chn. ") + Num(v + 1));
    break;
  case 2:
    Key_Piano_Module::MIDIVolume = v;
    labVol_->setText(QStringLiteral("Vel.") + Num(v));
    break;
  case 3:
    // Keys drawn for notes of the old octave would stand for other notes now.
    if (Transp != v * 12) ClearKeys();
    Transp = v * 12;
    labOct_->setText(QStringLiteral(" Oct + ") + Num(Transp / 12));
    break;
  default: break;
  }
}

void VPianoWindow::Slid_MouseExit() {
  slid_->hide();
  content()->setFocus();
}

bool VPianoWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == slid_ && event->type() == QEvent::Leave) Slid_MouseExit();
  return Window::eventFilter(watched, event);
}

// With Transp 36, note 60 lights key 24, while note 30 gives -6 and is ignored.
void VPianoWindow::NoteON(int note) {
  const int key = note - Transp;
  if (key >= 0 && key <= 127) grandP_->PaintKeyDN(key, true);
}

void VPianoWindow::NoteOFF(int note) {
  const int key = note - Transp;
  if (key >= 0 && key <= 127) grandP_->PaintKeyUP(key, true);
}

void VPianoWindow::ResizeMe() {
  const int w = content()->width();
  // For a content width of 1000 the piano becomes 854 wide, the labels move to 70 + 854 + 6 = 930
  // and the slider to 978.
  grandP_->resize(std::max(0, w - 146), grandP_->height());
  const int x = grandP_->x() + grandP_->width() + 6;
  for (QLabel *l : {static_cast<QLabel *>(midiBox_), static_cast<QLabel *>(labOct_), static_cast<QLabel *>(labVol_)})
    l->move(x, l->y());
  slid_->move(x + 48, slid_->y());
}

void VPianoWindow::Resized() {
  if (content()->width() == laidOutWidth_) return;
  laidOutWidth_ = content()->width();
  ResizeMe();
}

void VPianoWindow::Event_Activate() {
  // Channel and velocity live outside this window, so their labels are filled again at each
  // activation.
  labVol_->setText(QStringLiteral("Vel.") + Num(Key_Piano_Module::MIDIVolume));
  midiBox_->setText(QStringLiteral("Chn. ") + Num(Key_Piano_Module::MIDI_CH + 1));
  content()->setFocus();
}

bool VPianoWindow::Event_CancelClose(bool quitting) {
  // True cancels the close and the window is only hidden, keeping its state; when quitting, the
  // close goes ahead.
  if (quitting) return false;
  hide();
  return true;
}

void VPianoWindow::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(0, 0, content()->width(), content()->height(), QColor(41, 41, 41));
}

bool VPianoWindow::Event_KeyDown(const QString &key) {
  // The key counts as handled whatever isShortcut answers.
  Key_Piano_Module::isShortcut(key.toStdString(), true);
  return true;
}

namespace VPiano {
namespace {
// Returned by reference so that the functions below can set the pointer as well as read it.
VPianoWindow *&Instance() {
  static VPianoWindow *w = nullptr;
  return w;
}
} // namespace

VPianoWindow &VPiano() {
  if (!Instance()) Instance() = new VPianoWindow;
  return *Instance();
}

bool Exists() { return Instance() != nullptr; }

void Register() {
  ui::RegisterWindow("VPiano", [] { return static_cast<QWidget *>(&VPiano()); });
}

void Destroy() {
  // VPiano_Win stays true after this, so the mirrored notes rely on Exists() to avoid making a new
  // window.
  delete Instance();
  Instance() = nullptr;
}
} // namespace VPiano

} // namespace vez3
