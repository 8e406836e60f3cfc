// Real MIDI through the private JACK server: our MIDI layer on one side, the
// peer program (a separate process with its own JACK client) on the other.
#include "MidiPeerData.h"
#include "platform/midi/DelayPlug.h"
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RtMidiSystem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using namespace vez3;

namespace {

class RecordingPort : public MidiPortPlug {
public:
  std::vector<e2e::Message> received;

protected:
  void Event_Read(const MidiEndpointRef &, const MidiPacketListPlug &list) override {
    QVERIFY(QThread::currentThread() == QCoreApplication::instance()->thread());
    for (int i = 0; i < list.Count(); ++i) received.push_back(list.Item(i).DataMemory);
  }
};

} // namespace

class MidiJackTest : public QObject {
  Q_OBJECT

  QProcess peer;
  QString peerName;
  MidiClientPlug client;
  MidiPortPlug outport;
  RecordingPort inport;
  MidiEndpointRef peerIn, peerOut;

  QString ask(const QString &command, const QString &answer) {
    peer.write((command + "\n").toUtf8());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
      if (!peer.canReadLine()) peer.waitForReadyRead(100);
      while (peer.canReadLine()) {
        const QString line = QString::fromUtf8(peer.readLine()).trimmed();
        if (line.startsWith(answer)) return line;
      }
    }
    return {};
  }

  // What the peer received, asked again until it matches what was sent: the
  // last messages may still be on their way through the peer's threads.
  QString reportOnceComplete(const std::vector<e2e::Message> &sent) {
    const QString expected = "REPORT " + summaryOf(sent) + " lost=0";
    QString report;
    QElapsedTimer timer;
    timer.start();
    do {
      report = ask("REPORT", "REPORT");
      if (report == expected) break;
      QTest::qWait(50);
    } while (timer.elapsed() < 10000);
    return report;
  }

  static QString summaryOf(const std::vector<e2e::Message> &messages) {
    e2e::Summary s;
    for (const auto &m : messages) s.Add(m);
    return QString::fromStdString(s.Text());
  }

  void send(const std::vector<e2e::Message> &messages) {
    for (const auto &m : messages) {
      MidiPacketPlug packet;
      packet.DataMemory = m;
      MidiPacketListPlug list;
      list.FillList({packet});
      client.Send(outport, peerIn, list);
    }
  }

