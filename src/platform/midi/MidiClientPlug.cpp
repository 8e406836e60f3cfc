/*
 * Puts client, port and endpoint objects over the one MIDI system that MidiLayer keeps for the
 * whole process. Init starts that system and gives the client a non-zero handle, on which listing,
 * creating ports and sending then depend. Outgoing packets go from Send to MidiLayer::Submit;
 * incoming messages reach a port through its sink and end in Event_Read. Client and port hold
 * plain pointers to each other, so each destructor unhooks itself from the other side.
 */
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include <algorithm>

namespace vez3 {

namespace {
// Counts up and is not reset, so a closed client's number never comes back for a later one.
intptr_t lastHandle = 0;
intptr_t activeHandle = 0; // the client that started the MIDI system last
} // namespace

// ---- objects ----

std::shared_ptr<CFStringPlug> MidiObjectPlug::StringProperty(const std::string &key) const {
  if (key == kMIDIPropertyName) return std::make_shared<CFStringPlug>(info_.name);
  // An empty model counts as no property, so the caller gets nullptr rather than an empty text.
  if (key == kMIDIPropertyModel && !info_.model.empty()) return std::make_shared<CFStringPlug>(info_.model);
  return nullptr;
}

std::shared_ptr<CFBinaryDataPlug> MidiObjectPlug::BinaryProperty(const std::string &) const { return nullptr; }

bool MidiPacketListPlug::FillList(const std::vector<MidiPacketPlug> &packets) {
  packets_ = packets;
  return true;
}

// ---- ports ----

MidiPortPlug::MidiPortPlug() = default;

// client_ is null here when the client was destroyed first.
MidiPortPlug::~MidiPortPlug() {
  detach();
  if (client_) client_->forget(*this);
}

// Returns the port to Kind::None but leaves client_ and the client's list alone, so Close can call
// it while walking that list. A second call finds nothing left to undo.
void MidiPortPlug::detach() {
  if (kind_ == Kind::Input) {
    if (source_) MidiLayer::System().CloseInput(sink_);
    MidiLayer::RemoveSink(sink_);
    sink_ = 0;
  } else if (kind_ == Kind::Output) {
    for (uint32_t d : destinations_) MidiLayer::ReleaseOutput(d);
  }
  destinations_.clear();
  source_.reset();
  kind_ = Kind::None;
}

void MidiPortPlug::deliver(const MidiBytes &message) {
  MidiPacketPlug packet;
  packet.DataMemory = message;
  MidiPacketListPlug list;
  list.FillList({packet});
  Event_Read(source_, list);
}

void MidiPortPlug::ConnectSource(const MidiEndpointRef &endpoint) {
  if (!client_ || !client_->Handle()) throw MidiPlugError("MIDI port not registered with a running client");
  if (!endpoint) throw MidiPlugError("no MIDI endpoint");
  if (kind_ == Kind::Output) {
    // Connecting the same destination twice keeps one entry, which matches the single
    // ReleaseOutput on disconnect.
    if (std::find(destinations_.begin(), destinations_.end(), endpoint->UniqueID()) == destinations_.end()) {
      destinations_.push_back(endpoint->UniqueID());
      MidiLayer::PrepareOutput(endpoint->UniqueID());
    }
    return;
  }
  std::string error;
  // Cleared before the attempt, so after a throw ConnectedSource() gives none and WhyNotLive can
  // tell the reason kept below.
  source_.reset();
  openFailure_.clear();
  failedSource_ = 0;
  if (!MidiLayer::System().OpenInput(sink_, endpoint->UniqueID(), error)) {
    openFailure_ = error.empty() ? "it did not open" : error;
    failedSource_ = endpoint->UniqueID();
    throw MidiPlugError("MIDI source not connected: " + openFailure_);
  }
  source_ = endpoint;
}

bool MidiPortPlug::Live(const MidiEndpointRef &endpoint) const {
  if (!endpoint) return false;
  // An output whose opening failed is not open until a send opens it.
  if (kind_ == Kind::Output)
    return std::find(destinations_.begin(), destinations_.end(), endpoint->UniqueID()) != destinations_.end() &&
           MidiLayer::System().OutputLive(endpoint->UniqueID()) && MidiLayer::OpenFailure(endpoint->UniqueID()).empty();
  return kind_ == Kind::Input && source_ && source_->UniqueID() == endpoint->UniqueID() &&
         MidiLayer::System().InputLive(sink_);
}

// An ended service is named first, before any failure of a single port. The input's failure counts
// only for the source it belongs to: if source 7 failed, asking about 9 gives "the port went
// away".
std::string MidiPortPlug::WhyNotLive(const MidiEndpointRef &endpoint) const {
  if (Live(endpoint)) return {};
  std::string ended = MidiLayer::System().Ended();
  if (!ended.empty()) return ended;
  const std::string failed = !endpoint                 ? std::string()
                             : kind_ == Kind::Output    ? MidiLayer::OpenFailure(endpoint->UniqueID())
                             : failedSource_ == endpoint->UniqueID() ? openFailure_
                                                                     : std::string();
  if (!failed.empty()) return "it did not open: " + failed;
  return "the port went away";
}

void MidiPortPlug::DisconnectSource(const MidiEndpointRef &endpoint) {
  if (!endpoint) return;
  if (kind_ == Kind::Output) {
    auto it = std::find(destinations_.begin(), destinations_.end(), endpoint->UniqueID());
    if (it == destinations_.end()) return;
    destinations_.erase(it);
    MidiLayer::ReleaseOutput(endpoint->UniqueID());
  } else if (kind_ == Kind::Input && source_ && source_->UniqueID() == endpoint->UniqueID()) {
    MidiLayer::System().CloseInput(sink_);
    source_.reset();
  }
}

// ---- client ----

MidiClientPlug::MidiClientPlug() = default;

MidiClientPlug::~MidiClientPlug() {
  Close();
  // Ports may outlive the client; with client_ null their destructors do not call forget on it,
  // and ConnectSource throws.
  for (MidiPortPlug *port : ports_) port->client_ = nullptr;
}

void MidiClientPlug::requireSetUp() const {
  if (!handle_) throw MidiPlugError("MIDI client not set up");
}

// Close detaches the ports of an earlier Init, so they have to be created again. The name is only
// kept here: the system starts under MidiLayer::ClientName().
void MidiClientPlug::Init(const CFStringPlug &name) {
  Close();
  name_ = name.Str();
  if (MidiLayer::StartSystem()) {
    handle_ = ++lastHandle;
    activeHandle = handle_;
  }
}

static int Relist(bool setUp, std::vector<MidiPortInfo> (*list)(), std::vector<MidiEndpointRef> &into) {
  into.clear();
  // Without a set-up client the listing is empty and the system is not asked.
  if (!setUp) return 0;
  for (const MidiPortInfo &info : list()) into.push_back(std::make_shared<MidiEndpointPlug>(info));
  return static_cast<int>(into.size());
}

// With two entries listed, positions 0 and 1 are valid; 2 and -1 throw.
static MidiEndpointRef At(const std::vector<MidiEndpointRef> &list, int index, const char *kind) {
  if (index < 0 || static_cast<size_t>(index) >= list.size())
    throw MidiPlugError(std::string("no MIDI ") + kind + " at position " + std::to_string(index));
  return list[static_cast<size_t>(index)];
}

int MidiClientPlug::NumberOfDestinations() { return Relist(handle_ != 0, MidiLayer::ListDestinations, destinations_); }
int MidiClientPlug::NumberOfSources() { return Relist(handle_ != 0, MidiLayer::ListSources, sources_); }
MidiEndpointRef MidiClientPlug::GetDestination(int index) { return At(destinations_, index, "destination"); }
MidiEndpointRef MidiClientPlug::GetSource(int index) { return At(sources_, index, "source"); }

// Searches only the last listings, destinations first, so it finds nothing before
// NumberOfDestinations or NumberOfSources has run.
std::shared_ptr<MidiObjectPlug> MidiClientPlug::FindObjectByUniqueID(uint32_t id) {
  for (const auto &list : {destinations_, sources_})
    for (const MidiEndpointRef &e : list)
      if (e->UniqueID() == id) return e;
  return nullptr;
}

void MidiClientPlug::registerPort(MidiPortPlug &port) {
  if (port.client_ && port.client_ != this) port.client_->forget(port);
  // Drops the sink and connections of an earlier registration, which would otherwise be left
  // behind when the caller sets the new kind.
  port.detach();
  port.client_ = this;
  if (std::find(ports_.begin(), ports_.end(), &port) == ports_.end()) ports_.push_back(&port);
}

void MidiClientPlug::forget(MidiPortPlug &port) {
  ports_.erase(std::remove(ports_.begin(), ports_.end(), &port), ports_.end());
}

void MidiClientPlug::CreateOutputPort(const CFStringPlug &name, MidiPortPlug &port) {
  requireSetUp();
  registerPort(port);
  port.kind_ = MidiPortPlug::Kind::Output;
  port.name_ = name.Str();
}

void MidiClientPlug::CreateInputPort(const CFStringPlug &name, MidiPortPlug &port) {
  requireSetUp();
  registerPort(port);
  port.kind_ = MidiPortPlug::Kind::Input;
  port.name_ = name.Str();
  MidiPortPlug *target = &port;
  // The sink holds a bare pointer to the port. That holds up because ports cannot be copied and
  // detach removes the sink before the port is gone.
  port.sink_ = MidiLayer::AddSink([target](const MidiBytes &message) { target->deliver(message); });
}

void MidiClientPlug::Send(MidiPortPlug &port, const MidiEndpointRef &destination, const MidiPacketListPlug &list) {
  requireSetUp();
  if (port.client_ != this || port.kind_ != MidiPortPlug::Kind::Output)
    throw MidiPlugError("not an output port of this MIDI client");
  if (!destination) return; // no output chosen: nobody receives it
  // Submit joins bytes per destination, so a message may span several packets. A failed send goes
  // to the problem hook, not back to this caller.
  for (int i = 0; i < list.Count(); ++i) MidiLayer::Submit(destination->UniqueID(), list.Item(i).DataMemory);
}

void MidiClientPlug::Close() {
  for (MidiPortPlug *port : ports_) port->detach();
  destinations_.clear();
  sources_.clear();
  // Only the client that started the system last stops it: with handles 1 and 2 given out, closing
  // 1 leaves MIDI running for 2.
  if (handle_ && handle_ == activeHandle) {
    // The result is not looked at: after two seconds the system stops even if something is still
    // unsent.
    MidiLayer::WaitUntilSent(std::chrono::milliseconds(2000)); // let what was sent leave first
    MidiLayer::System().Stop();
    activeHandle = 0;
  }
  handle_ = 0;
}

} // namespace vez3
