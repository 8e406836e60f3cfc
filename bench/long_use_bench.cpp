// The editor's memory in long use. The editor starts as a user starts it (its
// own start-up, the synthesizer's ports chosen at the last quit), against the
// simulated Vez 3 on a private JACK server, and a user's common work is done
// again and again, round after round:
//  - every window opened and closed, and the main window's menus opened;
//  - readings from the synthesizer: its edit buffer (Receive Current Program),
//    a slot picked in the main window's bank list and a whole bank;
//  - files of the wrong kind or cut short dropped on every drop target (each
//    refused);
//  - edits: knobs turned, notes made in the sequencer from its right-click
//    menu, a note moved, undone and done again;
//  - the librarian: a bank chosen and two of its programs picked (each read);
//  - the Phantom banks: a program sent from a row and the synthesizer's edit
//    buffer stored over a slot;
//  - a bank row's right-click menu opened and closed.
// What the user owns stays the same size: readings replace programs, nothing
// is added.
//
// After each round it measures the resident memory (VmRSS; of it, the
// anonymous pages and those of files and shared memory), the heap in use and
// the heap held from the system (malloc's counts), and the widgets and other
// toolkit objects alive. The first
// rounds create every window and fill every cache; from then on nothing
// grows. The criterion, checked and reported as counters: after the warm-up
// rounds the resident memory of the last rounds is no more than 2 MB over that
// at the end of the warm-up, and the widgets and objects alive are the same
// in number.
//
// Offscreen unless QT_QPA_PLATFORM names another platform (xcb under Xvfb).
// The data folder is a fresh temporary one (never the user's own). Rounds:
// --rounds=N (30), of which --warmup=N (5). One start per process.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "../tests/support/SimVez3.cpp"
#include "JackBench.h"
#include "core/app/Preferences_Module.h"
#include "core/editor/ContentViews.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/phantom/PhantomClass.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Menus.h"
#include "ui/app/MOKBox.h"
#include "ui/app/Startup.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/banks/ListBox_Prog_Class.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/EditX.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/editor/panels/EditACon.h"
#include "ui/editor/panels/Group_Class.h"
#include "ui/librarian/P_BANK.h"
#include "ui/menus/MenuBars.h"
#include "ui/params/QvmVirCont.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"
#include "ui/sequencer/window/SeqEditCon.h"
#include "ui/sequencer/window/SeqGP.h"
#include "ui/transfer/M_REC.h"

namespace fs = std::filesystem;
using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

constexpr double kFlatMB = 2.0; // growth allowed after the warm-up
int rounds = 30, warmup = 5;
QElapsedTimer sinceStart;
std::string failure; // the first step that did not complete, or why the criterion failed

// A step that did not complete: told at once, the first one kept.
void Note(const std::string &what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  if (failure.empty()) failure = what;
}

// ------------------------------------------------------------ measuring --

// A field of /proc/self/status in kB ("VmRSS:"), as MB.
double StatusMB(const char *field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}

struct Sample {
  double seconds = 0; // since the start
  double rss = 0, anon = 0, file = 0, heap = 0, held = 0; // MB
  int widgets = 0, objects = 0;
};

int ObjectsAlive() {
  int n = 1 + int(qApp->findChildren<QObject *>().size());
  for (QWidget *top : QApplication::topLevelWidgets()) n += 1 + int(top->findChildren<QObject *>().size());
  return n;
}

Sample Measure() {
  Sample s;
  s.seconds = double(sinceStart.elapsed()) / 1000.0;
  s.rss = StatusMB("VmRSS:");
  s.anon = StatusMB("RssAnon:");
  s.file = StatusMB("RssFile:") + StatusMB("RssShmem:");
  const struct mallinfo2 m = mallinfo2(); // in use: in the arenas, and mapped on its own
  s.heap = double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
  s.held = double(m.arena + m.hblkhd) / (1024.0 * 1024.0);
  s.widgets = int(QApplication::allWidgets().size());
  s.objects = ObjectsAlive();
  return s;
}

