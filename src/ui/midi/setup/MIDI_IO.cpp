/*
 * Lets the user choose the synthesizer's and the keyboard controller's ports, and shows the
 * connection state. A choice in a list goes through its handler to Module_MIDI or its back end;
 * SelectOpen then asks OpenRow which port is open and selects that row. Listing, filling and
 * selecting must follow in this order, because filling a list empties it first. The flags noMidi_
 * and starting_ decide whether the status line blinks and whether ports are listed at all.
 * MIDI_IO() creates the window and calls Initialise, which needs the hooks the constructor has
 * connected.
 */
#include "ui/midi/setup/MIDI_IO.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>

#include "core/globals/Global_Module.h"
#include "core/midi/CC_Slider_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/JackOpening.h"
#include "platform/midi/MidiLayer.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Graphics.h"
#include "ui/controls/LedCheckClass.h"
#include "ui/midi/backends/MIDI_PC_Module.h"
#include "ui/midi/setup/MChannelClass.h"
#include "ui/midi/setup/MSButton.h"
#include "ui/midi/setup/MidiListClass.h"

namespace vez3 {

using Module_MIDI::Role;

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be visible in this source alone.
const char *const kPortHint = "Important: Interfaces appear here once ALSA (aconnect -l) or JACK (jack_lsp) lists them";

namespace {

// Set by MIDI_IO() and cleared in Event_Close or the destructor, each only if it still points to
// the window that is going.
MIDI_IO_Window *instance = nullptr;

// The caller gives only the horizontal alignment, as the top alignment is added here. Qt's parent
// owns the label.
QLabel *MakeLabel(QWidget *parent, const QString &text, QRect r, int size, Qt::Alignment align,
                  QColor colour = QColor(0xFF, 0xFF, 0xFF)) {
  auto *l = new QLabel(text, parent);
  l->setGeometry(r);
  l->setFont(MakeFont(QStringLiteral("System"), size));
  l->setAlignment(align | Qt::AlignTop);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  l->setAutoFillBackground(false);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  return l;
}

QPushButton *MakeButton(QWidget *parent, const QString &text, QRect r, const QString &tip = {}) {
  auto *b = new QPushButton(text, parent);
  b->setGeometry(r);
  b->setFont(MakeFont(QStringLiteral("System"), 11));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

// Style 16 selects the picture pair that PaintMe draws, and the caption's baseline is topOffset +
// FontSize, here 0 + 12 = 12 pixels from the top.
MSButton *MakePageButton(QWidget *parent, const QString &caption, QRect r, std::int64_t command) {
  auto *b = new MSButton(parent);
  b->setGeometry(r);
  b->Caption = caption;
  b->Style = 16;
  b->CommandFlag = command;
  b->Down = false;
  b->topOffset = 0;
  b->ForeColor = QColor(0, 0, 0);
  b->FontSize = 12;
  return b;
}

MidiListClass *MakePortList(QWidget *parent, QRect r) {
  auto *l = new MidiListClass(parent);
  l->setGeometry(r);
  return l;
}

// A change to bold changes the text's width, so text that is to be shortened must be measured
// after this call.
void SetLabelLook(QLabel *l, QColor colour, bool bold) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  QFont f = l->font();
  f.setBold(bold);
  l->setFont(f);
}

// Lines of a fixed text, each ended by a line break.
QString Lines(std::initializer_list<const char *> lines) {
  // The last line gets its break too, so the text ends with an empty line.
  QString text;
  for (const char *l : lines) text += QString::fromUtf8(l) + QChar('\n');
  return text;
}

// Asked anew on each use rather than kept, and it may be null, which the callers test before they
// use it.
Module_MIDI::BackEnd *BackEnd() { return Module_MIDI::Current(); }

} // namespace

MIDI_IO_Window::MIDI_IO_Window() {
  setWindowTitle(QStringLiteral("MIDI Setup"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setFixedSize(614, 396);
  QWidget *c = content();
  const auto left = Qt::AlignLeft, centre = Qt::AlignHCenter;

  Welcl = MakeButton(c, QStringLiteral("OK"), {496, 364, 69, 20});
  Gtt = MakeButton(c, QStringLiteral("Poll"), {407, 364, 69, 20}, QStringLiteral("Request Vez 3 Device ID"));
  StatC = MakeLabel(c, QStringLiteral("-"), {5, 8, 579, 17}, 12, centre);
  StatC->setWordWrap(true);
  // The window is fixed at 614 pixels wide, so a control at x 632 lies outside the visible area.
  // CheckMS, RealCheck and SysChk are placed there, yet their handlers are connected like the
  // others.
  CheckMS = new QCheckBox(QStringLiteral("Activate CC Mapping"), c);
  CheckMS->setGeometry(632, 430, 230, 19);
  // The timers are created switched off; each one runs only after a setMode call.
  WinMIDITimer = new Timer(this, 100, Timer::Off);
  RealCheck = new QCheckBox(QStringLiteral("Enable editor's controls real time update."), c);
  RealCheck->setGeometry(632, 350, 266, 20);
  SysChk = new QCheckBox(QStringLiteral("Use Sysex parameter messages"), c);
  SysChk->setGeometry(632, 382, 266, 20);
  StatVIP = MakeLabel(c,
                      QStringLiteral("Important : In order for the editor to control the Vez 3 correctly set Global "
                                     "Settings:"),
                      {18, 224, 501, 19}, 11, left);
  StaticText2 = MakeLabel(c,
                          Lines({"To control the Vez 3 in real-time:", "", "MIDI Controller Enable:: ON",
                                 "MIDI Parameter Send: NRPN", "MIDI Parameter Receive:: NRPN", "",
                                 "Pot Mode preferred setting: Jump"}),
                          {27, 255, 212, 105}, 11, left, QColor(0xD5, 0xD5, 0xFF));
  StaticText4 = MakeLabel(c,
                          Lines({"For data communication:", "", "MIDI Sysex Enable: ON",
                                 "MIDI Sysex Cable: USB or MIDI (depending on the connection)",
                                 "MIDI Out Select: USB or MIDI (depending on the connection)"}),
                          {266, 267, 318, 85}, 11, left, QColor(0xD5, 0xD5, 0xFF));
  SliderCCITimer = new Timer(this, 10, Timer::Off);
  SearchForIF = new Timer(this, 1000, Timer::Off);
  MChannel = new MChannelClass(c);
  MChannel->setGeometry(179, 189, 100, 16);
  mSChanCap = MakeLabel(c, QStringLiteral("MIDI Global Channel:"), {55, 187, 122, 20}, 12, left);
  MSButton1 = MakePageButton(c, QStringLiteral("MIDI PORTS"), {5, 50, 198, 16}, 0);
  MSButton2 = MakePageButton(c, QStringLiteral("MIDI IN - KEYBOARD CONTROLLER"), {206, 50, 198, 16}, 1);
  cbi_LB = MakeLabel(c, QStringLiteral("MIDI IN PORT"), {25, 76, 170, 20}, 12, centre);
  cbo_LB = MakeLabel(c, QStringLiteral("MIDI OUT PORT"), {172, 76, 170, 20}, 12, centre);
  cbk_LB = MakeLabel(c, QStringLiteral("MIDI IN (Midi Controller) "), {349, 76, 170, 20}, 12, centre);
  ChKbd_LB = MakeLabel(c, QStringLiteral("Activate MIDI Controller port"), {685, 227, 213, 20}, 12, left);
  MIDIClock1_LB = MakeLabel(c, QStringLiteral("Enable MIDI Clock Thru to Midi Out"), {685, 259, 213, 20}, 12, left);
  ChKbd = new msCheckClass(c);
  ChKbd->setGeometry(651, 227, 22, 16);
  MIDIClock1 = new msCheckClass(c);
  MIDIClock1->setGeometry(651, 267, 22, 16);
  TimerConn = new Timer(this, 500, Timer::Off); // runs while the window shows
  // The three lists start at y 423, below the window's height of 396, until SetViews gives them
  // their size and place on a page.
  cbk = MakePortList(c, {225, 423, 117, 39});
  cbi = MakePortList(c, {8, 423, 97, 39});
  Cbo = MakePortList(c, {117, 423, 86, 39});
  MSButton3 = MakePageButton(c, QString(), {407, 50, 198, 16}, 1);
  butRST = MakeButton(c, QStringLiteral("Reset"), {91, 364, 69, 20}, QStringLiteral("Reset MIDI ports"));
  TimerRST = new Timer(this, 3000, Timer::Off);
  TimerINIT = new Timer(this, 500, Timer::Off);

  connect(Welcl, &QPushButton::clicked, this, [this] { Welcl_Action(); });
  connect(Gtt, &QPushButton::clicked, this, [this] { Gtt_Action(); });
  // The toggled signal also comes when the program sets a box, not only on a click. Code that
  // merely shows a state must therefore block the signal or have its handler ignore it.
  connect(CheckMS, &QCheckBox::toggled, this, [this] { CheckMS_Action(); });
  connect(RealCheck, &QCheckBox::toggled, this, [this] { RealCheck_Action(); });
  connect(SysChk, &QCheckBox::toggled, this, [this] { SysChk_Action(); });
  connect(butRST, &QPushButton::clicked, this, [this] { butRST_Action(); });
  WinMIDITimer->Action = [this] { WinMIDITimer_Action(); };
  SliderCCITimer->Action = [this] { SliderCCITimer_Action(); };
  SearchForIF->Action = [this] { SearchForIF_Action(); };
  TimerConn->Action = [this] { TimerConn_Action(); };
  TimerRST->Action = [this] { TimerRST_Action(); };
  TimerINIT->Action = [this] { TimerINIT_Action(); };
  MChannel->Changed = [this](int channel) { MChannel_Changed(channel); };
  MSButton1->Changed = [this] { MSButton1_Changed(); };
  MSButton2->Changed = [this] { MSButton2_Changed(); };
  ChKbd->Clicked = [this] { ChKbd_Clicked(); };
  MIDIClock1->Clicked = [this] { MIDIClock1_Clicked(); };
  cbk->Action = [this] { cbk_Action(); };
  cbi->Action = [this] { cbi_Action(); };
  Cbo->Action = [this] { Cbo_Action(); };
}

MIDI_IO_Window::~MIDI_IO_Window() {
  // After Event_Close a new window may already exist while this one waits for its deletion, and
  // the test keeps the new one's pointer intact.
  if (instance == this) instance = nullptr;
}

// MIDI_IO() stores the pointer before it calls this, so a handler that calls MIDI_IO() from here
// gets this window and does not create a second one. Clearing opened_ makes Event_Open run in
// full.
void MIDI_IO_Window::Initialise() {
  StatC_Open();
  RealCheck_Open();
  SysChk_Open();
  for (MSButton *b : {MSButton1, MSButton2, MSButton3}) b->Event_Open();
  MChannel->Event_Open();
  ChKbd->Event_Open();
  MIDIClock1->Event_Open();
  opened_ = false;
  Event_Open();
}

// ---- control handlers ----

void MIDI_IO_Window::Welcl_Action() { hide(); }
// Poll lists the ports again before it asks: after the MIDI system came back
// (a JACK server restarted) the lists would stay as the loss left them.
void MIDI_IO_Window::Gtt_Action() { DisplayDevices(); }

void MIDI_IO_Window::StatC_Open() {
  // Where MACX is false the line keeps the text it has.
  if (Declarations::MACX) StatC->setText(QString::fromUtf8(kPortHint));
}

void MIDI_IO_Window::CheckMS_Action() {
  // ActivateMe sets this box from CCMapActive, which also raises toggled; while GONOT is set the
  // handler leaves CCMapActive alone.
  if (!Declarations::GONOT) MIDI_Module::CCMapActive = CheckMS->isChecked();
}

void MIDI_IO_Window::WinMIDITimer_Action() { MIDI_PC_Module::Idle(); }

void MIDI_IO_Window::RealCheck_Action() { MIDI_Module::RealTmCnt = RealCheck->isChecked(); }
void MIDI_IO_Window::RealCheck_Open() {
  // Without the blocker, setChecked would raise toggled and run RealCheck_Action while the state
  // is only being shown.
  const QSignalBlocker quiet(RealCheck);
  RealCheck->setChecked(MIDI_Module::RealTmCnt);
}
void MIDI_IO_Window::SysChk_Action() { MIDI_Module::VsysexOn = SysChk->isChecked(); }
void MIDI_IO_Window::SysChk_Open() {
  const QSignalBlocker quiet(SysChk);
  SysChk->setChecked(MIDI_Module::VsysexOn);
}

void MIDI_IO_Window::SliderCCITimer_Action() {
  using namespace CC_Slider_Module;
  // The value goes before the pressure. If both differ there are two calls, the first with the new
  // value and the pressure still in force.
  if (mSlider_1_Value != Slider_1_Value) Set_Slider_1(mSlider_1_Value, Slider_1_Pressure, false);
  if (mSlider_1_Pressure != Slider_1_Pressure) Set_Slider_1(Slider_1_Value, mSlider_1_Pressure, false);
  // The timer stops itself, so each start gives one hand-over and the next one needs a new
  // setMode.
  SliderCCITimer->setMode(Timer::Off);
}

// The ports the search opens are marked in the lists at once, also while the
// window is open over a Reset.
void MIDI_IO_Window::SearchForIF_Action() {
  // The search comes first, because ShowOpenPorts and ClosedPorts report on the ports as it left
  // them.
  Module_MIDI::MIDI_SEARCH();
  ShowOpenPorts();
  // The commands given while MIDI started that waited for the search are
  // done (or told) after what the search has to say.
  const auto heldDone = qScopeGuard([] { Module_MIDI::SearchOver(); });
  // At the start the window is hidden: a port chosen in it that did not open
  // is named in a message, with why. In the open window the status line says it.
  if (isVisible()) return;
  const std::string closed = Module_MIDI::ClosedPorts();
  if (closed.empty()) return;
  // Each entry but the last gets its full stop here, and the message text adds the last one:
  // "A\nB" becomes "A.\nB" and is shown as "A.\nB.". The line break remains, so it can still tell
  // several ports from one.
  const QString lines = QString::fromStdString(closed).replace(QChar('\n'), QStringLiteral(".\n"));
  MsgBox(lines.contains(QChar('\n'))
             ? QStringLiteral("These MIDI ports chosen in MIDI Setup did not open:\n%1.\n\nOnce they are there, press "
                              "Reset in MIDI Setup, or choose other ports there.")
                   .arg(lines)
             : QStringLiteral("This MIDI port chosen in MIDI Setup did not open:\n%1.\n\nOnce it is there, press Reset "
                              "in MIDI Setup, or choose another port there.")
                   .arg(lines));
}

void MIDI_IO_Window::MChannel_Changed(int channel) { Global_Module::SetMidiChan(channel); }

void MIDI_IO_Window::MSButton1_Changed() { SetViews(0); }
void MIDI_IO_Window::MSButton2_Changed() { SetViews(1); }

// Open is given only the role, so the chosen row is stored in MIDI_KBD_NUMBER before the call.
// OpenRow then tells whether the port really opened; a negative row turns the switch off again.
void MIDI_IO_Window::openKeyboard() {
  MIDI_Module::MIDI_KBD_NUMBER = cbk->ListIndex();
  if (BackEnd()) BackEnd()->Open(Role::Kbd);
  // A switch that opened nothing (the port vanished, or it is the
  // synthesizer's own input) does not claim a connection.
  if (!BackEnd() || BackEnd()->OpenRow(Role::Kbd) < 0) ChKbd->SetValue(false);
}

// Clears the remembered port name but leaves MIDI_KBD_NUMBER as it is.
void MIDI_IO_Window::closeKeyboard() {
  if (BackEnd()) BackEnd()->Close(Role::Kbd);
  MIDI_Module::MIDI_KBD_STRING.clear();
}

void MIDI_IO_Window::ChKbd_Clicked() {
  // Both lists are filled from the same input listing, so equal rows mean the same port: with row
  // 2 selected in both, the keyboard cannot be switched on. Two empty selections are equal as
  // well, both being -1, and end here too.
  if (cbi->ListIndex() == cbk->ListIndex() && ChKbd->mValue) {
    ChKbd->SetValue(false);
    return;
  }
  if (cbk->ListIndex() < 0) {
    if (ChKbd->mValue) ChKbd->SetValue(false); // nothing chosen, nothing opened
    return;
  }
  if (ChKbd->mValue)
    openKeyboard();
  else
    closeKeyboard();
}

void MIDI_IO_Window::MIDIClock1_Clicked() { MIDI_Module::ClockOn = MIDIClock1->mValue; }

void MIDI_IO_Window::TimerConn_Action() {
  // The first letter decides: "Not Connected" blinks, while other text is put back to plain white
  // and stays steady. A steady status text must therefore not begin with N unless noMidi_ is set.
  const bool blinks = StatC->text().startsWith(QChar('N'));
  if (!blinks) SetLabelLook(StatC, QColor(0xFF, 0xFF, 0xFF), false);
  // While the window is open the device list stays watched, so a device
  // plugged in shows at once; hidden, the check waits for the next
  // activation. With no MIDI service the line is said steadily and no list
  // can change before a Reset: nothing to do until then.
  if (noMidi_ || !isVisible()) {
    StatC->setVisible(true);
    TimerConn->setMode(Timer::Off);
    return;
  }
  // A blinking line changes between shown and hidden at each tick; a steady one is made visible at
  // each tick, also if the last blink had left it hidden.
  StatC->setVisible(!blinks || !StatC->isVisible());
  // DisplayDevices lists the ports anew, which brings the stored counts level with the system for
  // the next comparison.
  if (DeviceList_Changed()) DisplayDevices();
}

// Reached by a choice of the user only, since SELECT_PORT keeps the list from raising Action.
void MIDI_IO_Window::cbk_Action() {
  if (Declarations::GONOT || cbk->ListIndex() < 0) return;
  if (cbk->ListIndex() == cbi->ListIndex()) {
    // The synthesizer's own input is refused: the open keyboard port stays shown.
    if (ChKbd->mValue) SelectOpen(cbk, Role::Kbd, MIDI_Module::MIDI_KBD_NUMBER);
    return;
  }
  // With the switch on, a new row opens at once in place of the old port. With it off the row is
  // only a choice for later, and the remembered port name is cleared.
  if (ChKbd->mValue)
    openKeyboard();
  else
    closeKeyboard();
}

void MIDI_IO_Window::cbi_Action() {
  // The synthesizer's input takes precedence: choosing the row that the keyboard list has selected
  // turns the keyboard switch off before the ports are reopened.
  if (cbk->ListIndex() == cbi->ListIndex() && ChKbd->mValue) ChKbd->SetValue(false);
  Reactivate();
}

void MIDI_IO_Window::Cbo_Action() { Reactivate(); }

void MIDI_IO_Window::Reactivate() {
  // Both rows are passed whichever list was changed, and a list without a selection passes -1.
  Module_MIDI::REACTIVATE_MIDI(cbi->ListIndex(), Cbo->ListIndex());
  // A port that did not open (it vanished since the listing) stays unselected.
  SelectOpen(cbi, Role::In, MIDI_Module::MIDI_IN_NUMBER);
  SelectOpen(Cbo, Role::Out, MIDI_Module::MIDI_OUT_NUMBER);
}

// Closes MIDI now and starts it again from TimerINIT, whose interval of 500 is shorter than the
// 3000 of TimerRST. The button so stays disabled until after the restart was called for, and a
// second press cannot come between closing and starting.
void MIDI_IO_Window::butRST_Action() {
  butRST->setEnabled(false);
  TimerRST->setMode(Timer::Single);
  Module_MIDI::KILL_MIDI();
  TimerINIT->setMode(Timer::Single);
}

void MIDI_IO_Window::TimerRST_Action() { butRST->setEnabled(true); }
void MIDI_IO_Window::TimerINIT_Action() {
  Module_MIDI::MIDI_INITIALIZE();
  // If MIDI is still starting at this point, DisplayDevices returns at once, and
  // SetStarting(false) fills the lists later if the window is visible.
  DisplayDevices(); // the reset's new listing, the open ports selected
}

// ---- window events ----

void MIDI_IO_Window::Event_Open() {
  // Showing the window again must not put it back to the first page; only Initialise clears the
  // flag.
  if (opened_) return;
  opened_ = true;
  MIDI_Module::Win_MIDI_IO = 1;
  MIDIClock1->SetValue(MIDI_Module::ClockOn);
  // SetChannel takes 0 for all channels, so MIDI_CH is one lower: 0 is shown as channel 1, and -1
  // as all channels.
  MChannel->SetChannel(Key_Piano_Module::MIDI_CH + 1);
  SetViews(0);
}

bool MIDI_IO_Window::Event_CancelClose(bool quitting) {
  // A reset or a port search still due keeps the window (and so its timers)
  // alive: ending it now would leave MIDI closed.
  const bool due = TimerINIT->running() || SearchForIF->running();
  // True means that the close was turned into a hide. Without MACX that is so for each close
  // except on quitting; with MACX only while one of the two timers is due. Quitting always lets
  // the window close.
  if (!quitting && (!Declarations::MACX || due)) {
    hide();
    return true;
  }
  MIDI_Module::Win_MIDI_IO = 0;
  return false;
}

void MIDI_IO_Window::Event_Close() {
  // The pointer is dropped before the delayed deletion, so MIDI_IO() cannot hand out a window that
  // is about to go.
  if (instance == this) instance = nullptr;
  deleteLater();
}

void MIDI_IO_Window::Event_Paint(QPainter &g, const QRegion &) {
  // The labels are white and need a dark ground. A light theme, say with a window lightness of
  // 240, is painted over in dark grey, while a theme below 128 keeps its own colour.
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  if (!dark) g.fillRect(0, 0, width(), height(), QColor(0x41, 0x41, 0x41));
}

void MIDI_IO_Window::Event_Activate() { ActivateMe(); }

bool MIDI_IO_Window::Event_KeyDown(const QString &key) {
  if (key == QString(QChar(13)) || key == QString(QChar(3))) {
    Welcl_Action(); // the default button
    return true;
  }
  return false;
}

// ---- port display, connection state and pages ----

void MIDI_IO_Window::DisplayDevices() {
  using namespace MIDI_Module;
  if (starting_) return; // filled in once MIDI has started
  Module_MIDI::BackEnd *b = BackEnd();
  // The lists are filled from the counts and names in MIDI_Module, so the listing has to come
  // first.
  if (b) b->ListPorts();
  cbk->Set_Ports_In();
  cbi->Set_Ports_In();
  Cbo->Set_Ports_Out();
  // Filling removed the rows and with them the selection, so the open ports are selected again
  // here.
  ShowOpenPorts();
  MIDI_Module::Poll();
}

// A visible window lists and refills in any case; a hidden one refills only when the names were
// listed already. Otherwise just the selection follows. Unlike DisplayDevices this does not poll
// the synthesizer.
void MIDI_IO_Window::PortsChanged(bool listed) {
  if (starting_) return;
  if (isVisible()) {
    if (Module_MIDI::BackEnd *b = BackEnd()) b->ListPorts();
    listed = true;
  }
  if (listed) {
    cbk->Set_Ports_In();
    cbi->Set_Ports_In();
    Cbo->Set_Ports_Out();
  }
  ShowOpenPorts();
}

void MIDI_IO_Window::SetStarting(bool starting) {
  // A call with false counts only as the end of a start. Repeated calls with true go through and
  // write the text again.
  if (!starting && !starting_) return;
  // Must be set before ActivateMe below, because DisplayDevices does nothing while starting_ is
  // true.
  starting_ = starting;
  butRST->setEnabled(!starting);
  Gtt->setEnabled(!starting);
  if (starting) {
    // Said anew when the wait for the JACK server begins.
    SetStatusText(JackOpening::Settled()
                      ? QStringLiteral("MIDI is starting...")
                      : QStringLiteral("MIDI is starting: waiting for the JACK server to take the editor's MIDI "
                                       "client..."));
    return;
  }
  StatC_Open();
  if (isVisible()) ActivateMe();
}

void MIDI_IO_Window::ShowOpenPorts() {
  using namespace MIDI_Module;
  Declarations::Busy busy;
  SelectOpen(cbi, Role::In, MIDI_IN_NUMBER);
  // The switch follows what is open: it is on only if the keyboard role has an open port with a
  // row in the list.
  ChKbd->SetValue(SelectOpen(cbk, Role::Kbd, MIDI_KBD_NUMBER));
  SelectOpen(Cbo, Role::Out, MIDI_OUT_NUMBER);
}

bool MIDI_IO_Window::SelectOpen(MidiListClass *list, Role role, int &number) {
  // Only a port that is open is shown selected; its row follows the listing
  // even when ports were added before it.
  Module_MIDI::BackEnd *b = BackEnd();
  // If the open port was in row 1 and a device is now listed before it, OpenRow gives 2, and
  // number becomes 2 as well. A row beyond the end of the list counts as not open.
  const int row = b ? b->OpenRow(role) : -1;
  if (row >= 0 && row < list->rowCount()) {
    list->SELECT_PORT(row);
    number = row;
    return true;
  }
  // Here number keeps its old value, so the last chosen row is not forgotten when its port is
  // closed.
  list->SELECT_PORT(-1);
  return false;
}

void MIDI_IO_Window::SetOffLine() {
  // The blink may have left the line hidden.
  StatC->setVisible(true);
  // With no MIDI service at all the line says why and what would bring MIDI;
  // the reasons in full are its tool tip (and went to the terminal).
  const MidiSystem::Absence none = MidiLayer::System().NoMidi();
  // The flag makes TimerConn_Action stop its timer, and keeps ActivateMe from starting it, until
  // SetStatusText or a later call here clears it.
  noMidi_ = !none.Why.empty();
  if (noMidi_) {
    StatC->setText(QString::fromStdString(none.Why + ". " + none.Remedy + ", then press Reset."));
    StatC->setToolTip(QString::fromStdString(none.Details));
    SetLabelLook(StatC, QColor(0xFF, 0x59, 0x59), false);
    return;
  }
  // A chosen port that did not open is named after it, with why; the line
  // keeps what fits, its tool tip has every such port.
  const QString closed = QString::fromStdString(Module_MIDI::ClosedPorts());
  const QString line = closed.isEmpty() ? QStringLiteral("Not Connected")
                                        : QStringLiteral("Not Connected - %1").arg(closed.section(QChar('\n'), 0, 0));
  // The bold font is set before the text is measured below; measured in the plain font, the
  // shortened line could be too wide for the label.
  SetLabelLook(StatC, QColor(0xFF, 0x59, 0x59), true);
  StatC->setToolTip(closed);
  StatC->setText(QFontMetrics(StatC->font()).elidedText(line, Qt::ElideMiddle, StatC->width()));
  // For a hidden window ActivateMe starts the timer when the window is next activated.
  if (isVisible()) TimerConn->setMode(Timer::Multiple);
}

// Hides the controls of both pages and then shows those of the chosen one, so it can be called
// from any state. View 0 has the synthesizer's ports, view 1 the keyboard controller and the clock
// switch; another number leaves both pages hidden.
void MIDI_IO_Window::SetViews(int view) {
  for (MSButton *b : {MSButton1, MSButton2, MSButton3}) b->move(b->x(), 24);
  StatC->setGeometry(StatC->x(), 3, StatC->width(), 18);
  mSChanCap->move(27, 180);
  MChannel->move(152, 180);
  StatVIP->move(27, 214);
  for (QWidget *w : std::initializer_list<QWidget *>{cbi, Cbo, cbk}) w->resize(270, 100);
  for (QLabel *l : {cbi_LB, cbo_LB, cbk_LB}) l->resize(270, 20);

  // Within this method the name stands for this helper and not for the window's own hide().
  auto hide = [](QWidget *w, int x, int y) {
    w->setVisible(false);
    w->move(x, y);
  };
  hide(cbi, cbi->x(), -156);
  hide(Cbo, Cbo->x(), -156);
  hide(cbi_LB, cbi_LB->x(), -176);
  hide(cbo_LB, cbo_LB->x(), -176);
  hide(cbk, cbk->x(), -1156);
  hide(cbk_LB, cbk_LB->x(), -196);
  hide(ChKbd, -1350, ChKbd->y());
  hide(ChKbd_LB, -1350, ChKbd_LB->y());
  hide(MIDIClock1, MIDIClock1->x(), -1128);
  hide(MIDIClock1_LB, MIDIClock1_LB->x(), -1128);

  // Moved first and shown afterwards, so the control does not appear for a moment at its hidden
  // place.
  auto show = [](QWidget *w, int x, int y) {
    w->move(x, y);
    w->setVisible(true);
  };
  if (view == 0) {
    show(cbi_LB, 20, 44);
    show(cbi, 20, 70);
    show(cbo_LB, 302, 44);
    show(Cbo, 302, 70);
  } else if (view == 1) {
    show(cbk_LB, 20, 44);
    show(cbk, 20, 70);
    show(ChKbd, 350, 90);
    show(ChKbd_LB, 380, 90);
    show(MIDIClock1, 350, 128);
    show(MIDIClock1_LB, 380, 128);
  }
}

// Compares the numbers of ports with those of the last listing, not their names. Without a back
// end, or when it cannot give the counts, the answer is no change.
bool MIDI_IO_Window::DeviceList_Changed() {
  int inputs = 0, outputs = 0;
  Module_MIDI::BackEnd *b = BackEnd();
  if (!b || !b->CurrentCounts(inputs, outputs)) return false;
  return outputs != MIDI_Module::MIDIPORT_OUT_COUNT || inputs != MIDI_Module::MIDIPORT_IN_COUNT;
}

void MIDI_IO_Window::ActivateMe() {
  {
    // Covers only the setting of the two switches and ends before DisplayDevices.
    Declarations::Busy busy;
    CheckMS->setChecked(MIDI_Module::CCMapActive);
    ChKbd->SetValue(BackEnd() && BackEnd()->OpenRow(Role::Kbd) >= 0);
  }
  DisplayDevices();
  // Tested after DisplayDevices, so a change of noMidi_ made during it counts. A timer already
  // running is left to its rhythm.
  if (!TimerConn->running() && !noMidi_) TimerConn->setMode(Timer::Multiple);
}

void MIDI_IO_Window::SetStatusText(const QString &text) {
  // Ends the steady state without MIDI service, so the watch on the devices can start again. The
  // colour is not touched here; the next tick of TimerConn turns the line white.
  noMidi_ = false;
  StatC->setToolTip(QString());
  StatC->setText(text);
}

MIDI_IO_Window &MIDI_IO() {
  if (!instance) {
    instance = new MIDI_IO_Window;
    instance->Initialise();
  }
  return *instance;
}

// Lets a caller ask for the window without creating it, as MIDI_IO() would.
bool MIDI_IO_Exists() { return instance != nullptr; }

} // namespace vez3
