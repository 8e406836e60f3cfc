// The JACK server stops, a bank row's Rename and Initialize are handed over to
// it, and it is killed before sending them: both slots show again what the
// synthesizer still holds, and the user is told once which slots were not
// written. A Rename on a slot never read, waiting for the reading handed to
// the server, is told too, naming the slot and what was not done.
#include "ServerGone.h"

#include "support/Modal.h"
#include "support/QuietEditor.h"

#include "core/editor/ContentViews.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/model/SlotEdits.h"
#include "core/midi/SlotAnswers.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/banks/BankLista_cont.h"
#include "ui/controls/ProgramListBox.h"
#include "ui/editor/P3_FunctionsModule.h"
#include "ui/editor/PRBK_cont.h"
#include "ui/menus/Commands.h"
#include "ui/menus/renwin.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <csignal>

using namespace vez3;
namespace DM = vez3::Declaration_Module;

class SlotWriteServerGoneTest : public QObject {
  Q_OBJECT

  sim::ServerGone gone;
  QStringList &messages = gone.messages;

  void click(int bank, int row, Qt::MouseButton button) { gone.ClickRow(bank, row, button); }
  sim::Program synthSlot(int bank, int program) { return sim::SynthSlot(gone.rig, bank, program); }

private slots:
  void initTestCase() {
    const std::string error = gone.OpenOnBanks();
    QVERIFY2(error.empty(), error.c_str());
  }

  void writesThatNeverLeftArePutBackAndNamedOnce() {
    MIDI_Module::Poll();
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, 5000);
    // Both slots as the synthesizer has them; U2 P 06 is the current program.
    for (int p : {5, 6}) {
      std::lock_guard<std::mutex> lock(gone.rig.Synth().Mutex());
      gone.rig.Synth().Synth().Banks[1][p] = sim::SimVez3::Named(9000 + p, "On The Synth " + std::to_string(p));
    }
    click(1, 6, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sim::EditorSlot(1, 6), sim::ToBytes(synthSlot(1, 6)), 5000);
    click(1, 5, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sim::EditorSlot(1, 5), sim::ToBytes(synthSlot(1, 5)), 5000);
    const Bytes held5 = sim::EditorSlot(1, 5), held6 = sim::EditorSlot(1, 6);

    const pid_t server = gone.ServerPid();
    QVERIFY(server > 0);
    QVERIFY(::kill(server, SIGSTOP) == 0);
    messages.clear();
    // The current program's row: no new reading, the rename goes out at once.
    sim::AnswerModal<ui::renwin>([](ui::renwin &d) {
      d.EText->setText(QStringLiteral("Never Sent"));
      d.PushButton2->click();
    });
    sim::ChooseInPopup(QStringLiteral("Rename On The Synth 5"));
    click(1, 5, Qt::RightButton);
    QCOMPARE(QString::fromStdString(DM::Slot(1, 5)->trimName()), QStringLiteral("Never Sent"));
    // A whole program needs no reading: Initialize goes out at once too.
    sim::ChooseInPopup(QStringLiteral("Initialize "));
    click(1, 6, Qt::RightButton);
    QVERIFY(sim::EditorSlot(1, 6) != held6);
    QVERIFY(messages.isEmpty());
    // A slot never read: its reading is handed to the server, the rename waits.
    sim::PutInEditorStore(1, 40, sim::SimVez3::Named(9040, "Never Read"));
    SlotAnswers::Forget(1, 40);
    SlotAnswers::AwaitedMs = 1500;
    const auto restore = qScopeGuard([] { SlotAnswers::AwaitedMs = SlotAnswers::kAwaitedMs; });
    sim::AnswerModal<ui::renwin>([](ui::renwin &d) {
      d.EText->setText(QStringLiteral("Waited"));
      d.PushButton2->click();
    });
    sim::ChooseInPopup(QStringLiteral("Rename Never Read"));
    click(1, 40, Qt::RightButton);
    QCOMPARE(SlotEdits::Held(), std::size_t(1));
    const Bytes held40 = sim::EditorSlot(1, 40);

    QVERIFY(::kill(server, SIGKILL) == 0);
    sim::ServerGone::WaitEnded(server);
    const QString told = "message: " + QString::fromStdString(ZZZZZ::UnsentWritesText({"U2 P 06", "U2 P 07"}));
    QTRY_VERIFY_WITH_TIMEOUT(messages.contains(told), 5000);
    QCOMPARE(sim::EditorSlot(1, 5), held5);
    QCOMPARE(sim::EditorSlot(1, 6), held6);
    // The reading's time runs out with no output to read the slot again on.
    const QString notRead = QStringLiteral("message: No MIDI output is open, so U2 P 41 could not be read from the "
                                           "synthesizer: the new name was not sent, and the slot keeps what it held. "
                                           "Choose the synthesizer's port in MIDI Setup first.");
    QTRY_VERIFY_WITH_TIMEOUT(messages.contains(notRead), 10000);
    QCOMPARE(messages, (QStringList{told, notRead}));
    QCOMPARE(sim::EditorSlot(1, 40), held40);
    QCOMPARE(SlotEdits::Held(), std::size_t(0));
    QVERIFY(!Module_MIDI::OutputIsOpen());
  }

  void cleanupTestCase() { gone.Close(); }
};

QTEST_MAIN(SlotWriteServerGoneTest)
#include "SlotWriteServerGone_test.moc"
