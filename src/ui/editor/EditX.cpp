#include "ui/editor/EditX.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>

#include "core/editor/ContentViews.h"
#include "core/editor/MainLayout.h"
#include "core/files/File_Manager.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Call.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/DisplaySound.h"
#include "core/model/EditorViews.h"
#include "core/model/GroupCopy.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SlotEdits.h"
#include "core/model/SendPrograms.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/KeyState.h"
#include "platform/toolkit/KeyText.h"
#include "ui/app/App.h"
#include "ui/controls/ReadingNote.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/generators/MousePad.h"
#include "ui/librarian/P_BANK.h"
#include "ui/keyboard/KeyboardInstall.h"
#include "ui/menus/Commands.h"
#include "ui/menus/MenuBars.h"
#include "ui/midi/setup/MidiStart.h"

namespace vez3::ui {

namespace {

bool quitConfirmed = false;

Timer *MakeTimer(QObject *parent, int periodMs, std::function<void()> action) {
  auto *t = new Timer(parent, periodMs, Timer::Off);
  t->Action = std::move(action);
  return t;
}

// The question before quitting, until the application shell's own lands:
// true keeps the window open.
bool DefaultQuitApp() {
  if (quitConfirmed) return false;
  if (!YesNoBox(QStringLiteral("Are you sure you want to exit?"))) return true;
  quitConfirmed = true;
  VOD_FileL_Module::SaveBankStores();
  StopMidi();
  return false;
}

P3_program *Edit() { return Declaration_Module::EVL_EDIT.get(); }

// Esc anywhere in the main window, whichever of its parts has the keyboard
// (a bank list, a button, a panel that plays the other keys as notes, or
// none of them, as after the window manager activated the window): the key
// is looked at as the window takes it, once, before any of its parts does.
// When it neither left full screen nor stopped a command, it goes on to them
// as before (the About panel closes at Esc).
class WindowEscape : public QObject {
public:
  explicit WindowEscape(EditXWindow *window) : QObject(window), window_(window) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape) return false;
    return watched == window_->windowHandle() && window_->Escape();
  }

private:
  EditXWindow *window_;
};

} // namespace

template <class Panel> Panel &EditXWindow::MadeView(Panel *&panel) {
  if (!panel) {
    panel = new Panel(content());
    panel->hide();
    panel->setTop(ContentViews::kHiddenTop);
    panel->stackUnder(dspl_); // among the views, under the strip, the side panels, the scroll bars and the splash
  }
  return *panel;
}

Glob_Con &EditXWindow::GlbC() {
  if (!glbC_) {
    glbC_ = new Glob_Con(content());
    glbC_->hide();
    glbC_->setTop(ContentViews::kHiddenGlobalTop);
    glbC_->stackUnder(dspl_);
  }
  return *glbC_;
}

IntroCon &EditXWindow::IntroPanel() {
  if (!intro_) {
    intro_ = new IntroCon(content());
    intro_->hide();
    // The splash and About panel cover everything, the strip and side panels too.
    intro_->raise();
    intro_->SplashClosed = [this] { timerREB_->setMode(Timer::Single); };
  }
  return *intro_;
}

PRBK_cont &EditXWindow::PRBK() { return MadeView(prbk_); }
bool EditXWindow::BankPanelShown() const { return prbk_ && prbk_->Visible; }
SndMutCont &EditXWindow::SndMut() { return MadeView(sndMut_); }
MorpherCont &EditXWindow::Morpher() { return MadeView(morpher_); }

EditXWindow::EditXWindow() {
  setWindowTitle(QStringLiteral("Brennicolde"));
  SetMainWindow(this); // messages that no window in front claims open over it
  QWidget *c = content();
  timerREB_ = MakeTimer(this, 100, [this] { TimerREB_Action(); });
  edP_ = new EditACon(c);
  dspl_ = new TopFrame(c);
  woodL_ = new Wood_Class(c);
  woodR_ = new Wood_Class(c);
  WoodR_Open();
  // The splash panel and the views that are hidden at the start follow the
  // first paint.
  AfterFirstPaint(*this, [this] { IntroPanel(); });
  AfterFirstPaint(*this, [this] { PRBK(); });
  AfterFirstPaint(*this, [this] { SndMut(); });
  AfterFirstPaint(*this, [this] { Morpher(); });
  timerIntr_ = MakeTimer(this, 200, [this] { TimerIntr_Action(); });
  AfterFirstPaint(*this, [this] { GlbC(); });
  // A view larger than the content area scrolls under the strip and between
  // the side panels, which stay in front of it, and so do its scroll bars.
  dspl_->raise();
  woodL_->raise();
  woodR_->raise();
  for (QScrollBar **bar : {&scrollX_, &scrollY_}) {
    *bar = new QScrollBar(bar == &scrollX_ ? Qt::Horizontal : Qt::Vertical, c);
    (*bar)->setFocusPolicy(Qt::NoFocus);
    (*bar)->hide();
    connect(*bar, &QScrollBar::valueChanged, this, [] { P3_FunctionsModule::ScrollContent(); });
  }
  parMIDITimer_ = MakeTimer(this, 10, [this] { PArMIDITimer_Action(); });
  timerNote_ = MakeTimer(this, 10, [this] { TimerNote_Action(); });
  // The watchdog of a requested dump.
  timerED_ = MakeTimer(this, kDumpWatchdogMs, [this] { TimerED_Action(); });

  // The bars are refreshed once, when every handler is bound.
  MenuHandlers::Batch batch;
  InstallMenuEdit(ui::MenuEdit());
  AddMenuHandlers();

  const int menuHeight = menuBar()->sizeHint().height();
  setMinimumSize(380, 64 + menuHeight);
  setMaximumSize(3000, 1050 + menuHeight);
  resize(MainLayout::kDefaultWidth, MainLayout::kDefaultHeight + menuHeight);
  ConnectServices();
}

