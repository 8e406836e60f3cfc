/*
 * Passes received bytes and port changes from a system's threads to the installed callbacks, under
 * one mutex, and derives port numbers by hashing.
 */
#include "platform/midi/MidiSystem.h"

namespace vez3 {

void MidiSystem::SetReceiver(Receiver receiver) {
  std::lock_guard<std::mutex> lock(receiverMutex_);
  receiver_ = std::move(receiver);
}

void MidiSystem::Receive(int sink, MidiBytes bytes) {
  std::lock_guard<std::mutex> lock(receiverMutex_);
  // Runs under the lock, so once SetReceiver returns the old receiver is no longer running; a
  // receiver that calls SetReceiver would deadlock.
  if (receiver_) receiver_(sink, std::move(bytes));
}

void MidiSystem::SetPortsWatcher(std::function<void()> watcher) {
  std::lock_guard<std::mutex> lock(receiverMutex_);
  portsWatcher_ = std::move(watcher);
}

void MidiSystem::PortsChanged() {
  std::function<void()> watcher;
  {
    std::lock_guard<std::mutex> lock(receiverMutex_);
    watcher = portsWatcher_;
  }
  // Called on a copy, outside the lock, so the watcher may replace itself.
  if (watcher) watcher();
}

uint32_t MidiPortID(const std::string &api, const std::string &model, const std::string &name) {
  uint32_t h = 2166136261u; // FNV-1a
  auto add = [&h](const std::string &s) {
    for (unsigned char c : s) { h ^= c; h *= 16777619u; }
    // Keeps "ab" + "c" from hashing like "a" + "bc".
    h ^= 0xFF; h *= 16777619u; // separator
  };
  add(api);
  add(model);
  add(name);
  return h == 0 ? 1 : h;
}

} // namespace vez3