private slots:
  void initTestCase() {
    const QString program = qEnvironmentVariable("VEZ3_MIDI_PEER");
    QVERIFY2(!program.isEmpty(), "VEZ3_MIDI_PEER not set");
    QVERIFY2(!qEnvironmentVariable("JACK_DEFAULT_SERVER").isEmpty(), "run through ctest: the fixture starts JACK");
    peerName = QString("vez3-peer-%1").arg(QCoreApplication::applicationPid());
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(program, {peerName});
    QVERIFY(peer.waitForStarted(5000));
    QVERIFY(peer.waitForReadyRead(10000));
    QCOMPARE(QString::fromUtf8(peer.readLine()).trimmed(), QString("READY"));

    MidiLayer::SetClientName("Vez 3 Editor");
    client.Init(CFStringPlug("CoreMIDI"));
    QVERIFY2(client.Handle() != 0, "no MIDI system answered");
    client.CreateOutputPort(CFStringPlug("outport"), outport);
    client.CreateInputPort(CFStringPlug("inport"), inport);
  }

  // The listing shows the peer's ports by display name, never ours.
  void listingFindsThePeerAndNotUs() {
    const std::string own = dynamic_cast<RtMidiSystem &>(MidiLayer::System()).OwnClientName();
    auto find = [&](bool destinations, const std::string &display) {
      MidiEndpointRef found;
      const int n = destinations ? client.NumberOfDestinations() : client.NumberOfSources();
      for (int i = 0; i < n; ++i) {
        MidiEndpointRef e = destinations ? client.GetDestination(i) : client.GetSource(i);
        const std::string shown = e->StringProperty(kMIDIPropertyModel)->Str() + ":" +
                                  e->StringProperty(kMIDIPropertyName)->Str();
        if (shown == display) found = e;
        if (shown.rfind(own, 0) == 0) qWarning("own port listed: %s", shown.c_str());
        if (shown.rfind(own, 0) == 0) return MidiEndpointRef();
      }
      return found;
    };
    peerIn = find(true, peerName.toStdString() + ":in");
    peerOut = find(false, peerName.toStdString() + ":out");
    QVERIFY(peerIn);
    QVERIFY(peerOut);
    outport.ConnectSource(peerIn);
    inport.ConnectSource(peerOut);
    // Now that our ports exist in the JACK graph, they must still not be listed.
    QVERIFY(find(true, peerName.toStdString() + ":in"));
    QVERIFY(find(false, peerName.toStdString() + ":out"));
    QCOMPARE(client.FindObjectByUniqueID(peerIn->UniqueID())->UniqueID(), peerIn->UniqueID());
  }

  // Back to back, unpaced, RtMidi's JACK output merges dumps; the queue keeps them apart.
  void sixDumpsBackToBackArriveWhole() {
    QVERIFY(peerIn);
    std::vector<e2e::Message> all;
    for (int i = 0; i < 6; ++i) all.push_back(e2e::Dump(i));
    send(all);
    QVERIFY(MidiLayer::WaitUntilSent(std::chrono::seconds(10)));
    DelayPlug(0.1);
    QCOMPARE(reportOnceComplete(all), "REPORT " + summaryOf(all) + " lost=0");
    QCOMPARE(ask("CLEAR", "CLEARED"), QString("CLEARED"));
  }

  // A dump, then a bank of 128 at one per 150 ms with NRPN changes in between.
  void bankAtOneDumpPer150msArrivesComplete() {
    QVERIFY(peerIn);
    std::vector<e2e::Message> all{e2e::Dump(999)};
    send(all);
    for (int i = 0; i < 128; ++i) {
      DelayPlug(0.150);
      const auto step = e2e::DumpWithNrpn(i);
      send(step);
      all.insert(all.end(), step.begin(), step.end());
    }
    QVERIFY(MidiLayer::WaitUntilSent(std::chrono::seconds(30)));
    DelayPlug(0.1);
    QCOMPARE(reportOnceComplete(all), "REPORT " + summaryOf(all) + " lost=0");
    const MidiLayer::Counters c = MidiLayer::GetCounters();
    QCOMPARE(c.SendFailures, uint64_t(0));
  }

  // A whole bank with NRPN changes in between, handed over at once and sent
  // without pauses: a JACK cycle takes only a few dumps, the rest must wait
  // for the next cycles instead of being dropped.
  void bankSentUnpacedArrivesComplete() {
    QVERIFY(peerIn);
    QCOMPARE(ask("CLEAR", "CLEARED"), QString("CLEARED"));
    const MidiPacing paced = MidiLayer::Pacing();
    MidiLayer::SetPacing(MidiPacing{0, 0, 256});
    auto restore = qScopeGuard([&] { MidiLayer::SetPacing(paced); });
    std::vector<e2e::Message> all;
    for (int i = 0; i < 128; ++i)
      for (auto &m : e2e::DumpWithNrpn(i)) all.push_back(m);
    send(all);
    QVERIFY2(MidiLayer::WaitUntilSent(std::chrono::seconds(60)), "the bank did not leave within 60 s");
    QCOMPARE(reportOnceComplete(all), "REPORT " + summaryOf(all) + " lost=0");
    QCOMPARE(MidiLayer::GetCounters().SendFailures, uint64_t(0));
    QCOMPARE(MidiLayer::GetCounters().OutputLost, uint64_t(0));
  }

  // The first message after a port is opened and connected reaches the other
  // end (the identity request that start-up sends at once).
  void firstMessageAfterOpeningArrives() {
    QVERIFY(peerIn);
    QCOMPARE(ask("CLEAR", "CLEARED"), QString("CLEARED"));
    for (int round = 0; round < 5; ++round) {
      outport.DisconnectSource(peerIn);
      QVERIFY(MidiLayer::WaitUntilSent(std::chrono::seconds(10)));
      outport.ConnectSource(peerIn);
      send({{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}});
    }
    QVERIFY(MidiLayer::WaitUntilSent(std::chrono::seconds(10)));
    std::vector<e2e::Message> expected(5, e2e::Message{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    QCOMPARE(reportOnceComplete(expected), "REPORT " + summaryOf(expected) + " lost=0");
  }

  // A message larger than any JACK cycle can carry is not lost silently: it is
  // counted and the problem hook says so.
  void messageTooLargeForJackIsCountedAndReported() {
    QVERIFY(peerIn);
    std::vector<std::string> problems;
    MidiLayer::SetProblemHook([&](const std::string &text) { problems.push_back(text); });
    auto unhook = qScopeGuard([] { MidiLayer::SetProblemHook(nullptr); });
    const uint64_t before = MidiLayer::GetCounters().OutputLost;
    e2e::Message huge(200000, 0x11);
    huge.front() = 0xF0;
    huge.back() = 0xF7;
    send({huge});
    QVERIFY(MidiLayer::WaitUntilSent(std::chrono::seconds(10)));
    QCoreApplication::processEvents();
    QCOMPARE(MidiLayer::GetCounters().OutputLost, before + 1);
    QCOMPARE(problems.size(), size_t(1));
    QVERIFY2(QString::fromStdString(problems[0]).contains("too large"), problems[0].c_str());
  }

  // The other way: a bank of dumps flooding in reaches our input port whole,
  // in order, on the event loop.
  void dumpsFromThePeerArriveWhole() {
    QVERIFY(peerOut);
    inport.received.clear();
    QCOMPARE(ask("SEND 128 0", "SENT"), QString("SENT refused=0"));
    std::vector<e2e::Message> expected;
    for (int i = 0; i < 128; ++i)
      for (auto &m : e2e::DumpWithNrpn(i)) expected.push_back(m);
    QTRY_COMPARE_WITH_TIMEOUT(inport.received.size(), expected.size(), 30000);
    QCOMPARE(summaryOf(inport.received), summaryOf(expected));
    QCOMPARE(MidiLayer::GetCounters().InputIncomplete, uint64_t(0));
    QCOMPARE(MidiLayer::GetCounters().InputLost, uint64_t(0));
  }

  void cleanupTestCase() {
    client.Close();
    if (peer.state() == QProcess::Running) {
      peer.write("QUIT\n");
      if (!peer.waitForFinished(5000)) peer.kill();
    }
    MidiLayer::Shutdown();
  }
};

QTEST_GUILESS_MAIN(MidiJackTest)
#include "MidiJack_test.moc"
