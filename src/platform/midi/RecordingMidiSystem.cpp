/*
 * An in-memory MIDI system for tests: ports are lists the test fills, sent messages are stored
 * with their time, and received ones are injected by hand. Ports can be added before Start, but
 * they are listed and can be opened only while it runs. A message that Send accepts goes to the
 * sent list, or to a held list while sends are on hold, from which SetHoldSends later moves it
 * over. One mutex guards the state, and Inject releases it before it calls out.
 */
#include "platform/midi/RecordingMidiSystem.h"
#include <algorithm>

namespace vez3 {

RecordingMidiSystem::RecordingMidiSystem() = default;

// The api text enters the hash, so a destination and a source of the same model and name are
// numbered from different input. Adding the same port twice gives two entries with one number.
static uint32_t AddPort(std::vector<MidiPortInfo> &ports, const std::string &model, const std::string &name,
                        const char *api) {
  MidiPortInfo info{model, name, MidiPortID(api, model, name), api};
  ports.push_back(info);
  return info.uniqueID;
}

uint32_t RecordingMidiSystem::AddDestination(const std::string &model, const std::string &name) {
  std::lock_guard<std::mutex> lock(mutex_);
  return AddPort(destinations_, model, name, "TEST-OUT");
}

uint32_t RecordingMidiSystem::AddSource(const std::string &model, const std::string &name) {
  std::lock_guard<std::mutex> lock(mutex_);
  return AddPort(sources_, model, name, "TEST-IN");
}

void RecordingMidiSystem::RemovePort(uint32_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto gone = [id](const MidiPortInfo &p) { return p.uniqueID == id; };
  destinations_.erase(std::remove_if(destinations_.begin(), destinations_.end(), gone), destinations_.end());
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), gone), sources_.end());
  // Inputs that listened to the port are forgotten too. A port added again under the same names
  // gets the same number, but its inputs must be opened anew.
  for (auto it = inputs_.begin(); it != inputs_.end();)
    it = it->second == id ? inputs_.erase(it) : std::next(it);
}

std::vector<RecordingMidiSystem::Message> RecordingMidiSystem::Sent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sent_;
}

MidiBytes RecordingMidiSystem::SentBytes(uint32_t destination) const {
  std::lock_guard<std::mutex> lock(mutex_);
  MidiBytes all;
  // Joins the messages in sending order; destination 0 selects all of them, which is unambiguous
  // because MidiPortID never returns 0.
  for (const Message &m : sent_)
    if (destination == 0 || m.destination == destination) all.insert(all.end(), m.bytes.begin(), m.bytes.end());
  return all;
}

std::vector<std::pair<uint32_t, MidiBytes>> RecordingMidiSystem::HandedOverBlocks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return handed_;
}

void RecordingMidiSystem::ClearSent() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Messages still on hold stay: they appear in the emptied list once the hold ends.
  sent_.clear();
  handed_.clear();
}

std::vector<uint32_t> RecordingMidiSystem::OpenOutputs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return openOutputs_;
}

void RecordingMidiSystem::Inject(uint32_t source, const MidiBytes &bytes) {
  // The sinks are collected under the lock and served after it is released, since the receiver
  // runs on this thread and may call back into this object, whose mutex is not recursive. One
  // source can feed several sinks.
  std::vector<int> sinks;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &[sink, src] : inputs_)
      if (src == source) sinks.push_back(sink);
  }
  for (int sink : sinks) Receive(sink, bytes);
}

uint32_t RecordingMidiSystem::InputSource(int sink) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = inputs_.find(sink);
  return it == inputs_.end() ? 0 : it->second;
}

bool RecordingMidiSystem::Start(const std::string &clientName) {
  std::lock_guard<std::mutex> lock(mutex_);
  clientName_ = clientName;
  // An unavailable system still takes the client name but stays stopped, and Problems() then gives
  // the reason.
  running_ = available_;
  return running_;
}

