// Our JACK MIDI client between two clients of this process on the private
// JACK server: what it takes arrives whole and in order; what it cannot take
// is refused and counted, never dropped on the way.
#include "MidiPeerData.h"
#include "platform/midi/JackMidiClient.h"
#include "support/JackServer.h"

#include <jack/jack.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>
#include <atomic>
#include <mutex>
#include <thread>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vez3;

class JackMidiClientTest : public QObject {
  Q_OBJECT

  struct Pair {
    JackMidiClient writer, reader;
    int out = -1, in = -1;
    std::mutex mutex;
    std::vector<e2e::Message> received;

    bool Open(const QString &tag, std::string &error) {
      const std::string base = QString("vez3-jmc-%1-%2").arg(QCoreApplication::applicationPid()).arg(tag).toStdString();
      if (!writer.Open(base + "-w", error) || !reader.Open(base + "-r", error)) return false;
      reader.SetInputHandler([this](int, std::vector<uint8_t> bytes) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(std::move(bytes));
      });
      out = writer.AddOutput("out", error);
      in = reader.AddInput("in", error);
      return out >= 0 && in >= 0 && reader.Connect(in, writer.Name() + ":out", error);
    }
    size_t Count() {
      std::lock_guard<std::mutex> lock(mutex);
      return received.size();
    }
  };

  static QString summary(const std::vector<e2e::Message> &messages) {
    e2e::Summary s;
    for (const auto &m : messages) s.Add(m);
    return QString::fromStdString(s.Text());
  }

