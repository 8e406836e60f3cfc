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
    peerOut = find(false, peerName.toStdString() + " out:out");
    QVERIFY(peerIn);
    QVERIFY(peerOut);
    outport.ConnectSource(peerIn);
    inport.ConnectSource(peerOut);
    // Now that our ports exist in the JACK graph, they must still not be listed.
    QVERIFY(find(true, peerName.toStdString() + ":in"));
    QVERIFY(find(false, peerName.toStdString() + " out:out"));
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
    QCOMPARE(ask("REPORT", "REPORT"), "REPORT " + summaryOf(all));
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
    QCOMPARE(ask("REPORT", "REPORT"), "REPORT " + summaryOf(all));
    const MidiLayer::Counters c = MidiLayer::GetCounters();
    QCOMPARE(c.SendFailures, uint64_t(0));
  }

  // The other way: dumps of 4695 bytes reach our input port whole, on the event loop.
  void dumpsFromThePeerArriveWhole() {
    QVERIFY(peerOut);
    inport.received.clear();
    QCOMPARE(ask("SEND 8 150", "SENT"), QString("SENT"));
    std::vector<e2e::Message> expected;
    for (int i = 0; i < 8; ++i)
      for (auto &m : e2e::DumpWithNrpn(i)) expected.push_back(m);
    QTRY_COMPARE_WITH_TIMEOUT(inport.received.size(), expected.size(), 10000);
    QCOMPARE(summaryOf(inport.received), summaryOf(expected));
    QCOMPARE(MidiLayer::GetCounters().InputIncomplete, uint64_t(0));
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
