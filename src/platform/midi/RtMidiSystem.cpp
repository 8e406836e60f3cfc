#include "platform/midi/RtMidiSystem.h"

#include <rtmidi/RtMidi.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace vez3 {

namespace {

// Collects what RtMidi reports about one of its objects; with this callback
// installed RtMidi reports instead of throwing.
struct ErrorTrap {
  std::mutex mutex;
  bool failed = false;
  std::string text;

  static void Callback(RtMidiError::Type type, const std::string &text, void *user) {
    auto *trap = static_cast<ErrorTrap *>(user);
    if (type == RtMidiError::DEBUG_WARNING) return;
    std::lock_guard<std::mutex> lock(trap->mutex);
    trap->failed = true;
    trap->text = text;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    failed = false;
    text.clear();
  }
  bool Take(std::string &error) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!failed) return false;
    error = text;
    failed = false;
    return true;
  }
};

// Runs `make` with std::cerr captured: RtMidi prints the JACK server's absence
// there while an object is constructed, before a callback can be installed.
template <class T, class Make> std::unique_ptr<T> Quietly(Make make, std::string &printed) {
  std::stringstream captured;
  std::streambuf *old = std::cerr.rdbuf(captured.rdbuf());
  std::unique_ptr<T> object;
  try {
    object = make();
  } catch (...) {
    std::cerr.rdbuf(old);
    printed = captured.str();
    throw;
  }
  std::cerr.rdbuf(old);
  printed = captured.str();
  return object;
}

const char *Tag(RtMidi::Api api) { return api == RtMidi::UNIX_JACK ? "JACK" : "ALSA"; }

// Whether the JACK server still accepts connections on its socket. 1: yes,
// 0: no (it stopped or was killed), -1: cannot tell from here.
int JackServerAnswers() {
  const char *server = std::getenv("JACK_DEFAULT_SERVER");
  const std::string path = std::string("/dev/shm/jack_") + (server && *server ? server : "default") + "_" +
                           std::to_string(::getuid()) + "_0";
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return -1;
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int result = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
  ::close(fd);
  return result == 0 ? 1 : 0;
}

// RtMidi objects of a JACK server that went away. Destroying them would
// unregister ports of a dead client, which crashes inside libjack, so they
// are kept, unused, to the end of the process.
std::vector<std::shared_ptr<void>> &Graveyard() {
  static auto *graves = new std::vector<std::shared_ptr<void>>;
  return *graves;
}

} // namespace

struct RtMidiSystem::Api {
  RtMidi::Api api;
  std::unique_ptr<RtMidiIn> listIn;   // lists the sources
  std::unique_ptr<RtMidiOut> listOut; // lists the destinations
  ErrorTrap inTrap, outTrap;
};

struct RtMidiSystem::PortRef {
  RtMidi::Api api;
  std::string rtName; // the name RtMidi lists the port under
};

struct RtMidiSystem::Output {
  RtMidi::Api api;
  std::unique_ptr<RtMidiOut> out;
  ErrorTrap trap;
};

struct RtMidiSystem::Input {
  RtMidi::Api api;
  RtMidiSystem *system;
  int sink;
  std::unique_ptr<RtMidiIn> in;
  ErrorTrap trap;
};

RtMidiSystem::RtMidiSystem() = default;

RtMidiSystem::~RtMidiSystem() { Stop(); }

void RtMidiSystem::SplitPortName(const std::string &rtName, std::string &model, std::string &name) {
  std::string s = rtName;
  // ALSA: "client:port 20:0" - the numbers change when a device is plugged again.
  size_t space = s.find_last_of(' ');
  if (space != std::string::npos) {
    const std::string tail = s.substr(space + 1);
    const size_t colon = tail.find(':');
    auto digits = [](const std::string &t) {
      if (t.empty()) return false;
      for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      return true;
    };
    if (colon != std::string::npos && digits(tail.substr(0, colon)) && digits(tail.substr(colon + 1)))
      s.erase(space);
  }
  const size_t colon = s.find(':');
  if (colon == std::string::npos) {
    model.clear();
    name = s;
  } else {
    model = s.substr(0, colon);
    name = s.substr(colon + 1);
  }
}

