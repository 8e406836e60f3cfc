#include "SimVez3.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <semaphore.h>

#include "platform/midi/JackQueue.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>

namespace vez3::sim {

namespace {
constexpr std::uint8_t kHeader[] = {0xF0, 0x01, 0x31};
constexpr std::size_t kPacked = 4688;

Message Header(std::uint8_t command) {
  Message m(std::begin(kHeader), std::end(kHeader));
  m.push_back(command);
  return m;
}

// The offset an NRPN number stands for: the number itself, except the gate
// source, sent as 316 and kept at 301.
int OffsetOf(int number) { return number == 316 ? 301 : number; }

bool Wide(int offset) { return offset == 3 || offset == 4 || offset == 5 || offset == 52; }

// The global settings as the synthesizer keeps them: each setting's NRPN
// number and its position in the data of the global-settings dump (lead bytes
// at 0, 8, 16, ... hold no setting; 23 has no number). In dump order.
struct GlobalSetting {
  int position, nrpn;
};
constexpr GlobalSetting kGlobalSettings[] = {
    {1, 4097},  {2, 4096},  {3, 4098},  {4, 4099},  {5, 4100},  {6, 4101},  {7, 4102},  // tuning, channel, clock
    {9, 4103},  {10, 4104}, {11, 4107}, {12, 4105}, {13, 4106}, {14, 4116}, {15, 4117}, // MIDI routing
    {17, 4112}, {18, 4108}, {19, 4109}, {20, 4110}, {21, 4119}, {22, 4120},             // arp notes, local, pots, pedal
    {25, 4121}, {26, 4122}, {27, 4115}, {28, 4123}, {29, 4114}, {30, 4113}, {31, 4118}, // foot switch, tunings, curves
    {33, 4124},                                                                         // arpeggiator beat sync
    {34, 4133}, {35, 4134}, {36, 4135}, {37, 4136},                                     // CV in offset 1-4
    {38, 4125}, {39, 4126}, {41, 4127}, {42, 4128},                                     // CV in scale 1-4
    {43, 4137}, {44, 4138}, {45, 4139}, {46, 4140},                                     // CV out offset 1-4
    {47, 4129}, {49, 4130}, {50, 4131}, {51, 4132},                                     // CV out scale 1-4
};

// The dump position of a global NRPN number, -1 for a number of no setting.
int GlobalPosition(int nrpn) {
  for (const GlobalSetting &g : kGlobalSettings)
    if (g.nrpn == nrpn) return g.position;
  return -1;
}

constexpr int kSequenceBase = 445, kSequencePage = 912;

// The synthesizer's own reading of a sequence change, by its byte map (kept
// apart from the editor's code, so that the end-to-end tests compare two
// readings): four pages of 912 bytes from byte 445. In a page, relative to
// its start: the tie flags of steps 0-7 of track t at 48 + t and of steps
// 8-15 at 64 + t; plane P1 (notes of lanes 0-2, low bytes of parameter
// tracks 3-15) at 144 + 16t + step; plane P3 (durations, high bytes of
// parameter tracks) 512 bytes further on.
void ApplySequenceChange(Program &p, int offset, int value) {
  if (offset < kSequenceBase || offset >= int(p.size())) return;
  const auto byte = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
  const int rel = (offset - kSequenceBase) % kSequencePage;
  const bool inPage = offset < kSequenceBase + 4 * kSequencePage;
  if (inPage && rel >= 48 && rel <= 50) {
    // A note lane's tie word: its two tie bytes of the page, the first low.
    p[std::size_t(offset)] = std::uint8_t(value & 0xFF);
    p[std::size_t(offset + 16)] = std::uint8_t((value >> 8) & 0xFF);
    return;
  }
  if (inPage && rel >= 144 + 16 * 3 && rel < 144 + 16 * 16) {
    // A parameter track's value, sent whole under its low byte; its width
    // follows the track's destination (byte 358 + track).
    const int track = (rel - 144) / 16, destination = p[std::size_t(358 + track)];
    if (destination < 100) { // 0 to 1022 over the low and the high byte
      const int high = std::clamp(value, 0, 0xFFFF) / 256;
      p[std::size_t(offset + 512)] = std::uint8_t(high);
      p[std::size_t(offset)] = std::uint8_t(value - 256 * high);
    } else if (destination <= 107) { // one byte
      p[std::size_t(offset)] = byte(value);
    } else { // notes and controllers: the value with bit 7 set
      p[std::size_t(offset)] = byte(value + 128);
    }
    return;
  }
  p[std::size_t(offset)] = byte(value); // every other byte: as it comes
}
} // namespace

Program SimVez3::Sample(int seed) {
  Program p{};
  for (int i = 0; i < 4096; ++i) p[i] = static_cast<std::uint8_t>((i * 5 + seed) % 128);
  p[341] = static_cast<std::uint8_t>(seed % 26);
  return p;
}

Program SimVez3::Named(int seed, const std::string &name) {
  Program p = Sample(seed);
  for (int i = 0; i < 20; ++i) p[321 + i] = static_cast<std::uint8_t>(i < int(name.size()) ? name[i] : ' ');
  return p;
}

SimVez3::SimVez3() {
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p) Banks[b][p] = Sample(1000 + b * 128 + p);
  EditBuffer = Sample(7);
  for (int i = 0; i < 52; ++i) Global[i] = i % 8 == 0 ? 0 : i;
  Global[3] = 1;     // MIDI channel 1
  Global[34] = 200;  // a CV offset above 127 needs its lead byte
}

