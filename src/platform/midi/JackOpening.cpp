#include "platform/midi/JackOpening.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <jack/jack.h>

#include "platform/midi/JackMidiClient.h"

namespace vez3::JackOpening {

namespace {

struct State {
  std::mutex mutex;
  std::condition_variable returned;
  bool running = false; // a helper is under way
  bool waiting = false; // what it opened waits to be taken
  std::string name;
  Opened opened;
};

// Never destroyed: a helper still waiting for a stopped server when the
// process ends writes into it.
State &S() {
  static auto *state = new State;
  return *state;
}

} // namespace

std::string ClientName(const std::string &clientName) { return clientName + "-" + std::to_string(::getpid()); }

void Begin(const std::string &name, std::function<void()> returned) {
  State &s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.running || s.waiting) return;
  try {
    // Left to run on its own: a server that never answers holds it to the
    // process's end, and nothing waits for it then.
    std::thread([name, returned = std::move(returned)] {
      Opened opened;
      opened.taken = true;
      opened.client = JackMidiClient::OpenClient(name, opened.status, opened.complaints);
      State &s = S();
      {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.opened = std::move(opened);
        s.running = false;
        s.waiting = true;
        s.returned.notify_all();
      }
      if (returned) returned();
    }).detach();
  } catch (const std::system_error &) {
    return;
  }
  s.running = true;
  s.name = name;
}

bool Settled() {
  State &s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.running;
}

Opened Take(const std::string &name) {
  State &s = S();
  std::unique_lock<std::mutex> lock(s.mutex);
  s.returned.wait(lock, [&s] { return !s.running; });
  if (!s.waiting) return {};
  s.waiting = false;
  Opened opened = std::move(s.opened);
  s.opened = Opened{};
  const bool same = s.name == name;
  lock.unlock();
  if (same) return opened;
  if (opened.client) jack_client_close(opened.client);
  return {};
}

} // namespace vez3::JackOpening
