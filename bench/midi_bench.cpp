// Latency of our MIDI path both ways: from handing a message to our output
// queue until the editor's own JACK client has received it whole on the event
// loop, through a peer client that sends back at once every message it gets.
// A 4-message NRPN change and one 4695-byte dump, on a private synchronous
// JACK server (48 kHz, 512 frames), as the end-to-end tests run it. A message
// that does not come back whole fails the benchmark, and so does a rig that
// cannot start.
#include "JackBench.h"

#include "platform/midi/JackMidiClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>

using namespace vez3;
using Clock = std::chrono::steady_clock;

namespace {

// The peer: what arrives at "vez3bench-echo:in" leaves "vez3bench-echo:out".
class Echo {
public:
  bool Open(std::string &error) {
    if (!jack_.Open("vez3bench-echo", error)) return false;
    jack_.SetInputHandler([this](int, std::vector<uint8_t> bytes) {
      std::string e;
      jack_.Send(out_, bytes.data(), bytes.size(), e);
    });
    in_ = jack_.AddInput("in", error);
    out_ = in_ < 0 ? -1 : jack_.AddOutput("out", error);
    return out_ >= 0;
  }

private:
  JackMidiClient jack_;
  int in_ = -1, out_ = -1;
};

bench::JackBench *rig = nullptr;

void Measure(benchmark::State &state, const std::vector<MidiBytes> &messages) {
  if (!rig->error.empty()) return bench::Fail(state, rig->error);
  size_t total = 0, bytesIn = 0;
  for (const MidiBytes &m : messages) total += m.size();
  QEventLoop loop;
  rig->inport.received = [&](const MidiBytes &m) {
    bytesIn += m.size();
    if (bytesIn >= total) loop.quit();
  };
  for (auto _ : state) {
    // The pacing after the previous round runs out before the next is timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    QCoreApplication::processEvents();
    bytesIn = 0;
    const Clock::time_point start = Clock::now();
    for (const MidiBytes &m : messages) rig->Send(m);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(2000);
    if (bytesIn < total) loop.exec();
    if (bytesIn < total) {
      rig->inport.received = nullptr;
      return bench::Fail(state, "data lost: " + std::to_string(bytesIn) + " of " + std::to_string(total) +
                                    " bytes came back within 2 s");
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  rig->inport.received = nullptr;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(total));
}

void BM_NrpnSendToReceive(benchmark::State &state) {
  Measure(state, {{0xB0, 99, 2}, {0xB0, 98, 44}, {0xB0, 6, 0}, {0xB0, 38, 100}});
}

void BM_DumpSendToReceive(benchmark::State &state) {
  MidiBytes dump(4695, 0x2A);
  dump.front() = 0xF0;
  dump.back() = 0xF7;
  Measure(state, {dump});
}

BENCHMARK(BM_NrpnSendToReceive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_DumpSendToReceive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  {
    bench::JackBench jack("vez3bench_midi");
    auto echo = std::make_unique<Echo>();
    std::string error;
    if (jack.error.empty() && !echo->Open(error)) jack.error = "the echo client did not start: " + error;
    if (jack.error.empty()) jack.Connect("vez3bench-echo");
    rig = &jack;
    benchmark::RunSpecifiedBenchmarks();
    rig = nullptr;
    jack.client.Close();
    echo.reset();
  }
  benchmark::Shutdown();
  return bench::Failed() ? 1 : 0;
}
