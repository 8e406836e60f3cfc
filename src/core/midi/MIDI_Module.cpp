#include "core/midi/MIDI_Module.h"
#include "core/midi/SlotAnswers.h"

#include <algorithm>
#include <cctype>

#include "core/midi/CC_Slider_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/EditBufferAnswers.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/model/ApplyChange.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/params/Catalogue.h"

namespace vez3::MIDI_Module {

int MIDI_IN_NUMBER = 0, MIDI_OUT_NUMBER = 0, MIDI_KBD_NUMBER = 0;
std::string MIDI_IN_STRING, MIDI_OUT_STRING, MIDI_KBD_STRING;
std::array<std::string, 129> MIDIPORT_IN_NAME, MIDIPORT_OUT_NAME;
int MIDIPORT_IN_COUNT = 0, MIDIPORT_OUT_COUNT = 0;
bool ClockOn = false, CCMapActive = false, RealTmCnt = false, VsysexOn = false;
int Win_MIDI_IO = 0;
int Receive_TYPE = 0;
std::string SYSEXSTR;

// The number bytes start at 255, so a value that arrives before any number
// gives a number above the program and is dropped.
int PAR_MSB = 255, PAR_LSB = 255, VAL_MSB = 0, VAL_LSB = 0;
std::optional<Bytes> sMIDIMes;
int PAR_ON = 0;
ColClass PRMC;
int setByBPchange = 1;

namespace {

bool IsRealTime(std::uint8_t b) { return b >= 0xF8; }

// Appends the bytes of a block to the message being gathered, leaving out
// real-time bytes, which belong to no message.
void AppendSysex(Bytes &message, const Bytes &block) {
  for (std::uint8_t b : block)
    if (!IsRealTime(b)) message.push_back(b);
}

// Hands the gathered message on when it is complete, and forgets it then, so
// that later stray bytes can never send it again.
void FinishSysex() {
  if (!sMIDIMes) return;
  if (sMIDIMes->size() > kMaxSysex) {
    sMIDIMes.reset();
    return;
  }
  if (sMIDIMes->size() < 2 || sMIDIMes->front() != 0xF0 || sMIDIMes->back() != 0xF7) return;
  Bytes message = std::move(*sMIDIMes);
  sMIDIMes.reset();
  Call(midiServices().TraceSysex, message, true);
  VOD_MIDI_Module::MIDIExclRec(message);
}

void QueueChange(int v) {
  PAR_ON = 1;
  VAL_LSB = v;
  PRMC.Add(static_cast<std::int64_t>(PAR_MSB) * 128 + PAR_LSB,
           static_cast<std::int64_t>(VAL_MSB) * 128 + VAL_LSB);
  set_NRPNS();
}

void BankSelect(int v) {
  // Only the synthesizer's eight banks; the edit buffer is asked for anyway.
  if (v >= 0 && v <= 7) Program_Module::Cur_SBn = v;
  PAR_ON = 2;
  set_NRPNS();
}

// The controllers that both parsers take. True when the controller was one of them.
bool NrpnController(int c, int v) {
  switch (c) {
  case 99: PAR_MSB = v; return true;
  case 98: PAR_LSB = v; return true;
  case 6: VAL_MSB = v; return true;
  case 38: QueueChange(v); return true;
  case 32: BankSelect(v); return true;
  default: return false;
  }
}

void ControlChange(const Bytes &block) {
  if (block.size() < 3) return;
  int c = block[1], v = block[2];
  if (NrpnController(c, v)) return;
  auto &svc = midiServices();
  if (c == 14 && v != CC_Slider_Module::mSlider_1_Value) {
    CC_Slider_Module::mSlider_1_Value = v;
    Call(svc.StartSliderCCITimer);
  } else if (c == 16 && v != CC_Slider_Module::mSlider_1_Pressure) {
    CC_Slider_Module::mSlider_1_Pressure = v;
    Call(svc.StartSliderCCITimer);
  }
}

void Note(const Bytes &block) {
  std::uint8_t s = block[0];
  if (!Key_Piano_Module::VPiano_Win || (s & 0x0F) != Key_Piano_Module::MIDI_CH) return;
  if (block.size() < 2) return;
  int note = block[1];
  // A note on with velocity 0 is a note off.
  bool on = s >= 0x90 && !(block.size() >= 3 && block[2] == 0);
  auto &svc = midiServices();
  if (on)
    Call(svc.NoteON, note);
  else
    Call(svc.NoteOFF, note);
}

bool Emit(const Bytes &bytes) {
  auto &svc = midiServices();
  if (!svc.Output || !svc.Output(bytes)) return false;
  if (!bytes.empty() && bytes[0] == 0xF0) Call(svc.TraceSysex, bytes, false);
  return true;
}

// One back-end send that lights the out lamp when it went out.
bool EmitWithLamp(const Bytes &bytes) {
  if (!Emit(bytes)) return false;
  Call(midiServices().Trigger_OUT);
  return true;
}

std::uint8_t DataByte(std::int64_t v) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 127)); }

