// The Phantom banks window against the simulated Vez 3 through the private
// JACK server: a program list's send arrow leaves the synthesizer's edit
// buffer equal to the slot and then silences every channel; "Add Current
// Program" stores the synthesizer's edit buffer in the selected slot; a dump
// to a user bank, started in the Transmit window, leaves that bank of the
// synthesizer (and of the editor's bank store) byte for byte the Phantom bank;
// a bank received from it, whatever its names hold, exported and loaded back
// through the real file dialogs is the same bank.
#include "support/EditorOnSim.h"
#include "support/FileDialogDriver.h"
#include "support/GeneratedPrograms.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/menus/ModPop.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/phantom/PhantomClass.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/editor/EditX.h"
#include "ui/files/FilesInstall.h"
#include "ui/menus/MenuBars.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"

#include "ui/transfer/M_REC.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/TransfersInstall.h"

#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <set>

using namespace vez3;
using namespace vez3::ui;

class PhantomTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  EditXWindow *w = nullptr;
  int replaceQuestions = 0;
  QTemporaryDir tmp;
  bool realFileDialogs = false; // open and save dialogs are the real ones, driven by the test
  QStringList messages;         // every message shown

  PhantomClass &pc() { return *FileH::PhC; }

  // All-notes-off messages the synthesizer received since `from`.
  int AllNotesOff(std::size_t from) {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    const auto &log = rig.Synth().Synth().ChannelLog;
    std::set<int> channels;
    for (std::size_t i = from; i < log.size(); ++i)
      if (log[i].size() == 3 && (log[i][0] & 0xF0) == 0xB0 && log[i][1] == 123 && log[i][2] == 0)
        channels.insert(log[i][0] & 0x0F);
    return int(channels.size());
  }
  std::size_t ChannelLogSize() {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    return rig.Synth().Synth().ChannelLog.size();
  }
  static sim::Program AsProgram(const Bytes &b) {
    sim::Program p{};
    std::memcpy(p.data(), b.data(), std::min(b.size(), p.size()));
    return p;
  }