// --------------------------------------------------------------- waiting --

void Settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Waits (at most `ms`) for `done`; a step that does not complete is noted.
bool WaitFor(const std::function<bool()> &done, int ms, const char *step) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) {
      Note(std::string(step) + " did not complete within " + std::to_string(ms / 1000) + " s");
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

// The next pop-up menu that opens (within a few seconds) has its first item
// chosen with the keyboard, or is closed with Escape.
void AnswerNextPopup(bool chooseFirst) {
  auto *poll = new QTimer;
  auto left = std::make_shared<int>(250);
  QObject::connect(poll, &QTimer::timeout, [poll, left, chooseFirst] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu && --*left > 0) return;
    poll->stop();
    poll->deleteLater();
    if (!menu) return;
    if (chooseFirst && !menu->actions().isEmpty()) {
      menu->setActiveAction(menu->actions().first());
      QTest::keyClick(menu, Qt::Key_Return);
    } else {
      QTest::keyClick(menu, Qt::Key_Escape);
    }
  });
  poll->start(10);
}

// A menu left open by a step that did not expect it is closed after 3 s, so
// the rounds never stand still; the step is noted.
void WatchMenus() {
  auto *watch = new QTimer(qApp);
  auto seen = std::make_shared<QPointer<QWidget>>();
  auto ticks = std::make_shared<int>(0);
  QObject::connect(watch, &QTimer::timeout, [seen, ticks] {
    QWidget *popup = QApplication::activePopupWidget();
    *ticks = popup && popup == seen->data() ? *ticks + 1 : 0;
    *seen = popup;
    if (*ticks < 6) return;
    Note("a menu stayed open");
    popup->close();
  });
  watch->start(500);
}

// -------------------------------------------------------- the synthesizer --

std::unique_ptr<bench::JackBench> jack;
std::unique_ptr<sim::SimVez3Client> synth;

Bytes ToBytes(const sim::Program &p) { return Bytes(p.begin(), p.end()); }

// A program of the round with an empty sequence, so notes can be made in it.
sim::Program RoundProgram(int seed, const std::string &name) {
  sim::Program p = sim::SimVez3::Named(seed, name);
  for (int o = SeqPolyClass::kPageBase; o < 4093; ++o) p[std::size_t(o)] = 0;
  p[SeqPolyClass::kLength] = 16;
  return p;
}

// New programs in the synthesizer's banks for this round's readings, and its logs
// emptied (they are the test rig's, not the editor's).
void PrepareSynth(int round) {
  std::lock_guard<std::mutex> lock(synth->Mutex());
  sim::SimVez3 &s = synth->Synth();
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p)
      s.Banks[std::size_t(b)][std::size_t(p)] = sim::SimVez3::Named(round * 1024 + b * 128 + p, "R" + std::to_string(round));
  s.ChannelLog.clear();
  s.SysexLog.clear();
  s.SysexTimes.clear();
  s.SysexFull.clear();
  std::lock_guard<std::mutex> logLock(synth->LogMutex());
  synth->RequestsArrived.clear();
  synth->AnswersLeft.clear();
}

sim::Program SynthSlot(int bank, int program) {
  std::lock_guard<std::mutex> lock(synth->Mutex());
  return synth->Synth().Banks[std::size_t(bank)][std::size_t(program)];
}

Bytes EditorSlot(int bank, int program) {
  const auto slot = DM::Slot(bank, program);
  return slot ? slot->GetData() : Bytes();
}

// ---------------------------------------------------------- the dropped files --

QTemporaryDir *dropped = nullptr;
QList<QUrl> dropFiles;