// What the window registered points into it: nothing may reach it once gone.
EditXWindow::~EditXWindow() {
  MidiServices &m = midiServices();
  m.StartTimerREB = nullptr;
  m.StartTimerED = nullptr;
  m.SysexStarted = nullptr;
  m.ArrangeMe = nullptr;
  m.LastChanged = nullptr;
  m.Trigger_IN = nullptr;
  m.Trigger_OUT = nullptr;
  m.StartTimerONLINE = nullptr;
  m.ShowOnLine = nullptr;
  vez3::App::hooks().PreSave_Genetics.save = nullptr;
  vez3::App::hooks().PreSave_Morpher.save = nullptr;
  EditorViews &v = editorViews();
  v.SetLCD = nullptr;
  v.GroupVisible = nullptr;
  v.GroupReload = nullptr;
  v.GroupParSetValue = nullptr;
  v.EnvelopeSetValue = nullptr;
  v.EnvelopeRefresh = nullptr;
}

// Registers what the window serves for the rest of the program.
void EditXWindow::ConnectServices() {
  MidiServices &m = midiServices();
  m.StartTimerREB = [this] { timerREB_->setMode(Timer::Single); };
  m.StartTimerED = [this] { timerED_->setMode(Timer::Single); };
  // A dump that has begun to arrive is not reported lost.
  m.SysexStarted = [this] {
    if (timerED_->running()) timerED_->setMode(Timer::Single);
  };
  edP_->Connect();
  EditAConHost &host = edP_->host;
  host.OrganizeEdit = [](int type) { P3_FunctionsModule::OrganizeEdit(type); };
  host.WindowWidth = [this] { return std::int64_t(content()->width()); };
  host.SetTabBarPosition = [this](std::int64_t view) { dspl_->ParamBar().HorScr().SetPosition(view); };
  host.RepaintSidePanel = [this] { woodL_->reDraw(false); };
  host.FocusWindow = [this] { content()->setFocus(); };
  host.Drop_File = File_Manager::Drop_File;
  m.ShowSequencer = [] { P3_FunctionsModule::ShowSequencer(); };
  // The commands of the menus, the drawn buttons and the rename dialog.
  InstallCommands();
  // The computer keyboard's notes and the V-Piano.
  InstallKeyboard();
  // The X-Y Pad window for the Pad command.
  MousePad::Register();
  // The breeding panels' settings are written at quit as their hide writes them.
  // A panel never made has loaded no settings: nothing to save.
  vez3::App::hooks().PreSave_Genetics.save = [this] { return !sndMut_ || sndMut_->SaveAtQuit(); };
  vez3::App::hooks().PreSave_Morpher.save = [this] { return !morpher_ || morpher_->SaveAtQuit(); };
  // The librarian window for command 501 and the bank refreshes.
  InstallLibrarian();
  ConnectMidiIndicators(&dspl_->M_INDI(), &dspl_->STAT_OnLine());
  editorViews().SetLCD = [this](const std::string &name, const std::string &category, const std::string &number) {
    dspl_->OLED().setLCD(QString::fromStdString(name), QString::fromStdString(category),
                         QString::fromStdString(number));
  };
  Declaration_Module::services().ShowMessage = [](const std::string &text) { MsgBox(QString::fromStdString(text)); };
  Declaration_Module::services().ShowNotice = [](const std::string &text) { NoticeBox(QString::fromStdString(text)); };
  Declaration_Module::services().After = [](std::int64_t ms, std::function<void()> run) {
    QTimer::singleShot(static_cast<int>(ms), QCoreApplication::instance(), std::move(run));
  };
  // Work that waits for the synthesizer says what it has to say over the
  // window the command was given in (the window that took the drop it came
  // from, as the drop itself does), not over whatever window is in front
  // when the answer is given up; a window closed since leaves it to the one
  // in front.
  Declaration_Module::services().KeepPlace = [] {
    return [owner = QPointer<QWidget>(DialogOwner())](const std::function<void()> &call) {
      if (!owner) return call();
      const DialogOwnerScope scope(owner);
      call();
    };
  };
  // While a command or a drag waits for the synthesizer's answer for a slot,
  // the pointer says so (the editor goes on taking clicks and keys).
  SlotEdits::WaitingChanged() = [](bool waiting) {
    if (waiting)
      QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  };
  // A command on several slots says where it is, and can be stopped there.
  InstallReadingNote();
  QCoreApplication::instance()->installEventFilter(new WindowEscape(this));
}

