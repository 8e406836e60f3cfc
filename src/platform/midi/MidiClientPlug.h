#pragma once
#include "platform/midi/MidiSystem.h"
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vez3 {

// Property keys of MIDI objects.
inline const std::string kMIDIPropertyName = "name";
inline const std::string kMIDIPropertyModel = "model";
inline const std::string kMIDIPropertyConnectionUniqueID = "connectionUniqueID";

// A failure of a MIDI call that the call passes on to its caller.
class MidiPlugError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class CFStringPlug {
public:
  explicit CFStringPlug(std::string text = {}) : text_(std::move(text)) {}
  const std::string &Str() const { return text_; }

private:
  std::string text_;
};

class CFBinaryDataPlug {
public:
  explicit CFBinaryDataPlug(MidiBytes bytes = {}) : bytes_(std::move(bytes)) {}
  size_t Len() const { return bytes_.size(); }
  const MidiBytes &Mem() const { return bytes_; }

private:
  MidiBytes bytes_;
};

// A MIDI object of the system: a port of another client, seen from ours.
class MidiObjectPlug {
public:
  explicit MidiObjectPlug(MidiPortInfo info) : info_(std::move(info)) {}
  virtual ~MidiObjectPlug() = default;
  // The property's text, or none (nullptr) when the object has no such property.
  // kMIDIPropertyModel is the owning client's name, kMIDIPropertyName the port's.
  std::shared_ptr<CFStringPlug> StringProperty(const std::string &key) const;
  // The property's bytes, or none. No port here names a connected external
  // device, so kMIDIPropertyConnectionUniqueID is always none.
  std::shared_ptr<CFBinaryDataPlug> BinaryProperty(const std::string &key) const;
  // Stable for the same client and port names.
  uint32_t UniqueID() const { return info_.uniqueID; }
  const MidiPortInfo &Info() const { return info_; }

private:
  MidiPortInfo info_;
};

// A destination or a source.
class MidiEndpointPlug : public MidiObjectPlug {
public:
  using MidiObjectPlug::MidiObjectPlug;
};
using MidiEndpointRef = std::shared_ptr<MidiEndpointPlug>;

class MidiPacketPlug {
public:
  MidiBytes DataMemory;  // exactly the packet's bytes
  uint64_t TimeStamp = 0; // 0: at once
};

class MidiPacketListPlug {
public:
  // Holds these packets from now on; true.
  bool FillList(const std::vector<MidiPacketPlug> &packets);
  int Count() const { return static_cast<int>(packets_.size()); }
  const MidiPacketPlug &Item(int index) const { return packets_.at(static_cast<size_t>(index)); }

private:
  std::vector<MidiPacketPlug> packets_;
};

class MidiClientPlug;

// A port of our client: the output port, or an input port that receives from
// the source it is connected to. Received data arrives as packet lists at
// Event_Read, always on the event loop, one whole message per packet.
class MidiPortPlug {
public:
  MidiPortPlug();
  virtual ~MidiPortPlug();
  MidiPortPlug(const MidiPortPlug &) = delete;
  MidiPortPlug &operator=(const MidiPortPlug &) = delete;

  // An input port receives from the source while connected (one source at a
  // time: connecting another replaces it). On the output port it opens the
  // way to the destination ahead of the first send. Throws MidiPlugError when
  // the port is not registered with a running client or the source is gone.
  void ConnectSource(const MidiEndpointRef &endpoint);
  // Ends the connection; nothing when not connected.
  void DisconnectSource(const MidiEndpointRef &endpoint);

  const std::string &Name() const { return name_; }
  bool IsInput() const { return kind_ == Kind::Input; }
  // The source an input port receives from, or none.
  MidiEndpointRef ConnectedSource() const { return source_; }
  // Whether the connection still stands: the input still hears its source,
  // the output still reaches the destination. False once the other end went
  // away, even when a port of the same name came back since.
  bool Live(const MidiEndpointRef &endpoint) const;
  // Why the connection to the endpoint does not stand: its service ended
  // ("the JACK server ended"), it did not open ("it did not open: ..."), or
  // the other end went away. "" while it stands.
  std::string WhyNotLive(const MidiEndpointRef &endpoint) const;

protected:
  virtual void Event_Read(const MidiEndpointRef &source, const MidiPacketListPlug &list) {}

private:
  friend class MidiClientPlug;
  enum class Kind { None, Output, Input };
  void detach();
  void deliver(const MidiBytes &message);

  Kind kind_ = Kind::None;
  std::string name_;
  MidiClientPlug *client_ = nullptr;
  int sink_ = 0;
  MidiEndpointRef source_;
  // Why the input's last connection did not open, and to which source.
  std::string openFailure_;
  uint32_t failedSource_ = 0;
  std::vector<uint32_t> destinations_;
};

// Our MIDI client. Init starts the MIDI system; when none answers (no ALSA
// sequencer and no JACK server) Handle() stays 0 and the program goes on
// without MIDI.
class MidiClientPlug {
public:
  MidiClientPlug();
  ~MidiClientPlug();
  MidiClientPlug(const MidiClientPlug &) = delete;
  MidiClientPlug &operator=(const MidiClientPlug &) = delete;

  void Init(const CFStringPlug &name);
  // Not 0 while the client is set up and MIDI runs.
  intptr_t Handle() const { return handle_; }

  // The current numbers of destinations and sources; each call lists the
  // system again, and GetDestination / GetSource read that listing.
  int NumberOfDestinations();
  int NumberOfSources();
  // The endpoint at that position of the last listing, in the system's
  // order. Throws MidiPlugError for a position outside it.
  MidiEndpointRef GetDestination(int index);
  MidiEndpointRef GetSource(int index);
  // The listed endpoint with that ID, or none.
  std::shared_ptr<MidiObjectPlug> FindObjectByUniqueID(uint32_t id);

  // Registers our ports. Throw MidiPlugError when the client is not set up.
  void CreateOutputPort(const CFStringPlug &name, MidiPortPlug &port);
  void CreateInputPort(const CFStringPlug &name, MidiPortPlug &port);

  // Hands every packet of the list, in order, to the output queue for the
  // destination. No destination: nothing is sent. Throws MidiPlugError when
  // the client is not set up or the port is not our output port.
  void Send(MidiPortPlug &port, const MidiEndpointRef &destination, const MidiPacketListPlug &list);

  // Ends the client's MIDI traffic: disconnects every port, closes MIDI.
  void Close();

private:
  friend class MidiPortPlug;
  void registerPort(MidiPortPlug &port);
  void forget(MidiPortPlug &port);
  void requireSetUp() const;

  intptr_t handle_ = 0;
  std::string name_;
  std::vector<MidiPortPlug *> ports_;
  std::vector<MidiEndpointRef> destinations_, sources_;
};

} // namespace vez3
