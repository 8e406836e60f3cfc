// The transfer windows offscreen: Transmit (titles, interval, Start, Close
// while sending and between banks), Receive (a whole bank from a fake
// synthesizer, a lost answer retried), Send (compact and expanded, Cancel,
// DONE, what is stored), Write Program (both panels, the category pop-up,
// OK with and without a slot, the resize rule) and the OS update windows.
#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <fstream>

#include "support/Typing.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/midi/on_line_module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/model/EditorViews.h"
#include "core/model/ProgramDumps.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/MenuTree.h"
#include "core/transfer/PhantomCollection.h"
#include "core/transfer/SysexMessages.h"
#include "core/transfer/Transmit_Support.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/controls/LcdListBox.h"
#include "ui/files/FilesInstall.h"
#include "ui/transfer/ADOSUP.h"
#include "ui/transfer/M_REC.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/TransfersInstall.h"
#include "ui/transfer/WinPrgSend.h"
#include "ui/transfer/WriteProgContainer.h"
#include "ui/transfer/writesnd.h"

using namespace vez3;
using testing_transfer::Messages;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;
namespace TS = vez3::Transmit_Support;
namespace fs = std::filesystem;
using WinPrgSend_supportModule::TimerSpoolPeriod;

namespace {

Bytes Image(int seed) {
  Bytes b(4096);
  for (int i = 0; i < 4096; ++i) b[i] = static_cast<std::uint8_t>((i * 5 + seed) % 128);
  b[P3_program::kCategory] = static_cast<std::uint8_t>(seed % 26);
  return b;
}
P3_program Program(int seed) {
  P3_program p;
  p.SetData(Image(seed));
  return p;
}


struct FakePhantom : TS::PhantomCollection {
  std::vector<std::array<P3_program, 128>> banks;
  std::array<P3_program, 128> selected;
  std::vector<std::string> names = {"First", "Second"};
  std::int64_t BankCount() const override { return static_cast<std::int64_t>(banks.size()); }
  std::string BankName(std::int64_t b) const override { return names[static_cast<std::size_t>(b)]; }
  void RenameBank(std::int64_t b, const std::string &n) override { names[static_cast<std::size_t>(b)] = n; }
  bool Select_Bank(std::int64_t b) override {
    phan_BANK = b;
    if (b < 0 || b >= BankCount()) return false;
    for (int k = 0; k < 128; ++k) selected[k].CopyFrom(banks[static_cast<std::size_t>(b)][k]);
    return true;
  }
  const std::array<P3_program, 128> &PHAN_P() const override { return selected; }
  bool EXE_AddCurrentProg(const std::string &name, std::int64_t cat, bool) override {
    if (!ACTIVE || phan_BANK < 0 || phan_PROG < 0) return false;
    DM::EVL_EDIT->SetNameA(name);
    DM::EVL_EDIT->SetCat(cat);
    banks[static_cast<std::size_t>(phan_BANK)][static_cast<std::size_t>(phan_PROG)].CopyFrom(*DM::EVL_EDIT);
    return true;
  }
};

} // namespace

class TransfersTest : public QObject {
  Q_OBJECT
  Bytes wire;                    // every byte sent
  std::vector<QString> shown;    // message boxes
  bool toldWhileSending = false; // a box came while a Send window was there
  int answer = 1;                // the question box's answer
  int questions = 0;
  int dropAnswers = 0;           // the fake synthesizer leaves out answers
  bool synthAnswers = false;
  std::size_t heard = 0;
  std::vector<int> updated;      // bank views refreshed
  fs::path dir;