std::size_t SliceSize() {
  std::string p = MIDI_OUT_STRING.substr(0, 2);
  std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::tolower(c); });
  return p == "pr" ? 12 : 3;
}

// Sends the message in slices of n bytes (the last holds the rest); stops at
// the first slice that does not go out. With lamp, each slice lights it.
// True when every slice went out.
bool SendSlices(const Bytes &message, std::size_t n, bool lamp, double pauseAfter,
                double pauseBefore) {
  auto &svc = midiServices();
  for (std::size_t start = 0; start < message.size(); start += n) {
    Bytes slice(message.begin() + static_cast<std::ptrdiff_t>(start),
                message.begin() + static_cast<std::ptrdiff_t>(std::min(message.size(), start + n)));
    if (pauseBefore > 0) Call(svc.Delay, pauseBefore);
    if (!(lamp ? EmitWithLamp(slice) : Emit(slice))) return false;
    if (pauseAfter > 0) Call(svc.Delay, pauseAfter);
  }
  return true;
}

// The endpoint back end: whole below 50 bytes, else slices, each lighting the
// lamp, with an optional pause after each slice.
bool SendEndpointSlices(const Bytes &message, double pauseAfter) {
  if (message.size() < 50) return EmitWithLamp(message);
  return SendSlices(message, SliceSize(), true, pauseAfter, 0);
}

} // namespace

// ---------------------------------------------------------------- input ----

void SysexFilter(const Bytes &block) {
  if (block.empty()) return;
  std::uint8_t s = block[0];
  auto &svc = midiServices();

  if (s >= 0xB0 && s <= 0xBF) {
    if (block.size() > 3) {
      SepMess(block);
      return;
    }
    ControlChange(block);
  } else if (s >= 0xC0 && s <= 0xCF) {
    if (block.size() >= 2 && block[1] <= 0x7F) {
      Program_Module::Cur_SPr = block[1];
      PAR_ON = 2;
      set_NRPNS();
    }
  } else if (s >= 0x80 && s <= 0x9F) {
    Note(block);
  } else if (s == 0xF8) {
    // clock: nothing
  } else if (s == 0xFA || s == 0xFC) {
    Seq_Start_Stop(s == 0xFA ? 11 : 10);
  } else if (s == 0xF0) {
    Call(svc.SysexStarted);
    sMIDIMes.emplace();
    AppendSysex(*sMIDIMes, block);
    FinishSysex();
  } else if (s <= 0x7F || s == 0xF7) {
    if (!sMIDIMes) return;
    AppendSysex(*sMIDIMes, block);
    FinishSysex();
    return;
  }
  if (s < 0xF1) Call(svc.Trigger_IN);
}

void SepMess(const Bytes &block) {
  for (std::size_t k = 0; k + 2 < block.size(); k += 3) NrpnController(block[k + 1], block[k + 2]);
}

void Seq_Start_Stop(int) {}

void set_NRPNS() {
  if (PAR_ON == 1) {
    PAR_ON = 0;
    Declarations::Busy busy;
    while (PRMC.Count >= 1) {
      std::int64_t number = PRMC.A[0], value = PRMC.B[0];
      PRMC.Remove();
      FirePar(number, value);
    }
  } else if (PAR_ON == 2) {
    PAR_ON = 0;
    Call(midiServices().StartTimerREB);
  }
}

