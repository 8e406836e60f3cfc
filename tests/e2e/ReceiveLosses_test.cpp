// A bank received from the simulated Vez 3 while every third answer to a
// program request is lost on the way: each retry question, in the question
// window itself, is answered OK (its button, or Return held a moment too
// long, whose repeat reaches the receive window); the lost program alone is
// asked for again, the receive goes on from there and never begins again,
// and the bank comes in whole, byte for byte, one request more per lost answer.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/MidiServices.h"
#include "core/model/Declaration_Module.h"
#include "core/transfer/BankReceive.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/editor/EditX.h"
#include "ui/transfer/M_REC.h"
#include "ui/transfer/TransfersInstall.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace vez3;
using namespace vez3::ui;
namespace DM = vez3::Declaration_Module;

class ReceiveLossesTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  QStringList shown;

  // The program numbers of the program requests (05) the synthesizer got, in order.
  std::vector<int> Requests() {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    std::vector<int> programs;
    for (const auto &m : rig.Synth().Synth().SysexLog)
      if (m.size() == 7 && m[3] == 0x05) programs.push_back(m[5]);
    return programs;
  }

private slots:
  void initTestCase() {
    std::string error;
    QVERIFY2(sim::OpenEditorKeepingBoxes(rig, shown, error), error.c_str());
    InstallTransfers();
  }

  void everyThirdAnswerLostAndTheBankComesInWhole() {
    // The simulated synthesizer answers within a few JACK periods: a second
    // stands in for the Vez 3's 2.7 s.
    BankReceive::TimeoutMs = 1000;
    {
      std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
      for (int p = 0; p < 128; ++p)
        rig.Synth().Synth().Banks[2][p] = sim::SimVez3::Named(3000 + p, "Lossy " + std::to_string(p + 1));
      rig.Synth().Synth().SysexLog.clear();
    }
    // Every third program request the synthesizer gets goes unanswered.
    int requests = 0;
    const auto wire = midiServices().Output;
    midiServices().Output = [&](const Bytes &b) {
      if (b.size() == 7 && b[3] == 0x05 && ++requests % 3 == 0) rig.Synth().DropAnswers = 1;
      return wire(b);
    };
    // The question window answered as a user answers it: OK pressed, or Return.
    int questions = 0;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
      auto *box = qobject_cast<MesQ *>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      ++questions;
      QCOMPARE(box->Label->text(), QString::fromLatin1(BankReceive::kRetryQuestion));
      if (questions % 2) {
        QTest::mouseClick(box->cmdOK[1], Qt::LeftButton);
        return;
      }
      QApplication::setActiveWindow(box);
      QWidget *focus = QApplication::focusWidget();
      QTest::keyClick(focus ? focus : box, Qt::Key_Return);
      // Return held a moment too long: its repeat reaches the receive window,
      // whose default button is Start, once the question has closed.
      if (M_REC *r = M_REC::Current()) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(r->focusWidget() ? r->focusWidget() : r, &repeat);
      }
    });
    user.start(20);

    DM::TimeIntRP = 1;
    M_REC::ShowMe(3); // bank U3
    M_REC *r = M_REC::Current();
    QVERIFY(r);
    r->StartCom->click();
    QElapsedTimer t;
    t.start();
    while (M_REC::Current() && t.elapsed() < 150000) QTest::qWait(20);
    user.stop();
    midiServices().Output = wire;
    QVERIFY2(!M_REC::Current(), "the receive did not end");
    qInfo("received in %lld ms, %d requests, %d questions", static_cast<long long>(t.elapsed()), requests, questions);

    // 128 answers arrived: request n is lost when n is a multiple of 3, so
    // 191 requests (63 of them lost, each asked again at once).
    QCOMPARE(requests, 191);
    QCOMPARE(questions, 63);
    // Programs in order, never from the start again: each asked for once,
    // a lost one twice in a row.
    const std::vector<int> asked = Requests();
    QCOMPARE(static_cast<int>(asked.size()), 191);
    std::vector<int> expected;
    for (int n = 1, p = 0; p < 128; ++n) {
      expected.push_back(p);
      if (n % 3) ++p;
    }
    QCOMPARE(asked, expected);
    for (int p = 0; p < 128; ++p)
      QVERIFY2(sim::EditorSlot(2, p) == sim::ToBytes(sim::SynthSlot(rig, 2, p)), qPrintable(QString("U3 P %1").arg(p + 1)));
    QVERIFY(shown.isEmpty());
    BankReceive::TimeoutMs = BankReceive::kTimeoutMs;
  }

  void cleanupTestCase() {
    rig.Stop();
    SetDialogAnswerer(nullptr);
  }
};

QTEST_MAIN(ReceiveLossesTest)
#include "ReceiveLosses_test.moc"