  std::vector<Bytes> Dumps() const {
    std::vector<Bytes> out;
    for (auto &m : Messages(wire))
      if (m.size() == kProgramDumpSize) out.push_back(m);
    return out;
  }
  // Runs `script` inside the next modal window's loop; whatever the script
  // leaves open (a check failed) is closed, so no test waits for ever.
  void During(std::function<void()> script) {
    QTimer::singleShot(0, [script = std::move(script)] {
      QPointer<QWidget> window = QApplication::activeModalWidget();
      script();
      QTimer::singleShot(8000, [window] {
        if (auto *d = qobject_cast<QDialog *>(window.data()); d && d->isVisible()) d->done(0);
      });
    });
  }
  // The Send window's queue: programs 900 + s for slots 10 to 12 of bank U3, with OK.
  static void QueueThreeForU3() {
    auto &q = WinPrgSend();
    q = WinPrgSendQueue{};
    q.set_Boxes("Write/Replace Programs: ", "U3 P 11 ... in the Bank?");
    q.reset_BCKP();
    for (int s = 10; s < 13; ++s) q.Queue("Transmitting... " + std::to_string(s), q.Make_Write_Program(Program(900 + s), 2, s));
    q.PushOK = true;
  }
  // The open Write Program dialog with slot U3 P 6 chosen and a name typed.
  static writesnd *ChooseU3P6(const QString &name) {
    writesnd *d = writesnd::Current();
    d->WriteProg->Combo_BNK()->selectRow(2);
    d->WriteProg->Combo_PRG()->selectRow(5);
    d->WriteProg->sper->setText(name);
    return d;
  }
  // The fake synthesizer answers program requests from its own memory.
  void Answer() {
    const std::vector<Bytes> all = Messages(wire);
    for (; heard < all.size(); ++heard) {
      const Bytes &m = all[heard];
      if (!synthAnswers || m.size() != 7 || m[3] != 0x05) continue;
      if (dropAnswers > 0) {
        --dropAnswers;
        continue;
      }
      const Bytes dump = ZZZZZ::Format_P3_program(Program(3000 + m[4] * 128 + m[5]), m[4], m[5]);
      QTimer::singleShot(1, [dump] { Program_Module::Sound_Dump(dump); });
    }
  }

private slots:
  void initTestCase() {
    dir = fs::temp_directory_path() / ("vez3-transfers-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    Transport::ResetAll();
    Declarations::BuildHeader();
    Declarations::MACX = true;
    InstallFiles();
    InstallTransfers();
    M_UP::OutputOpen() = [] { return true; }; // the wire below stands for an open port
    midiServices().Output = [this](const Bytes &b) {
      wire.insert(wire.end(), b.begin(), b.end());
      if (synthAnswers && !b.empty() && b.back() == 0xF7) QTimer::singleShot(0, [this] { Answer(); });
      return true;
    };
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      toldWhileSending = toldWhileSending || WinPrgSendWindow::Current();
      shown.push_back(kind + ": " + text);
      return DialogAnswer{};
    });
    // The messages of the program model in a message box, as the main window has them.
    DM::services().ShowMessage = [](const std::string &text) { MsgBox(QString::fromStdString(text)); };
    ZZZZZ::SetMOKBoxAnswerer([this](const std::string &, bool, bool, bool) {
      ++questions;
      return answer;
    });
    NewLibrary_Module::bankViews().BankPanelVisible = [] { return true; };
    NewLibrary_Module::bankViews().RefreshBankList = [this](int b) { updated.push_back(b); };
    editorViews().UpdateProgramBanks = [](int b) { NewLibrary_Module::UpdateProgramBanks(b); };
  }
  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    ZZZZZ::SetMOKBoxAnswerer(nullptr);
    DM::SetMenuPresenter(nullptr);
    TS::SetPhantomCollection(nullptr);
    Transport::ResetAll();
    fs::remove_all(dir);
  }
  void init() {
    wire.clear();
    heard = 0;
    shown.clear();
    updated.clear();
    questions = 0;
    answer = 1;
    dropAnswers = 0;
    synthAnswers = false;
    DM::EVL_EDIT = std::make_shared<P3_program>(Program(1));
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p) DM::P3_PROG[b][p] = std::make_shared<P3_program>(Program(b * 128 + p));
    ZZZZZ::ForgetWrites(); // the store was filled anew
    Program_Module::Cur_SBn = 0;
    Program_Module::Cur_SPr = 0;
  }

  // ---- Transmit ----------------------------------------------------------------------------

  void transmitTitlesAndInterval() {
    struct Case {
      int mode;
      std::vector<std::int64_t> src;
      int period;
      QString title, caption;
    } cases[] = {{0, {2}, 0, "Transmit Program  Bank User 3", "150 mS"},
                 {1, {0, 1, 2, 3}, 100, "Transmit All User Program  Banks", "100 mS"},
                 {2, {4}, 1000, "Transmit Factory Program  Banks", "1000 mS"},
                 {3, {0}, 1001, "Transmit All User and Factory Program  Banks", "150 mS"},
                 {4, {0, 1}, 500, "Transmit Programs to Banks  U:1 ,  U:2 , ", "500 mS"}};
    for (const auto &c : cases) {
      TimerSpoolPeriod = c.period;
      QString title, caption;
      bool startEnabled = false;
      During([&] {
        M_TRN *w = M_TRN::Current();
        title = w->SType->text();
        caption = w->ButTM->text();
        startEnabled = w->StartCom->isEnabled();
        w->PushClose->click(); // waiting: closes, nothing sent
      });
      M_TRN::ShowAndSend(c.mode, c.src, c.src, false);
      QCOMPARE(title, c.title);
      QCOMPARE(caption, c.caption);
      QVERIFY(startEnabled);
    }
    QVERIFY(wire.empty());
    QCOMPARE(updated.size(), std::size_t(5 * 8)); // every close refreshes the eight banks
  }

  void transmitOneBankThenCloseInThePauseStopsTheRest() {
    TimerSpoolPeriod = 100;
    const P3_program sent0 = Program(0);
    int progressMax = 0, lastProgress = -1;
    QString status;
    During([&] {
      M_TRN *w = M_TRN::Current();
      TimerSpoolPeriod = 1; // a quick test: the tick reads the interval each time
      w->StartCom->click();
      QVERIFY(!w->StartCom->isEnabled());
      QTRY_VERIFY_WITH_TIMEOUT(w->TimerClose->running(), 10000);
      progressMax = w->PBar->maximum();
      lastProgress = w->PBar->value();
      status = w->Stat->text();
      w->PushClose->click(); // in the 300 ms pause after bank 0
    });
    TS::Write_Banks_USER();
    QCOMPARE(progressMax, 128);
    QCOMPARE(lastProgress, 127);
    QCOMPARE(status,
             QString::fromStdString("Writing  to: U1 P 128   " + P3_program::NameText(Program(127).trimName())));
    QTest::qWait(400);
    const auto dumps = Dumps();
    QCOMPARE(dumps.size(), std::size_t(128)); // bank 1 never started
    QCOMPARE(dumps[0], ZZZZZ::Format_P3_program(sent0, 0, 0));
    QVERIFY(!M_TRN::Current());
  }

  void transmitCloseWhileSendingEndsAtTheNextTick() {
    TimerSpoolPeriod = 100;
    During([&] {
      M_TRN *w = M_TRN::Current();
      w->StartCom->click();
      // Closed once three dumps have gone, however late a busy machine fires the timer.
      QTRY_VERIFY_WITH_TIMEOUT(Dumps().size() >= 3, 10000);
      w->PushClose->click();
    });
    DM::P3_PROG[5][0] = std::make_shared<P3_program>(Program(77));
    TS::Write_Bank(5);
    const auto n = Dumps().size();
    QVERIFY(n >= 3 && n < 10);
    QCOMPARE(DM::P3_PROG[5][0]->GetData(), Image(77));
    QCOMPARE(Dumps()[0][4], std::uint8_t(5));
  }

  // The output gone while the last dumps handed over had not left (a JACK
  // server that took them and ended): those slots keep what they held, and
  // they are counted with the programs not sent.
  void transmitTakesBackWhatNeverLeft() {
    TimerSpoolPeriod = 20;
    std::uint64_t leftUpTo = 3;
    midiServices().OutputMark = [this] { return std::uint64_t(Dumps().size()); };
    midiServices().OutputLeft = [&leftUpTo](std::uint64_t mark) { return mark <= leftUpTo; };
    During([&] {
      M_TRN *w = M_TRN::Current();
      w->StartCom->click();
      QTRY_VERIFY_WITH_TIMEOUT(Dumps().size() >= 5, 5000);
      M_UP::OutputOpen() = [] { return false; }; // the JACK server ends
    });
    M_TRN::ShowAndSend(4, {0}, {1}, false);
    M_UP::OutputOpen() = [] { return true; };
    midiServices().OutputMark = {};
    midiServices().OutputLeft = {};
    const auto n = static_cast<int>(Dumps().size());
    QVERIFY(n >= 5);
    // Told once the window has closed, naming where the transmit stopped.
    QCOMPARE(shown, std::vector<QString>{"message: " + QString::fromStdString(M_TRN::BankLostText("", 1, 3, {}, 128 - 3))});
    for (int p = 0; p < 3; ++p) QCOMPARE(DM::P3_PROG[1][p]->GetData(), Image(p));
    for (int p = 3; p < 8; ++p) QCOMPARE(DM::P3_PROG[1][p]->GetData(), Image(128 + p));
  }

  // The output gone in the second of the four user banks, or in the pause
  // after the first bank's last program: told once the window has closed,
  // naming the bank, where it stopped and the banks still to come.
  void transmitOfSeveralBanksCutSaysWhereItStopped() {
    for (const bool inThePause : {false, true}) {
      init();
      TimerSpoolPeriod = 1;
      During([&] {
        M_TRN *w = M_TRN::Current();
        w->StartCom->click();
        QTRY_VERIFY_WITH_TIMEOUT(w->TimerClose->running(), 30000); // the first bank went out
        TimerSpoolPeriod = 50;
        if (!inThePause) QTRY_VERIFY_WITH_TIMEOUT(Dumps().size() > 129, 30000);
        M_UP::OutputOpen() = [] { return false; }; // the JACK server ends
      });
      TS::Write_Banks_USER();
      M_UP::OutputOpen() = [] { return true; };
      const auto n = static_cast<std::int64_t>(Dumps().size());
      const std::string text = inThePause ? M_TRN::BankLostText("", 0, 128, {1, 2, 3}, 3 * 128)
                                          : M_TRN::BankLostText("", 1, n - 128, {2, 3}, 3 * 128 - (n - 128));
      QCOMPARE(shown, std::vector<QString>{"message: " + QString::fromStdString(text)});
      QVERIFY(!M_TRN::Current());
    }
    QCOMPARE(M_TRN::BankLostText("the JACK server ended", 1, 2, {2, 3}, 382),
             std::string("The MIDI output is gone (the JACK server ended): the transmit of Bank User 2 stopped at U2 P "
                         "03, before Bank User 3 and Bank User 4. 382 programs were not sent."));
  }

  // ---- Receive -----------------------------------------------------------------------------

  void receiveWholeBankFromTheSynthesizer() {
    synthAnswers = true;
    dropAnswers = 1; // the first request goes unanswered: the question, OK retries
    DM::TimeIntRP = 1;
    M_REC::ShowMe(2);
    M_REC *w = M_REC::Current();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Receive"));
    QCOMPARE(w->size(), QSize(423, 106));
    QCOMPARE(w->SType->text(), QString("Receive Program Bank U2"));
    QCOMPARE(w->SSPanel1->text(), QString("10 mS"));
    QCOMPARE(w->receive().Timer1Period, std::int64_t(11));
    w->StartCom->click();
    QCOMPARE(w->Stat->text(), QString("Requesting Program Bank U2"));
    QTRY_VERIFY_WITH_TIMEOUT(!M_REC::Current(), 15000);
    QCOMPARE(questions, 1);
    for (int p = 0; p < 128; ++p) QCOMPARE(DM::P3_PROG[1][p]->GetData(), Image(3000 + 128 + p));
    QVERIFY(!Program_Module::Receive_ON);
    QCOMPARE(MIDI_Module::Receive_TYPE, 0);
  }

  void receiveSliderAndCancel() {
    M_REC::ShowMe(6);
    M_REC *w = M_REC::Current();
    QCOMPARE(w->SType->text(), QString("Receive Program Factory F2"));
    w->HScroll1->setValue(25);
    QCOMPARE(w->SSPanel1->text(), QString(":")); // factory banks: the slider does nothing
    w->PushButton1->click();
    QTRY_VERIFY(!M_REC::Current());
    M_REC::ShowMe(10);
    w = M_REC::Current();
    w->HScroll1->setValue(25);
    QCOMPARE(w->SSPanel1->text(), QString("250 mS"));
    QCOMPARE(w->receive().Timer1Period, std::int64_t(251));
    w->close();
    QTRY_VERIFY(!M_REC::Current());
  }

  void receiveLastDumpUnderTheQuestionClosesAfterIt() {
    M_REC::ShowMe(1);
    M_REC *w = M_REC::Current();
    w->StartCom->click();
    w->receive().Fire_Req(5, 0, 127); // as if programs 0-126 had come
    bool openDuringQuestion = false;
    ZZZZZ::SetMOKBoxAnswerer([&](const std::string &, bool, bool, bool) {
      Program_Module::Sound_Dump(ZZZZZ::Format_P3_program(Program(42), 0, 127));
      QTest::qWait(50);
      openDuringQuestion = M_REC::Current() != nullptr;
      return 1;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!M_REC::Current(), 10000);
    QVERIFY(openDuringQuestion);
    QCOMPARE(DM::P3_PROG[0][127]->GetData(), Image(42));
    ZZZZZ::SetMOKBoxAnswerer([this](const std::string &, bool, bool, bool) {
      ++questions;
      return answer;
    });
  }

  // ---- Send --------------------------------------------------------------------------------

  void sendWindowWritesTheQueue() {
    struct Case {
      bool more, cancelBeforeOK, cancelAfterEnd;
      int stored; // slots of bank 2 written into the store
    } cases[] = {{false, false, false, 3}, {true, false, false, 3}, {true, false, true, 3}, {false, true, false, 0}};
    for (const auto &c : cases) {
      init();
      QueueThreeForU3();
      TimerSpoolPeriod = 0;
      Program_Module::Cur_SBn = 6; // the current bank is not where they go
      QString caption, labelB;
      bool doneShown = false;
      int rows = 0;
      During([&] {
        WinPrgSendWindow *w = WinPrgSendWindow::Current();
        caption = w->ButTM->text();
        TimerSpoolPeriod = 20;
        if (c.cancelBeforeOK) {
          w->PushCAN->click();
          return;
        }
        if (c.more) w->PushMORE->click();
        w->PushOK->click();
        labelB = w->Label_B->text();
        w->PushCAN->click(); // ignored while sending
        if (!c.more) return;
        QTRY_VERIFY_WITH_TIMEOUT(w->ButDone->isVisible(), 5000);
        doneShown = true;
        rows = w->LB->count();
        QCOMPARE(w->height(), 400);
        if (c.cancelAfterEnd)
          w->PushCAN->click();
        else
          w->ButDone->click();
      });
      WinPrgSendWindow::ShowQueue();
      QCOMPARE(caption, QString("150 mS"));
      QVERIFY(!WinPrgSendWindow::Current());
      if (!c.cancelBeforeOK) QCOMPARE(labelB, QString("U3 P 11 ... in the Bank?"));
      QCOMPARE(doneShown, c.more);
      if (c.more) QCOMPARE(rows, 3);
      QCOMPARE(Dumps().size(), std::size_t(c.cancelBeforeOK ? 0 : 3));
      int stored = 0;
      for (int s = 10; s < 13; ++s) stored += DM::P3_PROG[2][s]->GetData() == Image(900 + s);
      QCOMPARE(stored, c.stored);
      QCOMPARE(DM::P3_PROG[6][10]->GetData(), Image(6 * 128 + 10));
    }

    // Nothing queued: OK closes the window (a guard closes it otherwise).
    init();
    WinPrgSend() = WinPrgSendQueue{};
    WinPrgSend().PushOK = true;
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&] {
      stuck = true;
      if (WinPrgSendWindow *w = WinPrgSendWindow::Current()) w->close();
    });
    guard.start(5000);
    During([] { WinPrgSendWindow::Current()->PushOK->click(); });
    WinPrgSendWindow::ShowQueue();
    QVERIFY(!stuck);
    QVERIFY(Dumps().empty());
  }

  // The output gone after the first of three programs: once the window has
  // closed, the user is told where the write stopped and how many programs
  // were not sent; the synthesizer shows off line, and the store keeps only
  // the program that went out.
  void sendWindowWithTheOutputGoneKeepsWhatWentOut() {
    QueueThreeForU3();
    TimerSpoolPeriod = 20;
    on_line_module::ON_LINE = true;
    During([] {
      WinPrgSendWindow::Current()->PushOK->click();
      M_UP::OutputOpen() = [] { return false; }; // the JACK server ends
    });
    toldWhileSending = false;
    WinPrgSendWindow::ShowQueue();
    M_UP::OutputOpen() = [] { return true; };
    QVERIFY(!WinPrgSendWindow::Current());
    QVERIFY(!toldWhileSending);
    QCOMPARE(shown, std::vector<QString>{"message: " + QString::fromStdString(WinPrgSendWindow::WriteLostText(
                                                           "", 2, 11, 3, 2))});
    QCOMPARE(QString::fromStdString(WinPrgSendWindow::WriteLostText("the JACK server ended", 2, 11, 3, 2)),
             QStringLiteral("The MIDI output is gone (the JACK server ended): the write of 3 programs to Bank User 3 "
                            "stopped at U3 P 12. 2 programs were not sent."));
    QVERIFY(!on_line_module::ON_LINE);
    QCOMPARE(Dumps().size(), std::size_t(1));
    QCOMPARE(DM::P3_PROG[2][10]->GetData(), Image(910));
    for (int s : {11, 12}) QCOMPARE(DM::P3_PROG[2][s]->GetData(), Image(2 * 128 + s));
  }

  // A quit that does not wait for the window (a log-out) stops it, and what
  // went out is in the bank store before the store is saved.
  void sendWindowStoppedForAQuitKeepsWhatWentOut() {
    QueueThreeForU3();
    TimerSpoolPeriod = 60000;
    Bytes storedAtQuit;
    std::size_t dumpsAtQuit = 0;
    During([&] {
      WinPrgSendWindow *w = WinPrgSendWindow::Current();
      w->PushOK->click();
      QTRY_COMPARE_WITH_TIMEOUT(Dumps().size(), std::size_t(1), 5000);
      w->StopForQuit();
      storedAtQuit = DM::P3_PROG[2][10]->GetData();
      dumpsAtQuit = Dumps().size();
      w->close();
    });
    WinPrgSendWindow::ShowQueue();
    QCOMPARE(storedAtQuit, Image(910));
    QCOMPARE(dumpsAtQuit, std::size_t(1));
    QCOMPARE(Dumps().size(), std::size_t(1));
    for (int s : {11, 12}) QCOMPARE(DM::P3_PROG[2][s]->GetData(), Image(2 * 128 + s));
  }

  // ---- Write Program -----------------------------------------------------------------------

  void writeDialogToTheSynthesizer() {
    TS::SetPhantomCollection(nullptr);
    Program_Module::Cur_SBn = 1;
    Program_Module::Cur_SPr = 9;
    DM::EVL_EDIT->SetNameA("Edit Name");
    DM::SetMenuPresenter([](const MenuNode &, const PopupPlace &) { return 7; }); // category 7
    QString title, bank0, bank7, prog0;
    int visibleRows = 0, minRows = 0;
    bool okWithoutRow = false;
    During([&] {
      writesnd *d = writesnd::Current();
      title = d->windowTitle();
      WriteProgContainer *p = d->WriteProg;
      bank0 = p->Combo_BNK()->item(0, 0)->text() + "|" + p->Combo_BNK()->item(0, 1)->text();
      bank7 = p->Combo_BNK()->item(7, 1)->text();
      prog0 = p->Combo_PRG()->item(0, 0)->text();
      QCOMPARE(p->Combo_PRG()->SelectedRow(), 9);
      QCOMPARE(p->sper->text(), QString("Edit Name"));
      d->ResizeMe();
      visibleRows = (p->Combo_PRG()->height() - 2) / 22;
      d->resize(500, 100);
      d->ResizeMe();
      minRows = (p->Combo_PRG()->height() - 2) / 22;
      d->resize(500, 554);
      d->ResizeMe();
      // OK without a program row does nothing.
      p->Combo_PRG()->clearSelection();
      d->oks->click();
      okWithoutRow = writesnd::Current() != nullptr;
      p->sper->setText("Typed");
      QTest::mouseClick(p->Categ, Qt::LeftButton);
      QCOMPARE(d->WritePhan->Categ->text(), p->Categ->text());
      QCOMPARE(d->WritePhan->categX, std::int64_t(7));
      // The activation that follows the pop-up refills nothing.
      QEvent activate(QEvent::WindowActivate);
      QApplication::sendEvent(d, &activate);
      QCOMPARE(p->categX, std::int64_t(7));
      QCOMPARE(p->sper->text(), QString("Typed"));
      p->Combo_BNK()->selectRow(3);
      QCOMPARE(p->Combo_PRG()->SelectedRow(), 9);
      p->Combo_PRG()->selectRow(20);
      p->sper->setText(QString::fromUtf8("Caf\u00e9 Twenty-Five Letters!"));
      d->oks->click();
    });
    writesnd::ShowWriteDialog();
    QCOMPARE(title, QString("Write Program to VEZ 3"));
    QCOMPARE(bank0, QString("1|BANK USER 1"));
    QCOMPARE(bank7, QString("BANK FACTORY 8"));
    QCOMPARE(prog0, QString("U2 P 01"));
    QCOMPARE(visibleRows, 16);
    QCOMPARE(minRows, 4);
    QVERIFY(okWithoutRow);
    QVERIFY(!writesnd::Current());
    const auto dumps = Dumps();
    QCOMPARE(dumps.size(), std::size_t(1));
    QCOMPARE(dumps[0][4], std::uint8_t(3));
    QCOMPARE(dumps[0][5], std::uint8_t(20));
    QCOMPARE(QString::fromStdString(DM::P3_PROG[3][20]->Name()), QString("Caf  Twenty-Five Let"));
    QCOMPARE(DM::P3_PROG[3][20]->Cat(), std::int64_t(7));
    QCOMPARE(Program_Module::Cur_SBn, std::int64_t(3));
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(20));
    DM::SetMenuPresenter(nullptr);
  }

  // Escape, typed in the name field or on the dialog, does what Cancel does:
  // the dialog closes and nothing is written or renamed.
  void writeDialogEscapeCancels() {
    TS::SetPhantomCollection(nullptr);
    DM::EVL_EDIT->SetNameA("Kept Name");
    const Bytes store = DM::P3_PROG[2][5]->GetData();
    for (bool inField : {true, false}) {
      bool closed = false;
      During([&] {
        writesnd *d = ChooseU3P6("Not Written");
        QWidget *target = inField ? static_cast<QWidget *>(d->WriteProg->sper) : d;
        QTest::keyClick(target, Qt::Key_Escape);
        closed = writesnd::Current() == nullptr || !writesnd::Current()->isVisible();
      });
      writesnd::ShowWriteDialog();
      QVERIFY2(closed, inField ? "Escape in the name field" : "Escape on the dialog");
      QVERIFY(!writesnd::Current());
    }
    QVERIFY(Dumps().empty());
    QCOMPARE(DM::P3_PROG[2][5]->GetData(), store);
    QCOMPARE(DM::EVL_EDIT->trimName(), std::string("Kept Name"));
  }

  // The output gone while the dialog is open (the watchdog opens it when the
  // synthesizer does not answer): OK says so and writes nothing; the dialog
  // stays for Cancel or a Phantom slot.
  void writeDialogWithTheOutputGone() {
    TS::SetPhantomCollection(nullptr);
    DM::EVL_EDIT->SetNameA("Kept Name");
    const Bytes store = DM::P3_PROG[2][5]->GetData();
    bool stayed = false;
    During([&] {
      writesnd *d = ChooseU3P6("Not Written");
      M_UP::OutputOpen() = [] { return false; };
      d->oks->click();
      stayed = writesnd::Current() != nullptr;
      M_UP::OutputOpen() = [] { return true; };
      d->scl->click();
    });
    writesnd::ShowWriteDialog();
    QVERIFY(stayed);
    QCOMPARE(shown, std::vector<QString>{QString("message: ") + Module_MIDI::kNoOutput});
    QVERIFY(Dumps().empty());
    QCOMPARE(DM::P3_PROG[2][5]->GetData(), store);
    QCOMPARE(DM::EVL_EDIT->trimName(), std::string("Kept Name"));
  }

  // Written through the dialog, the program's dump never left (the JACK
  // server took it and ended): when the output is reported gone, the slot
  // takes back what it held and the user is told so, once.
  void writeDialogTakesBackWhatNeverLeft() {
    TS::SetPhantomCollection(nullptr);
    const Bytes store = DM::P3_PROG[2][5]->GetData();
    bool left = false;
    midiServices().OutputMark = [this] { return std::uint64_t(Dumps().size()); };
    midiServices().OutputLeft = [&left](std::uint64_t) { return left; };
    During([&] { ChooseU3P6("Never Left")->oks->click(); });
    writesnd::ShowWriteDialog();
    QCOMPARE(Dumps().size(), std::size_t(1));
    QCOMPARE(DM::P3_PROG[2][5]->trimName(), std::string("Never Left"));
    shown.clear();
    on_line_module::OutputLost();
    QCOMPARE(DM::P3_PROG[2][5]->GetData(), store);
    const QString told = QStringLiteral("message: The MIDI output is gone: the program for U3 P 06 was not sent, "
                                        "and the slot keeps what it held.");
    QCOMPARE(shown, std::vector<QString>{told});
    on_line_module::OutputLost(); // reported again: nothing more to put back or say
    QCOMPARE(shown, std::vector<QString>{told});
    // One that left stays written, and nothing is said.
    left = true;
    During([&] { ChooseU3P6("Went Out")->oks->click(); });
    writesnd::ShowWriteDialog();
    shown.clear();
    on_line_module::OutputLost();
    QVERIFY(shown.empty());
    midiServices().OutputMark = {};
    midiServices().OutputLeft = {};
    QCOMPARE(DM::P3_PROG[2][5]->trimName(), std::string("Went Out"));
  }

  void writeDialogToAPhantomSlot() {
    FakePhantom phc;
    phc.banks.resize(2);
    for (auto &b : phc.banks)
      for (int k = 0; k < 128; ++k) b[k].SetData(Image(500 + k));
    TS::SetPhantomCollection(&phc);
    QString title;
    bool stayedOpen = false;
    QString bankRow;
    During([&] {
      writesnd *d = writesnd::Current();
      d->But_PHANTOM->click();
      title = d->windowTitle();
      QVERIFY(d->WritePhan->isVisible());
      QVERIFY(!d->WriteProg->isVisible());
      bankRow = d->WritePhan->Combo_Bank()->item(1, 0)->text() + d->WritePhan->Combo_Bank()->item(1, 1)->text();
      d->oks->click(); // no slot chosen yet
      stayedOpen = writesnd::Current() != nullptr;
      d->WritePhan->Combo_Bank()->selectRow(1);
      d->WritePhan->Combo_Prog()->selectRow(4);
      d->WritePhan->sper->setText("Phantom");
      d->oks->click();
    });
    writesnd::ShowWriteDialog();
    QCOMPARE(title, QString("Write Program to Phantom Banks"));
    QCOMPARE(bankRow, QString("2.Second"));
    QVERIFY(stayedOpen);
    QVERIFY(!writesnd::Current());
    QCOMPARE(phc.banks[1][4].trimName(), std::string("Phantom"));
    QVERIFY(!phc.ACTIVE); // switched on only around the store
    QVERIFY(phc.WRITE_TYPE);
    QVERIFY(Dumps().empty());
    // The next opening keeps the Phantom destination; Cancel writes nothing.
    During([&] {
      title = writesnd::Current()->windowTitle();
      writesnd::Current()->scl->click();
    });
    writesnd::ShowWriteDialog();
    QCOMPARE(title, QString("Write Program to Phantom Banks"));
    phc.WRITE_TYPE = false;
    TS::SetPhantomCollection(nullptr);
  }

  // A double click on a Phantom bank's name edits it in place; the name
  // typed renames the bank once and the cell is no longer editable.
  void writeDialogRenamesAPhantomBankInPlace() {
    FakePhantom phc;
    phc.banks.resize(2);
    for (auto &b : phc.banks)
      for (int k = 0; k < 128; ++k) b[k].SetData(Image(600 + k));
    phc.ACTIVE = true;
    TS::SetPhantomCollection(&phc);
    bool editable = true;
    During([&] {
      writesnd *d = writesnd::Current();
      d->But_PHANTOM->click();
      QTableWidget *banks = d->WritePhan->Combo_Bank();
      banks->selectRow(1);
      emit banks->cellDoubleClicked(1, 1);
      QVERIFY(banks->item(1, 1)->flags() & Qt::ItemIsEditable);
      banks->item(1, 1)->setText("Renamed"); // what the editor commits
      editable = banks->item(1, 1)->flags() & Qt::ItemIsEditable;
      d->scl->click();
    });
    writesnd::ShowWriteDialog();
    QCOMPARE(phc.names[1], std::string("Renamed"));
    QVERIFY(!editable);
    phc.WRITE_TYPE = false;
    phc.ACTIVE = false;
    TS::SetPhantomCollection(nullptr);
  }

  // A name confirmed as the dialog shows it keeps its bytes, in a bank slot
  // and in a Phantom slot: spaces before it and NUL padding after it, the
  // characters breeding draws (14h-1Fh, 7Fh), received bytes of 80h and
  // above, a two-byte character among them. Text the user types is mapped.
  void writeDialogKeepsTheBytesOfAnUntouchedName() {
    std::string name("  \x14Ros\xE9\x1F\xC3\xA9 \x7F\x80\xFF", 14);
    name.resize(20, '\0');
    FakePhantom phc;
    phc.banks.resize(1);
    for (int k = 0; k < 128; ++k) phc.banks[0][k].SetData(Image(500 + k));
    TS::SetPhantomCollection(&phc);
    struct Case {
      bool phantom;
      QString typed; // empty: OK without touching the name
      std::string stored;
    };
    const std::vector<Case> cases = {
        {false, {}, name},
        {true, {}, name},
        {false, QString::fromUtf8("Ros\u00e9 \u20ac!"), "Ros   !" + std::string(13, ' ')},
        {true, QString::fromUtf8("\u00fcber"), " ber" + std::string(16, ' ')},
    };
    for (const Case &c : cases) {
      DM::EVL_EDIT->SetNameA(name);
      wire.clear();
      QString shown;
      During([&] {
        writesnd *d = writesnd::Current();
        if (c.phantom) {
          d->But_PHANTOM->click();
          d->WritePhan->Combo_Bank()->selectRow(0);
          d->WritePhan->Combo_Prog()->selectRow(3);
        } else {
          d->But_BANKS->click();
          d->WriteProg->Combo_BNK()->selectRow(2);
          d->WriteProg->Combo_PRG()->selectRow(5);
        }
        WritePanel *panel = c.phantom ? static_cast<WritePanel *>(d->WritePhan) : d->WriteProg;
        shown = panel->sper->text();
        if (!c.typed.isEmpty()) {
          panel->sper->selectAll();
          sim::TypeText(panel->sper, c.typed);
        }
        d->oks->click();
      });
      writesnd::ShowWriteDialog();
      const QString what = QString("%1 %2").arg(c.phantom ? "Phantom" : "bank", c.typed);
      QVERIFY2(!writesnd::Current(), qPrintable(what));
      // Shown as the synthesizer's bytes read as Latin-1, without the padding
      // around it; the control bytes show as nothing.
      QCOMPARE(shown, QString::fromLatin1("Ros\xE9\xC3\xA9 \xFF"));
      if (c.phantom) {
        QVERIFY2(phc.banks[0][3].Name() == c.stored, qPrintable(what));
      } else {
        const auto dumps = Dumps();
        QCOMPARE(dumps.size(), std::size_t(1));
        const Bytes sent = VOD_Zip::UnPackData(dumps[0]);
        QVERIFY2(std::string(sent.begin() + 321, sent.begin() + 341) == c.stored, qPrintable(what));
        QVERIFY2(DM::P3_PROG[2][5]->Name() == c.stored, qPrintable(what));
      }
    }
    phc.WRITE_TYPE = false;
    TS::SetPhantomCollection(nullptr);
  }

  // ---- OS update ---------------------------------------------------------------------------

  void osUpdateSendsTheImageWholeAndInOrder() {
    const fs::path bad = dir / "notes.syx", good = dir / "os.syx";
    std::ofstream(bad, std::ios::binary) << std::string("\x90\x40\x7F", 3);
    Bytes image = {0xF0, 0x01, 0x31, 0x7F};
    for (int i = 0; i < 400; ++i) image.push_back(static_cast<std::uint8_t>(i % 128));
    image.push_back(0xF7);
    {
      std::ofstream f(good, std::ios::binary);
      f.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    std::deque<QString> paths = {QString::fromStdString(bad.string()), QString::fromStdString(good.string())};
    SetDialogAnswerer([&](const QString &kind, const QString &text) {
      shown.push_back(kind + ": " + text);
      DialogAnswer a;
      if (kind == "open" && !paths.empty()) {
        a.path = paths.front();
        paths.pop_front();
      }
      return a;
    });
    bool outputOpen = false;
    M_UP::OutputOpen() = [&] { return outputOpen; };
    bool cancelHidden = false;
    During([&] {
      ADOSUP *a = ADOSUP::Current();
      a->PushBut->click(); // not system-exclusive: a message, nothing kept
      QVERIFY(MIDI_Module::SYSEXSTR.empty());
      QVERIFY(ADOSUP::Current());
      During([&] {
        M_UP *u = M_UP::Current();
        QCOMPARE(u->Stat->text(), QString("---"));
        for (QLabel *l : {u->Stat11, u->Stat1}) // the whole text shows, "reboots." too
          QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(), qPrintable(l->text()));
        u->StartCom->click(); // no output: a message, still Ready
        QVERIFY(u->StartCom->isEnabled());
        outputOpen = true;
        u->TimerWait->setPeriod(50);
        u->TimerE->setPeriod(50);
        u->StartCom->click();
        cancelHidden = !u->PushButton1->isVisible();
        QCOMPARE(u->Stat->text(), QString("Transmitting OS... DO NOT TURN OFF POWER! "));
      });
      a->PushBut->click();
    });
    ADOSUP::OSUPDATER();
    QVERIFY(!ADOSUP::Current());
    QVERIFY(cancelHidden);
    QCOMPARE(wire, image);
    QVERIFY(std::count(shown.begin(), shown.end(), QString("message: ") + ADOSUP::kNotSysex) == 1);
    QVERIFY(std::count(shown.begin(), shown.end(), QString("message: ") + M_UP::kNoOutput) == 1);
    M_UP::OutputOpen() = [] { return true; };
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown.push_back(kind + ": " + text);
      return DialogAnswer{};
    });
  }
};

QTEST_MAIN(TransfersTest)
#include "Transfers_test.moc"