Message SimVez3::PackProgram(const Program &p) {
  Message out;
  out.reserve(kPacked);
  for (int g = 0; g < 586; ++g) {
    std::uint8_t lead = 0;
    std::uint8_t seven[7];
    for (int k = 0; k < 7; ++k) {
      int i = g * 7 + k;
      std::uint8_t b = i < 4096 ? p[i] : 0;
      if (b & 0x80) lead |= static_cast<std::uint8_t>(1u << k);
      seven[k] = b & 0x7F;
    }
    out.push_back(lead);
    out.insert(out.end(), seven, seven + 7);
  }
  return out;
}

bool SimVez3::UnpackProgram(const Message &m, std::size_t from, Program &p) {
  if (m.size() < from + kPacked + 1) return false;
  for (int g = 0; g < 586; ++g) {
    std::uint8_t lead = m[from + g * 8];
    for (int k = 0; k < 7; ++k) {
      int i = g * 7 + k;
      if (i >= 4096) break;
      p[i] = static_cast<std::uint8_t>((m[from + g * 8 + 1 + k] & 0x7F) | (((lead >> k) & 1) << 7));
    }
  }
  return true;
}

Message SimVez3::ProgramDump(int bank, int program) const {
  Message m = Header(0x02);
  m.push_back(static_cast<std::uint8_t>(bank));
  m.push_back(static_cast<std::uint8_t>(program));
  Message packed = PackProgram(Banks[bank][program]);
  m.insert(m.end(), packed.begin(), packed.end());
  m.push_back(0xF7);
  return m;
}

Message SimVez3::EditBufferDump() const {
  Message m = Header(0x03);
  Message packed = PackProgram(EditBuffer);
  m.insert(m.end(), packed.begin(), packed.end());
  m.push_back(0xF7);
  return m;
}

Message SimVez3::GlobalDump() const {
  Message m = Header(0x0F);
  for (int lead = 0; lead < 52; lead += 8) {
    std::uint8_t bits = 0;
    for (int k = 0; k < 7 && lead + 1 + k < 52; ++k)
      if (Global[lead + 1 + k] & 0x80) bits |= static_cast<std::uint8_t>(1u << k);
    m.push_back(bits);
    for (int k = 0; k < 7 && lead + 1 + k < 52; ++k)
      m.push_back(static_cast<std::uint8_t>(Global[lead + 1 + k] & 0x7F));
  }
  m.push_back(0xF7);
  return m;
}

Message SimVez3::IdentityReply() const {
  return {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x31, 0x00, 0x00, 0x00,
          SoftwareMajor, SoftwareMinor, 0x00, 0x00, 0xF7};
}

void SimVez3::Controller(int controller, int value) {
  switch (controller) {
  case 99: nrpnMsb_ = value; break;
  case 98: nrpnLsb_ = value; break;
  case 6: valueMsb_ = value; break;
  case 38: {
    int number = nrpnMsb_ * 128 + nrpnLsb_, v = valueMsb_ * 128 + value;
    if (number >= 4096) {
      // A global setting: its value goes to its place in the global table.
      if (const int position = GlobalPosition(number); position >= 0) Global[std::size_t(position)] = v & 0xFF;
      break;
    }
    int offset = OffsetOf(number);
    if (offset >= kSequenceBase) {
      ApplySequenceChange(EditBuffer, offset, v);
    } else if (Wide(offset)) {
      EditBuffer[offset] = static_cast<std::uint8_t>(v & 0xFF);
      EditBuffer[offset == 52 ? 53 : offset + 3] = static_cast<std::uint8_t>(v >> 8);
    } else {
      EditBuffer[offset] = static_cast<std::uint8_t>(v & 0xFF);
    }
    break;
  }
  case 32:
    if (value < 8) Bank = value;
    break;
  default: break;
  }
}