void MakeDropFiles() {
  std::mt19937 random(7);
  const auto noise = [&](std::size_t n) {
    QByteArray b(qsizetype(n), 0);
    for (char &c : b) c = char(random());
    return b;
  };
  QByteArray program(4096, 0);
  for (int i = 0; i < 4096; ++i) program[i] = char(i % 100);
  const std::vector<std::pair<const char *, QByteArray>> files = {
      {"cut program.vez3p", program.left(3000)}, {"long program.vez3p", program + program.left(904)},
      {"noise.vez3b", noise(20000)},             {"noise.vez3l", noise(9000)},
      {"noise.vez3_banks", noise(30000)},       {"noise.vez3", noise(3000)},
      {"noise.syx", noise(5000)},                {"empty.vez3p", {}},
      {"notes.txt", "hello\n"}};
  for (const auto &[name, bytes] : files) {
    const QString path = dropped->filePath(QString::fromLatin1(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    dropFiles << QUrl::fromLocalFile(path);
  }
}

// A file from another program dragged over `target` and dropped there.
void DropOn(QWidget *target, const QUrl &file) {
  QMimeData data;
  data.setUrls({file});
  const QPoint at(std::min(20, target->width() / 2), std::min(12, target->height() / 2));
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &move);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &drop);
}

// --------------------------------------------------------------- the round --

ui::EditXWindow &Main() { return ui::EditX(); }

void CloseBoxes() {
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) box->close();
}

void CloseWindowsButMain() {
  for (QWidget *top : QApplication::topLevelWidgets())
    if (top != &Main() && top->isVisible() && top->isWindow() && !qobject_cast<QMenu *>(top)) top->close();
  Settle(50);
}

// Every window a command shows, opened and painted, then closed; the main
// window's menus opened and closed.
void WindowsOpenedAndClosed() {
  for (const auto &entry : Windows::registry()) Windows::ShowWindow(entry.first);
  Call(midiServices().ShowSequencer);
  Call(midiServices().ShowMidiSetup);
  Settle(200);
  for (QWidget *top : QApplication::topLevelWidgets())
    if (top->isVisible()) top->repaint();
  CloseWindowsButMain();
  for (QAction *a : Main().menuBar()->actions())
    if (QMenu *m = a->menu()) {
      m->popup(Main().mapToGlobal(QPoint(20, 20)));
      Settle(10);
      m->hide();
    }
}

// A slot of the bank list picked (and its right-click menu opened), a bank
// received, the synthesizer's edit buffer received (Receive Current Program):
// a program with an empty sequence, for the edits after.
void Readings(int round) {
  ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kBank);
  Settle(50);
  const int bank = 1, row = 5 + 9 * (round % 4);
  List_Box_Class &list = *Main().PRBK().BankHolder().PBGrid(bank);
  list.scrollToItem(list.item(row, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.rowViewportPosition(row) + 10));
  WaitFor([&] { return EditorSlot(bank, row) == ToBytes(SynthSlot(bank, row)); }, 10000, "a bank row's reading");
  AnswerNextPopup(false);
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(20, list.rowViewportPosition(row) + 10));
  Settle(20);

  const int received = 2;
  DM::TimeIntRP = 1;
  ui::M_REC::ShowMe(received + 1);
  if (ui::M_REC *r = ui::M_REC::Current()) {
    r->StartCom->click();
    WaitFor([] { return ui::M_REC::Current() == nullptr; }, 120000, "a bank's reading");
    if (EditorSlot(received, 127) != ToBytes(SynthSlot(received, 127))) Note("a bank's reading did not bring its last program");
  } else {
    Note("the Receive window did not open");
  }

  const sim::Program made = RoundProgram(10000 + round, "Round " + std::to_string(round));
  {
    std::lock_guard<std::mutex> lock(synth->Mutex());
    synth->Synth().EditBuffer = made;
  }
  Main()._MIDIReceiveCurrentProgram_Action();
  WaitFor([&] { return DM::EVL_EDIT->GetData() == ToBytes(made); }, 10000, "Receive Current Program");
}

