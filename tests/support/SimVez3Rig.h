#pragma once
// The editor's own MIDI client wired to the simulated Vez 3 through the
// private JACK server the e2e fixture starts: our output reaches the
// synthesizer's input, and everything it sends goes to the MIDI parser on
// the event loop.
#include <memory>
#include <string>

#include "core/model/Bytes.h"
#include "platform/midi/MidiClientPlug.h"
#include "support/SimVez3.h"

namespace vez3::sim {

class SimVez3Rig {
public:
  // Starts the simulated synthesizer and connects to it; false (with the
  // reason in `error`) when no JACK server or port was found.
  bool Start(std::string &error);
  // Sends a whole message to the synthesizer (what the transport's Output does).
  bool Send(const Bytes &bytes);
  // Makes the transport's output go to the synthesizer, as the output open.
  void RouteTransportOutput();

  // Closes our client, stops the MIDI layer and the simulated synthesizer.
  void Stop();

  SimVez3Client &Synth() { return *synth_; }
  Program SynthEdit();
  Bytes SynthEditBytes();
  // How many edit-buffer requests (F0 01 31 06 F7) the synthesizer received.
  int EditBufferRequests();

private:
  class Input : public MidiPortPlug {
  protected:
    void Event_Read(const MidiEndpointRef &, const MidiPacketListPlug &list) override;
  };
  MidiEndpointRef Find(bool destinations, const std::string &display);

  std::unique_ptr<SimVez3Client> synth_;
  MidiClientPlug client_;
  MidiPortPlug outport_;
  Input inport_;
  MidiEndpointRef synthIn_, synthOut_;
};

} // namespace vez3::sim
