// The endpoint and device-list calls over the recording MIDI system: what the
// program hands over leaves whole and in order, received bytes reach the
// ports on the event loop, failures are reported or passed on, never crash.
#include "platform/midi/DelayPlug.h"
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/midi/WindowsMidiPlug.h"

#include <QtTest>
#include <thread>

using namespace vez3;

namespace {

MidiBytes Dump(size_t length = 4695) {
  MidiBytes m(length, 0x21);
  m.front() = 0xF0;
  m.back() = 0xF7;
  return m;
}

MidiPacketListPlug Packets(std::initializer_list<MidiBytes> blocks) {
  std::vector<MidiPacketPlug> packets;
  for (const MidiBytes &b : blocks) packets.push_back(MidiPacketPlug{b, 0});
  MidiPacketListPlug list;
  list.FillList(packets);
  return list;
}

class ReadPort : public MidiPortPlug {
public:
  std::vector<MidiBytes> got;
  std::vector<int> packetCounts;
  std::function<void(const MidiBytes &)> during;

protected:
  void Event_Read(const MidiEndpointRef &source, const MidiPacketListPlug &list) override {
    QVERIFY(source);
    QVERIFY(QThread::currentThread() == QCoreApplication::instance()->thread());
    packetCounts.push_back(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
      got.push_back(list.Item(i).DataMemory);
      if (during) during(list.Item(i).DataMemory);
    }
  }
};

class WinIn : public WindowsMidiInputPlug {
public:
  std::vector<std::array<int, 3>> shorts;
  std::vector<MidiBytes> longs;

protected:
  void Event_DeviceData(int, int s, int d1, int d2, int) override { shorts.push_back({s, d1, d2}); }
  void Event_DeviceLongData(int, const std::string &text, const MidiBytes &block) override {
    QCOMPARE(text.size(), block.size());
    longs.push_back(block);
  }
};

} // namespace

class MidiPlugsTest : public QObject {
  Q_OBJECT

  RecordingMidiSystem *sys = nullptr;
  uint32_t synthOut = 0, otherOut = 0, synthIn = 0, keysIn = 0;
  std::vector<std::string> problems;

  void deliver() {
    QCoreApplication::processEvents();
    MidiLayer::DeliverPending();
  }

private slots:
  void init() {
    auto system = std::make_unique<RecordingMidiSystem>();
    sys = system.get();
    otherOut = sys->AddDestination("Through", "Port-0");
    synthOut = sys->AddDestination("Vez 3", "MIDI 1");
    synthIn = sys->AddSource("Vez 3", "MIDI 1");
    keysIn = sys->AddSource("", "Keys");
    MidiLayer::Install(std::move(system));
    MidiLayer::SetPacing(MidiPacing{});
    problems.clear();
    MidiLayer::SetProblemHook([this](const std::string &t) { problems.push_back(t); });
  }
  void cleanup() {
    MidiLayer::SetProblemHook(nullptr);
    MidiLayer::Shutdown();
  }

  void listsEndpointsWithModelNameAndStableIDs() {
    MidiClientPlug client;
    client.Init(CFStringPlug("CoreMIDI"));
    QVERIFY(client.Handle() != 0);
    QCOMPARE(client.NumberOfDestinations(), 2);
    QCOMPARE(client.NumberOfSources(), 2);
    MidiEndpointRef d = client.GetDestination(1);
    QCOMPARE(d->StringProperty(kMIDIPropertyModel)->Str(), std::string("Vez 3"));
    QCOMPARE(d->StringProperty(kMIDIPropertyName)->Str(), std::string("MIDI 1"));
    QVERIFY(!d->BinaryProperty(kMIDIPropertyConnectionUniqueID));
    // A port without a client name has no model property.
    QVERIFY(!client.GetSource(1)->StringProperty(kMIDIPropertyModel));
    // The same port keeps its ID from one listing to the next.
    const uint32_t id = d->UniqueID();
    QCOMPARE(client.NumberOfDestinations(), 2);
    QCOMPARE(client.GetDestination(1)->UniqueID(), id);
    QCOMPARE(client.FindObjectByUniqueID(id)->UniqueID(), id);
    QVERIFY(!client.FindObjectByUniqueID(12345));
    QVERIFY_THROWS_EXCEPTION(MidiPlugError, client.GetDestination(2));
    QVERIFY_THROWS_EXCEPTION(MidiPlugError, client.GetSource(-1));
  }