// Files of the wrong kind, or cut short, dropped on every target in every window.
void RefusedDrops() {
  for (const auto &entry : Windows::registry()) Windows::ShowWindow(entry.first);
  Settle(100);
  std::vector<QPointer<QWidget>> targets;
  for (QWidget *w : QApplication::allWidgets())
    if (w->acceptDrops() && w->isVisible()) targets.emplace_back(w);
  for (const QPointer<QWidget> &target : targets)
    for (const QUrl &file : dropFiles) {
      if (!target) break;
      DropOn(target, file);
      QApplication::processEvents();
      CloseBoxes();
    }
  CloseWindowsButMain();
}

// Knobs turned in the voice editor; notes made in the sequencer from its
// right-click menu and one moved; undone and done again.
void Edits(int round) {
  ui::P3_FunctionsModule::OrganizeEdit(ContentViews::kVoice);
  Main().EdP().ArrangeMe(0);
  Settle(30);
  for (int offset : {52, 54}) { // the filter's cutoff and resonance
    ui::QvmVirCont *knob = ui::ParCont(offset);
    ui::Group_Class *group = knob ? Main().EdP().ParGroupA(knob->Group) : nullptr;
    if (!group || !group->isVisible) {
      Note("the filter's knobs are not shown");
      return;
    }
    const QPoint from(int(knob->Left + knob->Width / 2), int(knob->Top + 30)), to = from - QPoint(0, 8 + round % 5);
    QTest::mousePress(group, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), group->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(group, &move);
    QTest::mouseRelease(group, Qt::LeftButton, {}, to);
  }

  Call(ui::editXServices().SeqGP_ShowMe, 0);
  if (!ui::SeqGP_Exists()) {
    Note("the sequencer window did not open");
    return;
  }
  ui::SqS_Surface_Control &grid = ui::SeqGP().SeqPE().SqS_Surf();
  grid.SetPosition(0, 127 - 65, true);
  Settle(30);
  const auto cell = [&grid](int step, int note) {
    return QPoint((step - grid.pLeft) * 30 + 10, (127 - note - grid.pTop) * 10 + 5);
  };
  const Bytes unedited = DM::EVL_EDIT->GetData();
  for (int step : {2, 5, 9}) {
    AnswerNextPopup(true);
    QTest::mousePress(&grid, Qt::RightButton, {}, cell(step, 60));
    QTest::mouseRelease(&grid, Qt::RightButton, {}, cell(step, 60));
  }
  QTest::mousePress(&grid, Qt::LeftButton, {}, cell(5, 60));
  for (int note : {61, 62}) {
    QMouseEvent move(QEvent::MouseMove, QPointF(cell(5, note)), grid.mapToGlobal(QPointF(cell(5, note))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &move);
  }
  QTest::mouseRelease(&grid, Qt::LeftButton, {}, cell(5, 62));
  const auto shortcut = [](QKeySequence key) {
    for (QAction *a : ui::SeqGP().actions())
      if (a->shortcut() == key) a->trigger();
  };
  if (DM::EVL_EDIT->GetData() == unedited) Note("no note was made or moved in the sequencer");
  for (int i = 0; i < 4; ++i) shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  if (DM::EVL_EDIT->GetData() != unedited) Note("undoing the sequencer's edits did not bring the program back");
  for (int i = 0; i < 2; ++i) shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  if (DM::EVL_EDIT->GetData() == unedited) Note("redo did nothing");
  Settle(30);
  ui::SeqGP().close();
}

// The librarian: a bank chosen, two of its programs picked (each read from
// the synthesizer).
void Librarian(int round) {
  ModPop::AccessPRO(501);
  ui::P_BANKWindow *lib = ui::P_BANKOpen();
  if (!lib) {
    Note("the librarian did not open");
    return;
  }
  Settle(50);
  const int bank = 5;
  QTest::mouseClick(&lib->ButB(bank), Qt::LeftButton, {}, QPoint(10, 9));
  Settle(30);
  ui::ListBox_Prog_Class &list = lib->PrgGrid();
  for (int row : {3 + 7 * (round % 4), 67 + 7 * (round % 4)}) {
    list.scrollToItem(list.item(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.rowViewportPosition(row) + 10));
    WaitFor([&] { return EditorSlot(bank, row) == ToBytes(SynthSlot(bank, row)); }, 10000,
            "a librarian row's reading");
  }
  lib->close();
}

// The Phantom banks: a row's program sent, the synthesizer's edit buffer
// stored over a slot.
void PhantomBanks(int round) {
  ModPop::AccessPRO(508);
  ui::PhanSndWindow *p = ui::PhanSndOpen();
  if (!p) {
    Note("the Phantom banks window did not open");
    return;
  }
  Settle(50);
  p->PCON()->Combo_Bank()->SetListIndex(0); // the collection's first bank
  ui::PhantomProgListClass *list = p->PCON()->Combo_Prog();
  const int row = (round * 7) % 16;
  list->scrollToItem(list->item(row, 0));
  const QPoint arrow(list->columnViewportPosition(3) + 20, list->rowViewportPosition(row) + 11);
  const Bytes sent = FileH::PhC ? FileH::PhC->get_prgData(0, row) : Bytes();
  const auto synthEdit = [] {
    std::lock_guard<std::mutex> lock(synth->Mutex());
    return ToBytes(synth->Synth().EditBuffer);
  };
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, arrow);
  WaitFor([&] { return synthEdit() == sent; }, 10000, "a Phantom row's send");
  // The synthesizer's edit buffer, now that program, stored over another slot.
  const int slot = (row + 5) % 16;
  list->SetListIndex(slot);
  if (!ui::Menu_Phantom().trigger(QStringLiteral("EditAddCurrentProgram")))
    Note("Add Current Program is not in the Phantom banks' menu");
  WaitFor([&] { return FileH::PhC && FileH::PhC->get_prgData(0, slot) == sent; }, 10000,
          "Add Current Program in the Phantom banks");
  Settle(30);
  p->close();
}

