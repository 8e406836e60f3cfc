#pragma once
// One JACK client carrying every MIDI port of a process, over libjack.
//
// Nothing handed to it is lost silently. Each output port has a queue of
// whole messages; the process callback writes into the cycle's port buffer
// only the messages that fit and keeps the rest, in order, for the next
// cycle. Received events go into one large queue that a thread of the client
// empties into the input handler; an event that does not fit is counted.
// A connection is only reported made once the process cycles run with it, so
// the first message sent after opening a port reaches the other end.
//
// Plain C++ and libjack: the editor, the simulated synthesizer and the test
// peer all use it.
#include <semaphore.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <jack/ringbuffer.h>
#include <jack/types.h>

namespace vez3 {

class JackMidiClient {
public:
  // Received bytes of one event of our input port `port`, on the client's
  // delivery thread (never on JACK's process thread).
  using InputHandler = std::function<void(int port, std::vector<uint8_t> bytes)>;

  struct Stats {
    uint64_t MessagesWritten = 0; // written into a cycle's port buffer
    uint64_t BytesWritten = 0;
    uint64_t MessagesReceived = 0;
    uint64_t BytesReceived = 0;
    uint64_t OutputRefused = 0;   // Send() answered false
    uint64_t OutputDropped = 0;   // queued, but larger than any cycle's port buffer
    uint64_t InputOverruns = 0;   // received events that found the input queue full
    uint64_t Cycles = 0;
    uint64_t Xruns = 0;           // cycles the server reported late
    uint64_t Skipped = 0;         // cycles the server ran without this client (its frame time jumped)
    uint64_t DeliveryWakeups = 0; // times the delivery thread woke (it sleeps while nothing arrives)
  };

  // Sizes of the queues, in bytes: an output queue holds a whole bank of
  // program dumps several times over, the input queue several banks.
  static constexpr size_t kOutputQueueBytes = 4u << 20;
  static constexpr size_t kInputQueueBytes = 8u << 20;
  static constexpr int kMaxPorts = 32;

  JackMidiClient();
  ~JackMidiClient();
  JackMidiClient(const JackMidiClient &) = delete;
  JackMidiClient &operator=(const JackMidiClient &) = delete;

  // What Open() says when no server runs.
  static constexpr const char *kNoServer = "no JACK server running";

  // Opens the client on the server that JACK_DEFAULT_SERVER names (else the
  // default one); never starts a server. False with JACK's reason. A client
  // of that name opened ahead (JackOpening) is taken instead.
  bool Open(const std::string &name, std::string &error);
  // Opens a bare client of that name as Open() does, from any thread; what
  // libjack says meanwhile is gathered into `complaints`. Null when it did
  // not open.
  static jack_client_t *OpenClient(const std::string &name, jack_status_t &status, std::string &complaints);
  // Closes the client and every port; leaves a client whose server went away
  // unclosed (libjack cannot close it safely), so it is safe to call then.
  void Close();
  bool IsOpen() const { return client_ != nullptr; }
  // The server stopped or threw us out.
  bool ServerGone() const { return gone_.load(); }
  // The name the server gave the client (it may add a suffix).
  std::string Name() const;

  // MIDI ports of every client but this one, as "client:port": destinations
  // are ports we can write to, sources ports we can read from.
  std::vector<std::string> Ports(bool destinations);

  // Our own ports: a number, or -1 with the reason.
  int AddOutput(const std::string &shortName, std::string &error);
  int AddInput(const std::string &shortName, std::string &error);
  // Waits (bounded) until what was queued on an output left, then removes the
  // port; an output kept while unconnected that has no connection does not wait.
  void RemovePort(int port);

  // Connects our output to a destination or a source to our input, and waits
  // until the process cycles run with the connection (at most `wait`). An
  // output whose cycles did not come in that time is not connected; an input
  // is.
  bool Connect(int port, const std::string &other, std::string &error,
               std::chrono::milliseconds wait = std::chrono::milliseconds(2000));
  void Disconnect(int port, const std::string &other);
  // Whether our port is connected to anything now.
  bool Connected(int port);