private slots:
  void initTestCase() {
    QVERIFY2(!qEnvironmentVariable("JACK_DEFAULT_SERVER").isEmpty(), "run through ctest: the fixture starts JACK");
  }

  // More than the output queue holds, handed over as fast as possible: every
  // message taken arrives, in order; the others were refused one by one.
  void fullQueueRefusesAndCountsTheRest() {
    Pair p;
    std::string error;
    QVERIFY2(p.Open("full", error), error.c_str());
    std::vector<e2e::Message> accepted;
    int refused = 0;
    // Handing over made messages outruns the cycles (a few dumps each)
    // whatever the load: the queue fills within a few hundred sends.
    std::vector<e2e::Message> made;
    for (int i = 0; i < 64; ++i) made.push_back(e2e::Dump(i));
    for (int i = 0; refused < 1 && i < 20000; ++i) {
      const e2e::Message &m = made[static_cast<size_t>(i) % made.size()];
      if (p.writer.Send(p.out, m.data(), m.size(), error)) accepted.push_back(m);
      else ++refused;
    }
    QVERIFY2(refused > 0, "the queue never filled");
    QVERIFY(error.find("full") != std::string::npos);
    QCOMPARE(p.writer.GetStats().OutputRefused, uint64_t(refused));
    QVERIFY2(p.writer.WaitDelivered(p.out, std::chrono::seconds(60)), "the queue did not empty within 60 s");
    QTRY_COMPARE_WITH_TIMEOUT(p.Count(), accepted.size(), 30000);
    std::lock_guard<std::mutex> lock(p.mutex);
    QCOMPARE(summary(p.received), summary(accepted));
    QCOMPARE(p.reader.GetStats().InputOverruns, uint64_t(0));
  }

  // The thread that hands received events on sleeps while nothing arrives,
  // though the cycles run on; a message that comes alone, after a quiet
  // spell, wakes it at once, every time.
  void deliverySleepsUntilSomethingArrives() {
    Pair p;
    std::string error;
    QVERIFY2(p.Open("idle", error), error.c_str());
    const auto quietSecond = [&p] {
      const JackMidiClient::Stats before = p.reader.GetStats();
      QTest::qWait(1000);
      const JackMidiClient::Stats after = p.reader.GetStats();
      QVERIFY2(after.Cycles > before.Cycles + 10, "the server ran no cycles: the quiet second proves nothing");
      QVERIFY2(after.DeliveryWakeups - before.DeliveryWakeups <= 1,
               qPrintable(QString("the delivery thread woke %1 times in a quiet second")
                              .arg(after.DeliveryWakeups - before.DeliveryWakeups)));
    };
    quietSecond();
    for (int i = 0; i < 20; ++i) {
      const e2e::Message m = e2e::Dump(i);
      QVERIFY2(p.writer.Send(p.out, m.data(), m.size(), error), error.c_str());
      QVERIFY2(QTest::qWaitFor([&] { return p.Count() == size_t(i + 1); }, 10000),
               qPrintable(QString("message %1, sent alone, was not handed on within 10 s").arg(i + 1)));
      QTest::qWait(i % 3 * 15);
    }
    quietSecond();
    QCOMPARE(p.reader.GetStats().MessagesReceived, uint64_t(20));
  }

  // A port closed right after sending takes its messages along first.
  void removingAPortDeliversWhatWasQueued() {
    Pair p;
    std::string error;
    QVERIFY2(p.Open("close", error), error.c_str());
    std::vector<e2e::Message> sent;
    for (int i = 0; i < 40; ++i) {
      sent.push_back(e2e::Dump(i));
      QVERIFY(p.writer.Send(p.out, sent.back().data(), sent.back().size(), error));
    }
    p.writer.RemovePort(p.out);
    QTRY_COMPARE_WITH_TIMEOUT(p.Count(), sent.size(), 10000);
    QVERIFY(!p.writer.Send(p.out, sent[0].data(), sent[0].size(), error));
  }

  // A synchronous server runs no cycle while it waits for a client (here one
  // whose cycle takes 3 s; a client opening or closing beside another does
  // the same for longer): an input connected meanwhile is connected all the
  // same, and hears what the other end sends once the cycles run again; an
  // output is refused once its wait for the cycles ran out, and says so.
  void connectionsMadeWhileTheServerRunsNoCycle() {
    Pair p;
    std::string error;
    QVERIFY2(p.Open("stall", error), error.c_str());
    p.reader.Disconnect(p.in, p.writer.Name() + ":out");
    QVERIFY2(QTest::qWaitFor([&] { return !p.reader.Connected(p.in); }, 10000), "the pair stayed connected for 10 s");
    jack_status_t status{};
    jack_client_t *slow = jack_client_open(
        QString("vez3-jmc-%1-slow").arg(QCoreApplication::applicationPid()).toUtf8().constData(), JackNoStartServer,
        &status);
    QVERIFY(slow);
    const auto close = qScopeGuard([slow] { jack_client_close(slow); });
    static std::atomic<bool> stall{false};
    static std::atomic<uint64_t> cycles{0};
    jack_set_process_callback(
        slow,
        [](jack_nframes_t, void *) {
          ++cycles;
          if (stall.exchange(false)) std::this_thread::sleep_for(std::chrono::seconds(3));
          return 0;
        },
        nullptr);
    QVERIFY(jack_activate(slow) == 0);
    QVERIFY2(QTest::qWaitFor([] { return cycles.load() > 2; }, 10000), "the slow client ran no cycle within 10 s");
    const uint64_t before = cycles.load();
    stall = true;
    QVERIFY2(QTest::qWaitFor([&] { return cycles.load() > before; }, 10000), "the stall did not begin within 10 s");

    QElapsedTimer took;
    took.start();
    QVERIFY2(p.reader.Connect(p.in, p.writer.Name() + ":out", error, std::chrono::milliseconds(1000)), error.c_str());
    const qint64 inputMs = took.elapsed();
    const e2e::Message m = e2e::Dump(7);
    QVERIFY2(p.writer.Send(p.out, m.data(), m.size(), error), error.c_str());
    QVERIFY2(p.writer.WaitDelivered(p.out, std::chrono::seconds(30)), "the message was not written within 30 s");
    QVERIFY2(QTest::qWaitFor([&] { return p.Count() == 1; }, 10000), "the message did not arrive within 10 s");

    // The output, while the next cycle is held up.
    const int out2 = p.writer.AddOutput("out2", error);
    QVERIFY2(out2 >= 0, error.c_str());
    const uint64_t now = cycles.load();
    stall = true;
    QVERIFY2(QTest::qWaitFor([&] { return cycles.load() > now; }, 10000), "the second stall did not begin within 10 s");
    QVERIFY(!p.writer.Connect(out2, p.reader.Name() + ":in", error, std::chrono::milliseconds(1000)));
    QCOMPARE(error, std::string("the JACK server ran no cycle for 1000 ms after the connection"));
    qInfo("the input connected in %lld ms while the server ran no cycle", static_cast<long long>(inputMs));
    QVERIFY2(inputMs >= 900, "the server ran its cycles during the connection: the stall did not hold it up");
  }

  // The whole process held up for a quarter of a second, as a busy machine
  // may hold up a program: the synchronous server waits for the client, one
  // that runs asynchronously (jackd's default) runs its cycles without it, and
  // the client counts those cycles, whose MIDI it never read.
  void cyclesRunWithoutTheClientAreCounted() {
    const QString fixture = qEnvironmentVariable("JACK_DEFAULT_SERVER"), async = fixture + "_async";
    const auto restore = qScopeGuard([fixture] { qputenv("JACK_DEFAULT_SERVER", fixture.toUtf8()); });
    const auto [started, said] = sim::JackServer("start", async, false);
    QVERIFY2(started, qPrintable(said));
    const auto stop = qScopeGuard([async] { sim::JackServer("stop", async); });
    for (const bool synchronous : {true, false}) {
      qputenv("JACK_DEFAULT_SERVER", (synchronous ? fixture : async).toUtf8());
      JackMidiClient client;
      std::string error;
      QVERIFY2(client.Open(QString("vez3-jmc-%1-held").arg(QCoreApplication::applicationPid()).toStdString(), error),
               error.c_str());
      const auto cycles = [&client] { return client.GetStats().Cycles; };
      QVERIFY(QTest::qWaitFor([&] { return cycles() > 20; }, 10000));
      const uint64_t skipped = client.GetStats().Skipped, ran = cycles();
      // A child stops this process and lets it go on 250 ms later.
      const pid_t us = getpid(), child = fork();
      if (child == 0) {
        kill(us, SIGSTOP);
        usleep(250000);
        kill(us, SIGCONT);
        _exit(0);
      }
      QVERIFY(child > 0);
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      QVERIFY(QTest::qWaitFor([&] { return cycles() > ran + 20; }, 10000));
      if (synchronous) QCOMPARE(client.GetStats().Skipped, skipped);
      else QVERIFY2(client.GetStats().Skipped > skipped + 10, "the asynchronous server's cycles without us not counted");
      client.Close();
    }
  }
};

QTEST_GUILESS_MAIN(JackMidiClientTest)
#include "JackMidiClient_test.moc"