void FirePar(std::int64_t number, std::int64_t value) {
  if (number < 0 || number >= Zaz_2_Module::kProgramBytes) return;
  int offset = Zaz_2_Module::PAMP[static_cast<std::size_t>(number)];
  if (offset == 0 && number > 0) return;
  auto &edit = Declaration_Module::EVL_EDIT;
  if (!edit || edit->Size() != P3_program::kSize) return;
  // A category enters as a received dump's does.
  if (offset == P3_program::kCategory) value = P3_program::RepairedCategory(value);
  if (offset <= 444)
    SetParVoiceChange(*edit, offset, value);
  else
    SetParSeqChangeNR(*edit, offset, value);
}

// --------------------------------------------------------------- output ----

void Send_CC(int status, int data1, int data2) {
  EmitWithLamp({static_cast<std::uint8_t>(status & 0xFF), DataByte(data1), DataByte(data2)});
}

void Send_NRPN(std::int64_t number, std::int64_t value) {
  number = std::clamp<std::int64_t>(number, 0, 16383);
  value = std::clamp<std::int64_t>(value, 0, 16383);
  int ch = Key_Piano_Module::MIDI_CH;
  int status = 0xB0 + ((ch >= 0 && ch <= 15) ? ch : 0);
  Send_CC(status, 99, static_cast<int>(number / 128));
  Send_CC(status, 98, static_cast<int>(number % 128));
  Send_CC(status, 6, static_cast<int>(value / 128));
  Send_CC(status, 38, static_cast<int>(value % 128));
}

void Send_PR(int status, int program) {
  EmitWithLamp({static_cast<std::uint8_t>(status & 0xFF), DataByte(program)});
}

void set_MIDI_cH(int channel) {
  Key_Piano_Module::MIDI_CH = (channel < 0 || channel > 15) ? 0 : channel;
}

void Poll() {
  Call(midiServices().SetOffLine);
  on_line_module::OnLine_test();
  Send_sysex(kIdentityRequest);
}

void Show_MIDI_Setup() { Call(midiServices().ShowMidiSetup); }

bool Send_sysex(const Bytes &message) {
  if (message.empty()) return false;
  bool sent = false;
  if (Declarations::MACX) {
    sent = SendEndpointSlices(message, 0);
  } else {
    sent = message.size() < 100 ? Emit(message) : SendSlices(message, 256, false, 0, 0);
    if (sent) Call(midiServices().Trigger_OUT);
  }
  // What the synthesizer's answers to slot and edit-buffer requests are older than.
  if (sent) {
    SlotAnswers::Sent(message);
    EditBufferAnswers::Sent(message);
  }
  return sent;
}

std::uint64_t OutputMark() {
  auto &mark = midiServices().OutputMark;
  return mark ? mark() : 0;
}

bool OutputLeft(std::uint64_t mark) {
  auto &left = midiServices().OutputLeft;
  return !left || left(mark);
}

void Send_sysex_os(const Bytes &data) {
  if (data.empty()) return;
  if (Declarations::MACX) {
    SendEndpointSlices(data, 0.001);
    return;
  }
  if (data.size() < 257)
    Emit(data);
  else
    SendSlices(data, 128, false, 0, 0.01);
}

Bytes MakePlayListSysex() {
  Bytes m = {0xF0, 0x01, 0x31, 0x5C};
  for (int j = 0; j < 4; ++j) {
    Bytes list = Call(midiServices().PlayListSysex, j);
    list.resize(80, 0);
    m.insert(m.end(), list.begin(), list.end());
  }
  m.push_back(0xF7);
  return m;
}

void Reset() {
  SlotAnswers::Reset();
  EditBufferAnswers::Reset();
  MIDI_IN_NUMBER = MIDI_OUT_NUMBER = MIDI_KBD_NUMBER = 0;
  MIDI_IN_STRING.clear();
  MIDI_OUT_STRING.clear();
  MIDI_KBD_STRING.clear();
  MIDIPORT_IN_NAME.fill("");
  MIDIPORT_OUT_NAME.fill("");
  MIDIPORT_IN_COUNT = MIDIPORT_OUT_COUNT = 0;
  ClockOn = CCMapActive = RealTmCnt = VsysexOn = false;
  Win_MIDI_IO = 0;
  Receive_TYPE = 0;
  SYSEXSTR.clear();
  PAR_MSB = PAR_LSB = 255;
  VAL_MSB = VAL_LSB = 0;
  sMIDIMes.reset();
  PAR_ON = 0;
  PRMC = ColClass{};
  setByBPchange = 1;
}

} // namespace vez3::MIDI_Module
