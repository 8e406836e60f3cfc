// The RtMidi system's own rules: port names, and a machine without MIDI.
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RtMidiSystem.h"
#include <QTemporaryFile>
#include <rtmidi/RtMidi.h>
#include <QtTest>

using namespace vez3;

class RtMidiSystemTest : public QObject {
  Q_OBJECT
private slots:
  void splitsPortNames_data() {
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("name");
    QTest::newRow("ALSA numbers dropped") << "Vez 3:Vez 3 MIDI 1 24:0" << "Vez 3" << "Vez 3 MIDI 1";
    QTest::newRow("ALSA numbers of a replugged device") << "Vez 3:Vez 3 MIDI 1 28:0" << "Vez 3" << "Vez 3 MIDI 1";
    QTest::newRow("JACK full name") << "a2j:Midi Through [14] (capture): Port-0" << "a2j"
                                   << "Midi Through [14] (capture): Port-0";
    QTest::newRow("a name ending in words is kept") << "synth:out 2" << "synth" << "out 2";
    QTest::newRow("no client part") << "Port" << "" << "Port";
  }
  void splitsPortNames() {
    QFETCH(QString, listed);
    std::string model, name;
    RtMidiSystem::SplitPortName(listed.toStdString(), model, name);
    QTEST(QString::fromStdString(model), "model");
    QTEST(QString::fromStdString(name), "name");
  }

  // A port of the ALSA sequencer that the editor writes to goes away (a
  // device unplugged, a program that closed it): the sequencer announces it,
  // the layer's ports hook hears of it at once and the output is no longer
  // live; a port of its name that comes back is heard of too. Only where the
  // machine has an ALSA sequencer.
  void anAlsaPortThatGoesIsHeardOf() {
    qputenv("JACK_DEFAULT_SERVER", QByteArray("vez3-absent-") + QByteArray::number(QCoreApplication::applicationPid()));
    MidiLayer::Shutdown();
    auto system = std::make_unique<RtMidiSystem>();
    RtMidiSystem *rt = system.get();
    MidiLayer::Install(std::move(system));
    const auto end = qScopeGuard([] {
      MidiLayer::SetPortsHook(nullptr);
      MidiLayer::Shutdown();
    });
    MidiLayer::StartSystem();
    if (!rt->HasAlsa()) QSKIP("this machine has no ALSA sequencer");
    int heard = 0;
    MidiLayer::SetPortsHook([&heard] { ++heard; });
    const std::string device = "Vez3 Test " + std::to_string(QCoreApplication::applicationPid());
    auto port = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, device);
    port->openVirtualPort("sound");
    uint32_t id = 0;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                               for (const MidiPortInfo &p : MidiLayer::ListDestinations())
                                 if (p.model == device) id = p.uniqueID;
                               return id != 0;
                             }()),
                             5000);
    std::string error;
    QVERIFY2(rt->OpenOutput(id, error), error.c_str());
    QVERIFY(rt->OutputLive(id));
    heard = 0;
    port.reset(); // the device goes
    QTRY_VERIFY_WITH_TIMEOUT(heard > 0, 5000);
    QVERIFY(!rt->OutputLive(id));
    heard = 0;
    port = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, device);
    port->openVirtualPort("sound");
    QTRY_VERIFY_WITH_TIMEOUT(heard > 0, 5000);
    rt->CloseOutput(id);
  }

  // Neither an ALSA sequencer (an ALSA configuration that names none) nor a
  // JACK server: MIDI says so and what would bring it, the client stays unset
  // and every call stays harmless.
  void goesOnWithoutJack() {
    qputenv("JACK_DEFAULT_SERVER", QByteArray("vez3-absent-") + QByteArray::number(QCoreApplication::applicationPid()));
    QTemporaryFile noAlsa;
    QVERIFY(noAlsa.open());
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(noAlsa.fileName()));
    MidiLayer::Shutdown();
    auto system = std::make_unique<RtMidiSystem>();
    RtMidiSystem *rt = system.get();
    MidiLayer::Install(std::move(system));
    MidiClientPlug client;
    client.Init(CFStringPlug("CoreMIDI"));
    QVERIFY(!rt->HasJack());
    QVERIFY(QString::fromStdString(rt->Problems()).contains("no JACK server"));
    if (rt->HasAlsa()) QSKIP("this machine has an ALSA sequencer");
    QCOMPARE(client.Handle(), intptr_t(0));
    QVERIFY(QString::fromStdString(rt->Problems()).startsWith("No MIDI"));
    const MidiSystem::Absence none = rt->NoMidi();
    QVERIFY2(QString::fromStdString(none.Why).startsWith("No MIDI: no JACK server, "), none.Why.c_str());
    QVERIFY2(QString::fromStdString(none.Remedy).startsWith("Start JACK"), none.Remedy.c_str());
    QCOMPARE(client.NumberOfDestinations(), 0);
    QCOMPARE(client.NumberOfSources(), 0);
    std::string error;
    QVERIFY(!rt->OpenInput(1, 42, error));
    QVERIFY(!rt->Send(42, {0xB0, 1, 2}, error));
    QVERIFY(!error.empty());
    client.Close();
    MidiLayer::Shutdown();
  }
};

QTEST_GUILESS_MAIN(RtMidiSystemTest)
#include "RtMidiSystem_test.moc"
