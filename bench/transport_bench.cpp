// The MIDI transport: one parameter change from the sender to the bytes handed
// to the MIDI layer, and a whole bank received from the simulated Vez 3 over a
// private JACK server (skipped when jackd is not installed).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include "../tests/support/SimVez3.cpp"
#include "../tests/support/TimedReceive.h"
#include "JackBench.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ModuleNew.h"
#include "core/midi/Transport.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/params/Catalogue.h"
#include "core/transfer/BankClass.h"
#include "core/transfer/BankReceive.h"
#include "core/transfer/Transmit_Support.h"
#include "core/transfer/WinPrgSend_supportModule.h"
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"

using namespace vez3;

namespace {

void FreshEditBuffer() {
  Transport::ResetAll();
  Declaration_Module::Reset();
  if (Zaz_2_Module::ParV.empty()) Zaz_2_Module::Load_P12_Parameters();
  Declarations::BuildHeader();
  Declarations::MACX = true;
  Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
  Declaration_Module::EVL_EDIT->SetData(Bytes(P3_program::kSize, 0));
}

Bytes ToBytes(const sim::Program &p) { return Bytes(p.begin(), p.end()); }


} // namespace

static void BM_ParameterChangeToLayer(benchmark::State &state) {
  FreshEditBuffer();
  std::size_t bytes = 0;
  midiServices().Output = [&](const Bytes &b) {
    bytes += b.size();
    return true;
  };
  int v = 0;
  for (auto _ : state) {
    ModuleNew::SendParamChange(1, 52, 0, 52, v, true);
    v = (v + 1) % 1024;
  }
  benchmark::DoNotOptimize(bytes);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParameterChangeToLayer);

// A private JACK server (synchronous, as the end-to-end rig runs it), the
// simulated Vez 3 on it and our client connected both ways; what arrives goes
// to the MIDI parser.
class BenchRig : public bench::JackBench {
public:
  BenchRig() : JackBench("vez3bench") {
    if (!error.empty()) return;
    synth = std::make_unique<sim::SimVez3Client>("SimVez3-bench");
    if (!synth->Error.empty()) {
      error = "the simulated synthesizer did not start: " + synth->Error;
      return;
    }
    inport.received = [](const MidiBytes &m) { MIDI_Module::SysexFilter(m); };
    Connect("SimVez3-bench");
  }
  ~BenchRig() {
    synth.reset();
    Transport::ResetAll();
  }
  void RouteOutput() {
    midiServices().Output = [this](const Bytes &b) {
      Send(b);
      return true;
    };
  }

  std::unique_ptr<sim::SimVez3Client> synth;
};

static void BM_BankFromSimulatedSynth(benchmark::State &state) {
  BenchRig rig;
  if (!rig.error.empty()) return bench::Fail(state, rig.error);
  double ms = 0;
  for (auto _ : state) {
    FreshEditBuffer();
    rig.RouteOutput();
    QEventLoop loop;
    // The receive of a Receive window whose pause between requests is none.
    sim::TimedReceive view(&loop);
    view.receive.Timer1Period = 0;
    Program_Module::Receive_ON = true;
    MIDI_Module::Receive_TYPE = 1;
    QElapsedTimer timer;
    timer.start();
    VOD_MIDI_Module::Dump_Request(5, 0, 0);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool whole = view.closed;
    if (!whole) return bench::Fail(state, "the bank did not arrive within 120 s");
    ms += timer.elapsed();
  }
  // The simulated synthesizer answers at once (Delay 0): all of a program's
  // time is the round trip through JACK and our MIDI path.
  const double perProgram = ms / state.iterations() / 128.0;
  state.counters["ms_per_program"] = perProgram;
  state.counters["jack_periods_per_program"] = perProgram / bench::JackBench::kPeriodMs;
  state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_BankFromSimulatedSynth)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A bank of 128 program dumps written to the simulated Vez 3 while 1.5
