// The JACK server is killed while a bank receive from the simulated Vez 3
// waits for the answer to its sixth request: no question asks to request
// again, since there is no output to ask on; one message says where the
// receive stopped, what was not received and that the JACK server ended, and
// the Receive window stays, Start usable.
#include "ServerGone.h"

#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/transfer/BankReceive.h"
#include "ui/app/MOKBox.h"
#include "ui/editor/EditX.h"
#include "ui/menus/Commands.h"
#include "ui/transfer/M_REC.h"
#include "ui/transfer/TransfersInstall.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <csignal>

using namespace vez3;
using namespace vez3::ui;

class ReceiveServerGoneTest : public QObject {
  Q_OBJECT

  sim::ServerGone gone;
  QStringList &messages = gone.messages;

  int requestsArrived() {
    std::lock_guard<std::mutex> lock(gone.rig.Synth().LogMutex());
    return static_cast<int>(gone.rig.Synth().RequestsArrived.size());
  }

private slots:
  void initTestCase() {
    const std::string error = gone.Open();
    QVERIFY2(error.empty(), error.c_str());
    InstallTransfers();
    InstallCommands();
  }

  void killedServerStopsTheReceiveWithOneMessage() {
    MIDI_Module::Poll();
    QTRY_VERIFY2_WITH_TIMEOUT(on_line_module::ON_LINE, "the synthesizer did not answer the poll within 5 s", 5000);
    QStringList questions;
    ZZZZZ::SetMOKBoxAnswerer([&](const std::string &text, bool, bool, bool) {
      questions << QString::fromStdString(text);
      return 1; // OK: request again
    });
    const auto restore = qScopeGuard([] { ZZZZZ::SetMOKBoxAnswerer(nullptr); });
    // Five programs come; the request for the sixth gets no answer.
    gone.rig.Synth().AnswersBeforeSilence = 5;
    messages.clear();

    QVERIFY(gone.w->MenuEdit().trigger("ReceiveBankProgramBankU1"));
    M_REC *receive = M_REC::Current();
    QVERIFY2(receive, "Receive Bank > Program Bank U1 opened no Receive window");
    receive->StartCom->click();
    QTRY_VERIFY2_WITH_TIMEOUT(requestsArrived() >= 6, "the synthesizer got no sixth request within 10 s", 10000);
    const pid_t server = gone.ServerPid();
    QVERIFY(server > 0);
    QVERIFY(::kill(server, SIGKILL) == 0);
    sim::ServerGone::WaitEnded(server);

    // The request's time runs out with no output to ask again on.
    QTRY_VERIFY2_WITH_TIMEOUT(!messages.isEmpty(), "nothing was said within 10 s of the server's end", 10000);
    QCOMPARE(messages, QStringList{"message: " + QString::fromStdString(BankReceive::CutText(
                                                     1, 0, 5, "the JACK server ended"))});
    QCOMPARE(questions, QStringList{});
    QCOMPARE(requestsArrived(), 6);
    QCOMPARE(M_REC::Current(), receive);
    QVERIFY(receive->StartCom->isEnabled());
    QCOMPARE(receive->Stat->text(), QString::fromStdString(BankReceive::StoppedAt(0, 5)));
    receive->close();
  }

  void cleanupTestCase() { gone.Close(); }
};

QTEST_MAIN(ReceiveServerGoneTest)
#include "ReceiveServerGone_test.moc"
