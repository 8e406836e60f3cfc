#include "platform/midi/RtMidiSystem.h"
#include "platform/midi/JackOpening.h"
#include "platform/midi/MidiLayer.h"

#include <rtmidi/RtMidi.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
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

constexpr const char *kJackStopped = "the JACK server stopped";

// How long an output's connection waits for the JACK server's cycles. It opens
// on the output queue's thread, where the wait holds up nothing but the
// messages for it, and a synchronous server runs no cycle while it waits for a
// client as long as its client timeout (jackd -t: 10 s in the tests).
constexpr std::chrono::milliseconds kOutputConnectWait(15000);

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

// Why the ALSA sequencer could not be opened, judged by its device file.
RtMidiSystem::AlsaLack AlsaSequencerLack() {
  if (::access("/dev/snd/seq", F_OK) != 0) return RtMidiSystem::AlsaLack::Missing;
  if (::access("/dev/snd/seq", R_OK | W_OK) != 0) return RtMidiSystem::AlsaLack::NoAccess;
  return RtMidiSystem::AlsaLack::Failed;
}

const char *AlsaProblem(RtMidiSystem::AlsaLack lack) {
  switch (lack) {
  case RtMidiSystem::AlsaLack::None: break;
  case RtMidiSystem::AlsaLack::Missing: return "no ALSA sequencer (/dev/snd/seq is missing)";
  case RtMidiSystem::AlsaLack::NoAccess: return "no access to the ALSA sequencer (/dev/snd/seq)";
  case RtMidiSystem::AlsaLack::Failed: return "the ALSA sequencer did not open";
  case RtMidiSystem::AlsaLack::NotBuilt: return "RtMidi was built without the ALSA sequencer";
  }
  return "";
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

// The ALSA port at the other end of an output or an input, and whether the
// sequencer announced it gone.
struct AlsaEnd {
  int client = -1, port = -1;
  bool gone = false;
  void Set(const std::string &rtName) {
    if (!AlsaAddress(rtName, client, port)) client = port = -1;
  }
  void Announced(int c, int p) {
    if (client >= 0 && c == client && (p < 0 || p == port)) gone = true;
  }
};

struct RtMidiSystem::Output {
  RtMidi::Api api;
  std::unique_ptr<RtMidiOut> out; // ALSA
  ErrorTrap trap;
  AlsaEnd alsa;
  int jackPort = -1;              // JACK
};

struct RtMidiSystem::Input {
  RtMidi::Api api;
  RtMidiSystem *system;
  int sink;
  std::unique_ptr<RtMidiIn> in; // ALSA
  ErrorTrap trap;
  AlsaEnd alsa;
  int jackPort = -1;            // JACK
  std::string jackSource;
};

RtMidiSystem::RtMidiSystem() = default;

RtMidiSystem::~RtMidiSystem() { Stop(); }

void RtMidiSystem::SplitPortName(const std::string &rtName, std::string &model, std::string &name) {
  std::string s = rtName;
  // ALSA: "client:port 20:0" - the numbers change when a device is plugged again.
  int client = 0, port = 0;
  if (AlsaAddress(s, client, port)) s.erase(s.find_last_of(' '));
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
  own_ = JackOpening::ClientName(clientName);
  jackProblem_.clear();
  alsaLack_ = AlsaLack::None;

  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  auto has = [&](RtMidi::Api a) {
    for (RtMidi::Api c : compiled)
      if (c == a) return true;
    return false;
  };

  // JACK first: when a server runs it is the one to use. One client of our
  // own carries every JACK port (RtMidi's JACK side loses data under load).
  {
    auto jack = std::make_unique<JackMidiClient>();
    std::string error;
    if (jack->Open(own_, error)) {
      for (auto &sink : jackSinks_) sink = -1;
      jack->SetInputHandler([this](int port, std::vector<uint8_t> bytes) { onJackInput(port, std::move(bytes)); });
      // The server's end takes every JACK port with it: said at once, not
      // first at the next listing.
      jack->SetShutdownHandler([](const std::string &reason) { MidiLayer::Report("MIDI: " + reason); });
      // A device unplugged, a bridge or the synthesizer's own client ended
      // or came back: whoever watches the ports looks at them again.
      jack->SetPortsChangedHandler([this] { PortsChanged(); });
      // A dump for a port that went away stays with us, not sent, so the
      // bank store can put back what never reached the synthesizer.
      jack->KeepWhileUnconnected(true);
      jack_ = std::move(jack);
      leftBehind_ = 0;
      jackReported_ = {};
      jackWatch_ = JackServerAnswers() == 1; // the server's socket is where we look
    } else {
      jackProblem_ = error;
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
      // A device unplugged or a program that closed its ports: the
      // sequencer announces it, and whoever watches the ports looks again.
      alsaWatch_ = std::make_unique<AlsaPortWatch>();
      if (!alsaWatch_->Start(own_ + " watch", [this](int client, int port, bool gone) { onAlsaPort(client, port, gone); }))
        alsaWatch_.reset();
    } catch (const RtMidiError &) {
      alsaLack_ = AlsaSequencerLack();
    }
  } else {
    alsaLack_ = AlsaLack::NotBuilt;
  }
  problems_ = jackProblem_;
  if (alsaLack_ != AlsaLack::None) problems_ += std::string(problems_.empty() ? "" : "; ") + AlsaProblem(alsaLack_);
  running_ = !apis_.empty() || jack_;
  absent_ = !running_;
  if (!running_) problems_ = "No MIDI: " + problems_;
  if (!problems_.empty()) std::cerr << "MIDI: " << problems_ << "\n";
  if (absent_) std::cerr << "MIDI: " << noMidiLocked().Details << "\n";
  return running_;
}

MidiSystem::Absence RtMidiSystem::noMidiLocked() const {
  if (!absent_) return {};
  const bool stopped = jackProblem_ == kJackStopped;
  const bool noServer = stopped || jackProblem_ == JackMidiClient::kNoServer;
  // The ALSA side: how it is said short, what brings it, said short and in full.
  std::string alsa = "no ALSA sequencer", bring = " or load snd-seq";
  std::string bringInFull = ", or load the ALSA sequencer (sudo modprobe snd-seq)";
  if (alsaLack_ == AlsaLack::NoAccess) {
    alsa = "ALSA sequencer denied";
    bring = " or join group audio";
    bringInFull = ", or let your user reach the ALSA sequencer (sudo adduser $USER audio, then log in again)";
  } else if (alsaLack_ != AlsaLack::Missing) {
    alsa = alsaLack_ == AlsaLack::NotBuilt ? "no ALSA in RtMidi" : "ALSA sequencer failed";
    bring.clear();
    bringInFull.clear();
  }
  Absence a;
  a.Why = std::string("No MIDI: ") + (stopped ? "JACK server stopped" : noServer ? "no JACK server" : "JACK refused us") +
          ", " + alsa;
  a.Remedy = (noServer ? "Start JACK" : "Restart JACK") + bring;
  a.Details = "JACK: " + jackProblem_ + ". ALSA: " + AlsaProblem(alsaLack_) + ". " + (noServer ? "Start" : "Restart") +
              " a JACK server (jackd, or QjackCtl)" + bringInFull + ".";
  return a;
}

MidiSystem::Absence RtMidiSystem::NoMidi() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return noMidiLocked();
}

