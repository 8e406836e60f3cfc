#pragma once
// What the MIDI benchmarks share: a private JACK server run as the end-to-end
// tests run theirs (dummy driver, synchronous, no real-time), the editor's own
// MIDI client on it with an output and an input port connected both ways to a
// peer client, and a benchmark that cannot run failing with its reason.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QThread>

#include <functional>
#include <iostream>
#include <string>

#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"

namespace vez3::bench {

// Set once a benchmark could not run or lost data: main() then fails.
inline bool &Failed() {
  static bool failed = false;
  return failed;
}
inline void Fail(benchmark::State &state, const std::string &why) {
  Failed() = true;
  std::cerr << "benchmark failed: " << why << "\n";
  state.SkipWithError(why.c_str());
}

class JackBench {
public:
  // One cycle of the server: 512 frames at 48 kHz.
  static constexpr double kPeriodMs = 512 * 1000.0 / 48000;

  // Our input port hands every whole message it receives to `received` on
  // the event loop.
  class Input : public MidiPortPlug {
  public:
    std::function<void(const MidiBytes &)> received;

  protected:
    void Event_Read(const MidiEndpointRef &, const MidiPacketListPlug &list) override {
      for (int i = 0; i < list.Count(); ++i)
        if (received) received(list.Item(i).DataMemory);
    }
  };

  // Starts the server; `error` says why when it did not answer.
  explicit JackBench(const char *server) : server_(server) {
    jackd_.start("jackd", {"--no-realtime", "--sync", "--timeout", "10000", "-n", server_, "-d", "dummy", "-r",
                           "48000", "-p", "512"});
    if (!jackd_.waitForStarted(3000)) {
      error = "jackd could not be started (is jackd2 installed?)";
      return;
    }
    qputenv("JACK_DEFAULT_SERVER", server_.toUtf8());
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
      up = QProcess::execute("jack_lsp", {}) == 0;
      if (!up) QThread::msleep(100);
    }
    if (!up) error = "the JACK server \"" + server_.toStdString() + "\" did not answer within 10 s";
  }
  ~JackBench() {
    Module_MIDI::Reset();
    client.Close();
    MidiLayer::Shutdown();
    jackd_.terminate();
    jackd_.waitForFinished(10000);
  }

  // Our client, connected to "<peer>:in" and from "<peer>:out"; false (with
  // `error`) when the peer's ports are not listed. The output counts as open
  // for the editor while it reaches the peer.
  bool Connect(const std::string &peer) {
    if (!error.empty()) return false;
    MidiLayer::SetClientName("Vez 3 Editor");
    client.Init(CFStringPlug("CoreMIDI"));
    client.CreateOutputPort(CFStringPlug("outport"), outport);
    client.CreateInputPort(CFStringPlug("inport"), inport);
    for (int i = 0; i < client.NumberOfDestinations(); ++i)
      if (client.GetDestination(i)->Info().DisplayName() == peer + ":in") in = client.GetDestination(i);
    for (int i = 0; i < client.NumberOfSources(); ++i)
      if (client.GetSource(i)->Info().DisplayName() == peer + ":out") out = client.GetSource(i);
    if (!in || !out) {
      error = "the ports of \"" + peer + "\" are not listed";
      return false;
    }
    outport.ConnectSource(in);
    inport.ConnectSource(out);
    Module_MIDI::OutputOpen() = [this] { return outport.Live(in); };
    return true;
  }

  // One whole message to the peer through our output queue.
  void Send(const MidiBytes &bytes) {
    MidiPacketListPlug list;
    list.FillList({MidiPacketPlug{bytes, 0}});
    client.Send(outport, in, list);
  }

  std::string error;
  MidiClientPlug client;
  MidiPortPlug outport;
  Input inport;
  MidiEndpointRef in, out;

private:
  QString server_;
  QProcess jackd_;
};

} // namespace vez3::bench
