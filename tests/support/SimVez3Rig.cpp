/*
 * Runs a simulated synthesizer beside an ordinary MIDI client and joins the two over JACK ports.
 * Start has to succeed before the other methods are of use, because it creates synth_ and finds
 * the two endpoints. Bytes then leave through outport_ for synthIn_, and whatever the synthesizer
 * sends arrives at inport_, whose Event_Read hands each packet to the sysex filter. The simulated
 * side's state is read under its own mutex. After Stop, synth_ is null.
 */
#include "support/SimVez3Rig.h"

#include <QCoreApplication>
#include <mutex>

#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/MidiLayer.h"

namespace vez3::sim {

void SimVez3Rig::Input::Event_Read(const MidiEndpointRef &, const MidiPacketListPlug &list) {
  for (int i = 0; i < list.Count(); ++i) MIDI_Module::SysexFilter(list.Item(i).DataMemory);
}

// Compares the whole "model:name" string and returns the first match: model SimVez3-42 with name
// in matches "SimVez3-42:in". No match gives an empty reference, which Start tests for.
MidiEndpointRef SimVez3Rig::Find(bool destinations, const std::string &display) {
  const int n = destinations ? client_.NumberOfDestinations() : client_.NumberOfSources();
  for (int i = 0; i < n; ++i) {
    MidiEndpointRef e = destinations ? client_.GetDestination(i) : client_.GetSource(i);
    if (e->StringProperty(kMIDIPropertyModel)->Str() + ":" + e->StringProperty(kMIDIPropertyName)->Str() == display)
      return e;
  }
  return {};
}

bool SimVez3Rig::Start(std::string &error) {
  if (qEnvironmentVariable("JACK_DEFAULT_SERVER").isEmpty()) {
    error = "run through ctest: the fixture starts JACK";
    return false;
  }
  // The process id keeps the port names of test processes running at once apart, so Find cannot
  // pick another run's synthesizer.
  const std::string name = "SimVez3-" + std::to_string(QCoreApplication::applicationPid());
  synth_ = std::make_unique<SimVez3Client>(name);
  if (!synth_->Error.empty()) {
    error = "the simulated synthesizer did not start: " + synth_->Error;
    return false;
  }
  MidiLayer::SetClientName("Vez 3 Editor");
  client_.Init(CFStringPlug("CoreMIDI"));
  if (client_.Handle() == 0) {
    error = "no MIDI system answered";
    return false;
  }
  client_.CreateOutputPort(CFStringPlug("outport"), outport_);
  client_.CreateInputPort(CFStringPlug("inport"), inport_);
  synthIn_ = Find(true, name + ":in");
  synthOut_ = Find(false, name + ":out");
  if (!synthIn_ || !synthOut_) {
    error = "the simulated synthesizer's ports were not listed";
    return false;
  }
  outport_.ConnectSource(synthIn_);
  inport_.ConnectSource(synthOut_);
  return true;
}

bool SimVez3Rig::Send(const Bytes &bytes) {
  MidiPacketPlug packet;
  packet.DataMemory = bytes;
  MidiPacketListPlug list;
  list.FillList({packet});
  client_.Send(outport_, synthIn_, list);
  return true;
}

void SimVez3Rig::RouteTransportOutput() {
  // These callbacks capture this, so the rig must stay alive for as long as they can be called.
  midiServices().Output = [this](const Bytes &bytes) { return Send(bytes); };
  // What left through the MIDI layer, as the editor's own output tells.
  midiServices().OutputMark = [] { return MidiLayer::OutputMark(); };
  midiServices().OutputLeft = [](std::uint64_t mark) { return MidiLayer::OutputLeft(mark); };
  // Our port to the synthesizer is the output the editor has open, while it
  // still reaches it.
  Module_MIDI::OutputOpen() = [this] { return outport_.Live(synthIn_); };
  Module_MIDI::OutputClosedWhy() = [this] { return outport_.WhyNotLive(synthIn_); };
}

void SimVez3Rig::Stop() {
  Module_MIDI::Reset();
  client_.Close();
  MidiLayer::Shutdown();
  // Destroyed last, so the synthesizer's ports still exist while our own side closes.
  synth_.reset();
}

Bytes SimVez3Rig::SynthEditBytes() {
  // One copy is taken first, because begin() and end() must come from the same object; two calls
  // to SynthEdit() would give two.
  const Program p = SynthEdit();
  return Bytes(p.begin(), p.end());
}

int SimVez3Rig::EditBufferRequests() {
  std::lock_guard<std::mutex> lock(synth_->Mutex());
  int n = 0;
  // Each comparison adds 0 or 1, and only a message equal in full counts.
  for (const Message &m : synth_->Synth().SysexLog) n += m == Message{0xF0, 0x01, 0x31, 0x06, 0xF7};
  return n;
}

Program SimVez3Rig::SynthEdit() {
  std::lock_guard<std::mutex> lock(synth_->Mutex());
  // The copy is made before the lock is released, so the caller's program does not change under
  // later messages.
  return synth_->Synth().EditBuffer;
}

} // namespace vez3::sim
