#pragma once
// The ALSA sequencer's announcements of clients and ports that come and go
// (a USB device plugged or unplugged, a program that opens or closes its
// ports), heard on the sequencer's announce port by a client of our own. Its
// thread sleeps until the sequencer has something to say: nothing is polled.
//
// Plain C++ and libasound.
#include <functional>
#include <string>
#include <thread>

namespace vez3 {

class AlsaPortWatch {
public:
  // A port (client, port) came (gone false) or went (gone true); a client
  // that went takes every port it had (port -1). Called on the watch's thread.
  using Changed = std::function<void(int client, int port, bool gone)>;

  AlsaPortWatch() = default;
  ~AlsaPortWatch();
  AlsaPortWatch(const AlsaPortWatch &) = delete;
  AlsaPortWatch &operator=(const AlsaPortWatch &) = delete;

  // Opens the client under `name` and starts listening; false when the
  // sequencer cannot be reached (nothing is heard then).
  bool Start(const std::string &name, Changed changed);
  void Stop();

private:
  void run();

  void *seq_ = nullptr; // snd_seq_t
  int wake_ = -1;       // an eventfd that ends the thread's wait
  Changed changed_;
  std::thread thread_;
};

// The ALSA address RtMidi names a port by ("client:port 20:0"): false when
// the name carries none.
bool AlsaAddress(const std::string &rtName, int &client, int &port);

} // namespace vez3
