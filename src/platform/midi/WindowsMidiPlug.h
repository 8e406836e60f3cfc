#pragma once
#include "platform/midi/MidiSystem.h"
#include <memory>
#include <string>

namespace vez3 {

class WindowsMidiInputInfoPlug {
public:
  explicit WindowsMidiInputInfoPlug(std::string name) : Name(std::move(name)) {}
  std::string Name;
};

class WindowsMidiOutputInfoPlug {
public:
  explicit WindowsMidiOutputInfoPlug(std::string name) : Name(std::move(name)) {}
  std::string Name;
};

// The device-list side of MIDI: input and output devices by index, in the
// system's order, named as the endpoint listing names them (client:port).
// Each object lists the devices when it is created. Lasterror() is 0 after a
// call that succeeded.
class WindowsMidiPlug {
public:
  WindowsMidiPlug();
  virtual ~WindowsMidiPlug() = default;

  int NumberOfMidiInputDevices() const { return static_cast<int>(inputs_.size()); }
  int NumberOfMidiOutputDevices() const { return static_cast<int>(outputs_.size()); }
  // The device's information, or none for an index outside the list.
  std::shared_ptr<WindowsMidiInputInfoPlug> InputDevice(int index) const;
  std::shared_ptr<WindowsMidiOutputInfoPlug> OutputDevice(int index) const;
  // Links an input device to an output device. Passing data on is the
  // program's own work (its keyboard handler sends what it receives), so the
  // link only records the output; nothing is sent twice.
  void Connect(WindowsMidiPlug &output);
  // Nothing to do between events here; kept for the callers' timer.
  void Idle() {}
  int Lasterror() const { return lastError_; }

protected:
  int lastError_ = 0;
  WindowsMidiPlug *connected_ = nullptr;
  std::vector<MidiPortInfo> inputs_, outputs_;
};

// An input device. After Open and Start its messages arrive on the event
// loop: short messages at Event_DeviceData (status, data 1, data 2; missing
// data bytes are 0), system-exclusive messages whole at Event_DeviceLongData.
class WindowsMidiInputPlug : public WindowsMidiPlug {
public:
  WindowsMidiInputPlug();
  ~WindowsMidiInputPlug() override;
  // Opens the device at that index of the listing. The buffer size is not
  // needed here: messages arrive whole whatever their length.
  void Open(int device, int bufferSize);
  void Start();
  void Close();
  bool IsOpen() const { return sink_ != 0; }

protected:
  virtual void Event_DeviceData(int, int status, int data1, int data2, int) {}
  virtual void Event_DeviceLongData(int, const std::string &data, const MidiBytes &block) {}
  virtual void Event_DeviceOpen() {}
  virtual void Event_DeviceClose() {}
  virtual void Event_DeviceError(int error) {}
  virtual void Event_DeviceLongError(int error, const std::string &text) {}

private:
  void deliver(const MidiBytes &message);
  int sink_ = 0;
  bool started_ = false;
};

// An output device. Short and long messages join the MIDI layer's one output
// queue; nothing is sent while the device is not open (Lasterror() not 0).
class WindowsMidiOutputPlug : public WindowsMidiPlug {
public:
  ~WindowsMidiOutputPlug() override;
  void Open(int device);
  void Close();
  bool IsOpen() const { return destination_ != 0; }
  // One short message: as many bytes as the status byte's message has.
  void SendMessage(int status, int data1, int data2);
  // A long message or a block of one, sent unchanged.
  void SendData(const MidiBytes &block);

private:
  uint32_t destination_ = 0;
};

} // namespace vez3