// CPU-bound workers per core keep the machine busy. Reported: the bytes that
// did not arrive (must be 0) and how far the transfer ran over the time the
// pacing alone asks for.
static void BM_BankToSimulatedSynthUnderLoad(benchmark::State &state) {
  BenchRig rig;
  if (!rig.error.empty()) return bench::Fail(state, rig.error);
  std::vector<QProcess *> workers;
  const int count = (QThread::idealThreadCount() * 3 + 1) / 2;
  for (int i = 0; i < count; ++i) {
    auto *w = new QProcess;
    w->start("sh", {"-c", "while :; do :; done"}); // killed below, or with the benchmark
    workers.push_back(w);
  }
  double lostBytes = 0, overPacing = 0;
  for (auto _ : state) {
    FreshEditBuffer();
    rig.RouteOutput();
    std::vector<P3_program> bank(128);
    for (int p = 0; p < 128; ++p) bank[p].SetData(ToBytes(sim::SimVez3::Sample(5000 + p)));
    const MidiPacing pacing = MidiLayer::Pacing();
    double budget = 0;
    QElapsedTimer timer;
    timer.start();
    for (int p = 0; p < 128; ++p) {
      ZZZZZ::Send_Write_Program(bank[p], 2, p, false);
      budget += std::max(4695.0 / pacing.BytesPerSecond, pacing.MinGapMs / 1000.0);
    }
    MidiLayer::WaitUntilSent(std::chrono::seconds(120));
    // Until the simulator holds the whole bank, or 30 s more.
    auto stored = [&] {
      std::lock_guard<std::mutex> lock(rig.synth->Mutex());
      size_t same = 0;
      for (int p = 0; p < 128; ++p) same += ToBytes(rig.synth->Synth().Banks[2][p]) == bank[p].GetData();
      return same;
    };
    while (stored() < 128 && timer.elapsed() < budget * 1000 + 30000) QThread::msleep(5);
    const double seconds = timer.elapsed() / 1000.0;
    lostBytes += (128 - stored()) * 4695.0;
    overPacing += seconds - budget;
  }
  for (QProcess *w : workers) {
    w->kill();
    w->waitForFinished(2000);
    delete w;
  }
  state.counters["bytes_lost"] = lostBytes / state.iterations();
  state.counters["s_over_pacing"] = overPacing / state.iterations();
  if (lostBytes > 0) bench::Fail(state, std::to_string(lostBytes) + " bytes of the bank did not arrive");
  state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_BankToSimulatedSynthUnderLoad)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A bank program selected as a click in a bank list does it (bank select,
// program change, request) until the simulated Vez 3's answer is the edit buffer.
static void BM_SelectToAnswerShown(benchmark::State &state) {
  BenchRig rig;
  if (!rig.error.empty()) return bench::Fail(state, rig.error);
  FreshEditBuffer();
  rig.RouteOutput();
  for (int p = 0; p < 128; ++p) Declaration_Module::P3_PROG[1][p] = std::make_shared<P3_program>();
  int program = 0;
  for (auto _ : state) {
    program = (program + 1) % 128;
    Bytes expected;
    {
      std::lock_guard<std::mutex> lock(rig.synth->Mutex());
      expected = ToBytes(rig.synth->Synth().Banks[1][static_cast<size_t>(program)]);
    }
    NewLibrary_Module::SelectBankProgram(1, program, true);
    QElapsedTimer timer;
    timer.start();
    while (Declaration_Module::EVL_EDIT->GetData() != expected && timer.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectToAnswerShown)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

namespace {
// The Transmit window's two timers around one transmit bank.
class TimedTransmit : public Transmit_Support::TransmitWindow {
public:
  TimedTransmit(QEventLoop &loop, BankClass &bank) {
    fire.setSingleShot(true);
    closing.setSingleShot(true);
    QObject::connect(&fire, &QTimer::timeout, [&bank] { bank.Transmit_Prog(); });
    QObject::connect(&closing, &QTimer::timeout, &loop, &QEventLoop::quit);
  }
  QTimer fire, closing;
  void set_Stat(const std::string &) override {}
  void set_PBar(std::int64_t) override {}
  void StartTimerFire(std::int64_t ms) override { fire.start(static_cast<int>(ms)); }
  void StartTimerClose() override { closing.start(300); }
  void DisableStart() override {}
  void OutputLost(std::int64_t, std::int64_t notSent) override {
    lost = notSent;
    closing.start(0);
  }
  std::int64_t lost = 0;
};
} // namespace

// The Receive window's protocol over a whole bank at its shortest pause
// (10 ms, request timer 11 ms), each request watched by the timeout; the
// window's timers are plain timers here. Reported: the seconds beyond the
// 128 pauses (the request and answer round trips) and the questions asked.
static void BM_ReceiveWindowBank(benchmark::State &state) {
  BenchRig rig;
  if (!rig.error.empty()) return bench::Fail(state, rig.error);
  double over = 0, questions = 0;
  for (auto _ : state) {
    FreshEditBuffer();
    rig.RouteOutput();
    QEventLoop loop;
    sim::TimedReceive view(&loop);
    BankReceive &receive = view.receive;
    Declaration_Module::TimeIntRP = 1;
    receive.ShowMe(1);
    receive.Event_Activate();
    QElapsedTimer timer;
    timer.start();
    receive.StartCom_Action();
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    loop.exec();
    over += timer.elapsed() / 1000.0 - 128 * receive.Timer1Period / 1000.0;
    questions += view.questions;
    receive.Event_Close();
  }
  state.counters["s_over_pacing"] = over / state.iterations();
  state.counters["jack_periods_per_program_over_pacing"] =
      over * 1000 / state.iterations() / 128 / bench::JackBench::kPeriodMs;
  state.counters["questions"] = questions / state.iterations();
  state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_ReceiveWindowBank)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A whole bank written by a transmit bank at the Transmit window's starting
// interval (150 ms) until the simulated Vez 3 holds all of it. Reported: the
// seconds beyond 128 intervals and the 300 ms end pause, and the bytes lost.
static void BM_TransmitWindowBank(benchmark::State &state) {
  BenchRig rig;
  if (!rig.error.empty()) return bench::Fail(state, rig.error);
  double over = 0, lost = 0;
  for (auto _ : state) {
    FreshEditBuffer();
    rig.RouteOutput();
    for (int p = 0; p < 128; ++p) {
      Declaration_Module::P3_PROG[2][p] = std::make_shared<P3_program>();
      Declaration_Module::P3_PROG[2][p]->SetData(ToBytes(sim::SimVez3::Sample(7000 + p + state.iterations())));
    }
    WinPrgSend_supportModule::TimerSpoolPeriod = 150;
    auto bank = std::make_shared<BankClass>(2);
    Transmit_Support::P5_Bank()[2] = bank;
    QEventLoop loop;
    TimedTransmit window(loop, *bank);
    Transmit_Support::transmitServices().window = &window;
    Transmit_Support::transmitServices().ShowAndSend = [&](std::int64_t, const auto &, const auto &dst, bool) {
      bank->Transmit_Start(dst[0]);
      loop.exec();
    };
    QElapsedTimer timer;
    timer.start();
    bank->Write_Bank(2, true);
    MidiLayer::WaitUntilSent(std::chrono::seconds(60));
    auto stored = [&] {
      std::lock_guard<std::mutex> lock(rig.synth->Mutex());
      int same = 0;
      for (int p = 0; p < 128; ++p)
        same += ToBytes(rig.synth->Synth().Banks[2][p]) == Declaration_Module::P3_PROG[2][p]->GetData();
      return same;
    };
    while (stored() < 128 && timer.elapsed() < 60000) QThread::msleep(5);
    over += timer.elapsed() / 1000.0 - (128 * 0.150 + 0.3);
    lost += (128 - stored()) * 4695.0;
    Transmit_Support::ResetTransmit();
  }
  state.counters["s_over_pacing"] = over / state.iterations();
  state.counters["bytes_lost"] = lost / state.iterations();
  if (lost > 0) bench::Fail(state, std::to_string(lost) + " bytes of the bank did not arrive");
  state.SetItemsProcessed(state.iterations() * 128);
}
BENCHMARK(BM_TransmitWindowBank)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return bench::Failed() ? 1 : 0;
}
