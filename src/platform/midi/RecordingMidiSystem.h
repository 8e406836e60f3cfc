#pragma once
#include "platform/midi/MidiSystem.h"
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace vez3 {

// A MIDI system for tests: ports are made up by the test, what is sent is
// recorded byte-exact and in order, and received bytes are injected as if a
// source had sent them. By default sends go out at once on the caller's
// thread without pacing; SetImmediate(false) sends them through the paced
// output queue as the real system does.
class RecordingMidiSystem : public MidiSystem {
public:
  struct Message {
    uint32_t destination;
    MidiBytes bytes;
    std::chrono::steady_clock::time_point when;
  };

  RecordingMidiSystem();

  // ---- the made-up ports ----
  uint32_t AddDestination(const std::string &model, const std::string &name);
  uint32_t AddSource(const std::string &model, const std::string &name);
  // The port vanishes: it is no longer listed, opening it fails, sends to it fail.
  void RemovePort(uint32_t id);
  // Start fails as on a machine without MIDI.
  void SetAvailable(bool available) { available_ = available; }
  void SetImmediate(bool immediate) { immediate_ = immediate; }
  // Every send fails from now on (or works again).
  void SetFailSends(bool fail) { failSends_ = fail; }
  // Every port refuses to open, and so every send, with this reason ("": they open).
  void SetOpenFailure(const std::string &reason);
  // Sends are taken but held, as by a server that stopped taking its turns;
  // released, they leave in order.
  void SetHoldSends(bool hold);
  // The server lost a cycle (an xrun).
  void LoseCycle() { ++lostCycles_; }
  // The server ran a cycle without our client.
  void SkipCycle() { ++skippedCycles_; }

  // ---- what was sent ----
  // Whole messages as they left, in order.
  std::vector<Message> Sent() const;
  // All bytes sent to a destination (or to every destination: 0), joined.
  MidiBytes SentBytes(uint32_t destination = 0) const;
  // Blocks as the program handed them over, before joining.
  std::vector<std::pair<uint32_t, MidiBytes>> HandedOverBlocks() const;
  void ClearSent();
  // Destinations opened ahead of sending, in order (closed ones removed).
  std::vector<uint32_t> OpenOutputs() const;

  // ---- what is received ----
  // Bytes as if `source` had sent them (any thread); they reach every input
  // opened on that source through the layer's input queue.
  void Inject(uint32_t source, const MidiBytes &bytes);
  // The source each open input listens to (0: none).
  uint32_t InputSource(int sink) const;

  // MidiSystem
  bool Start(const std::string &clientName) override;
  void Stop() override;
  bool Running() const override;
  std::string Problems() const override;
  std::vector<MidiPortInfo> Destinations() override;
  std::vector<MidiPortInfo> Sources() override;
  bool OpenOutput(uint32_t destination, std::string &error) override;
  void CloseOutput(uint32_t destination) override;
  bool Send(uint32_t destination, const MidiBytes &message, std::string &error) override;
  bool OpenInput(int sink, uint32_t source, std::string &error) override;
  void CloseInput(int sink) override;
  bool Immediate() const override { return immediate_; }
  uint64_t NotYetLeft() override;
  uint64_t LostCycles() override { return lostCycles_; }
  uint64_t SkippedCycles() override { return skippedCycles_; }
  void HandedOver(uint32_t destination, const MidiBytes &bytes) override;

  std::string ClientName() const;

private:
  mutable std::mutex mutex_;
  std::vector<MidiPortInfo> destinations_, sources_;
  std::vector<Message> sent_, held_;
  bool holdSends_ = false;
  std::atomic<uint64_t> lostCycles_{0};
  std::atomic<uint64_t> skippedCycles_{0};
  std::vector<std::pair<uint32_t, MidiBytes>> handed_;
  std::vector<uint32_t> openOutputs_;
  std::map<int, uint32_t> inputs_;
  std::string clientName_;
  bool running_ = false;
  bool available_ = true;
  bool immediate_ = true;
  bool failSends_ = false;
  std::string openFailure_;
};

} // namespace vez3
