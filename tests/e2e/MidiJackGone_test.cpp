// The JACK server goes away while our ports are connected to another client:
// the layer notices, says so and goes on; closing the ports does not crash.
#include "support/JackServer.h"
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RtMidiSystem.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using namespace vez3;

class MidiJackGoneTest : public QObject {
  Q_OBJECT
private slots:
  void survivesTheServersEnd() {
    // A server of our own: the shared one must outlive this test.
    // Named after the shared one, so a run that ends uncleanly leaves no stale
    // registry entry: the next run's server of the same name takes it back.
    const QString server = qEnvironmentVariable("JACK_DEFAULT_SERVER") + "_gone";
    qputenv("JACK_DEFAULT_SERVER", server.toUtf8());
    // Started and ended as every test's server is, waiting while JACK's registry is full.
    auto jackServer = [&](const char *action) { return sim::JackServer(action, server); };
    QProcess peer;
    bool serverUp = true;
    auto stop = qScopeGuard([&] {
      peer.kill();
      if (serverUp) jackServer("stop"); // asked to end, the server leaves JACK's registry
      peer.waitForFinished(3000);
      sim::RemoveJackSemaphores(server);
    });
    const auto started = jackServer("start");
    QVERIFY2(started.first, qPrintable(started.second));
    const QString peerName = QString("vez3-gone-peer-%1").arg(QCoreApplication::applicationPid());

    MidiClientPlug client;
    QElapsedTimer waited;
    waited.start();
    while (!(client.Init(CFStringPlug("CoreMIDI")), dynamic_cast<RtMidiSystem &>(MidiLayer::System()).HasJack())) {
      if (waited.elapsed() > 30000) QFAIL(qPrintable("the JACK server \"" + server + "\" started but our client cannot reach it"));
      QTest::qWait(100);
    }
    peer.start(qEnvironmentVariable("VEZ3_MIDI_PEER"), {peerName});
    QVERIFY(peer.waitForReadyRead(10000));

    MidiPortPlug out, in;
    client.CreateOutputPort(CFStringPlug("outport"), out);
    client.CreateInputPort(CFStringPlug("inport"), in);
    MidiEndpointRef destination, source;
    for (int i = 0, n = client.NumberOfDestinations(); i < n; ++i)
      if (client.GetDestination(i)->Info().DisplayName() == peerName.toStdString() + ":in") destination = client.GetDestination(i);
    for (int i = 0, n = client.NumberOfSources(); i < n; ++i)
      if (client.GetSource(i)->Info().DisplayName() == peerName.toStdString() + ":out") source = client.GetSource(i);
    QVERIFY(destination && source);
    out.ConnectSource(destination);
    in.ConnectSource(source);
    MidiPacketListPlug list;
    list.FillList({MidiPacketPlug{{0xB0, 99, 1}, 0}});
    client.Send(out, destination, list);
    QVERIFY(MidiLayer::WaitUntilSent(std::chrono::seconds(5)));

    serverUp = false;
    QVERIFY(jackServer("stop").first); // the server ends; our clients are left behind
    QCOMPARE(client.NumberOfDestinations(), 0);
    auto &rt = dynamic_cast<RtMidiSystem &>(MidiLayer::System());
    QVERIFY(!rt.HasJack());
    QVERIFY(QString::fromStdString(rt.Problems()).contains("JACK server stopped"));
    QVERIFY_THROWS_EXCEPTION(MidiPlugError, in.ConnectSource(source));
    // A send after the server's end fails: counted and reported, not lost silently.
    std::vector<std::string> problems;
    MidiLayer::SetProblemHook([&](const std::string &text) { problems.push_back(text); });
    const uint64_t failures = MidiLayer::GetCounters().SendFailures;
    client.Send(out, destination, list);
    MidiLayer::WaitUntilSent(std::chrono::seconds(5));
    QTRY_VERIFY_WITH_TIMEOUT(!problems.empty(), 5000);
    QCOMPARE(MidiLayer::GetCounters().SendFailures, failures + 1);
    QVERIFY2(QString::fromStdString(problems.back()).startsWith("MIDI send failed"), problems.back().c_str());
    MidiLayer::SetProblemHook(nullptr);
    out.DisconnectSource(destination);
    client.Close();
    MidiLayer::Shutdown();
  }
};

QTEST_GUILESS_MAIN(MidiJackGoneTest)
#include "MidiJackGone_test.moc"
