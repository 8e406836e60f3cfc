// Bank transfers against the simulated Vez 3 through the private JACK server:
// all eight banks received and one bank restored byte for byte (with an
// interval change mid-transfer), a silent, slow and dropping synthesizer
// during a receive, paced writes from the Send window, the Write Program
// dialog answered and by watchdog, a ".syx" sent from the Bank Loader, a
// ".syx" imported into the library and an operating-system image sent whole.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/transfer/BankReceive.h"
#include "core/transfer/SysexClass.h"
#include "core/transfer/Transmit_Support.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/controls/LcdListBox.h"
#include "ui/editor/EditX.h"
#include "ui/files/FilesInstall.h"
#include "ui/files/PstLoader.h"
#include "ui/transfer/ADOSUP.h"
#include "ui/transfer/M_REC.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/TransfersInstall.h"
#include "ui/transfer/WinPrgSend.h"
#include "ui/transfer/WriteProgContainer.h"
#include "ui/transfer/writesnd.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;
namespace TS = vez3::Transmit_Support;
using WinPrgSend_supportModule::TimerSpoolPeriod;

class TransfersTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  EditXWindow *w = nullptr;
  QTemporaryDir tmp;
  QString openPath;
  std::vector<QString> shown;
  int answer = 1;
  int questions = 0;

  sim::Program Synth(int bank, int program) {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    return rig.Synth().Synth().Banks[bank][program];
  }
  static sim::Program Of(const P3_program &p) {
    sim::Program out{};
    const Bytes b = p.GetData();
    std::copy(b.begin(), b.end(), out.begin());
    return out;
  }
  // Fills the synthesizer's banks with programs of its own.
  void FillSynth(int seed) {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    for (int b = 0; b < 8; ++b)
      for (int p = 0; p < 128; ++p)
        rig.Synth().Synth().Banks[b][p] = sim::SimVez3::Named(seed + b * 128 + p, "S" + std::to_string(seed + b * 128 + p));
  }
  bool StoreMatchesSynth(int bank) {
    for (int p = 0; p < 128; ++p)
      if (!DM::P3_PROG[bank][p] || Of(*DM::P3_PROG[bank][p]) != Synth(bank, p)) return false;
    return true;
  }
  // Receives with the window of that mode at the shortest pause; false when
  // it did not close by itself in time.
  bool Receive(int mode, int deadlineMs) {
    DM::TimeIntRP = 1;
    M_REC::ShowMe(mode);
    if (!M_REC::Current()) return false;
    M_REC::Current()->StartCom->click();
    QElapsedTimer t;
    t.start();
    while (M_REC::Current() && t.elapsed() < deadlineMs) QTest::qWait(20);
    if (M_REC::Current()) {
      M_REC::Current()->close();
      QTest::qWait(50);
      return false;
    }
    return true;
  }
  // Writes the bytes to a file of the temporary folder and makes it the file
  // the open dialog answers with.
  void OfferFile(const QString &name, const std::vector<std::uint8_t> &bytes) {
    openPath = tmp.filePath(name);
    std::ofstream(openPath.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Runs `script` in the next modal window's loop.
  void During(std::function<void()> script) { QTimer::singleShot(0, std::move(script)); }
  // Runs `action` once `open` answers true (checked every 20 ms, inside
  // whatever modal loop runs then), or gives up after the deadline.
  void WhenOpen(std::function<bool()> open, std::function<void()> action, int deadlineMs = 10000) {
    auto *t = new QTimer(this);
    auto *age = new QElapsedTimer;
    age->start();
    connect(t, &QTimer::timeout, this, [t, age, open, action, deadlineMs] {
      if (open()) {
        t->stop();
        action();
      } else if (age->elapsed() < deadlineMs)
        return;
      t->stop();
      t->deleteLater();
      delete age;
    });
    t->start(20);
  }
  int SysexCount(std::uint8_t command) {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    int n = 0;
    for (const auto &m : rig.Synth().Synth().SysexFull) n += m.size() > 3 && m[3] == command;
    return n;
  }

private slots:
  void initTestCase() {
    QVERIFY(tmp.isValid());
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      shown.push_back(kind + ": " + text);
      DialogAnswer a;
      if (kind == "open") a.path = openPath;
      return a;
    });
    ZZZZZ::SetMOKBoxAnswerer([this](const std::string &, bool, bool, bool) {
      ++questions;
      return answer;
    });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    InstallFiles();
    InstallTransfers();
    M_UP::OutputOpen() = [] { return true; };
  }

  void allEightBanksComeInAndOneGoesBackByteForByte() {
    FillSynth(100);
    {
      // A dump left out and one cut short on the way: each is asked for again.
      rig.Synth().DropAnswers = 0;
      QTimer::singleShot(3000, [this] {
        rig.Synth().DropAnswers = 1;
        rig.Synth().CutAnswers = 1;
      });
    }
    questions = 0;
    answer = 1;
    QElapsedTimer t;
    t.start();
    QVERIFY(Receive(10, 200000));
    qInfo("eight banks received in %lld ms", static_cast<long long>(t.elapsed()));
    QCOMPARE(questions, 2);
    for (int b = 0; b < 8; ++b) QVERIFY2(StoreMatchesSynth(b), qPrintable(QString("bank %1").arg(b)));

    // The synthesizer's bank 2 changes; the editor's copy goes back.
    FillSynth(5000);
    TimerSpoolPeriod = 150;
    int firstHalf = -1;
    During([&] {
      M_TRN *t = M_TRN::Current();
      t->StartCom->click();
      QTRY_VERIFY_WITH_TIMEOUT(t->PBar->value() >= 64, 60000);
      firstHalf = t->PBar->value();
      t->TM->setValue(100); // the rest at 100 ms
    });
    QElapsedTimer sent;
    sent.start();
    TS::Write_Bank(2);
    qInfo("one bank transmitted in %lld ms", static_cast<long long>(sent.elapsed()));
    QVERIFY(firstHalf >= 64);
    QCOMPARE(TimerSpoolPeriod, 100);
    QTRY_VERIFY_WITH_TIMEOUT(SysexCount(0x02) >= 128, 10000);
    QVERIFY(StoreMatchesSynth(2));
    // 64 gaps of 150 ms and 64 of 100 ms at least.
    QVERIFY(sent.elapsed() >= 64 * 150 + 60 * 100);
  }

  // The tests below wait for the receive's timeout: the simulated synthesizer
  // answers within a few JACK periods, so a second stands in for the Vez 3's
  // 2.7 s (the test above keeps the real one).
  void aSilentSynthesizerStallsAfterCancel() {
    BankReceive::TimeoutMs = 1000;
    rig.Synth().AnswersBeforeSilence = 3;
    questions = 0;
    answer = 0; // Cancel
    DM::TimeIntRP = 1;
    M_REC::ShowMe(1);
    M_REC *r = M_REC::Current();
    r->StartCom->click();
    QTRY_COMPARE_WITH_TIMEOUT(questions, 1, 15000);
    QTest::qWait(3000); // nothing is asked again: the receive stands still
    QCOMPARE(questions, 1);
    QVERIFY(M_REC::Current());
    QVERIFY(Program_Module::Receive_ON);
    r->close();
    QTRY_VERIFY(!M_REC::Current());
    QVERIFY(!Program_Module::Receive_ON);
    rig.Synth().Silent = false;
    rig.Synth().AnswersBeforeSilence = -1;
  }

  // A synthesizer slower than the receive's timeout: one question at a time,
  // nothing requested while it is open, OK goes on with the next program (the
  // answer came under the question), Cancel stops the receive.
  void aSlowSynthesizerGetsOneQuestionAtATime() {
    FillSynth(2000); // programs the editor does not hold yet
    rig.Synth().Delay = BankReceive::TimeoutMs + 1000;
    auto requests = [this] {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      std::vector<int> programs;
      for (const auto &m : rig.Synth().Synth().SysexLog)
        if (m.size() == 7 && m[3] == 0x05) programs.push_back(m[5]);
      return programs;
    };
    const std::size_t before = requests().size();
    int open = 0, most = 0, asked = 0;
    bool requestedUnder = false;
    ZZZZZ::SetMOKBoxAnswerer([&](const std::string &, bool, bool, bool) {
      ++asked;
      most = std::max(most, ++open);
      const std::size_t now = requests().size();
      QTest::qWait(2000); // the user reads it; the late dump arrives meanwhile
      requestedUnder = requestedUnder || requests().size() != now;
      --open;
      return asked == 1 ? 1 : 0; // OK, then Cancel
    });
    DM::TimeIntRP = 1;
    M_REC::ShowMe(1);
    M_REC *r = M_REC::Current();
    r->StartCom->click();
    QTRY_COMPARE_WITH_TIMEOUT(asked, 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(open, 0, 5000);
    QTest::qWait(1500); // nothing more is asked for
    rig.Synth().Delay = 0;
    ZZZZZ::SetMOKBoxAnswerer([this](const std::string &, bool, bool, bool) {
      ++questions;
      return answer;
    });
    QCOMPARE(most, 1);
    QCOMPARE(asked, 2);
    QVERIFY(!requestedUnder);
    const std::vector<int> all = requests();
    QCOMPARE(std::vector<int>(all.begin() + std::ptrdiff_t(before), all.end()), (std::vector<int>{0, 1}));
    QCOMPARE(Of(*DM::P3_PROG[0][1]), Synth(0, 1)); // the late answer is kept
    QVERIFY(Of(*DM::P3_PROG[0][2]) != Synth(0, 2));
    QVERIFY(M_REC::Current());
    QCOMPARE(r->Stat->text(), QString::fromStdString(BankReceive::StoppedAt(0, 2)));
    r->close();
    QTRY_VERIFY(!M_REC::Current());
    BankReceive::TimeoutMs = BankReceive::kTimeoutMs;
  }

  void pacedWritesFromTheSendWindow() {
    Program_Module::Cur_SBn = 3;
    auto &q = WinPrgSend();
    q = WinPrgSendQueue{};
    q.set_Boxes("Write/Replace Programs: ", "U4: 010  . . . U4: 012 in the Bank?");
    q.reset_BCKP();
    std::vector<P3_program> programs;
    for (int s = 10; s < 13; ++s) {
      P3_program p;
      const sim::Program img = sim::SimVez3::Named(9000 + s, "Sent " + std::to_string(s));
      p.SetData(Bytes(img.begin(), img.end()));
      q.Queue("Transmitting... " + std::to_string(s), q.Make_Write_Program(p, 3, s));
      programs.push_back(p);
    }
    q.PushOK = true;
    TimerSpoolPeriod = 200;
    During([] { WinPrgSendWindow::Current()->PushOK->click(); });
    WinPrgSendWindow::ShowQueue();
    for (int s = 10; s < 13; ++s) QTRY_COMPARE_WITH_TIMEOUT(Synth(3, s), Of(programs[s - 10]), 5000);
    QCOMPARE(Of(*DM::P3_PROG[3][12]), Of(programs[2]));
    // Paced: the writes left at least one interval apart.
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    const auto &log = rig.Synth().Synth().SysexFull;
    const auto &times = rig.Synth().Synth().SysexTimes;
    std::vector<long long> at;
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].size() == 4695 && log[i][4] == 3 && log[i][5] >= 10 && log[i][5] <= 12) at.push_back(times[i]);
    QCOMPARE(at.size(), std::size_t(3));
    QVERIFY(at[2] - at[0] >= 2 * 200 - 40);
  }

  void writeProgramDialogAnsweredAndByWatchdog() {
    // Answered: the synthesizer's edit buffer comes back, then the dialog.
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      rig.Synth().Synth().EditBuffer = sim::SimVez3::Named(777, "Edit On Synth");
    }
    Program_Module::Cur_SBn = 0;
    Program_Module::Cur_SPr = 5;
    QString name;
    WhenOpen([] { return writesnd::Current() != nullptr; }, [&] {
      writesnd *d = writesnd::Current();
      name = d->WriteProg->sper->text();
      d->WriteProg->Combo_BNK()->selectRow(1);
      d->WriteProg->Combo_PRG()->selectRow(7);
      d->WriteProg->sper->setText("Written");
      d->oks->click();
    });
    Add_MIDI_Module::req_DUMP_toWRITE();
    QTRY_VERIFY_WITH_TIMEOUT(!name.isEmpty() && !writesnd::Current(), 10000);
    QCOMPARE(name, QString("Edit On Synth"));
    QTRY_COMPARE_WITH_TIMEOUT(Synth(1, 7)[321], std::uint8_t('W'), 5000);
    QCOMPARE(Of(*DM::P3_PROG[1][7]), Synth(1, 7));

    // Silent: "Check connection." and the dialog all the same.
    rig.Synth().Silent = true;
    shown.clear();
    bool opened = false;
    WhenOpen([] { return writesnd::Current() != nullptr; }, [&] {
      opened = true;
      writesnd::Current()->scl->click();
    });
    Add_MIDI_Module::req_DUMP_toWRITE();
    QTRY_VERIFY_WITH_TIMEOUT(opened && !writesnd::Current(), 10000);
    QVERIFY(std::count(shown.begin(), shown.end(), QString("message: Check connection.")) >= 1 ||
            std::any_of(shown.begin(), shown.end(), [](const QString &s) { return s.contains("Check connection."); }));
    rig.Synth().Silent = false;
  }

  void aSyxOnDiskGoesToABankThroughTheLoader() {
    sim::SimVez3 maker;
    sim::Message file;
    for (int p : {0, 1, 127}) {
      maker.Banks[6][p] = sim::HeldProgram(4400 + p, "Loaded " + std::to_string(p));
      const sim::Message d = maker.ProgramDump(6, p);
      file.insert(file.end(), d.begin(), d.end());
    }
    OfferFile("bank.syx", file);
    QVERIFY(w->MenuEdit().trigger("FileLoadSysexFile"));
    PstLoaderWindow *loader = PstLoaderOpen();
    QVERIFY(loader);
    QTRY_VERIFY_WITH_TIMEOUT(loader->isVisible(), 5000);
    TimerSpoolPeriod = 100;
    During([] { TimerSpoolPeriod = 5; }); // the empty slots pass quickly
    loader->Send_Bank(6, 6);
    for (int p : {0, 1, 127}) QTRY_COMPARE_WITH_TIMEOUT(Synth(6, p), maker.Banks[6][p], 5000);
    QCOMPARE(Of(*DM::P3_PROG[6][127]), maker.Banks[6][127]);
    QVERIFY(TS::LoaderBanks()[6]->Bank_OK); // the loader keeps its own bank
    loader->close();
  }

  void aSyxImportFilesEveryDump() {
    sim::SimVez3 maker;
    Bytes file;
    for (int p = 0; p < 3; ++p) {
      const sim::Message d = maker.ProgramDump(0, p);
      file.insert(file.end(), d.begin(), d.end());
    }
    std::vector<std::int64_t> cats;
    sysexLibrary().AddItem = [&](const Bytes &r, std::int64_t c) {
      QCOMPARE(r.size(), std::size_t(4096));
      cats.push_back(c);
    };
    sysexLibrary().Current_Cat = [] { return std::int64_t(9); };
    answer = 2;
    SysexClass importer;
    QVERIFY(importer.Load_To_PrgLibrary(file));
    QCOMPARE(cats, (std::vector<std::int64_t>{9, 9, 9}));
    sysexLibrary() = SysexLibraryTarget{};
  }

  void anOperatingSystemImageArrivesWholeOnceInOrder() {
    sim::Message image = {0xF0, 0x01, 0x31, 0x7E};
    for (int i = 0; i < 3000; ++i) image.push_back(static_cast<std::uint8_t>((i * 13) % 128));
    image.push_back(0xF7);
    OfferFile("os.syx", image);
    WhenOpen([] { return ADOSUP::Current() != nullptr; }, [this] {
      WhenOpen([] { return M_UP::Current() != nullptr; }, [] {
        M_UP *u = M_UP::Current();
        u->TimerWait->setPeriod(100);
        u->TimerE->setPeriod(100);
        u->StartCom->click();
      });
      ADOSUP::Current()->PushBut->click();
    });
    QElapsedTimer t;
    t.start();
    ADOSUP::OSUPDATER();
    QVERIFY(!ADOSUP::Current());
    QTRY_VERIFY_WITH_TIMEOUT(SysexCount(0x7E) >= 1, 5000);
    QTest::qWait(200);
    QCOMPARE(SysexCount(0x7E), 1);
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    for (const auto &m : rig.Synth().Synth().SysexFull)
      if (m.size() > 3 && m[3] == 0x7E) QCOMPARE(m, image);
    // 3-byte slices with 1 ms after each: about a second for 3005 bytes.
    QVERIFY(t.elapsed() >= 1000 / 2);
  }

  void cleanupTestCase() {
    SetDialogAnswerer(nullptr);
    ZZZZZ::SetMOKBoxAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(TransfersTest)
#include "Transfers_test.moc"
