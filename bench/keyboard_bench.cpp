// The computer keyboard: a key press in the V-Piano window to the note-on
// bytes handed to the output, and its release by the poll to the note off.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QKeyEvent>

#include "core/keyboard/Key_Play_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "ui/keyboard/KeyboardInstall.h"
#include "ui/keyboard/VPiano.h"

namespace {

using namespace vez3;

void BM_KeyPressToNoteOn(benchmark::State &state) {
  ui::InstallKeyboard();
  Key_Play_Module::keyPlayServices().StartReleasePoll = nullptr;
  VPianoWindow &w = VPiano::VPiano();
  w.show();
  std::size_t bytes = 0;
  midiServices().Output = [&bytes](const Bytes &b) {
    bytes += b.size();
    return true;
  };
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
  for (auto _ : state) {
    QCoreApplication::sendEvent(w.content(), &press); // note on, drawn on the piano
    state.PauseTiming();
    Key_Play_Module::PlayNoteOff(6);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  midiServices().Output = nullptr;
  VPiano::Destroy();
}
BENCHMARK(BM_KeyPressToNoteOn)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return bench::RunWithApplication(argc, argv); }
