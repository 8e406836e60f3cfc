// The Phantom banks window against the simulated Vez 3 through the private
// JACK server: a program list's send arrow leaves the synthesizer's edit
// buffer equal to the slot and then silences every channel; "Add Current
// Program" stores the synthesizer's edit buffer in the selected slot; a dump
// to a user bank, started in the Transmit window, leaves that bank of the
// synthesizer (and of the editor's bank store) byte for byte the Phantom bank.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/menus/ModPop.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/phantom/PhantomClass.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/editor/EditX.h"
#include "ui/files/FilesInstall.h"
#include "ui/menus/MenuBars.h"
#include "ui/phantom/PhanSnd.h"
#include "ui/phantom/PhantomLists.h"

#include "ui/transfer/M_TRN.h"
#include "ui/transfer/TransfersInstall.h"

#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <mutex>
#include <set>

using namespace vez3;
using namespace vez3::ui;

class PhantomTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  EditXWindow *w = nullptr;
  int replaceQuestions = 0;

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
    SetDialogAnswerer([](const QString &, const QString &) { return DialogAnswer{}; });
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
