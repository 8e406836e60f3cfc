#include "core/midi/VOD_MIDI_Module.h"

#include "core/midi/Declarations.h"
#include "core/midi/EditBufferAnswers.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"

namespace vez3::VOD_MIDI_Module {

namespace {

constexpr std::size_t kPlayListDumpSize = 4 + 320 + 1;
// A global-settings dump holds at most the 101 positions of the global table
// (the closing F7 included).
constexpr std::size_t kMaxGlobalDumpSize = 4 + 101;

bool FromVez3(const Bytes &m) { return m.size() >= 4 && m[1] == 0x01 && m[2] == 0x31; }

} // namespace

void MIDIExclRec(const Bytes &message) {
  Declarations::Busy busy;
  if (message.size() < 4) return;
  std::uint8_t command = message[3];
  if (command == 0x06 && message[1] == 0x7E) {
    DeviceInq(message);
    return;
  }
  if (!FromVez3(message)) return;
  switch (command) {
  case 0x02:
    on_line_module::Answered();
    Program_Module::Sound_Dump(message);
    break;
  case 0x03:
    on_line_module::Answered();
    Program_Module::Panel_Dump(message);
    break;
  case 0x0F:
    on_line_module::Answered();
    if (message.size() <= kMaxGlobalDumpSize) Call(midiServices().Main_Dump, message);
    break;
  case 0x5C:
    if (message.size() == kPlayListDumpSize) PlyList_Dump(message);
    break;
  default:
    break;
  }
}

void DeviceInq(const Bytes &message) {
  // Bytes 6, 10 and 11 are read; an identity request that comes back to our
  // own input is too short and is left alone.
  if (message.size() < 12) return;
  std::string text;
  if (message[6] == 0x31) {
    text = std::string(kVezIdentity) + std::to_string(message[10]) + "." +
           std::to_string(message[11]);
    on_line_module::Answered();
  } else {
    text = kUnknownDevice;
  }
  Call(midiServices().SetStatusText, text);
}

void PlyList_Dump(const Bytes &message) {
  if (message.size() < 4 + 320) return;
  Bytes block(message.begin() + 4, message.begin() + 4 + 320);
  auto &svc = midiServices();
  for (int j = 0; j < 4; ++j) Call(svc.PlayListLoad, j, block);
  Call(svc.PlayListDisplay);
}

std::string Display_Excl(const Bytes &message) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t b : message) {
    if (b >= 16) text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 0x0F]);
    text.push_back(' ');
  }
  if (!text.empty()) text.pop_back();
  return text;
}

void Dump_Request(int type, std::int64_t bank, std::int64_t program, Asker asker) {
  // The edit buffer or the global settings asked for while MIDI starts (the
  // window's activation, the splash's end) are asked for once it has started:
  // sent now they would reach no port, and the synthesizer would stay shown
  // off line over a connection that answers.
  if ((type == 6 || type == 14) &&
      Module_MIDI::HeldWhileStarting(type == 6 ? kReceiveCurrentProgram : "the global settings request",
                                     [=] { Dump_Request(type, bank, program, asker); }, false))
    return;
  Bytes m = Declarations::QHEAD;
  switch (type) {
  case 5:
    m.push_back(0x05);
    m.push_back(static_cast<std::uint8_t>(bank & 0x7F));
    m.push_back(static_cast<std::uint8_t>(program & 0x7F));
    Program_Module::Req_Bank = bank & 0x7F;
    Program_Module::Req_Prog = program & 0x7F;
    break;
  case 6:
    on_line_module::OnLine_test();
    m.push_back(0x06);
    break;
  case 14:
    on_line_module::OnLine_test();
    m.push_back(0x0E);
    break;
  case 93:
    m.push_back(0x5D);
    break;
  default:
    return;
  }
  m.push_back(0xF7);
  Declaration_Module::MIDIOutXBuffer = m;
  if (MIDI_Module::Send_sysex(Declaration_Module::MIDIOutXBuffer) && type == 6)
    EditBufferAnswers::Asked(asker == Asker::Editor);
}

} // namespace vez3::VOD_MIDI_Module