bool RtMidiSystem::jackGoneLocked() {
  if (!jack_) return false;
  if (!jack_->ServerGone() && (!jackWatch_ || JackServerAnswers() != 0)) return false;
  jackWatch_ = false;
  leftBehind_ = jack_->Pending();
  jack_->SetPortsChangedHandler(nullptr);
  // libjack cannot close a client whose server is gone: it stays, unused.
  Graveyard().push_back(std::shared_ptr<JackMidiClient>(std::move(jack_)));
  for (auto &sink : jackSinks_) sink = -1;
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
  // Its ports are gone with it: an output to one of them is no longer taken
  // for one about to open.
  for (auto *refs : {&destinations_, &sources_})
    std::erase_if(*refs, [](const auto &entry) { return entry.second.api == RtMidi::UNIX_JACK; });
  problems_ = problems_.empty() ? kJackStopped : problems_ + "; " + kJackStopped;
  jackProblem_ = kJackStopped;
  running_ = !apis_.empty();
  absent_ = !running_;
  std::cerr << "MIDI: the JACK server stopped\n";
  return true;
}

void RtMidiSystem::Stop() {
  // Its thread may wait for the lock: it ends first.
  std::unique_ptr<AlsaPortWatch> watch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    watch = std::move(alsaWatch_);
  }
  watch.reset();
  std::lock_guard<std::mutex> lock(mutex_);
  jackGoneLocked();
  inputs_.clear(); // closes the input ports before anything else goes
  outputs_.clear();
  apis_.clear();
  jack_.reset();
  destinations_.clear();
  sources_.clear();
  running_ = false;
  absent_ = false; // stopped on purpose
}