  void sendsWholeMessagesInOrderAndFlashes() {
    MidiClientPlug client;
    client.Init(CFStringPlug("CoreMIDI"));
    MidiPortPlug out;
    client.CreateOutputPort(CFStringPlug("outport"), out);
    client.NumberOfDestinations();
    MidiEndpointRef synth = client.GetDestination(1);
    out.ConnectSource(synth);
    QCOMPARE(sys->OpenOutputs(), std::vector<uint32_t>{synthOut});

    const MidiBytes dump = Dump();
    // A dump handed over in 3-byte slices, then an NRPN change as four sends.
    for (size_t i = 0; i < dump.size(); i += 3)
      client.Send(out, synth, Packets({MidiBytes(dump.begin() + long(i), dump.begin() + long(std::min(dump.size(), i + 3)))}));
    for (uint8_t c : {99, 98, 6, 38}) client.Send(out, synth, Packets({{0xB0, c, 1}}));
    client.Send(out, nullptr, Packets({{0xC0, 5}})); // no output chosen: nobody receives it

    const auto sent = sys->Sent();
    QCOMPARE(sent.size(), size_t(5));
    QCOMPARE(sent[0].bytes, dump);
    QCOMPARE(sent[4].bytes, (MidiBytes{0xB0, 38, 1}));
    for (const auto &m : sent) QCOMPARE(m.destination, synthOut);
    QCOMPARE(sys->HandedOverBlocks().size(), size_t(1565 + 4));
    QVERIFY(problems.empty());

    out.DisconnectSource(synth);
    QVERIFY(sys->OpenOutputs().empty());
  }

  // The queue paces long messages and keeps them behind the short ones sent
  // before; a blocking wait on the event loop does not hold the output up.
  void pacesLongMessagesOnItsOwnThread() {
    sys->SetImmediate(false);
    QVERIFY(MidiLayer::StartSystem());
    MidiLayer::SetPacing(MidiPacing{100000.0, 20, 256});
    const MidiBytes dump = Dump();
    QElapsedTimer handOver;
    handOver.start();
    MidiLayer::Submit(synthOut, MidiBytes{0xB0, 99, 1});
    for (int i = 0; i < 3; ++i) MidiLayer::Submit(synthOut, dump);
    MidiLayer::Submit(synthOut, MidiBytes{0xB0, 98, 2});
    MidiLayer::Submit(synthOut, Dump(300));
    MidiLayer::Submit(synthOut, MidiBytes{0xB0, 6, 3});
    QVERIFY(handOver.elapsed() < 40); // handing over never waits for the wire
    DelayPlug(0.3);
    QVERIFY(MidiLayer::WaitUntilSent(std::chrono::seconds(5)));
    QCOMPARE(MidiLayer::PendingOutput(), size_t(0));

    const auto sent = sys->Sent();
    QCOMPARE(sent.size(), size_t(7));
    QCOMPARE(sent[0].bytes, (MidiBytes{0xB0, 99, 1}));
    QCOMPARE(sent[4].bytes, (MidiBytes{0xB0, 98, 2}));
    QCOMPARE(sent[6].bytes, (MidiBytes{0xB0, 6, 3}));
    using ms = std::chrono::milliseconds;
    auto gap = [&](int i) { return std::chrono::duration_cast<ms>(sent[i + 1].when - sent[i].when).count(); };
    for (int i : {1, 2, 3}) QVERIFY2(gap(i) >= 46, qPrintable(QString("gap after dump %1: %2 ms").arg(i).arg(gap(i))));
    QVERIFY(gap(5) >= 19); // a 300-byte message still keeps the minimum gap
    QVERIFY(gap(0) < 20);  // a short message does not hold the next one
  }

  // Which messages handed over have left: not those still queued, not those
  // the system took and holds, never those it refused.
  void tellsWhichMessagesLeft() {
    const auto submit = [&](MidiBytes m) {
      MidiLayer::Submit(synthOut, m);
      return MidiLayer::OutputMark();
    };
    QVERIFY(MidiLayer::StartSystem());
    QVERIFY(MidiLayer::OutputLeft(0));
    const uint64_t a = submit({0xB0, 99, 1});
    QVERIFY(MidiLayer::OutputLeft(a));
    sys->SetHoldSends(true);
    const uint64_t b = submit({0xB0, 98, 2}), c = submit(Dump());
    QCOMPARE(c, a + 2);
    QVERIFY(MidiLayer::OutputLeft(a));
    QVERIFY(!MidiLayer::OutputLeft(b));
    QVERIFY(!MidiLayer::OutputLeft(c));
    sys->SetHoldSends(false);
    QVERIFY(MidiLayer::OutputLeft(b) && MidiLayer::OutputLeft(c));
    sys->SetFailSends(true);
    const uint64_t d = submit({0xB0, 6, 3});
    sys->SetFailSends(false);
    const uint64_t e = submit({0xB0, 38, 4});
    QVERIFY(!MidiLayer::OutputLeft(d));
    QVERIFY(MidiLayer::OutputLeft(e));
    problems.clear();

    // Queued behind a paced dump (two seconds of it), a message has not left
    // until its turn.
    sys->SetImmediate(false);
    MidiLayer::SetPacing(MidiPacing{2000.0, 20, 256});
    submit(Dump());
    const uint64_t f = submit({0xB0, 99, 5});
    QVERIFY(!MidiLayer::OutputLeft(f));
    QVERIFY(MidiLayer::WaitUntilSent(std::chrono::seconds(20)));
    QVERIFY(MidiLayer::OutputLeft(f));
  }

