#pragma once
// A simulated Vez 3 for the end-to-end tests, written from the synthesizer's
// message formats: eight banks of 128 programs, an edit buffer and the global
// settings. It answers the identity request, the program request (05), the
// edit-buffer request (06) and the global-settings request (0E); it stores the
// program dumps (02) and edit-buffer dumps (03) it receives, applies NRPN
// changes to its edit buffer (global NRPNs 4096-4140 to its global table;
// sequence changes by its own reading of the sequence's byte map: tie words,
// parameter-track values by their destination's width) and loads a stored
// program into its edit buffer on bank select plus program change.
//
// It stands apart from the editor: nothing here includes the editor's headers
// (the build compiles it without them), so its global table, its reading of
// the sequence bytes, its program packing and its JACK client are its own,
// and a fault of the editor's cannot hide in a copy of it.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vez3::sim {

using Message = std::vector<std::uint8_t>;
using Program = std::array<std::uint8_t, 4096>;

// The synthesizer's memory and its answers, without any MIDI port.
class SimVez3 {
public:
  SimVez3();

  // The messages it sends back for one message it received (usually none).
  std::vector<Message> Receive(const Message &message);

  std::array<std::array<Program, 128>, 8> Banks;
  Program EditBuffer{};
  // Global values by position 0-51 of the dump data (lead bytes are made).
  std::array<int, 52> Global{};
  int Bank = 0;
  // Channel messages received, oldest first (the last few thousand).
  std::vector<Message> ChannelLog;
  // System-exclusive messages received, their first 16 bytes, oldest first,
  // and when each came (milliseconds since the synthesizer was made).
  std::vector<Message> SysexLog;
  std::vector<long long> SysexTimes;
  // Every system-exclusive message received, whole, oldest first (same
  // order and times as SysexLog; the oldest half goes past 16384).
  std::vector<Message> SysexFull;
  // User wavetable messages (F0 01 31 6A ...) received, whole, by the slot
  // byte they name (byte 7).
  std::map<int, Message> Wavetables;
  // The play list message (5C, 325 bytes) last received; sent back on a 5D request.
  Message PlayList;
  std::uint8_t SoftwareMajor = 1, SoftwareMinor = 6;

  // The synthesizer's own formats.
  static Message PackProgram(const Program &p);           // 4688 bytes
  static bool UnpackProgram(const Message &m, std::size_t from, Program &p);
  Message ProgramDump(int bank, int program) const;       // 02
  Message EditBufferDump() const;                         // 03
  Message GlobalDump() const;                             // 0F
  Message IdentityReply() const;
  // A program whose byte i is (i * 5 + seed) mod 128, category seed mod 26.
  static Program Sample(int seed);
  // Sample(seed) under a name of up to 20 characters, padded with spaces.
  static Program Named(int seed, const std::string &name);

private:
  void Controller(int controller, int value);
  std::chrono::steady_clock::time_point born_ = std::chrono::steady_clock::now();
  int nrpnMsb_ = 0, nrpnLsb_ = 0, valueMsb_ = 0;
};

// The simulated synthesizer as a client of the running JACK server, with a
// virtual input port "<name>:in" and an output port "<name>:out", or ports of
// the names given (the names a bridge gives a real synthesizer's ports: the
// client "a2j" with "Vez3 [24] (playback): Vez3 MIDI 2" and "... (capture):
// ..."). Answers leave from a thread of its own, after Delay milliseconds;
// Silent keeps it from answering at all.
class SimVez3Client {
public:
  explicit SimVez3Client(const std::string &name, const std::string &inPort = "in",
                         const std::string &outPort = "out");
  ~SimVez3Client();

  // The machine's state; lock Mutex() while touching it.
  SimVez3 &Synth() { return synth_; }
  std::mutex &Mutex() { return mutex_; }
  const std::string &Name() const { return name_; }

  std::atomic<int> Delay{0};
  std::atomic<bool> Silent{false};
  // Faults of a worn cable or a busy synthesizer, applied to the answers to
  // program requests (05): the next DropAnswers answers are left out, the
  // next CutAnswers are sent cut short (half the dump, then F7).
  std::atomic<int> DropAnswers{0};
  std::atomic<int> CutAnswers{0};
  // After this many more answers of any kind it falls silent (-1: never).
  std::atomic<int> AnswersBeforeSilence{-1};
  // The answer to the next program request for this slot (bank * 128 +
  // program) is left out, as a worn cable loses it (-1: none).
  std::atomic<int> DropAnswerForSlot{-1};
  // Program requests (05) as they arrived and program dumps as answers left,
  // in order: the slot (bank * 128 + program) and when (milliseconds since
  // the client was made); lock LogMutex() while reading them.
  struct Timed {
    int slot = 0;
    long long ms = 0;
  };
  std::vector<Timed> RequestsArrived, AnswersLeft;
  std::mutex &LogMutex() { return logMutex_; }
  // Messages received so far.
  std::atomic<int> Received{0};
  // Answers that its JACK client refused (queue full, server gone).
  std::atomic<int> SendFailures{0};
  // Why the client has no ports ("" when it has them).
  std::string Error;

  // Sends a message from the synthesizer as it is.
  void Send(const Message &message);
  // The user picks a program on the synthesizer: it loads it into its edit
  // buffer and sends the bank select and the program change.
  void Select(int bank, int program);

  class Jack; // its own JACK client: its input and output port

private:
  void OnBytes(const std::vector<uint8_t> &bytes);
  void Run();

  std::string name_;
  SimVez3 synth_;
  std::mutex mutex_;
  std::unique_ptr<Jack> jack_;
  Message partial_;
  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::deque<Message> queue_;
  std::mutex logMutex_;
  std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
  long long Ms() const;
  bool stop_ = false;
  std::thread worker_;
};

} // namespace vez3::sim