void Round(int round) {
  PrepareSynth(round);
  WindowsOpenedAndClosed();
  Readings(round);
  RefusedDrops();
  Edits(round);
  Librarian(round);
  PhantomBanks(round);
  CloseBoxes();
  Settle(200);
}

// ------------------------------------------------------------ the benchmark --

bool Start() {
  static const std::string server = "vez3longuse" + std::to_string(getpid());
  jack = std::make_unique<bench::JackBench>(server.c_str());
  if (!jack->error.empty()) {
    failure = jack->error;
    return false;
  }
  synth = std::make_unique<sim::SimVez3Client>("SimVez3-longuse");
  if (!synth->Error.empty()) {
    failure = "the simulated synthesizer did not start: " + synth->Error;
    return false;
  }
  // The synthesizer's ports, chosen in MIDI Setup at the last quit.
  Transport::ResetAll();
  Preferences_Module::SettingsFolder = SettingsFolder(true).toStdString();
  MIDI_Module::MIDI_IN_STRING = synth->Name() + ":out";
  MIDI_Module::MIDI_OUT_STRING = synth->Name() + ":in";
  Preferences_Module::ReadWriteMIDI("W");
  Transport::ResetAll();

  ui::Startup();
  if (!WaitFor([] { return Main().isVisible() && FirstPaintWorkDone(Main()); }, 30000, "the start-up")) return false;
  // MIDI started and the synthesizer answered the start's requests.
  return WaitFor([] { return synth->Received.load() > 0; }, 30000, "MIDI's start");
}

std::vector<Sample> samples;