bool RtMidiSystem::Start(const std::string &clientName) {
  Stop();
  std::lock_guard<std::mutex> lock(mutex_);
  own_ = clientName + "-" + std::to_string(::getpid());
  std::vector<std::string> missing;

  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  auto has = [&](RtMidi::Api a) {
    for (RtMidi::Api c : compiled)
      if (c == a) return true;
    return false;
  };

  // JACK first: when a server runs it is the one to use.
  if (has(RtMidi::UNIX_JACK)) {
    auto api = std::make_unique<Api>();
    api->api = RtMidi::UNIX_JACK;
    std::string printed;
    try {
      api->listOut = Quietly<RtMidiOut>([&] { return std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, own_ + " list"); }, printed);
      if (printed.find("not running") == std::string::npos) {
        api->listIn = Quietly<RtMidiIn>([&] { return std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, own_ + " list"); }, printed);
      }
    } catch (const RtMidiError &) {
      printed = "not running";
    }
    if (api->listIn && printed.find("not running") == std::string::npos) {
      api->listIn->setErrorCallback(&ErrorTrap::Callback, &api->inTrap);
      api->listOut->setErrorCallback(&ErrorTrap::Callback, &api->outTrap);
      apis_.push_back(std::move(api));
      jackWatch_ = JackServerAnswers() == 1; // the server's socket is where we look
    } else {
      missing.push_back("no JACK server running");
    }
  }
  if (has(RtMidi::LINUX_ALSA)) {
    auto api = std::make_unique<Api>();
    api->api = RtMidi::LINUX_ALSA;
    std::string printed;
    try {
      api->listIn = Quietly<RtMidiIn>([&] { return std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, own_ + " list"); }, printed);
      api->listOut = Quietly<RtMidiOut>([&] { return std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, own_ + " list"); }, printed);
      api->listIn->setErrorCallback(&ErrorTrap::Callback, &api->inTrap);
      api->listOut->setErrorCallback(&ErrorTrap::Callback, &api->outTrap);
      apis_.push_back(std::move(api));
    } catch (const RtMidiError &) {
      missing.push_back("no ALSA sequencer (/dev/snd/seq)");
    }
  }
  problems_.clear();
  for (const std::string &m : missing) problems_ += (problems_.empty() ? "" : "; ") + m;
  running_ = !apis_.empty();
  if (!running_) problems_ = "No MIDI: " + problems_;
  if (!problems_.empty()) std::cerr << "MIDI: " << problems_ << "\n";
  return running_;
}

bool RtMidiSystem::jackGoneLocked() {
  if (!jackWatch_ || JackServerAnswers() != 0) return false;
  jackWatch_ = false;
  for (auto it = inputs_.begin(); it != inputs_.end();) {
    if (it->second->api != RtMidi::UNIX_JACK) { ++it; continue; }
    Graveyard().push_back(std::shared_ptr<Input>(std::move(it->second)));
    it = inputs_.erase(it);
  }
  for (auto it = outputs_.begin(); it != outputs_.end();) {
    if (it->second->api != RtMidi::UNIX_JACK) { ++it; continue; }
    Graveyard().push_back(std::shared_ptr<Output>(std::move(it->second)));
    it = outputs_.erase(it);
  }
  for (auto it = apis_.begin(); it != apis_.end();) {
    if ((*it)->api != RtMidi::UNIX_JACK) { ++it; continue; }
    Graveyard().push_back(std::shared_ptr<Api>(std::move(*it)));
    it = apis_.erase(it);
  }
  problems_ = problems_.empty() ? "the JACK server stopped" : problems_ + "; the JACK server stopped";
  running_ = !apis_.empty();
  std::cerr << "MIDI: the JACK server stopped\n";
  return true;
}

