#pragma once
#include "platform/midi/AlsaPortWatch.h"
#include "platform/midi/JackMidiClient.h"
#include "platform/midi/MidiSystem.h"
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

class RtMidiIn;
class RtMidiOut;

namespace vez3 {

// The MIDI system of Linux: the JACK server's ports when one runs, through one
// JACK client of our own (JackMidiClient: nothing lost, nothing dropped
// silently), and the ALSA sequencer's ports through RtMidi when the machine
// has one; both when both answer. Our clients are named after the client name
// and this process, and our own ports are never listed.
class RtMidiSystem : public MidiSystem {
public:
  RtMidiSystem();
  ~RtMidiSystem() override;

  bool Start(const std::string &clientName) override;
  void Stop() override;
  bool Running() const override;
  std::string Problems() const override;
  Absence NoMidi() const override;
  std::string Ended() override;

  std::vector<MidiPortInfo> Destinations() override;
  std::vector<MidiPortInfo> Sources() override;

  bool OpenOutput(uint32_t destination, std::string &error) override;
  void CloseOutput(uint32_t destination) override;
  bool Send(uint32_t destination, const MidiBytes &message, std::string &error) override;

  bool OpenInput(int sink, uint32_t source, std::string &error) override;
  void CloseInput(int sink) override;

  bool OutputLive(uint32_t destination) override;
  bool InputLive(int sink) override;
  bool WaitDelivered(std::chrono::milliseconds timeout) override;
  uint64_t NotYetLeft() override;
  Losses TakeLosses() override;
  uint64_t LostCycles() override;
  uint64_t SkippedCycles() override;

  bool HasJack() const;
  bool HasAlsa() const;
  // The client-name prefix of every RtMidi object of this process.
  std::string OwnClientName() const;

  // Why the ALSA sequencer did not answer.
  enum class AlsaLack { None, Missing, NoAccess, Failed, NotBuilt };

  // Splits a port name as RtMidi gives it ("client:port", ALSA adding
  // " client-number:port-number") into model and name; the numbers are dropped.
  static void SplitPortName(const std::string &rtName, std::string &model, std::string &name);

private:
  struct Api;
  struct PortRef;
  struct Output;
  struct Input;

  std::vector<MidiPortInfo> listLocked(bool destinations);
  bool findLocked(bool destinations, uint32_t id, PortRef &ref);
  bool locateLocked(bool destinations, uint32_t id, PortRef &ref, unsigned &position);
  bool ownModel(const std::string &model) const;
  Absence noMidiLocked() const;
  // Puts away the objects of a JACK server that stopped; true when it did.
  bool jackGoneLocked();
  static void onInput(double, std::vector<unsigned char> *message, void *user);
  void onJackInput(int port, std::vector<uint8_t> bytes);
  void closeInput(std::unique_ptr<Input> input);
  // The ALSA sequencer announced a port (or a whole client: port -1) gone or come.
  void onAlsaPort(int client, int port, bool gone);

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Api>> apis_;
  std::map<uint32_t, PortRef> destinations_;
  std::map<uint32_t, PortRef> sources_;
  std::map<uint32_t, std::unique_ptr<Output>> outputs_;
  std::map<int, std::unique_ptr<Input>> inputs_;
  std::string own_;
  std::string problems_;
  // Why each service is missing (JACK's reason, "" when it answered), and
  // whether neither answers.
  std::string jackProblem_;
  AlsaLack alsaLack_ = AlsaLack::None;
  bool absent_ = false;
  bool running_ = false;
  bool jackWatch_ = false; // the JACK server's socket can be watched
  std::unique_ptr<JackMidiClient> jack_;
  std::unique_ptr<AlsaPortWatch> alsaWatch_;
  // What the JACK client took and never sent before its server ended.
  uint64_t leftBehind_ = 0;
  std::array<std::atomic<int>, JackMidiClient::kMaxPorts> jackSinks_{}; // our JACK input port -> sink
  JackMidiClient::Stats jackReported_{}; // losses already reported
};

} // namespace vez3
