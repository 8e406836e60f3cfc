#include "platform/midi/JackMidiClient.h"
#include "platform/midi/JackOpening.h"
#include "platform/midi/JackQueue.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vez3 {

namespace {

// A closing output is still cleared every cycle until it is unregistered:
// left alone, its buffer would keep the last cycle's events and the other end
// would read them again.
constexpr int kFree = 0, kOutput = 1, kInput = 2, kClosing = 3;

struct OutHeader {
  uint32_t size;
};
struct InHeader {
  int32_t port;
  uint32_t size;
};

// libjack prints its complaints (a server that does not answer) on stderr;
// they are collected for the reason Open() gives instead.
thread_local std::string *jackErrors = nullptr;
void CollectError(const char *text) {
  if (jackErrors) {
    if (!jackErrors->empty()) *jackErrors += "; ";
    *jackErrors += text;
  }
}
void Silent(const char *) {}

} // namespace

JackMidiClient::JackMidiClient() { sem_init(&wake_, 0, 0); }

JackMidiClient::~JackMidiClient() {
  Close();
  sem_destroy(&wake_);
}

jack_client_t *JackMidiClient::OpenClient(const std::string &name, jack_status_t &status, std::string &complaints) {
  jackErrors = &complaints;
  jack_set_error_function(&CollectError);
  jack_set_info_function(&Silent);
  status = {};
  jack_client_t *client = jack_client_open(name.c_str(), JackNoStartServer, &status);
  jackErrors = nullptr;
  jack_set_error_function(&Silent);
  return client;
}

bool JackMidiClient::Open(const std::string &name, std::string &error) {
  Close();
  JackOpening::Opened ahead = JackOpening::Take(name);
  if (!ahead.taken) ahead.client = OpenClient(name, ahead.status, ahead.complaints);
  client_ = ahead.client;
  const jack_status_t status = ahead.status;
  const std::string &collected = ahead.complaints;
  if (!client_) {
    if (status & JackServerFailed) error = kNoServer;
    else if (status & JackNameNotUnique) error = "the JACK client name is taken";
    else error = "the JACK server refused the client";
    if (!collected.empty() && !(status & JackServerFailed)) error += " (" + collected + ")";
    return false;
  }
  gone_ = false;
  stop_ = false;
  input_ = MakeResidentQueue(kInputQueueBytes);
  jack_set_process_callback(client_, &JackMidiClient::Process, this);
  jack_set_xrun_callback(client_, &JackMidiClient::Xrun, this);
  jack_set_port_registration_callback(client_, &JackMidiClient::PortRegistered, this);
  jack_set_port_connect_callback(client_, &JackMidiClient::PortConnected, this);
  jack_on_info_shutdown(client_, &JackMidiClient::Shutdown, this);
  delivery_ = std::thread([this] { deliveryLoop(); });
  if (jack_activate(client_) != 0) {
    error = "the JACK client could not be activated";
    Close();
    return false;
  }
  return true;
}

void JackMidiClient::Close() {
  if (!client_) return;
  stop_ = true;
  sem_post(&wake_);
  if (delivery_.joinable()) delivery_.join();
  if (!gone_) {
    for (Slot &slot : slots_)
      if (slot.state != kFree && slot.port) {
        const int index = int(&slot - slots_);
        RemovePort(index);
      }
    jack_deactivate(client_);
    jack_client_close(client_);
    for (Slot &slot : slots_) {
      if (slot.queue) jack_ringbuffer_free(slot.queue);
      slot.queue = nullptr;
      slot.port = nullptr;
      slot.state = kFree;
    }
    if (input_) jack_ringbuffer_free(input_);
  } else {
    // The server is gone: libjack would touch the dead client's shared memory
    // while closing it. The client and its queues stay, unused, to the end;
    // the queues' pages go back to the system.
    static std::mutex keptMutex;
    static auto *kept = new std::vector<jack_ringbuffer_t *>; // never destroyed: held to the end
    std::lock_guard<std::mutex> lock(keptMutex);
    for (Slot &slot : slots_) {
      ReleaseQueuePages(slot.queue);
      if (slot.queue) kept->push_back(slot.queue);
      slot.state = kFree;
      slot.queue = nullptr;
      slot.port = nullptr;
    }
    ReleaseQueuePages(input_);
    if (input_) kept->push_back(input_);
  }
  input_ = nullptr;
  client_ = nullptr;
}

