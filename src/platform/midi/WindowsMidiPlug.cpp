/*
 * Offers the MIDI layer's endpoints as devices numbered by their place in a list taken at
 * construction. Open turns such an index into the endpoint's uniqueID; afterwards an input is
 * known by its sink number and an output by that ID, with 0 meaning closed in both. Received
 * messages run from the layer's sink through deliver to the Event_ methods, which need both Open
 * and Start; sent ones go to MidiLayer::Submit.
 */
#include "platform/midi/WindowsMidiPlug.h"
#include "platform/midi/MidiLayer.h"

namespace vez3 {

namespace {
enum { NoError = 0, NoDevice = 2, NotOpen = 5, BadData = 7 }; // failure codes of Lasterror()
}

// Where the layer does not start, both lists stay empty, so no index is in range and Open ends
// with NoDevice.
WindowsMidiPlug::WindowsMidiPlug() {
  if (MidiLayer::EnsureStarted()) {
    inputs_ = MidiLayer::ListSources();
    outputs_ = MidiLayer::ListDestinations();
  }
}

std::shared_ptr<WindowsMidiInputInfoPlug> WindowsMidiPlug::InputDevice(int index) const {
  if (index < 0 || index >= NumberOfMidiInputDevices()) return nullptr;
  return std::make_shared<WindowsMidiInputInfoPlug>(inputs_[static_cast<size_t>(index)].DisplayName());
}

std::shared_ptr<WindowsMidiOutputInfoPlug> WindowsMidiPlug::OutputDevice(int index) const {
  if (index < 0 || index >= NumberOfMidiOutputDevices()) return nullptr;
  return std::make_shared<WindowsMidiOutputInfoPlug>(outputs_[static_cast<size_t>(index)].DisplayName());
}

void WindowsMidiPlug::Connect(WindowsMidiPlug &output) {
  connected_ = &output;
  lastError_ = NoError;
}

// ---- input ----

WindowsMidiInputPlug::WindowsMidiInputPlug() = default;

// Does the work of Close without its event: a virtual call from here would no longer reach a
// derived class. The sink has to go because its callback holds `this`.
WindowsMidiInputPlug::~WindowsMidiInputPlug() {
  if (sink_) {
    MidiLayer::System().CloseInput(sink_);
    MidiLayer::RemoveSink(sink_);
  }
}

void WindowsMidiInputPlug::Open(int device, int) {
  Close();
  if (device < 0 || device >= NumberOfMidiInputDevices()) {
    lastError_ = NoDevice;
    return;
  }
  // The sink comes first because OpenInput needs its number. After a failed open it is removed
  // again, and sink_ is set only on success, so IsOpen never reports a half-opened device.
  const int sink = MidiLayer::AddSink([this](const MidiBytes &m) { deliver(m); });
  std::string error;
  if (!MidiLayer::System().OpenInput(sink, inputs_[static_cast<size_t>(device)].uniqueID, error)) {
    MidiLayer::RemoveSink(sink);
    lastError_ = NoDevice;
    return;
  }
  sink_ = sink;
  lastError_ = NoError;
  Event_DeviceOpen();
}

void WindowsMidiInputPlug::Start() {
  lastError_ = sink_ ? NoError : NotOpen;
  started_ = sink_ != 0;
}

void WindowsMidiInputPlug::Close() {
  // Closing a closed device raises no event and leaves lastError_ alone. Otherwise the state is
  // cleared before Event_DeviceClose, whose handler already finds IsOpen false.
  if (!sink_) return;
  MidiLayer::System().CloseInput(sink_);
  MidiLayer::RemoveSink(sink_);
  sink_ = 0;
  started_ = false;
  lastError_ = NoError;
  Event_DeviceClose();
}

void WindowsMidiInputPlug::deliver(const MidiBytes &m) {
  if (!started_ || m.empty()) return;
  if (m[0] == 0xF0) {
    Event_DeviceLongData(0, std::string(m.begin(), m.end()), m);
    return;
  }
  // A two-byte message such as C0 05 arrives as status 0xC0, data 5 and 0.
  Event_DeviceData(0, m[0], m.size() > 1 ? m[1] : 0, m.size() > 2 ? m[2] : 0, 0);
}

// ---- output ----

WindowsMidiOutputPlug::~WindowsMidiOutputPlug() { Close(); }

void WindowsMidiOutputPlug::Open(int device) {
  Close();
  if (device < 0 || device >= NumberOfMidiOutputDevices()) {
    lastError_ = NoDevice;
    return;
  }
  destination_ = outputs_[static_cast<size_t>(device)].uniqueID;
  MidiLayer::PrepareOutput(destination_);
  lastError_ = NoError;
}

void WindowsMidiOutputPlug::Close() {
  if (!destination_) return;
  MidiLayer::ReleaseOutput(destination_);
  destination_ = 0;
  lastError_ = NoError;
}

void WindowsMidiOutputPlug::SendMessage(int status, int data1, int data2) {
  const uint8_t s = static_cast<uint8_t>(status);
  if (!destination_) {
    lastError_ = NotOpen;
    return;
  }
  const int length = MidiMessageLength(s);
  if (length == 0) { // a data byte, F0 or F7: not a short message
    lastError_ = BadData;
    return;
  }
  // All three bytes are filled in, but only `length` of them are submitted: with status 0xC0 that
  // is two, and data2 is ignored.
  const uint8_t bytes[3] = {s, static_cast<uint8_t>(data1), static_cast<uint8_t>(data2)};
  MidiLayer::Submit(destination_, bytes, static_cast<size_t>(length));
  lastError_ = NoError;
}

void WindowsMidiOutputPlug::SendData(const MidiBytes &block) {
  if (!destination_) {
    lastError_ = NotOpen;
    return;
  }
  MidiLayer::Submit(destination_, block);
  lastError_ = NoError;
}

} // namespace vez3