void BM_LongUse(benchmark::State &state) {
  if (!Start()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  Settle(1000);
  const Sample started = Measure();
  int round = 0;
  for (auto _ : state) {
    Round(round++);
    samples.push_back(Measure());
  }
  const std::size_t w = std::size_t(std::clamp(warmup, 1, int(samples.size())));
  const Sample &warm = samples[w - 1];
  double lastRss = 0;
  const std::size_t tail = std::min<std::size_t>(5, samples.size() - w + 1);
  for (std::size_t i = samples.size() - tail; i < samples.size(); ++i) lastRss += samples[i].rss / double(tail);
  int maxWidgets = warm.widgets, maxObjects = warm.objects;
  for (std::size_t i = w; i < samples.size(); ++i) {
    maxWidgets = std::max(maxWidgets, samples[i].widgets);
    maxObjects = std::max(maxObjects, samples[i].objects);
  }
  const double growth = lastRss - warm.rss;
  std::printf("round  at s  RSS MB  anon MB  file MB  heap MB  held MB  widgets  objects\n");
  const auto row = [](const char *round, const Sample &s, const char *note) {
    std::printf("%5s  %4.0f  %6.1f  %7.1f  %7.1f  %7.1f  %7.1f  %7d  %7d%s\n", round, s.seconds, s.rss, s.anon, s.file, s.heap, s.held,
                s.widgets, s.objects, note);
  };
  row("start", started, "");
  for (std::size_t i = 0; i < samples.size(); ++i)
    row(std::to_string(i + 1).c_str(), samples[i], i + 1 == w ? "  (end of the warm-up)" : "");
  std::printf("after the warm-up: resident memory %+.1f MB (at most %+.1f), widgets %+d, objects %+d (none)\n", growth,
              kFlatMB, maxWidgets - warm.widgets, maxObjects - warm.objects);
  state.counters["rounds"] = double(samples.size());
  state.counters["start_RSS_MB"] = started.rss;
  state.counters["warm_RSS_MB"] = warm.rss;
  state.counters["last_RSS_MB"] = lastRss;
  state.counters["growth_after_warmup_MB"] = growth;
  state.counters["growth_per_round_KB"] = samples.size() > w ? growth * 1024.0 / double(samples.size() - w) : 0.0;
  state.counters["heap_growth_after_warmup_MB"] = samples.back().heap - warm.heap;
  state.counters["widgets_added_after_warmup"] = maxWidgets - warm.widgets;
  state.counters["objects_added_after_warmup"] = maxObjects - warm.objects;
  state.counters["flat"] = growth <= kFlatMB && maxWidgets == warm.widgets && maxObjects == warm.objects;
  if (growth > kFlatMB)
    failure = "the resident memory grew " + std::to_string(growth) + " MB after the warm-up";
  else if (maxWidgets != warm.widgets || maxObjects != warm.objects)
    failure = "widgets or objects were added after the warm-up";
  if (!failure.empty()) state.SkipWithError(failure.c_str());
}

} // namespace

int main(int argc, char **argv) {
  sinceStart.start();
  std::vector<char *> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(2, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--warmup=", 9) == 0) warmup = std::max(1, std::atoi(argv[i] + 9));
    else args.push_back(argv[i]);
  }
  argc = int(args.size());
  const fs::path home = fs::temp_directory_path() / ("vez3-long-use-bench-" + std::to_string(getpid()));
  fs::create_directories(home);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.string()));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, args.data());
  SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
  ZZZZZ::SetMOKBoxAnswerer([](const std::string &, bool, bool, bool) { return 1; });
  QTemporaryDir files;
  dropped = &files;
  MakeDropFiles();
  WatchMenus();
  benchmark::RegisterBenchmark("BM_LongUse", BM_LongUse)->Iterations(rounds)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const bool failed = !failure.empty();
  synth.reset();
  jack.reset();
  fs::remove_all(home);
  // The figures are out; the windows are not taken down one by one.
  std::fflush(stdout);
  std::_Exit(failed ? 1 : 0);
}