std::string RtMidiSystem::Ended() {
  std::lock_guard<std::mutex> lock(mutex_);
  jackGoneLocked();
  return jackProblem_ == kJackStopped ? "the JACK server ended" : "";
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
  return jack_ != nullptr;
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
  auto add = [&](RtMidi::Api api, const std::string &rtName) {
    MidiPortInfo info;
    SplitPortName(rtName, info.model, info.name);
    if (ownModel(info.model)) return;
    info.api = Tag(api);
    info.uniqueID = MidiPortID(info.api, info.model, info.name);
    // Two ports with the same names (two identical devices) stay apart.
    for (int k = 2; refs.count(info.uniqueID); ++k)
      info.uniqueID = MidiPortID(info.api, info.model, info.name + "#" + std::to_string(k));
    refs[info.uniqueID] = PortRef{api, rtName};
    ports.push_back(std::move(info));
  };
  if (jack_)
    for (const std::string &name : jack_->Ports(destinations)) add(RtMidi::UNIX_JACK, name);
  for (const auto &api : apis_) {
    RtMidi &lister = destinations ? static_cast<RtMidi &>(*api->listOut) : static_cast<RtMidi &>(*api->listIn);
    ErrorTrap &trap = destinations ? api->outTrap : api->inTrap;
    trap.Clear();
    const unsigned count = lister.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
      std::string rtName = lister.getPortName(i);
      std::string ignored;
      if (rtName.empty() || trap.Take(ignored)) continue; // vanished since counted
      add(api->api, rtName);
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
  if (ref.api == RtMidi::UNIX_JACK) {
    // JACK connects by name: the port must still be there.
    if (!jack_) return false;
    for (const std::string &name : jack_->Ports(destinations))
      if (name == ref.rtName) return true;
    return false;
  }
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
  if (ref.api == RtMidi::UNIX_JACK) {
    output->jackPort = jack_->AddOutput("out", error);
    if (output->jackPort < 0) return false;
    if (!jack_->Connect(output->jackPort, ref.rtName, error, kOutputConnectWait)) {
      jack_->RemovePort(output->jackPort);
      return false;
    }
    outputs_[destination] = std::move(output);
    return true;
  }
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
  output->alsa.Set(ref.rtName);
  outputs_[destination] = std::move(output);
  return true;
}

void RtMidiSystem::CloseOutput(uint32_t destination) {
  std::lock_guard<std::mutex> lock(mutex_);
  jackGoneLocked();
  auto it = outputs_.find(destination);
  if (it == outputs_.end()) return;
  // What was queued for the port leaves before the port goes.
  if (it->second->jackPort >= 0 && jack_) jack_->RemovePort(it->second->jackPort);
  outputs_.erase(it);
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
  if (output.jackPort >= 0) {
    if (!jack_) {
      error = "the JACK server stopped";
      return false;
    }
    return jack_->Send(output.jackPort, message.data(), message.size(), error);
  }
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

void RtMidiSystem::onJackInput(int port, std::vector<uint8_t> bytes) {
  if (port < 0 || port >= int(jackSinks_.size())) return;
  const int sink = jackSinks_[port];
  if (sink < 0) return; // closed meanwhile
  Receive(sink, std::move(bytes));
}

bool RtMidiSystem::OpenInput(int sink, uint32_t source, std::string &error) {
  std::unique_ptr<Input> old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = inputs_.find(sink);
    if (it != inputs_.end()) {
      old = std::move(it->second);
      inputs_.erase(it);
    }
  }
  closeInput(std::move(old));
  std::lock_guard<std::mutex> lock(mutex_);
  jackGoneLocked();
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
  if (ref.api == RtMidi::UNIX_JACK) {
    input->jackPort = jack_->AddInput("in " + std::to_string(sink), error);
    if (input->jackPort < 0) return false;
    jackSinks_[input->jackPort] = sink;
    input->jackSource = ref.rtName;
    if (!jack_->Connect(input->jackPort, ref.rtName, error)) {
      jackSinks_[input->jackPort] = -1;
      jack_->RemovePort(input->jackPort);
      return false;
    }
    inputs_[sink] = std::move(input);
    return true;
  }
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
  input->alsa.Set(ref.rtName);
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
  closeInput(std::move(input));
}

void RtMidiSystem::closeInput(std::unique_ptr<Input> input) {
  if (!input) return;
  if (input->jackPort >= 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    jackSinks_[input->jackPort] = -1;
    if (jack_) {
      jack_->Disconnect(input->jackPort, input->jackSource);
      jack_->RemovePort(input->jackPort);
    }
    return;
  }
  input.reset(); // waits for RtMidi's thread outside the lock
}

bool RtMidiSystem::OutputLive(uint32_t destination) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = outputs_.find(destination);
  // Listed but not opened yet (the output thread opens it); a port that is no
  // longer listed (its JACK server ended) cannot be reached.
  if (it == outputs_.end()) return destinations_.count(destination) > 0;
  if (it->second->jackPort < 0) return !it->second->alsa.gone; // as the sequencer announced it
  return jack_ && jack_->Connected(it->second->jackPort);
}