std::vector<Message> SimVez3::Receive(const Message &m) {
  if (m.empty()) return {};
  std::uint8_t s = m[0];
  if (s >= 0x80 && s < 0xF0) {
    ChannelLog.push_back(m);
    if (ChannelLog.size() > 8192) ChannelLog.erase(ChannelLog.begin(), ChannelLog.begin() + 4096);
  }
  if ((s & 0xF0) == 0xB0 && m.size() >= 3) {
    Controller(m[1], m[2]);
    return {};
  }
  if ((s & 0xF0) == 0xC0 && m.size() >= 2) {
    if (m[1] < 128) EditBuffer = Banks[Bank][m[1]];
    return {};
  }
  if (s != 0xF0 || m.back() != 0xF7) return {};
  SysexLog.push_back(m.size() > 16 ? Message(m.begin(), m.begin() + 16) : m);
  SysexTimes.push_back(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - born_).count());
  SysexFull.push_back(m);
  if (SysexFull.size() > 16384) SysexFull.erase(SysexFull.begin(), SysexFull.begin() + 8192);
  if (SysexLog.size() > 4096) {
    SysexLog.erase(SysexLog.begin(), SysexLog.begin() + 2048);
    SysexTimes.erase(SysexTimes.begin(), SysexTimes.begin() + 2048);
  }
  if (m.size() == 6 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01) return {IdentityReply()};
  if (m.size() < 5 || m[1] != 0x01 || m[2] != 0x31) return {};
  switch (m[3]) {
  case 0x05:
    if (m.size() == 7 && m[4] < 8 && m[5] < 128) return {ProgramDump(m[4], m[5])};
    return {};
  case 0x06: return {EditBufferDump()};
  case 0x6A:
    if (m.size() >= 16) Wavetables[m[7]] = m;
    return {};
  case 0x5C:
    if (m.size() == 325) PlayList = m;
    return {};
  case 0x5D:
    if (PlayList.empty()) return {};
    return {PlayList};
  case 0x0E: return {GlobalDump()};
  case 0x02:
    if (m.size() == 4695 && m[4] < 8 && m[5] < 128) UnpackProgram(m, 6, Banks[m[4]][m[5]]);
    return {};
  case 0x03:
    if (m.size() == 4693) UnpackProgram(m, 4, EditBuffer);
    return {};
  default: return {};
  }
}

// ------------------------------------------------------------- JACK client --

// The synthesizer's own JACK client: a MIDI input "in" and output "out". What
// arrives goes, event by event, through a queue to a thread of its own, which
// hands it on; what it sends waits in a queue of whole messages, and each
// cycle writes those that fit and keeps the rest, in order, for the next.
class SimVez3Client::Jack {
public:
  using Handler = std::function<void(const std::vector<uint8_t> &)>;

  // Opens the client on the server JACK_DEFAULT_SERVER names (never starts
  // one) with its input and output port; `error` says why when it has no ports.
  Jack(const std::string &name, const std::string &inPort, const std::string &outPort, Handler handler,
       std::string &error)
      : handler_(std::move(handler)) {
    sem_init(&wake_, 0, 0);
    jack_status_t status{};
    client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!client_) {
      error = status & JackServerFailed ? "no JACK server running" : "the JACK server refused the client";
      return;
    }
    in_ = jack_port_register(client_, inPort.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out_ = jack_port_register(client_, outPort.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (!in_ || !out_) {
      error = "JACK refused the ports";
      return;
    }
    received_ = MakeResidentQueue(kInputBytes);
    sending_ = MakeResidentQueue(kOutputBytes);
    jack_set_process_callback(client_, &Jack::Process, this);
    jack_on_shutdown(client_, &Jack::Shutdown, this);
    delivery_ = std::thread([this] { Deliver(); });
    if (jack_activate(client_) != 0) {
      error = "the JACK client could not be activated";
      return;
    }
    // Ready once the server runs its cycles with the client. A synchronous
    // server runs none for seconds while a client that opened or closed just
    // before (the fixture's check that the server answers, a client of the
    // last test step) settles; whatever the test does next starts after that.
    const auto until = std::chrono::steady_clock::now() + kFirstCycles;
    while (cycles_.load() < 2 && !gone_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (cycles_.load() < 2)
      error = gone_ ? "the JACK server ended as the client started"
                    : "the JACK server ran no cycle with the client within " +
                          std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kFirstCycles).count()) +
                          " s of its start";
    else ready_ = true;
  }

