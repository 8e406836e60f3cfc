// The rename dialog of a bank slot the editor does not know stays open while
// it reads the slot, and the JACK server is killed: the dialog's note says at
// once that the JACK server ended and the slot could not be read, not, ten
// seconds later, that the synthesizer did not answer.
#include "ServerGone.h"

#include "support/Modal.h"
#include "support/QuietEditor.h"

#include "core/midi/MIDI_Module.h"
#include "core/midi/SlotAnswers.h"
#include "core/midi/on_line_module.h"
#include "ui/controls/SlotFollower.h"
#include "ui/menus/renwin.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <csignal>

using namespace vez3;

class RenameServerGoneTest : public QObject {
  Q_OBJECT

  sim::ServerGone gone;

private slots:
  void initTestCase() {
    const std::string error = gone.OpenOnBanks();
    QVERIFY2(error.empty(), error.c_str());
  }

  void theDialogSaysTheServerEnded() {
    MIDI_Module::Poll();
    QTRY_VERIFY2_WITH_TIMEOUT(on_line_module::ON_LINE, "the synthesizer did not answer the poll within 5 s", 5000);
    // U2 P 41 is not known: the dialog reads it, and its answer is lost.
    sim::PutInEditorStore(1, 40, sim::SimVez3::Named(9040, "Never Read"));
    SlotAnswers::Forget(1, 40);
    gone.rig.Synth().DropAnswerForSlot = 128 + 40;

    QString reading, afterTheEnd;
    qint64 toldAfterMs = -1;
    sim::AnswerModal<ui::renwin>([&](ui::renwin &d) {
      auto *follower = d.findChild<SlotFollower *>();
      if (!follower) return d.PushButton1->click();
      QLabel *note = follower->Note();
      if (!QTest::qWaitFor([&] { return note->isVisible(); }, 5000)) reading = "no note within 5 s: ";
      reading += note->text();
      const pid_t server = gone.ServerPid();
      if (server <= 0 || ::kill(server, SIGKILL) != 0) return d.PushButton1->click();
      sim::ServerGone::WaitEnded(server);
      QElapsedTimer sinceEnd;
      sinceEnd.start();
      if (!QTest::qWaitFor([&] { return note->text() != reading; }, 15000)) afterTheEnd = "unchanged for 15 s: ";
      afterTheEnd += note->text();
      toldAfterMs = sinceEnd.elapsed();
      sim::Shot(d, QStringLiteral("rename-server-ended.png"));
      d.PushButton1->click();
    });
    sim::ChooseInPopup(QStringLiteral("Rename Never Read"));
    gone.ClickRow(1, 40, Qt::RightButton);

    QCOMPARE(reading, QStringLiteral("Reading U2 P 41 from the synthesizer..."));
    QCOMPARE(afterTheEnd, QStringLiteral("The JACK server ended: U2 P 41 could not be read."));
    QVERIFY2(toldAfterMs < 3000, qPrintable(QString("told %1 ms after the server ended").arg(toldAfterMs)));
    QVERIFY(gone.messages.isEmpty()); // the dialog was cancelled: nothing was to be done
  }

  void cleanupTestCase() { gone.Close(); }
};

QTEST_MAIN(RenameServerGoneTest)
#include "RenameServerGone_test.moc"
