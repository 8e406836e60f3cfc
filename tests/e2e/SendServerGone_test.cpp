// The JACK server ends while the Send window writes programs pasted into a
// bank from a row's menu: once the window has closed, one message over the
// main window says what stopped (the write of 40 programs to Bank User 3),
// where (the first program not known to have reached the synthesizer), why
// (the JACK server ended) and how many programs were not sent; what reached
// the synthesizer is in the bank store, and the slots after it keep what
// they held.
#include "ServerGone.h"

#include "support/Modal.h"

#include "core/library/Library_Class.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "ui/transfer/WinPrgSend.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>

using namespace vez3;

class SendServerGoneTest : public QObject {
  Q_OBJECT

  sim::ServerGone gone;
  static constexpr int kBank = 2, kPrograms = 40;

  sim::Program Pasted(int k) { return sim::SimVez3::Named(5000 + k, "Pasted " + std::to_string(k)); }
  // The pasted programs the synthesizer holds, counted from the first slot.
  int Arrived() {
    int n = 0;
    while (n < kPrograms && sim::SynthSlot(gone.rig, kBank, n) == Pasted(n)) ++n;
    return n;
  }

private slots:
  void initTestCase() {
    const std::string error = gone.OpenOnBanks();
    QVERIFY2(error.empty(), error.c_str());
    // The library's copy buffer, which the row's Paste writes from.
    if (!NewLibrary_Module::PLIB) NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
    Library_Module::Install();
  }

  void writeCutByTheServersEndIsToldWhereAndWhy() {
    MIDI_Module::Poll();
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, 5000);
    std::vector<Bytes> held;
    for (int p = 0; p < kPrograms; ++p) {
      const sim::Program before = sim::SimVez3::Named(7000 + p, "Held " + std::to_string(p));
      {
        std::lock_guard<std::mutex> lock(gone.rig.Synth().Mutex());
        gone.rig.Synth().Synth().Banks[kBank][static_cast<std::size_t>(p)] = before;
      }
      sim::PutInEditorStore(kBank, p, before);
      held.push_back(sim::ToBytes(before));
      P3_program copy;
      copy.SetData(sim::ToBytes(Pasted(p)));
      NewLibrary_Module::PLIB->copy_Add_OneProgram(copy, p == 0);
    }
    WinPrgSend_supportModule::TimerSpoolPeriod = 150;
    const pid_t server = gone.ServerPid();
    QVERIFY(server > 0);

    // The message as it opens for real: its text, the window it stands over
    // and whether the Send window was still there.
    QString said;
    QWidget *over = nullptr;
    bool sendOpen = true;
    sim::SeeNextMessage(said, over, [&sendOpen] { sendOpen = ui::WinPrgSendWindow::Current() != nullptr; }, 60000);
    // Inside the Send window's loop: OK, then the server asked to end some
    // 2 s in, once programs have arrived.
    bool ended = false;
    QElapsedTimer age;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
      ui::WinPrgSendWindow *send = ui::WinPrgSendWindow::Current();
      if (send && send->isVisible() && !age.isValid()) {
        send->PushOK->click();
        age.start();
      }
      if (age.isValid() && !ended && age.elapsed() >= 2000 && Arrived() > 0) {
        ::kill(server, SIGTERM);
        ended = true;
      }
      if (age.isValid() && age.elapsed() > 40000 && send) send->close(); // never waits for ever
    });
    watch.start(5);
    sim::ChooseInPopup(QStringLiteral("Paste Pasted 0 ... Pasted 39"));
    gone.ClickRow(kBank, 0, Qt::RightButton);
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), 10000);
    watch.stop();
    sim::KeepBoxes(gone.messages);
    QVERIFY(ended);
    QCOMPARE(over, static_cast<QWidget *>(gone.w));
    QVERIFY(!sendOpen);
    // It stopped at the first program that did not arrive, or at the last one
    // that did when the server ended right after the cycle that carried it
    // (nothing told the editor that it arrived).
    const int n = Arrived();
    QVERIFY2(n > 0 && n < kPrograms, qPrintable(QString::number(n)));
    const auto toldAt = [](int stop) {
      return "message: " + QString::fromStdString(ui::WinPrgSendWindow::WriteLostText(
                               "the JACK server ended", kBank, stop, kPrograms, kPrograms - stop));
    };
    QVERIFY2(said == toldAt(n) || said == toldAt(n - 1), qPrintable(said + " / " + QString::number(n) + " arrived"));
    const int stop = said == toldAt(n) ? n : n - 1;
    for (int p = 0; p < stop; ++p) QCOMPARE(sim::EditorSlot(kBank, p), sim::ToBytes(Pasted(p)));
    for (int p = stop; p < kPrograms; ++p) QCOMPARE(sim::EditorSlot(kBank, p), held[static_cast<std::size_t>(p)]);
    QVERIFY(!on_line_module::ON_LINE);
  }

  void cleanupTestCase() { gone.Close(); }
};

QTEST_MAIN(SendServerGoneTest)
#include "SendServerGone_test.moc"