  // Queues one whole message on an output port. False (and counted) when it
  // cannot go: queue full, message larger than the queue, port or server gone.
  bool Send(int port, const uint8_t *data, size_t n, std::string &error);
  // Waits until every message queued on the port was written into a cycle.
  bool WaitDelivered(int port, std::chrono::milliseconds timeout);
  // Messages Send() took that are not known to have arrived (no cycle has
  // written them, or the cycle that did is the last one seen), over every
  // output. Once the server is gone these never will be.
  uint64_t Pending() const;

  void SetInputHandler(InputHandler handler);
  // Called once, from a thread of libjack, when the server goes away.
  void SetShutdownHandler(std::function<void(const std::string &)> handler);
  // With `keep`, an output whose connections are all gone (the port at the
  // other end went away, or was disconnected) writes nothing: what is queued
  // stays queued, counted by Pending(), instead of leaving for nowhere.
  void KeepWhileUnconnected(bool keep) { keepUnconnected_ = keep; }
  // Called from libjack's notification thread (never the process thread)
  // each time a port of any client is registered or unregistered, or a
  // connection made or broken: a device unplugged, a bridge or another
  // client ended or came. It must not call back into JACK.
  void SetPortsChangedHandler(std::function<void()> handler);

  Stats GetStats() const;

private:
  struct Slot {
    std::atomic<int> state{0}; // 0 free, 1 output, 2 input; read by the process thread
    jack_port_t *port = nullptr;
    jack_ringbuffer_t *queue = nullptr; // outputs: [uint32 size][bytes]...
    std::atomic<uint64_t> queued{0};    // messages put into the queue
    std::atomic<uint64_t> written{0};   // messages taken out by the process thread
    std::atomic<uint64_t> delivered{0}; // of those, the ones written in a cycle that has ended
  };

  static int Process(uint32_t nframes, void *self);
  static void Shutdown(jack_status_t, const char *reason, void *self);
  static int Xrun(void *self);
  static void PortRegistered(jack_port_id_t, int, void *self);
  static void PortConnected(jack_port_id_t, jack_port_id_t, int, void *self);
  void portsChanged();
  int process(uint32_t nframes);
  void writeOutput(Slot &slot, uint32_t nframes);
  void readInput(int index, Slot &slot, uint32_t nframes);
  void deliveryLoop();
  int addPort(const std::string &shortName, bool output, std::string &error);
  bool waitCycles(uint64_t cycles, std::chrono::milliseconds timeout);

  jack_client_t *client_ = nullptr;
  Slot slots_[kMaxPorts];
  jack_ringbuffer_t *input_ = nullptr; // [int32 port][uint32 size][bytes]...
  std::atomic<bool> gone_{false};
  std::atomic<bool> keepUnconnected_{false};
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> cycles_{0}, xruns_{0}, skipped_{0};
  // The frame time and length of the last cycle the process callback ran in
  // (process thread only).
  uint32_t lastFrame_ = 0, lastFrames_ = 0;
  bool ranOnce_ = false;
  std::atomic<uint64_t> written_{0}, bytesWritten_{0}, received_{0}, bytesReceived_{0};
  std::atomic<uint64_t> refused_{0}, dropped_{0}, overruns_{0}, wakeups_{0};
  // Posted by the process thread after input and by Close(); a semaphore,
  // since the process thread must not wait for a lock.
  sem_t wake_;
  std::mutex portsMutex_;          // serialises port changes (never taken by the process thread)
  std::mutex handlerMutex_;
  InputHandler handler_;
  std::function<void(const std::string &)> shutdownHandler_;
  std::function<void()> portsChangedHandler_;
  std::thread delivery_;
};

} // namespace vez3