std::string JackMidiClient::Name() const { return client_ ? jack_get_client_name(client_) : std::string(); }

std::vector<std::string> JackMidiClient::Ports(bool destinations) {
  std::vector<std::string> names;
  if (!client_ || gone_) return names;
  const char **ports =
      jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, destinations ? JackPortIsInput : JackPortIsOutput);
  if (!ports) return names;
  const std::string own = Name() + ":";
  for (const char **p = ports; *p; ++p)
    if (std::strncmp(*p, own.c_str(), own.size()) != 0) names.emplace_back(*p);
  jack_free(ports);
  return names;
}

int JackMidiClient::addPort(const std::string &shortName, bool output, std::string &error) {
  std::lock_guard<std::mutex> lock(portsMutex_);
  if (!client_ || gone_) {
    error = "the JACK server is not reachable";
    return -1;
  }
  int index = -1;
  for (int i = 0; i < kMaxPorts; ++i)
    if (slots_[i].state == kFree && !slots_[i].port) {
      index = i;
      break;
    }
  if (index < 0) {
    error = "too many MIDI ports open";
    return -1;
  }
  // JACK wants port names unique within the client.
  std::string name = shortName;
  for (int k = 2; jack_port_by_name(client_, (Name() + ":" + name).c_str()); ++k) name = shortName + "-" + std::to_string(k);
  jack_port_t *port = jack_port_register(client_, name.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                         output ? JackPortIsOutput : JackPortIsInput, 0);
  if (!port) {
    error = "JACK refused the port \"" + name + "\"";
    return -1;
  }
  Slot &slot = slots_[index];
  slot.port = port;
  slot.queued = 0;
  slot.written = 0;
  slot.delivered = 0;
  if (output) {
    slot.queue = MakeResidentQueue(kOutputQueueBytes);
  }
  slot.state.store(output ? kOutput : kInput, std::memory_order_release);
  return index;
}

int JackMidiClient::AddOutput(const std::string &shortName, std::string &error) { return addPort(shortName, true, error); }
int JackMidiClient::AddInput(const std::string &shortName, std::string &error) { return addPort(shortName, false, error); }