void RecordingMidiSystem::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Inputs and open outputs end here, while the port lists, the sent messages and the held ones
  // survive for the test to inspect or for another start.
  running_ = false;
  inputs_.clear();
  openOutputs_.clear();
}

bool RecordingMidiSystem::Running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

std::string RecordingMidiSystem::Problems() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return available_ ? "" : "No MIDI: test system unavailable";
}

std::vector<MidiPortInfo> RecordingMidiSystem::Destinations() {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_ ? destinations_ : std::vector<MidiPortInfo>{};
}

std::vector<MidiPortInfo> RecordingMidiSystem::Sources() {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_ ? sources_ : std::vector<MidiPortInfo>{};
}

static bool Listed(const std::vector<MidiPortInfo> &ports, uint32_t id) {
  return std::any_of(ports.begin(), ports.end(), [id](const MidiPortInfo &p) { return p.uniqueID == id; });
}

bool RecordingMidiSystem::OpenOutput(uint32_t destination, std::string &error) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!running_ || !Listed(destinations_, destination) || !openFailure_.empty()) {
    // When several causes apply, a stopped system is named first, then the failure set by the
    // test, and a missing port last.
    error = !running_ ? "MIDI is not running" : !openFailure_.empty() ? openFailure_ : "the destination is gone";
    return false;
  }
  // Opening an output twice lists it once, so a single close removes it.
  if (std::find(openOutputs_.begin(), openOutputs_.end(), destination) == openOutputs_.end())
    openOutputs_.push_back(destination);
  return true;
}

void RecordingMidiSystem::CloseOutput(uint32_t destination) {
  std::lock_guard<std::mutex> lock(mutex_);
  openOutputs_.erase(std::remove(openOutputs_.begin(), openOutputs_.end(), destination), openOutputs_.end());
}

bool RecordingMidiSystem::Send(uint32_t destination, const MidiBytes &message, std::string &error) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!running_) error = "MIDI is not running";
  else if (failSends_) error = "the send failed";
  else if (!openFailure_.empty()) error = openFailure_;
  else if (!Listed(destinations_, destination)) error = "the destination is gone";
  else {
    (holdSends_ ? held_ : sent_).push_back(Message{destination, message, std::chrono::steady_clock::now()});
    return true;
  }
  return false;
}

void RecordingMidiSystem::SetOpenFailure(const std::string &reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  openFailure_ = reason;
}

void RecordingMidiSystem::SetHoldSends(bool hold) {
  std::lock_guard<std::mutex> lock(mutex_);
  holdSends_ = hold;
  if (hold) return;
  // Releases the held messages in the order they were sent, behind those already in the sent list.
  // Each gets a new time, so the record shows when it left and not when Send took it.
  for (Message &m : held_) {
    m.when = std::chrono::steady_clock::now();
    sent_.push_back(std::move(m));
  }
  held_.clear();
}

uint64_t RecordingMidiSystem::NotYetLeft() {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_.size();
}

bool RecordingMidiSystem::OpenInput(int sink, uint32_t source, std::string &error) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The sink's earlier source is dropped before the checks, so a failed open leaves the sink
  // without an input.
  inputs_.erase(sink);
  if (!running_ || !Listed(sources_, source) || !openFailure_.empty()) {
    error = !running_ ? "MIDI is not running" : !openFailure_.empty() ? openFailure_ : "the source is gone";
    return false;
  }
  inputs_[sink] = source;
  return true;
}

void RecordingMidiSystem::CloseInput(int sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  inputs_.erase(sink);
}

void RecordingMidiSystem::HandedOver(uint32_t destination, const MidiBytes &bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Keeps the blocks as they were handed over, so a test can compare them with the joined messages
  // in sent_.
  handed_.emplace_back(destination, bytes);
}

std::string RecordingMidiSystem::ClientName() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return clientName_;
}

} // namespace vez3
