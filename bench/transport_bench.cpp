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
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ModuleNew.h"
#include "core/midi/Transport.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/Catalogue.h"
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

class SynthInput : public MidiPortPlug {
protected:
  void Event_Read(const MidiEndpointRef &, const MidiPacketListPlug &list) override {
    for (int i = 0; i < list.Count(); ++i) MIDI_Module::SysexFilter(list.Item(i).DataMemory);
  }
};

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

static void BM_BankFromSimulatedSynth(benchmark::State &state) {
  const QString server = QString("vez3bench_%1").arg(QCoreApplication::applicationPid());
  QProcess jackd;
  jackd.start("jackd", {"--no-realtime", "-n", server, "-d", "dummy", "-r", "48000", "-p", "512"});
  if (!jackd.waitForStarted(3000)) {
    state.SkipWithError("jackd is not installed");
    return;
  }
  qputenv("JACK_DEFAULT_SERVER", server.toUtf8());
  bool up = false;
  for (int i = 0; i < 100 && !up; ++i) {
    up = QProcess::execute("jack_lsp", {}) == 0;
    if (!up) QThread::msleep(100);
  }
  {
    sim::SimVez3Client synth("SimVez3-bench");
    MidiLayer::SetClientName("Vez 3 Editor");
    MidiClientPlug client;
    MidiPortPlug outport;
    SynthInput inport;
    client.Init(CFStringPlug("CoreMIDI"));
    client.CreateOutputPort(CFStringPlug("outport"), outport);
    client.CreateInputPort(CFStringPlug("inport"), inport);
    MidiEndpointRef in, out;
    for (int i = 0; i < client.NumberOfDestinations(); ++i)
      if (client.GetDestination(i)->StringProperty(kMIDIPropertyModel)->Str() == "SimVez3-bench") in = client.GetDestination(i);
    for (int i = 0; i < client.NumberOfSources(); ++i)
      if (client.GetSource(i)->StringProperty(kMIDIPropertyModel)->Str() == "SimVez3-bench out") out = client.GetSource(i);
    if (!in || !out) {
      state.SkipWithError("the simulated synthesizer is not listed");
    } else {
      outport.ConnectSource(in);
      inport.ConnectSource(out);
      for (auto _ : state) {
        FreshEditBuffer();
        midiServices().Output = [&](const Bytes &b) {
          MidiPacketPlug packet;
          packet.DataMemory = b;
          MidiPacketListPlug list;
          list.FillList({packet});
          client.Send(outport, in, list);
          return true;
        };
        QEventLoop loop;
        editorViews().Fire_Req = [](int kind, int b, int p) {
          QTimer::singleShot(0, [=] { VOD_MIDI_Module::Dump_Request(kind, b, p); });
        };
        editorViews().ReceiveClose = [&] { loop.quit(); };
        Program_Module::Receive_ON = true;
        MIDI_Module::Receive_TYPE = 1;
        VOD_MIDI_Module::Dump_Request(5, 0, 0);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
      }
      state.SetItemsProcessed(state.iterations() * 128);
    }
    client.Close();
    MidiLayer::Shutdown();
  }
  jackd.terminate();
  jackd.waitForFinished(5000);
  Transport::ResetAll();
}
BENCHMARK(BM_BankFromSimulatedSynth)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
