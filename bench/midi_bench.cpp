// Latency from handing MIDI to our output queue until the last byte arrives at
// another JACK client: a 4-message NRPN change and one 4695-byte dump. Starts
// its own JACK server with the dummy driver (48 kHz, 256 frames) unless
// JACK_DEFAULT_SERVER names one that runs.
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RtMidiSystem.h"

#include <benchmark/benchmark.h>
#include <rtmidi/RtMidi.h>

#include <QCoreApplication>

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vez3;
using Clock = std::chrono::steady_clock;

namespace {

pid_t jackd = 0;

bool JackRuns() {
  MidiLayer::StartSystem();
  auto *rt = dynamic_cast<RtMidiSystem *>(&MidiLayer::System());
  return rt && rt->HasJack();
}

bool StartJack() {
  if (std::getenv("JACK_DEFAULT_SERVER") && JackRuns()) return true;
  const std::string name = "vez3bench_" + std::to_string(::getpid());
  jackd = ::fork();
  if (jackd == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execlp("jackd", "jackd", "--no-realtime", "-n", name.c_str(), "-d", "dummy", "-r", "48000", "-p", "256",
             static_cast<char *>(nullptr));
    ::_exit(127);
  }
  ::setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (JackRuns()) return true;
  }
  return false;
}

void StopJack() {
  if (jackd <= 0) return;
  ::kill(jackd, SIGTERM);
  ::waitpid(jackd, nullptr, 0);
}

// The receiving client: counts the bytes that arrive.
std::mutex mutex;
std::condition_variable arrived;
size_t bytesIn = 0;

void OnMessage(double, std::vector<unsigned char> *message, void *) {
  std::lock_guard<std::mutex> lock(mutex);
  bytesIn += message->size();
  arrived.notify_all();
}

MidiClientPlug *client;
MidiPortPlug *outport;
MidiEndpointRef receiver;

void Send(const std::vector<MidiBytes> &messages) {
  for (const MidiBytes &m : messages) {
    MidiPacketListPlug list;
    list.FillList({MidiPacketPlug{m, 0}});
    client->Send(*outport, receiver, list);
  }
}

void Measure(benchmark::State &state, const std::vector<MidiBytes> &messages) {
  size_t total = 0;
  for (const MidiBytes &m : messages) total += m.size();
  for (auto _ : state) {
    // Let the pacing after the previous round run out before timing the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::unique_lock<std::mutex> lock(mutex);
    bytesIn = 0;
    lock.unlock();
    const Clock::time_point start = Clock::now();
    Send(messages);
    lock.lock();
    if (!arrived.wait_for(lock, std::chrono::seconds(2), [&] { return bytesIn >= total; })) {
      state.SkipWithError("data lost");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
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
  if (!StartJack()) {
    std::cerr << "midi_bench: no JACK server (is jackd2 installed?)\n";
    StopJack();
    return 1;
  }
  int status = 1;
  {
    RtMidiIn in(RtMidi::UNIX_JACK, "vez3bench-rx");
    in.ignoreTypes(false, false, false);
    in.setCallback(&OnMessage);
    in.openVirtualPort("in");

    MidiClientPlug theClient;
    MidiPortPlug theOutport;
    client = &theClient;
    outport = &theOutport;
    theClient.Init(CFStringPlug("CoreMIDI"));
    theClient.CreateOutputPort(CFStringPlug("outport"), theOutport);
    const int n = theClient.NumberOfDestinations();
    for (int i = 0; i < n; ++i)
      if (theClient.GetDestination(i)->Info().DisplayName() == "vez3bench-rx:in") receiver = theClient.GetDestination(i);
    if (receiver) {
      theOutport.ConnectSource(receiver);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      status = 0;
    } else {
      std::cerr << "midi_bench: the receiving port is not listed\n";
    }
    receiver.reset();
    theClient.Close();
    MidiLayer::Shutdown();
  }
  StopJack();
  return status;
}