  ~Jack() {
    stop_ = true;
    sem_post(&wake_);
    if (delivery_.joinable()) delivery_.join();
    if (client_ && !gone_) {
      jack_deactivate(client_);
      jack_client_close(client_);
      if (received_) jack_ringbuffer_free(received_);
      if (sending_) jack_ringbuffer_free(sending_);
    } else if (client_) {
      // The server went away: closing would touch its unmapped memory. The
      // client and its queues are kept, unused, to the end of the process.
      static std::mutex keptMutex;
      static auto *kept = new std::vector<void *>; // never destroyed
      std::lock_guard<std::mutex> lock(keptMutex);
      kept->insert(kept->end(), {client_, received_, sending_});
    }
    sem_destroy(&wake_);
  }

  bool Ready() const { return ready_; }

  // Queues one whole message on "out"; false when it cannot go.
  bool Send(const Message &m) {
    if (!ready_ || gone_) return false;
    if (m.empty()) return true;
    std::lock_guard<std::mutex> lock(sendMutex_); // answers and the user's own messages
    const std::uint32_t size = std::uint32_t(m.size());
    if (jack_ringbuffer_write_space(sending_) < sizeof size + m.size()) return false;
    // The size goes in last of the two writes the reader looks for together.
    jack_ringbuffer_write(sending_, reinterpret_cast<const char *>(&size), sizeof size);
    jack_ringbuffer_write(sending_, reinterpret_cast<const char *>(m.data()), m.size());
    return true;
  }

private:
  static constexpr std::size_t kInputBytes = 8u << 20, kOutputBytes = 4u << 20;
  // Longer than the tests' server waits for a client (jackd -t 10000).
  static constexpr std::chrono::seconds kFirstCycles{30};

  static int Process(jack_nframes_t frames, void *self) {
    static_cast<Jack *>(self)->Cycle(frames);
    return 0;
  }
  static void Shutdown(void *self) {
    auto *me = static_cast<Jack *>(self);
    me->gone_ = true;
    sem_post(&me->wake_);
  }

  void Cycle(jack_nframes_t frames) {
    cycles_.fetch_add(1, std::memory_order_release);
    // In: every event of the cycle, [size][bytes], for the delivery thread.
    void *in = jack_port_get_buffer(in_, frames);
    bool got = false;
    for (std::uint32_t e = 0, n = jack_midi_get_event_count(in); e < n; ++e) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, in, e) != 0 || event.size == 0) continue;
      const std::uint32_t size = std::uint32_t(event.size);
      if (jack_ringbuffer_write_space(received_) < sizeof size + size) continue; // a full queue: lost
      jack_ringbuffer_write(received_, reinterpret_cast<const char *>(&size), sizeof size);
      jack_ringbuffer_write(received_, reinterpret_cast<const char *>(event.buffer), size);
      got = true;
    }
    if (got) sem_post(&wake_);
    // Out: the whole messages that fit into this cycle.
    void *out = jack_port_get_buffer(out_, frames);
    jack_midi_clear_buffer(out);
    bool wrote = false;
    for (;;) {
      std::uint32_t size = 0;
      if (jack_ringbuffer_peek(sending_, reinterpret_cast<char *>(&size), sizeof size) < sizeof size) break;
      if (jack_ringbuffer_read_space(sending_) < sizeof size + size) break;
      jack_midi_data_t *space = size <= jack_midi_max_event_size(out) ? jack_midi_event_reserve(out, 0, size) : nullptr;
      if (!space && wrote) break; // the rest goes in the next cycle
      jack_ringbuffer_read_advance(sending_, sizeof size);
      if (!space) { // larger than any cycle takes: it can never go
        jack_ringbuffer_read_advance(sending_, size);
        continue;
      }
      jack_ringbuffer_read(sending_, reinterpret_cast<char *>(space), size);
      wrote = true;
    }
  }

  void Deliver() {
    for (;;) {
      timespec until{};
      clock_gettime(CLOCK_REALTIME, &until);
      until.tv_nsec += 50'000'000;
      if (until.tv_nsec >= 1'000'000'000) {
        until.tv_sec += 1;
        until.tv_nsec -= 1'000'000'000;
      }
      sem_timedwait(&wake_, &until);
      for (;;) {
        std::uint32_t size = 0;
        if (jack_ringbuffer_peek(received_, reinterpret_cast<char *>(&size), sizeof size) < sizeof size) break;
        if (jack_ringbuffer_read_space(received_) < sizeof size + size) break;
        jack_ringbuffer_read_advance(received_, sizeof size);
        std::vector<uint8_t> bytes(size);
        jack_ringbuffer_read(received_, reinterpret_cast<char *>(bytes.data()), size);
        handler_(bytes);
      }
      if (stop_) return;
    }
  }

  Handler handler_;
  jack_client_t *client_ = nullptr;
  jack_port_t *in_ = nullptr, *out_ = nullptr;
  jack_ringbuffer_t *received_ = nullptr, *sending_ = nullptr;
  bool ready_ = false;
  std::atomic<bool> gone_{false}, stop_{false};
  std::atomic<std::uint64_t> cycles_{0};
  sem_t wake_;
  std::mutex sendMutex_;
  std::thread delivery_;
};