bool JackMidiClient::waitCycles(uint64_t cycles, std::chrono::milliseconds timeout) {
  const uint64_t target = cycles_.load() + cycles;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (cycles_.load() < target) {
    if (gone_ || std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void JackMidiClient::RemovePort(int port) {
  if (port < 0 || port >= kMaxPorts) return;
  Slot &slot = slots_[port];
  if (slot.state == kOutput && !(keepUnconnected_ && !Connected(port)))
    WaitDelivered(port, std::chrono::milliseconds(2000));
  std::lock_guard<std::mutex> lock(portsMutex_);
  if (slot.state == kFree || !slot.port) return;
  slot.state.store(slot.state == kOutput ? kClosing : kFree, std::memory_order_release);
  if (gone_ || !client_) {
    slot.state = kFree;
    return;
  }
  // The process thread may be inside a cycle that still saw the port: let it end.
  waitCycles(2, std::chrono::milliseconds(500));
  jack_port_unregister(client_, slot.port);
  slot.state.store(kFree, std::memory_order_release);
  if (slot.queue) jack_ringbuffer_free(slot.queue);
  slot.queue = nullptr;
  slot.port = nullptr;
}

bool JackMidiClient::Connect(int port, const std::string &other, std::string &error, std::chrono::milliseconds wait) {
  if (port < 0 || port >= kMaxPorts || slots_[port].state == kFree || !client_ || gone_) {
    error = "the port is not open";
    return false;
  }
  Slot &slot = slots_[port];
  const std::string ours = jack_port_name(slot.port);
  const bool output = slot.state == kOutput;
  const int result = output ? jack_connect(client_, ours.c_str(), other.c_str())
                            : jack_connect(client_, other.c_str(), ours.c_str());
  if (result != 0 && result != EEXIST) {
    error = "JACK could not connect " + (output ? ours + " to " + other : other + " to " + ours);
    return false;
  }
  // The server takes the new graph at the start of a cycle: once two cycles
  // have passed since the connection was made, what we send arrives. A
  // synchronous server can run no cycle for seconds while a client opens or
  // closes beside another one. An input is connected all the same: what the
  // source writes in the first cycle that runs with the new graph reaches it.
  // An output is not: a message written in a cycle that began before the
  // connection would go nowhere.
  if (!waitCycles(2, wait) && (output || gone_)) {
    error = gone_ ? "the JACK server stopped"
                  : "the JACK server ran no cycle for " + std::to_string(wait.count()) + " ms after the connection";
    return false;
  }
  return true;
}

bool JackMidiClient::Connected(int port) {
  std::lock_guard<std::mutex> lock(portsMutex_);
  if (port < 0 || port >= kMaxPorts || slots_[port].state == kFree || !slots_[port].port || gone_) return false;
  return jack_port_connected(slots_[port].port) > 0;
}

void JackMidiClient::Disconnect(int port, const std::string &other) {
  if (port < 0 || port >= kMaxPorts || slots_[port].state == kFree || !client_ || gone_) return;
  Slot &slot = slots_[port];
  const std::string ours = jack_port_name(slot.port);
  if (slot.state == kOutput) jack_disconnect(client_, ours.c_str(), other.c_str());
  else jack_disconnect(client_, other.c_str(), ours.c_str());
}

bool JackMidiClient::Send(int port, const uint8_t *data, size_t n, std::string &error) {
  if (port < 0 || port >= kMaxPorts || slots_[port].state != kOutput) {
    ++refused_;
    error = "the MIDI output is not open";
    return false;
  }
  if (gone_) {
    ++refused_;
    error = "the JACK server stopped";
    return false;
  }
  if (n == 0) return true;
  Slot &slot = slots_[port];
  const OutHeader header{uint32_t(n)};
  if (jack_ringbuffer_write_space(slot.queue) < sizeof header + n) {
    ++refused_;
    error = n + sizeof header > kOutputQueueBytes ? "the message is larger than the MIDI output can take"
                                                   : "the MIDI output queue is full (the JACK server is not taking data)";
    return false;
  }
  // Only this thread writes the queue: the header and the bytes are both in
  // before the process thread sees the header (it checks the whole length).
  jack_ringbuffer_write(slot.queue, reinterpret_cast<const char *>(&header), sizeof header);
  jack_ringbuffer_write(slot.queue, reinterpret_cast<const char *>(data), n);
  ++slot.queued;
  return true;
}

bool JackMidiClient::WaitDelivered(int port, std::chrono::milliseconds timeout) {
  if (port < 0 || port >= kMaxPorts || slots_[port].state != kOutput) return true;
  Slot &slot = slots_[port];
  const uint64_t target = slot.queued.load();
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (slot.written.load() < target) {
    if (gone_ || std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

uint64_t JackMidiClient::Pending() const {
  uint64_t pending = 0;
  for (const Slot &slot : slots_) {
    if (slot.state.load(std::memory_order_acquire) != kOutput) continue;
    const uint64_t delivered = slot.delivered.load(std::memory_order_acquire);
    const uint64_t queued = slot.queued.load(std::memory_order_acquire);
    if (queued > delivered) pending += queued - delivered;
  }
  return pending;
}

void JackMidiClient::SetInputHandler(InputHandler handler) {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  handler_ = std::move(handler);
}

void JackMidiClient::SetShutdownHandler(std::function<void(const std::string &)> handler) {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  shutdownHandler_ = std::move(handler);
}

void JackMidiClient::SetPortsChangedHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lock(handlerMutex_);
  portsChangedHandler_ = std::move(handler);
}

JackMidiClient::Stats JackMidiClient::GetStats() const {
  Stats s;
  s.MessagesWritten = written_;
  s.BytesWritten = bytesWritten_;
  s.MessagesReceived = received_;
  s.BytesReceived = bytesReceived_;
  s.OutputRefused = refused_;
  s.OutputDropped = dropped_;
  s.InputOverruns = overruns_;
  s.Cycles = cycles_;
  s.Xruns = xruns_;
  s.Skipped = skipped_;
  s.DeliveryWakeups = wakeups_;
  return s;
}

// ------------------------------------------------------------ JACK's threads --

int JackMidiClient::Process(uint32_t nframes, void *self) { return static_cast<JackMidiClient *>(self)->process(nframes); }

int JackMidiClient::Xrun(void *self) {
  ++static_cast<JackMidiClient *>(self)->xruns_;
  return 0;
}

void JackMidiClient::PortRegistered(jack_port_id_t, int, void *self) { static_cast<JackMidiClient *>(self)->portsChanged(); }

void JackMidiClient::PortConnected(jack_port_id_t, jack_port_id_t, int, void *self) {
  static_cast<JackMidiClient *>(self)->portsChanged();
}

void JackMidiClient::portsChanged() {
  std::function<void()> handler;
  {
    std::lock_guard<std::mutex> lock(handlerMutex_);
    handler = portsChangedHandler_;
  }
  if (handler) handler();
}

void JackMidiClient::Shutdown(jack_status_t, const char *reason, void *self) {
  auto *me = static_cast<JackMidiClient *>(self);
  me->gone_ = true;
  sem_post(&me->wake_);
  std::function<void(const std::string &)> handler;
  {
    std::lock_guard<std::mutex> lock(me->handlerMutex_);
    handler = me->shutdownHandler_;
  }
  if (handler) handler(reason ? reason : "the JACK server stopped");
}

int JackMidiClient::process(uint32_t nframes) {
  // A cycle that began later than the last one ended was run without this
  // client: an asynchronous server goes on without a client that is late,
  // and what reached its inputs then was never read.
  const uint32_t start = jack_last_frame_time(client_);
  if (ranOnce_) {
    const uint32_t gap = start - lastFrame_ - lastFrames_;
    if (gap > 0 && gap < 0x80000000u) skipped_.fetch_add(std::max<uint32_t>(1, gap / nframes), std::memory_order_relaxed);
  }
  lastFrame_ = start;
  lastFrames_ = nframes;
  ranOnce_ = true;
  bool received = false;
  for (int i = 0; i < kMaxPorts; ++i) {
    Slot &slot = slots_[i];
    const int state = slot.state.load(std::memory_order_acquire);
    if (state == kOutput) {
      // This cycle began, so the last one ended: what it wrote was read by
      // the clients it is connected to. What this cycle writes is not known
      // to have arrived until the next one begins: a server that ends in
      // between may never run the reading clients.
      slot.delivered.store(slot.written.load(std::memory_order_relaxed), std::memory_order_release);
      writeOutput(slot, nframes);
    } else if (state == kClosing) {
      jack_midi_clear_buffer(jack_port_get_buffer(slot.port, nframes));
    } else if (state == kInput) {
      const uint64_t before = received_.load(std::memory_order_relaxed);
      readInput(i, slot, nframes);
      received = received || received_.load(std::memory_order_relaxed) != before;
    }
  }
  if (received) sem_post(&wake_);
  cycles_.fetch_add(1, std::memory_order_release);
  return 0;
}

void JackMidiClient::writeOutput(Slot &slot, uint32_t nframes) {
  void *buffer = jack_port_get_buffer(slot.port, nframes);
  jack_midi_clear_buffer(buffer);
  if (keepUnconnected_.load(std::memory_order_relaxed) && jack_port_connected(slot.port) == 0) return;
  bool wroteAny = false;
  for (;;) {
    OutHeader header;
    if (jack_ringbuffer_peek(slot.queue, reinterpret_cast<char *>(&header), sizeof header) < sizeof header) break;
    if (jack_ringbuffer_read_space(slot.queue) < sizeof header + header.size) break;
    jack_midi_data_t *space = nullptr;
    if (header.size <= jack_midi_max_event_size(buffer)) space = jack_midi_event_reserve(buffer, 0, header.size);
    if (!space) {
      if (wroteAny) break; // the cycle is full: the rest goes in the next one
      // Not even an empty cycle takes it: it can never go out.
      jack_ringbuffer_read_advance(slot.queue, sizeof header + header.size);
      ++dropped_;
      ++slot.written;
      continue;
    }
    jack_ringbuffer_read_advance(slot.queue, sizeof header);
    jack_ringbuffer_read(slot.queue, reinterpret_cast<char *>(space), header.size);
    wroteAny = true;
    written_.fetch_add(1, std::memory_order_relaxed);
    bytesWritten_.fetch_add(header.size, std::memory_order_relaxed);
    slot.written.fetch_add(1, std::memory_order_release);
  }
}

void JackMidiClient::readInput(int index, Slot &slot, uint32_t nframes) {
  void *buffer = jack_port_get_buffer(slot.port, nframes);
  const uint32_t count = jack_midi_get_event_count(buffer);
  for (uint32_t e = 0; e < count; ++e) {
    jack_midi_event_t event;
    if (jack_midi_event_get(&event, buffer, e) != 0 || event.size == 0) continue;
    const InHeader header{index, uint32_t(event.size)};
    if (jack_ringbuffer_write_space(input_) < sizeof header + event.size) {
      overruns_.fetch_add(1, std::memory_order_relaxed);
      continue;
    }
    jack_ringbuffer_write(input_, reinterpret_cast<const char *>(&header), sizeof header);
    jack_ringbuffer_write(input_, reinterpret_cast<const char *>(event.buffer), event.size);
    received_.fetch_add(1, std::memory_order_relaxed);
    bytesReceived_.fetch_add(event.size, std::memory_order_relaxed);
  }
}

void JackMidiClient::deliveryLoop() {
  for (;;) {
    // Asleep until the process thread has put something in the queue, or the
    // client closes: each of them posts, and a post made while this thread is
    // still draining is kept by the semaphore, so none is lost.
    while (sem_wait(&wake_) != 0 && errno == EINTR) {
    }
    wakeups_.fetch_add(1, std::memory_order_relaxed);
    // Posts made before the queue is drained below are answered by this one
    // drain: whatever they announced is in the queue already.
    while (sem_trywait(&wake_) == 0) {
    }
    for (;;) {
      InHeader header;
      if (jack_ringbuffer_peek(input_, reinterpret_cast<char *>(&header), sizeof header) < sizeof header) break;
      // The bytes follow the header; the process thread posts once both are in.
      if (jack_ringbuffer_read_space(input_) < sizeof header + header.size) break;
      jack_ringbuffer_read_advance(input_, sizeof header);
      std::vector<uint8_t> bytes(header.size);
      jack_ringbuffer_read(input_, reinterpret_cast<char *>(bytes.data()), header.size);
      InputHandler handler;
      {
        std::lock_guard<std::mutex> lock(handlerMutex_);
        handler = handler_;
      }
      if (handler) {
        try {
          handler(header.port, std::move(bytes));
        } catch (...) {
          // nothing may leave this thread
        }
      }
    }
    if (stop_) return;
  }
}

} // namespace vez3