bool RtMidiSystem::InputLive(int sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = inputs_.find(sink);
  if (it == inputs_.end()) return false;
  if (it->second->jackPort < 0) return !it->second->alsa.gone;
  return jack_ && jack_->Connected(it->second->jackPort);
}

void RtMidiSystem::onAlsaPort(int client, int port, bool gone) {
  if (gone) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto &[id, output] : outputs_) output->alsa.Announced(client, port);
    for (auto &[sink, input] : inputs_) input->alsa.Announced(client, port);
  }
  PortsChanged();
}

bool RtMidiSystem::WaitDelivered(std::chrono::milliseconds timeout) {
  std::vector<int> ports;
  JackMidiClient *jack = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jack = jack_.get();
    for (const auto &[id, output] : outputs_)
      if (output->jackPort >= 0) ports.push_back(output->jackPort);
  }
  // Outputs are only closed on the output thread, which is the caller here or idle.
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (int port : ports) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (!jack || !jack->WaitDelivered(port, std::max(left, std::chrono::milliseconds(0)))) return false;
  }
  return true;
}

uint64_t RtMidiSystem::NotYetLeft() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jack_ ? jack_->Pending() : leftBehind_;
}

uint64_t RtMidiSystem::LostCycles() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jack_ ? jack_->GetStats().Xruns : 0;
}

uint64_t RtMidiSystem::SkippedCycles() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jack_ ? jack_->GetStats().Skipped : 0;
}

MidiSystem::Losses RtMidiSystem::TakeLosses() {
  std::lock_guard<std::mutex> lock(mutex_);
  Losses losses;
  if (!jack_) return losses;
  const JackMidiClient::Stats now = jack_->GetStats();
  losses.Output = now.OutputDropped - jackReported_.OutputDropped;
  losses.Input = now.InputOverruns - jackReported_.InputOverruns;
  jackReported_ = now;
  if (losses.Output)
    losses.Text = std::to_string(losses.Output) + " MIDI message(s) too large for the JACK server were not sent";
  if (losses.Input)
    losses.Text += (losses.Text.empty() ? "" : "; ") + std::to_string(losses.Input) +
                   " received MIDI message(s) were lost: the editor could not keep up";
  return losses;
}

} // namespace vez3