SimVez3Client::SimVez3Client(const std::string &name, const std::string &inPort, const std::string &outPort)
    : name_(name) {
  std::string error;
  jack_ = std::make_unique<Jack>(name, inPort, outPort, [this](const std::vector<uint8_t> &bytes) { OnBytes(bytes); },
                                 error);
  if (!jack_->Ready()) Error = error.empty() ? "the simulated synthesizer has no JACK ports" : error;
  worker_ = std::thread([this] { Run(); });
}

SimVez3Client::~SimVez3Client() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stop_ = true;
  }
  queueReady_.notify_all();
  worker_.join();
  jack_.reset();
}

long long SimVez3Client::Ms() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - made_).count();
}

// JACK hands over whole messages; a system-exclusive message split over
// several events (as some bridges do) is joined here.
void SimVez3Client::OnBytes(const std::vector<uint8_t> &bytes) {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (uint8_t b : bytes) {
      if (b == 0xF0) partial_.clear();
      if (b == 0xF0 || !partial_.empty()) {
        partial_.push_back(b);
        if (b == 0xF7) {
          if (partial_.size() == 7 && partial_[3] == 0x05) {
            std::lock_guard<std::mutex> log(logMutex_);
            RequestsArrived.push_back({partial_[4] * 128 + partial_[5], Ms()});
          }
          queue_.push_back(std::move(partial_));
          partial_.clear();
        }
      }
    }
    // Channel messages come whole; clock and active sensing are ignored.
    if (!bytes.empty() && bytes[0] >= 0x80 && bytes[0] < 0xF0 && partial_.empty()) queue_.push_back(bytes);
  }
  queueReady_.notify_one();
}

void SimVez3Client::Send(const Message &message) {
  if (!jack_->Send(message)) ++SendFailures;
}

void SimVez3Client::Select(int bank, int program) {
  const Message select = {0xB0, 0x20, static_cast<std::uint8_t>(bank)};
  const Message change = {0xC0, static_cast<std::uint8_t>(program)};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    synth_.Receive(select);
    synth_.Receive(change);
  }
  Send(select);
  Send(change);
}

void SimVez3Client::Run() {
  for (;;) {
    Message m;
    {
      std::unique_lock<std::mutex> lock(queueMutex_);
      queueReady_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      m = std::move(queue_.front());
      queue_.pop_front();
    }
    std::vector<Message> replies;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      replies = synth_.Receive(m);
    }
    ++Received;
    for (Message &r : replies) {
      if (AnswersBeforeSilence == 0) {
        Silent = true;
        AnswersBeforeSilence = -1;
      }
      if (Silent) break;
      const bool program = r.size() > 5 && r[3] == 0x02;
      if (program && DropAnswers > 0) {
        --DropAnswers;
        continue;
      }
      if (program && m.size() > 5 && m[3] == 0x05 && DropAnswerForSlot == r[4] * 128 + r[5]) {
        DropAnswerForSlot = -1;
        continue;
      }
      if (program && CutAnswers > 0) {
        --CutAnswers;
        r.resize(r.size() / 2);
        r.push_back(0xF7);
      }
      if (int ms = Delay) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      Send(r);
      if (program && m.size() > 5 && m[3] == 0x05) {
        std::lock_guard<std::mutex> log(logMutex_);
        AnswersLeft.push_back({r[4] * 128 + r[5], Ms()});
      }
      if (AnswersBeforeSilence > 0) --AnswersBeforeSilence;
    }
  }
}

} // namespace vez3::sim
