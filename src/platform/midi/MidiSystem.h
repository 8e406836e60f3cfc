#pragma once
#include "platform/midi/MidiStream.h"
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vez3 {

// A port that the MIDI system offers: a destination (we send to it) or a
// source (we receive from it).
struct MidiPortInfo {
  std::string model;     // the name of the client that owns the port
  std::string name;      // the port's own name
  uint32_t uniqueID = 0; // stable: the same client and port give the same number
  std::string api;       // "ALSA", "JACK", or a test system's name
  std::string DisplayName() const { return model + ":" + name; }
};

// What the MIDI layer needs from the operating system's MIDI services. The
// real implementation runs over RtMidi (ALSA sequencer and JACK); tests use a
// recording one. Listing and input calls come from the event loop; output
// calls come from the output queue's thread, one at a time and in order.
class MidiSystem {
public:
  // Called with each block of bytes received for an input (any thread).
  using Receiver = std::function<void(int sink, MidiBytes bytes)>;

  virtual ~MidiSystem() = default;

  // Opens the system's MIDI services under the client name. False when none
  // can be reached; Problems() then says why. Stop() closes every port.
  virtual bool Start(const std::string &clientName) = 0;
  virtual void Stop() = 0;
  virtual bool Running() const = 0;
  // Why MIDI is missing or incomplete ("" when everything answered).
  virtual std::string Problems() const = 0;

  // When no MIDI service answers (a start found none, or the last one went
  // away): why, and what would bring MIDI, each short enough for a status
  // line, and the reasons and remedies in full. Empty while MIDI runs and
  // before the first start.
  struct Absence {
    std::string Why;     // "No MIDI: ..."
    std::string Remedy;  // "Start JACK or ..."
    std::string Details;
  };
  virtual Absence NoMidi() const { return {}; }
  // Why the ports of the last start went away with their service ("the JACK
  // server ended"); "" while it runs.
  virtual std::string Ended() { return {}; }

  // Ports of other clients, in the system's order; never our own.
  virtual std::vector<MidiPortInfo> Destinations() = 0;
  virtual std::vector<MidiPortInfo> Sources() = 0;

  // Output (called on the output thread).
  virtual bool OpenOutput(uint32_t destination, std::string &error) = 0;
  virtual void CloseOutput(uint32_t destination) = 0;
  // Sends one whole message. False (with a reason) when it could not go out.
  virtual bool Send(uint32_t destination, const MidiBytes &message, std::string &error) = 0;

  // Input: what the source sends arrives at Receive(sink, ...) until closed.
  virtual bool OpenInput(int sink, uint32_t source, std::string &error) = 0;
  virtual void CloseInput(int sink) = 0;

  // Whether an open output still reaches its destination, or an open input
  // still hears its source: false once the other end's port went away, even
  // when a port of the same name came back since.
  virtual bool OutputLive(uint32_t destination) { return true; }
  virtual bool InputLive(int sink) { return true; }

  // Waits until every message Send() took has left this process (bounded).
  virtual bool WaitDelivered(std::chrono::milliseconds timeout) { return true; }
  // How many of the latest messages Send() took have not left this process:
  // still waiting for their turn, or taken by a server that ended before it
  // sent them (those never leave).
  virtual uint64_t NotYetLeft() { return 0; }

  // What was lost after Send() took it or on the way in, since the last call.
  struct Losses {
    uint64_t Output = 0; // messages taken for sending that never went out
    uint64_t Input = 0;  // received messages that found no room
    std::string Text;    // one line for the user, "" when nothing was lost
  };
  virtual Losses TakeLosses() { return {}; }
  // Cycles the MIDI server lost so far (JACK's xruns): MIDI of such a cycle
  // may never have reached its reader. 0 for a system without cycles.
  virtual uint64_t LostCycles() { return 0; }
  // Cycles the server ran without our client so far (an asynchronous JACK
  // server does, when the client is late): MIDI that reached our inputs in
  // them was never read. 0 for a system without cycles.
  virtual uint64_t SkippedCycles() { return 0; }

  // True when sends should go out at once on the caller's thread, unpaced.
  virtual bool Immediate() const { return false; }
  // Sees every block of bytes handed over for sending, before joining.
  virtual void HandedOver(uint32_t destination, const MidiBytes &bytes) {}

  void SetReceiver(Receiver receiver);
  // Called (from any thread) when ports of other clients came or went, or
  // their connections with ours changed. A system that cannot tell never
  // calls it.
  void SetPortsWatcher(std::function<void()> watcher);

protected:
  void Receive(int sink, MidiBytes bytes);
  void PortsChanged();

private:
  std::mutex receiverMutex_;
  Receiver receiver_;
  std::function<void()> portsWatcher_;
};

// A stable 32-bit number for a port, never 0.
uint32_t MidiPortID(const std::string &api, const std::string &model, const std::string &name);

} // namespace vez3