  void receivesOnTheEventLoopWholeAndInOrder() {
    MidiClientPlug client;
    client.Init(CFStringPlug("CoreMIDI"));
    ReadPort synth, keys;
    client.CreateInputPort(CFStringPlug("inport"), synth);
    client.CreateInputPort(CFStringPlug("inport"), keys);
    client.NumberOfSources();
    synth.ConnectSource(client.GetSource(0));
    keys.ConnectSource(client.GetSource(0)); // both roles may share a source

    const MidiBytes dump = Dump();
    std::thread foreign([&] {
      sys->Inject(synthIn, {0xB0, 99, 1, 0xB0, 98, 2});
      for (size_t i = 0; i < dump.size(); i += 256) // the way the ALSA sequencer cuts a dump
        sys->Inject(synthIn, MidiBytes(dump.begin() + long(i), dump.begin() + long(std::min(dump.size(), i + 256))));
      sys->Inject(synthIn, {0xF0, 1, 2, 3});       // its end was lost ...
      sys->Inject(synthIn, {0xF0, 4, 0xF7, 0xF8}); // ... the next message is whole
    });
    foreign.join();
    QVERIFY(synth.got.empty()); // nothing arrives outside the event loop
    QTRY_COMPARE(synth.got.size(), size_t(5));
    QCOMPARE(synth.got, (std::vector<MidiBytes>{{0xB0, 99, 1}, {0xB0, 98, 2}, dump, {0xF0, 4, 0xF7}, {0xF8}}));
    QCOMPARE(keys.got, synth.got);
    for (int n : synth.packetCounts) QCOMPARE(n, 1);
    QCOMPARE(MidiLayer::GetCounters().InputIncomplete, uint64_t(2)); // once per port
    QVERIFY(!problems.empty());

    synth.DisconnectSource(client.GetSource(0));
    sys->Inject(synthIn, {0x90, 60, 100});
    deliver();
    QCOMPARE(synth.got.size(), size_t(5));
    QCOMPARE(keys.got.size(), size_t(6));
  }