private slots:
  void initTestCase() {
    QVERIFY(tmp.isValid());
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      if (kind == "message") messages << text;
      DialogAnswer a;
      a.real = realFileDialogs && (kind == "open" || kind == "save");
      return a;
    });
    ZZZZZ::SetMOKBoxAnswerer([this](const std::string &text, bool, bool, bool) {
      if (text.rfind("Replace ", 0) == 0) ++replaceQuestions;
      return 1;
    });
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    InstallFiles();
    InstallPhantom();
    InstallTransfers();
    // A collection of its own: the initial bank and one of the synthesizer's
    // own sample programs.
    FileH::PhC = std::make_unique<PhantomClass>(std::string());
    Transmit_Support::SetPhantomCollection(FileH::PhC.get());
    Bytes bank;
    for (int i = 0; i < 128; ++i) {
      const sim::Program p = sim::SimVez3::Named(900 + i, "Phantom " + std::to_string(i));
      bank.insert(bank.end(), p.begin(), p.end());
    }
    pc().add_Bank(bank, "Samples");
    ModPop::AccessPRO(508);
    QVERIFY(PhanSndOpen());
    QTRY_VERIFY_WITH_TIMEOUT(PhanSndOpen()->isVisible(), 5000);
  }

  void theSendArrowLoadsTheSlotThenSilencesEveryChannel() {
    PhanSndWindow *p = PhanSndOpen();
    p->PCON()->Combo_Bank()->SetListIndex(1);
    PhantomProgListClass *list = p->PCON()->Combo_Prog();
    const std::size_t before = ChannelLogSize();
    const QPoint arrow(list->columnViewportPosition(3) + 20, list->rowViewportPosition(4) + 11);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, arrow);
    const sim::Program slot = AsProgram(pc().get_prgData(1, 4));
    QTRY_COMPARE_WITH_TIMEOUT(rig.SynthEdit(), slot, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(AllNotesOff(before), 16, 10000);
  }

  void addCurrentProgramStoresTheSynthesizersEditBuffer() {
    const sim::Program theirs = sim::SimVez3::Named(4242, "From The Synth");
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      rig.Synth().Synth().EditBuffer = theirs;
    }
    PhanSndWindow *p = PhanSndOpen();
    p->PCON()->Combo_Bank()->SetListIndex(1);
    p->PCON()->Combo_Prog()->SetListIndex(9);
    replaceQuestions = 0;
    QVERIFY(Menu_Phantom().trigger("EditAddCurrentProgram"));
    QTRY_COMPARE_WITH_TIMEOUT(AsProgram(pc().get_prgData(1, 9)), theirs, 10000);
    QCOMPARE(replaceQuestions, 1);
    QCOMPARE(p->PCON()->Combo_Prog()->Cell(9, 1), std::string("From The Synth      "));
  }

  void aDumpStartedInTheTransmitWindowLeavesTheBankByteExact() {
    PhanSndWindow *p = PhanSndOpen();
    p->PCON()->Combo_Bank()->SetListIndex(1);
    // The Transmit window opens without starting: Start is pressed in it,
    // at its shortest interval.
    bool started = false;
    QTimer press;
    press.setInterval(50);
    connect(&press, &QTimer::timeout, this, [&] {
      M_TRN *t = M_TRN::Current();
      if (!t || started || !t->isVisible()) return;
      started = true;
      QVERIFY(!t->Started);
      t->TM->setValue(t->TM->minimum());
      t->StartCom->click();
    });
    press.start();
    QVERIFY(Menu_Phantom().trigger("DumptoUserBank", 2));
    press.stop();
    QVERIFY(started);
    for (int i = 0; i < 128; ++i) {
      const Bytes ours = pc().get_prgData(1, i);
      QTRY_COMPARE_WITH_TIMEOUT(([&] {
                                  std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
                                  return rig.Synth().Synth().Banks[2][std::size_t(i)];
                                }()),
                                AsProgram(ours), 20000);
      const auto stored = Declaration_Module::Slot(2, i);
      QVERIFY(stored && stored->GetData() == ours);
    }
  }

  // A bank of the synthesizer whose names hold bytes that no typed name has
  // (C9h, 05h) is received with "Receive Bank", added to the Phantom banks
  // from the bank store, exported with "Export Bank as SysEx File" and
  // loaded back with "From File...", the files chosen in the real dialogs:
  // the bank comes back as it was received, without a word. A file of random
  // bytes of the same length is still refused.
  void aReceivedBankExportedLoadsBackUnchangedWhateverItsNamesHold() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Bytes theirs;
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      auto &bank = rig.Synth().Synth().Banks[3];
      for (int p = 0; p < 128; ++p) bank[std::size_t(p)] = sim::HeldProgram(3000 + p, "Odd " + std::to_string(p));
      const std::uint8_t accented[] = {'C', 'a', 'f', 0xC9, ' ', 0x05, 'P', 'a', 'd'};
      std::copy(std::begin(accented), std::end(accented), bank[0].begin() + P3_program::kNameOffset);
      bank[77][P3_program::kNameOffset + 4] = 0xC9;
      bank[127][P3_program::kNameOffset + 19] = 0x05;
      for (const sim::Program &p : bank) theirs.insert(theirs.end(), p.begin(), p.end());
    }
    Declaration_Module::TimeIntRP = 1;
    QVERIFY(w->MenuEdit().trigger("ReceiveBankProgramBankU4"));
    QTRY_VERIFY_WITH_TIMEOUT(M_REC::Current() && M_REC::Current()->isVisible(), 5000);
    M_REC::Current()->StartCom->click();
    QTRY_VERIFY_WITH_TIMEOUT(!M_REC::Current(), 60000);
    for (int p = 0; p < 128; ++p)
      QVERIFY2(sim::EditorSlot(3, p) == Bytes(theirs.begin() + p * 4096, theirs.begin() + (p + 1) * 4096),
               qPrintable(QString("slot %1 as received").arg(p)));

    PhanSndWindow *window = PhanSndOpen();
    const std::size_t before = pc().DATA.size();
    QVERIFY(Menu_Phantom().trigger("UserBankBank", 3));
    QCOMPARE(pc().DATA.size(), before + 1);
    QVERIFY(pc().DATA.back() == theirs);
    QCOMPARE(window->PCON()->Combo_Bank()->ListIndex(), std::int64_t(before));

    const QString file = tmp.filePath("received.syx");
    QStringList titles;
    messages.clear();
    realFileDialogs = true;
    sim::ChooseInFileDialog(QStringLiteral("Save VEZ 3 Program Bank"), file, titles);
    QVERIFY(Menu_Phantom().trigger("ExportBankSyx", 3));
    QCOMPARE(QFileInfo(file).size(), qint64(600960));
    sim::ChooseInFileDialog(QStringLiteral("Load VEZ 3 Program Banks"), file, titles);
    QVERIFY(Menu_Phantom().trigger("LoadBankFromFromFile"));
    QCOMPARE(titles, (QStringList{"Save VEZ 3 Program Bank", "Load VEZ 3 Program Banks"}));
    QCOMPARE(messages, QStringList());
    QCOMPARE(pc().DATA.size(), before + 2);
    QCOMPARE(pc().BANK_NAME.back(), std::string("received.syx"));
    QVERIFY(pc().DATA.back() == theirs);

    const QString random = tmp.filePath("random.syx");
    {
      Bytes bytes(600960);
      std::uint32_t x = 5;
      for (auto &b : bytes) b = std::uint8_t((x = x * 1103515245u + 12345u) >> 24);
      std::ofstream(random.toStdString(), std::ios::binary)
          .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    sim::ChooseInFileDialog(QStringLiteral("Load VEZ 3 Program Banks"), random, titles);
    QVERIFY(Menu_Phantom().trigger("LoadBankFromFromFile"));
    realFileDialogs = false;
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith("The file \"" + random +
                                    "\" was not loaded: message 1 in it is not a whole Vez 3 program dump: "),
             qPrintable(messages[0]));
    QCOMPARE(pc().DATA.size(), before + 2);
  }

  // A bank of the synthesizer whose programs' names each hold a byte no
  // typed name has (C4h, C9h, 05h), received with "Receive Bank" and added
  // to the Phantom banks, saved with "Save Bank Collection File As" and
  // loaded back with "Load Bank Collection File" in the real dialogs, then
  // written by the quit and read at the next start: every bank and name as
  // it was, without a word.
  void aCollectionOfReceivedNamesReadsBackUnchanged() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    std::mt19937 rng(1234);
    Bytes theirs;
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      auto &bank = rig.Synth().Synth().Banks[3];
      const std::uint8_t odd[] = {0xC4, 0xC9, 0x05};
      for (int p = 0; p < 128; ++p) {
        Bytes program = sim::ReceivedProgram(rng);
        const std::string name = "Pad " + std::to_string(p) + "       ";
        std::copy(name.begin(), name.end(), program.begin() + P3_program::kNameOffset);
        program[std::size_t(P3_program::kNameOffset + 1 + p % 5)] = odd[p % 3];
        bank[std::size_t(p)] = AsProgram(program);
        theirs.insert(theirs.end(), program.begin(), program.begin() + 4096);
      }
    }
    Declaration_Module::TimeIntRP = 1;
    QVERIFY(w->MenuEdit().trigger("ReceiveBankProgramBankU4"));
    QTRY_VERIFY_WITH_TIMEOUT(M_REC::Current() && M_REC::Current()->isVisible(), 5000);
    M_REC::Current()->StartCom->click();
    QTRY_VERIFY_WITH_TIMEOUT(!M_REC::Current(), 60000);
    PhanSndWindow *window = PhanSndOpen();
    QVERIFY(Menu_Phantom().trigger("UserBankBank", 3));
    QVERIFY(pc().DATA.back() == theirs);
    // The banks of the earlier cases (the simulated synthesizer's own sample
    // programs, whose values lie outside the parameters' ranges) removed.
    while (pc().BankCount() > 1) {
      window->PCON()->Combo_Bank()->SetListIndex(0);
      QVERIFY(Menu_Phantom().trigger("EditClearBank"));
    }
    QVERIFY(pc().DATA.front() == theirs);
    const std::vector<std::string> names = pc().BANK_NAME;
    std::vector<Bytes> banks;
    for (std::int64_t b = 0; b < pc().BankCount(); ++b) banks.push_back(*pc().Bank(b));

    const QString file = tmp.filePath("received.vez3_banks");
    QStringList titles;
    messages.clear();
    realFileDialogs = true;
    sim::ChooseInFileDialog(QStringLiteral("Save Program Banks Collection"), file, titles);
    QVERIFY(Menu_Phantom().trigger("FileSaveBankCollectionFile"));
    sim::ChooseInFileDialog(QStringLiteral("Load Program Banks Collection"), file, titles);
    QVERIFY(Menu_Phantom().trigger("FileLoadBankCollectionFile"));
    realFileDialogs = false;
    QCOMPARE(titles, (QStringList{"Save Program Banks Collection", "Load Program Banks Collection"}));
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    QCOMPARE(pc().BANK_NAME, names);
    for (std::int64_t b = 0; b < pc().BankCount(); ++b) QVERIFY(*pc().Bank(b) == banks[std::size_t(b)]);

    // The quit's save, and the next start's reading of it.
    const std::string store = tmp.filePath("p3phantombanks.dat").toStdString();
    QVERIFY(pc().PreSave_PHANTOM(store));
    PhantomClass next(store);
    QCOMPARE(next.StartupProblem, std::string());
    QCOMPARE(next.BANK_NAME, names);
    for (std::int64_t b = 0; b < next.BankCount(); ++b) QVERIFY(*next.Bank(b) == banks[std::size_t(b)]);
  }

  void cleanupTestCase() {
    delete PhanSndOpen();
    FileH::PhC.reset();
    ZZZZZ::SetMOKBoxAnswerer(nullptr);
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }
};

QTEST_MAIN(PhantomTest)
#include "Phantom_test.moc"