// ---------------------------------------------------------------- timers

void EditXWindow::TimerREB_Action() { VOD_MIDI_Module::Dump_Request(6, 0, 0, VOD_MIDI_Module::Asker::Editor); }

void EditXWindow::TimerIntr_Action() {
  auto &splash = editXServices().ShowSplash;
  if (splash) {
    splash();
    return;
  }
  // No splash yet: it closes at once, which starts the edit-buffer request.
  Call(IntroPanel().SplashClosed);
}

void EditXWindow::PArMIDITimer_Action() {
  parMIDITimer_->setMode(Timer::Off);
  MIDI_Module::set_NRPNS();
}

// The release poll: every released key that holds a note, an octave or a
// velocity mark ends it; the poll stops when no key at all is down.
void EditXWindow::TimerNote_Action() {
  KeyState &keys = KeyState::Get();
  keys.Refresh();
  const EditXServices &s = editXServices();
  bool anyDown = keys.AnyKeyDown();
  for (int code = 0; code < 128; ++code) {
    if (keys.IsKeyDown(code)) anyDown = true;
    else if (Call(s.NoteKeyHeld, code)) Call(s.PlayNoteOff, code);
  }
  if (!anyDown) timerNote_->setMode(Timer::Off);
}

void EditXWindow::TimerED_Action() { Add_MIDI_Module::TimerED_Action(); }

// ---------------------------------------------------------------- events

void EditXWindow::Event_Open() {
  for (int i = 1; i <= 16; ++i) {
    Group_Class *g = edP_->ParGroupA(i);
    g->HideMe();
    g->setPosition(ContentViews::kHiddenGroupLeft, g->mTop);
  }
  Call(editXServices().set_EditXposition);
  P3_FunctionsModule::ResizeAll();
  // The window's size is settled: its surface is readied while the panels
  // are drawn.
  ReadySurface(*this);
  if (Edit()) Display_Sound(*Edit());
  edP_->ArrangeMe(0);
  timerIntr_->setMode(Timer::Single);
}

void EditXWindow::Event_Activate() {
  if (Blocked) Blocked = false;
  else timerREB_->setMode(Timer::Single);
  // The About panel keeps the keyboard while it shows.
  if (intro_ && intro_->AboutOn && intro_->isVisible()) intro_->setFocus();
  else content()->setFocus();
}

bool EditXWindow::Event_KeyDown(const QString &key) {
  const int code = key.isEmpty() ? -1 : key.at(0).unicode();
  if (code == KeyCode::Home) return false;
  if (code == KeyCode::Esc) {
    // Leaving full screen lets the key go on; a command stopped takes it.
    const bool stops = !isFullScreen() && Escape();
    if (isFullScreen()) Escape();
    menuBar()->setVisible(!isFullScreen());
    return stops;
  }
  if (!key.isEmpty()) Call(editXServices().isShortcut, key.toStdString(), true);
  return true;
}

bool EditXWindow::Escape() {
  if (!isFullScreen()) return SlotEdits::StopWaiting();
  setWindowState(windowState() & ~Qt::WindowFullScreen);
  menuBar()->setVisible(true);
  return true;
}

void EditXWindow::Event_Paint(QPainter &g, const QRegion &) {
  g.fillRect(content()->rect(), QColor(10, 10, 10));
}

void EditXWindow::Event_Resizing() { P3_FunctionsModule::ResizeAll(); }
void EditXWindow::Event_Resized() { P3_FunctionsModule::ResizeAll(); }

bool EditXWindow::Event_CancelClose(bool) {
  auto &quit = editXServices().QuitApp;
  return quit ? quit() : DefaultQuitApp();
}

void EditXWindow::Event_Close() {
  const QRect r = geometry();
  Call(editXServices().StoreBounds, r.left(), r.top(), r.width(), r.height());
  Application::SetQuitting(true);
  QCoreApplication::quit();
}

void EditXWindow::setBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
void EditXWindow::setSize(int width, int height) { resize(width, height); }

EditXWindow &EditX() { return Single<EditXWindow>::Get(); }

} // namespace vez3::ui