void RtMidiSystem::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  jackGoneLocked();
  inputs_.clear(); // closes the input ports before anything else goes
  outputs_.clear();
  apis_.clear();
  destinations_.clear();
  sources_.clear();
  running_ = false;
}

bool RtMidiSystem::Running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

std::string RtMidiSystem::Problems() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return problems_;
}

bool RtMidiSystem::HasJack() const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto &a : apis_)
    if (a->api == RtMidi::UNIX_JACK) return true;
  return false;
}

bool RtMidiSystem::HasAlsa() const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto &a : apis_)
    if (a->api == RtMidi::LINUX_ALSA) return true;
  return false;
}

std::string RtMidiSystem::OwnClientName() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return own_;
}

bool RtMidiSystem::ownModel(const std::string &model) const {
  if (own_.empty() || model.compare(0, own_.size(), own_) != 0) return false;
  // "Editor-12" must not claim the ports of "Editor-123".
  return model.size() == own_.size() || !std::isdigit(static_cast<unsigned char>(model[own_.size()]));
}

std::vector<MidiPortInfo> RtMidiSystem::listLocked(bool destinations) {
  jackGoneLocked();
  std::vector<MidiPortInfo> ports;
  std::map<uint32_t, PortRef> &refs = destinations ? destinations_ : sources_;
  refs.clear();
  for (const auto &api : apis_) {
    RtMidi &lister = destinations ? static_cast<RtMidi &>(*api->listOut) : static_cast<RtMidi &>(*api->listIn);
    ErrorTrap &trap = destinations ? api->outTrap : api->inTrap;
    trap.Clear();
    const unsigned count = lister.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
      std::string rtName = lister.getPortName(i);
      std::string ignored;
      if (rtName.empty() || trap.Take(ignored)) continue; // vanished since counted
      MidiPortInfo info;
      SplitPortName(rtName, info.model, info.name);
      if (ownModel(info.model)) continue;
      info.api = Tag(api->api);
      info.uniqueID = MidiPortID(info.api, info.model, info.name);
      // Two ports with the same names (two identical devices) stay apart.
      for (int k = 2; refs.count(info.uniqueID); ++k)
        info.uniqueID = MidiPortID(info.api, info.model, info.name + "#" + std::to_string(k));
      refs[info.uniqueID] = PortRef{api->api, rtName};
      ports.push_back(std::move(info));
    }
  }
  return ports;
}

std::vector<MidiPortInfo> RtMidiSystem::Destinations() {
  std::lock_guard<std::mutex> lock(mutex_);
  return listLocked(true);
}

std::vector<MidiPortInfo> RtMidiSystem::Sources() {
  std::lock_guard<std::mutex> lock(mutex_);
  return listLocked(false);
}

bool RtMidiSystem::findLocked(bool destinations, uint32_t id, PortRef &ref) {
  std::map<uint32_t, PortRef> &refs = destinations ? destinations_ : sources_;
  auto it = refs.find(id);
  if (it == refs.end()) {
    listLocked(destinations); // a port listed by another call of the program
    it = refs.find(id);
    if (it == refs.end()) return false;
  }
  ref = it->second;
  return true;
}

bool RtMidiSystem::locateLocked(bool destinations, uint32_t id, PortRef &ref, unsigned &position) {
  if (!findLocked(destinations, id, ref)) return false;
  for (auto &api : apis_) {
    if (api->api != ref.api) continue;
    // RtMidi opens by position: find where the port is listed now.
    RtMidi &lister = destinations ? static_cast<RtMidi &>(*api->listOut) : static_cast<RtMidi &>(*api->listIn);
    const unsigned count = lister.getPortCount();
    for (unsigned i = 0; i < count; ++i)
      if (lister.getPortName(i) == ref.rtName) {
        position = i;
        return true;
      }
  }
  return false;
}

