#include "SimVez3.h"

#include "core/params/ParamTable.h"

#include <algorithm>
#include <chrono>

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
      for (std::size_t i = 0; i < VEZ3_Module::kMainRowCount; ++i)
        if (VEZ3_Module::kMainRows[i].NRPN == number) Global[static_cast<std::size_t>(VEZ3_Module::kMainRows[i].xIndex)] = v & 0xFF;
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

SimVez3Client::SimVez3Client(const std::string &name) : name_(name) {
  std::string error;
  if (jack_.Open(name, error)) {
    jack_.SetInputHandler([this](int, std::vector<uint8_t> bytes) { OnBytes(bytes); });
    in_ = jack_.AddInput("in", error);
    out_ = jack_.AddOutput("out", error);
  }
  if (in_ < 0 || out_ < 0) Error = error.empty() ? "the simulated synthesizer has no JACK ports" : error;
  worker_ = std::thread([this] { Run(); });
}

SimVez3Client::~SimVez3Client() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stop_ = true;
  }
  queueReady_.notify_all();
  worker_.join();
  jack_.Close();
}

// JACK hands over whole messages; a system-exclusive message split over
// several events (as some bridges do) is joined here.
void SimVez3Client::OnBytes(const std::vector<uint8_t> &bytes) {
  std::vector<Message> whole;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (uint8_t b : bytes) {
      if (b == 0xF0) partial_.clear();
      if (b == 0xF0 || !partial_.empty()) {
        partial_.push_back(b);
        if (b == 0xF7) {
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
  std::string error;
  if (!jack_.Send(out_, message.data(), message.size(), error)) ++SendFailures;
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
      const bool program = r.size() > 3 && r[3] == 0x02;
      if (program && DropAnswers > 0) {
        --DropAnswers;
        continue;
      }
      if (program && CutAnswers > 0) {
        --CutAnswers;
        r.resize(r.size() / 2);
        r.push_back(0xF7);
      }
      if (int ms = Delay) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      Send(r);
      if (AnswersBeforeSilence > 0) --AnswersBeforeSilence;
    }
  }
}

} // namespace vez3::sim