  // A handler that runs a nested event loop (a modal box) gets no further
  // message until it returns; a handler that throws loses the rest of that
  // block only.
  void neverDispatchesReentrantly() {
    MidiClientPlug client;
    client.Init(CFStringPlug("CoreMIDI"));
    ReadPort port;
    client.CreateInputPort(CFStringPlug("inport"), port);
    client.NumberOfSources();
    port.ConnectSource(client.GetSource(0));
    int depth = 0, deepest = 0;
    port.during = [&](const MidiBytes &m) {
      deepest = std::max(deepest, ++depth);
      if (m[1] == 1) {
        sys->Inject(synthIn, {0x90, 3, 1});
        QCoreApplication::processEvents();
        MidiLayer::DeliverPending();
      }
      --depth;
      if (m[1] == 7) throw std::runtime_error("handler failed");
    };
    sys->Inject(synthIn, {0x90, 1, 1, 0x90, 2, 1});
    deliver();
    QCOMPARE(deepest, 1);
    QCOMPARE(port.got, (std::vector<MidiBytes>{{0x90, 1, 1}, {0x90, 2, 1}, {0x90, 3, 1}}));

    port.got.clear();
    sys->Inject(synthIn, {0x90, 7, 1, 0x90, 8, 1});
    sys->Inject(synthIn, {0x90, 9, 1});
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, MidiLayer::DeliverPending());
    deliver();
    QCOMPARE(port.got, (std::vector<MidiBytes>{{0x90, 7, 1}, {0x90, 9, 1}}));
  }

  void failuresAreReportedOrPassedOnNeverCrash() {
    // No MIDI at all: the client stays unset and says so; the program goes on.
    sys->SetAvailable(false);
    {
      MidiClientPlug client;
      client.Init(CFStringPlug("CoreMIDI"));
      QCOMPARE(client.Handle(), intptr_t(0));
      QCOMPARE(client.NumberOfDestinations(), 0);
      MidiPortPlug out;
      QVERIFY_THROWS_EXCEPTION(MidiPlugError, client.CreateOutputPort(CFStringPlug("outport"), out));
      QVERIFY_THROWS_EXCEPTION(MidiPlugError, client.Send(out, nullptr, Packets({{0xB0, 1, 2}})));
      QVERIFY_THROWS_EXCEPTION(MidiPlugError, out.ConnectSource(nullptr));
      out.DisconnectSource(nullptr);
    }
    sys->SetAvailable(true);

    MidiClientPlug client;
    client.Init(CFStringPlug("CoreMIDI"));
    MidiPortPlug out;
    ReadPort in;
    client.CreateOutputPort(CFStringPlug("outport"), out);
    client.CreateInputPort(CFStringPlug("inport"), in);
    client.NumberOfDestinations();
    client.NumberOfSources();
    MidiEndpointRef synth = client.GetDestination(1), source = client.GetSource(0);

    // A send the system refuses: reported, nothing counts as sent.
    sys->SetFailSends(true);
    client.Send(out, synth, Packets({{0xB0, 1, 2}}));
    QVERIFY(sys->Sent().empty());
    QCOMPARE(problems.size(), size_t(1));
    QCOMPARE(MidiLayer::GetCounters().SendFailures, uint64_t(1));
    sys->SetFailSends(false);

    // Ports that vanished after the listing.
    sys->RemovePort(synthOut);
    sys->RemovePort(synthIn);
    client.Send(out, synth, Packets({{0xB0, 1, 2}}));
    QCOMPARE(problems.size(), size_t(2));
    QVERIFY_THROWS_EXCEPTION(MidiPlugError, in.ConnectSource(source));
    QVERIFY(!in.ConnectedSource());

    // A dump cut short before the next one was handed over is not sent.
    client.Send(out, client.GetDestination(0), Packets({{0xF0, 1, 2}, {0xF0, 3, 0xF7}}));
    QCOMPARE(sys->Sent().size(), size_t(1));
    QCOMPARE(MidiLayer::GetCounters().OutputDiscarded, uint64_t(1));

    // A closed client passes sends on as failures; its ports stay safe to use.
    client.Close();
    QVERIFY_THROWS_EXCEPTION(MidiPlugError, client.Send(out, synth, Packets({{0xB0, 1, 2}})));
    out.DisconnectSource(synth);
    in.DisconnectSource(source);
  }

  void deviceListsShortAndLongMessages() {
    WindowsMidiPlug devices;
    QCOMPARE(devices.NumberOfMidiOutputDevices(), 2);
    QCOMPARE(devices.NumberOfMidiInputDevices(), 2);
    QCOMPARE(devices.OutputDevice(1)->Name, std::string("Vez 3:MIDI 1"));
    QCOMPARE(devices.InputDevice(1)->Name, std::string(":Keys"));
    QVERIFY(!devices.OutputDevice(2));
    QVERIFY(!devices.InputDevice(-1));

    WindowsMidiOutputPlug out;
    out.SendMessage(0xB0, 1, 2);
    QVERIFY(out.Lasterror() != 0); // not open: nothing sent
    out.Open(5);
    QVERIFY(out.Lasterror() != 0);
    out.Open(1);
    QCOMPARE(out.Lasterror(), 0);
    out.SendMessage(0xB0, 99, 0x101); // low eight bits
    out.SendMessage(0xC0, 5, 0);      // a program change is two bytes
    out.SendMessage(0x05, 1, 2);      // not a status byte: refused
    QVERIFY(out.Lasterror() != 0);
    const MidiBytes dump = Dump(4693);
    for (size_t i = 0; i < dump.size(); i += 256)
      out.SendData(MidiBytes(dump.begin() + long(i), dump.begin() + long(std::min(dump.size(), i + 256))));
    const auto sent = sys->Sent();
    QCOMPARE(sent.size(), size_t(3));
    QCOMPARE(sent[0].bytes, (MidiBytes{0xB0, 99, 1}));
    QCOMPARE(sent[1].bytes, (MidiBytes{0xC0, 5}));
    QCOMPARE(sent[2].bytes, dump);

    WinIn in;
    in.Open(0, 65536);
    QCOMPARE(in.Lasterror(), 0);
    sys->Inject(synthIn, {0xC0, 7});
    deliver();
    QVERIFY(in.shorts.empty()); // nothing before Start
    in.Start();
    QCOMPARE(in.Lasterror(), 0);
    sys->Inject(synthIn, {0xC0, 7, 0xF0, 1, 0xF7, 0xB0, 1, 2});
    deliver();
    QCOMPARE(in.shorts, (std::vector<std::array<int, 3>>{{0xC0, 7, 0}, {0xB0, 1, 2}}));
    QCOMPARE(in.longs, (std::vector<MidiBytes>{{0xF0, 1, 0xF7}}));
    in.Close();
    sys->Inject(synthIn, {0xC0, 8});
    deliver();
    QCOMPARE(in.shorts.size(), size_t(2));
    WinIn missing;
    missing.Open(7, 1024);
    QVERIFY(missing.Lasterror() != 0);
    missing.Start();
    QVERIFY(missing.Lasterror() != 0);
  }
};

QTEST_GUILESS_MAIN(MidiPlugsTest)
#include "MidiPlugs_test.moc"