bool RtMidiSystem::OpenOutput(uint32_t destination, std::string &error) {
  std::lock_guard<std::mutex> lock(mutex_);
  jackGoneLocked();
  if (!running_) {
    error = "MIDI is not running";
    return false;
  }
  if (outputs_.count(destination)) return true;
  PortRef ref;
  unsigned position = 0;
  if (!locateLocked(true, destination, ref, position)) {
    error = "the destination is gone";
    return false;
  }
  auto output = std::make_unique<Output>();
  output->api = ref.api;
  try {
    output->out = std::make_unique<RtMidiOut>(ref.api, own_ + " out");
    output->out->setErrorCallback(&ErrorTrap::Callback, &output->trap);
    output->out->openPort(position, "outport");
  } catch (const RtMidiError &e) {
    error = e.getMessage();
    return false;
  }
  if (output->trap.Take(error) || !output->out->isPortOpen()) {
    if (error.empty()) error = "the destination did not open";
    return false;
  }
  outputs_[destination] = std::move(output);
  return true;
}

void RtMidiSystem::CloseOutput(uint32_t destination) {
  std::lock_guard<std::mutex> lock(mutex_);
  jackGoneLocked();
  outputs_.erase(destination);
}

bool RtMidiSystem::Send(uint32_t destination, const MidiBytes &message, std::string &error) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = outputs_.find(destination);
  if (it == outputs_.end()) {
    lock.unlock();
    if (!OpenOutput(destination, error)) return false;
    lock.lock();
    it = outputs_.find(destination);
    if (it == outputs_.end()) {
      error = "the destination closed";
      return false;
    }
  }
  Output &output = *it->second;
  std::vector<unsigned char> bytes(message.begin(), message.end());
  output.trap.Clear();
  try {
    output.out->sendMessage(&bytes);
  } catch (const RtMidiError &e) {
    error = e.getMessage();
    return false;
  }
  return !output.trap.Take(error);
}

void RtMidiSystem::onInput(double, std::vector<unsigned char> *message, void *user) {
  auto *input = static_cast<Input *>(user);
  if (!message || message->empty()) return;
  try {
    input->system->Receive(input->sink, MidiBytes(message->begin(), message->end()));
  } catch (...) {
    // Nothing may leave RtMidi's thread; a message that cannot be queued is lost.
  }
}

bool RtMidiSystem::OpenInput(int sink, uint32_t source, std::string &error) {
  std::lock_guard<std::mutex> lock(mutex_);
  jackGoneLocked();
  inputs_.erase(sink);
  if (!running_) {
    error = "MIDI is not running";
    return false;
  }
  PortRef ref;
  unsigned position = 0;
  if (!locateLocked(false, source, ref, position)) {
    error = "the source is gone";
    return false;
  }
  auto input = std::make_unique<Input>();
  input->api = ref.api;
  input->system = this;
  input->sink = sink;
  try {
    input->in = std::make_unique<RtMidiIn>(ref.api, own_ + " in " + std::to_string(sink), 100);
    input->in->setErrorCallback(&ErrorTrap::Callback, &input->trap);
    // Whole dumps of several kilobytes; where RtMidi manages input buffers itself it ignores this.
    input->in->setBufferSize(65536, 4);
    input->in->ignoreTypes(false, false, false);
    input->in->setCallback(&RtMidiSystem::onInput, input.get());
    input->in->openPort(position, "inport");
  } catch (const RtMidiError &e) {
    error = e.getMessage();
    return false;
  }
  if (input->trap.Take(error) || !input->in->isPortOpen()) {
    if (error.empty()) error = "the source did not open";
    return false;
  }
  inputs_[sink] = std::move(input);
  return true;
}

void RtMidiSystem::CloseInput(int sink) {
  std::unique_ptr<Input> input;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jackGoneLocked();
    auto it = inputs_.find(sink);
    if (it == inputs_.end()) return;
    input = std::move(it->second);
    inputs_.erase(it);
  }
  input.reset(); // waits for RtMidi's thread outside the lock
}

} // namespace vez3
