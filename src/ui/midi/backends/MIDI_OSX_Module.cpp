/*
 * Runs one MIDI client with an output port, a synthesizer input and a keyboard input. Start-up
 * creates these objects, a listing then fills the endpoint lists and the shared name tables, and
 * the activate routines open a port by its position in those lists. Incoming packets go to the
 * input parser or through the keyboard rules, which may send them on to the output. The endpoint
 * lists, the current endpoints and the shared port numbers and names tie the routines together, so
 * a listing has to come before an opening.
 */
#include "ui/midi/backends/MIDI_OSX_Module.h"

#include <exception>

#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/KeyboardThru.h"
#include "core/midi/ports/PortNames.h"
#include "platform/midi/MidiLayer.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/midi/backends/MidiBackEnds.h"

namespace vez3 {

namespace MIDI_OSX_Module {

std::unique_ptr<MidiClientPlug> client;
std::unique_ptr<MidiPortPlug> outport;
std::unique_ptr<MIDIInPortInClass> MIDIOSXPortIN;
std::unique_ptr<MIDIInPortKbdClass> MIDIOSXPortKbd;
std::vector<MidiEndpointRef> realDestinations, realSources;
// The endpoint last given to each role. Closing a role keeps its entry, because the disconnect
// call names it; a negative port number or Reset empties it.
MidiEndpointRef currentDest, currentSource, currentSourceKBD;

namespace {
// Set only once ConnectSource has returned for the output, and cleared by closing, starting and
// Reset. The two inputs need no such flag, since they are asked for their ConnectedSource.
bool outConnected = false;

MidiPacketListPlug OnePacket(const Bytes &data) {
  MidiPacketPlug packet;
  packet.DataMemory = data;
  MidiPacketListPlug list;
  list.FillList({packet});
  return list;
}

// Compares unique IDs, not pointers, so an endpoint object from an earlier listing still matches
// its successor. An empty reference matches nothing, not even another empty one.
bool Same(const MidiEndpointRef &a, const MidiEndpointRef &b) { return a && b && a->UniqueID() == b->UniqueID(); }

int RowOf(const std::vector<MidiEndpointRef> &list, const MidiEndpointRef &e) {
  for (size_t k = 0; k < list.size(); ++k)
    if (Same(list[k], e)) return static_cast<int>(k);
  return -1;
}

// Throws for a bad number as well as for an empty entry: at() rejects a position past the end, and
// a negative number becomes a huge size_t that it rejects too. The activate routines catch both.
MidiEndpointRef Lookup(const std::vector<MidiEndpointRef> &list, int number) {
  MidiEndpointRef e = list.at(static_cast<size_t>(number));
  if (!e) throw MidiPlugError("endpoint not listed");
  return e;
}

// Lists one endpoint into entry i+1 of the name table and the endpoint list.
void ListOne(MidiEndpointRef (MidiClientPlug::*get)(int), int i, PortNames::NameTable &names,
             std::vector<MidiEndpointRef> &endpoints) {
  // Ports past the table's limit get neither a name nor an entry, so an endpoint list can be
  // shorter than the port count.
  if (i >= PortNames::kMaxPorts) return;
  try {
    MidiEndpointRef e = ((*client).*get)(i);
    // A property the endpoint lacks reads as an empty string.
    auto text = [&](const std::string &key) {
      auto p = e->StringProperty(key);
      return p ? p->Str() : std::string();
    };
    names[static_cast<size_t>(i + 1)] = PortNames::DisplayName(text(kMIDIPropertyModel), text(kMIDIPropertyName),
                                                               MSBGetDeviceNames(e));
    // Appended only after the name is stored, so one call adds one entry, here or in the handler
    // below. Two appends for one port would shift every later position.
    endpoints.push_back(e);
  } catch (const std::exception &) {
    endpoints.push_back(nullptr); // keeps later positions in step with their names
  }
}

void ListAll(int (MidiClientPlug::*count)(), int &into, std::vector<MidiEndpointRef> &endpoints,
             void (*listOne)(int)) {
  try {
    if (!client) return;
    // Counting comes before clearing: if the count throws, the old number and the old list both
    // stay.
    into = ((*client).*count)();
    endpoints.clear();
    for (int i = 0; i < into; ++i) listOne(i);
  } catch (const std::exception &) {
  }
}
} // namespace

// Adds the reason and the Reset hint only when the MIDI layer gives details; otherwise the first
// line stands alone.
QString NoClientText() {
  QString text = QStringLiteral("Couldn't create a MIDI Client...");
  // Why, and what brings MIDI, as the terminal has them.
  const MidiSystem::Absence none = MidiLayer::System().NoMidi();
  if (!none.Details.empty())
    text += QStringLiteral("\n\n") + QString::fromStdString(none.Details) +
            QStringLiteral("\nThen press Reset in MIDI Setup.");
  return text;
}

// The client must exist and be initialized before it can create ports. A zero handle brings up the
// message but does not end the routine, so client and port objects can exist without a running
// MIDI system; later checks therefore look at Handle() too. An exception skips the remaining
// steps.
void Initialize_MIDI_OSX() {
  try {
    MIDIOSXPortIN = std::make_unique<MIDIInPortInClass>();
    MIDIOSXPortKbd = std::make_unique<MIDIInPortKbdClass>();
    client = std::make_unique<MidiClientPlug>();
    outConnected = false;
    client->Init(CFStringPlug("CoreMIDI"));
    if (client->Handle() == 0) MsgBox(NoClientText());
    outport = std::make_unique<MidiPortPlug>();
    client->CreateOutputPort(CFStringPlug("outport"), *outport);
    client->CreateInputPort(CFStringPlug("inport"), *MIDIOSXPortIN);
    client->CreateInputPort(CFStringPlug("inport"), *MIDIOSXPortKbd);
  } catch (const std::exception &) {
  }
}

void GetDeviceNamesOSX() {
  MSBSetupDestinations();
  MSBSetupSources();
}

void MSBSetupDestinations() {
  ListAll(&MidiClientPlug::NumberOfDestinations, MIDI_Module::MIDIPORT_OUT_COUNT, realDestinations,
          GetOSXDestination);
}

void MSBSetupSources() {
  ListAll(&MidiClientPlug::NumberOfSources, MIDI_Module::MIDIPORT_IN_COUNT, realSources, GetOSXSource);
}

// Appends to the list instead of writing to position i, so the calls must run upwards from 0 on a
// cleared list, as ListAll makes them.
void GetOSXDestination(int i) {
  ListOne(&MidiClientPlug::GetDestination, i, MIDI_Module::MIDIPORT_OUT_NAME, realDestinations);
}

void GetOSXSource(int i) { ListOne(&MidiClientPlug::GetSource, i, MIDI_Module::MIDIPORT_IN_NAME, realSources); }

// Walks the connection IDs in order and stops at the first one that resolves to an object, even if
// that object has no name. With IDs 7 and 9 where only 9 resolves, the name of 9 is returned.
std::string MSBGetDeviceNames(const MidiEndpointRef &endpoint) {
  try {
    auto data = endpoint ? endpoint->BinaryProperty(kMIDIPropertyConnectionUniqueID) : nullptr;
    if (!data || !client) return {};
    for (std::uint32_t id : PortNames::ConnectionIDs(data->Mem())) {
      if (auto object = client->FindObjectByUniqueID(id)) {
        auto name = object->StringProperty(kMIDIPropertyName);
        return name ? name->Str() : std::string();
      }
    }
  } catch (const std::exception &) {
  }
  return {};
}

void MIDI_OUT_OSX_ACTIVATE() {
  try {
    // Must run before currentDest changes, because the disconnect uses the old endpoint.
    MIDI_OUT_OSX_DEACTIVATE();
    const int n = MIDI_Module::MIDI_OUT_NUMBER;
    // A negative number means no port is chosen, so the remembered name goes too. A failed opening
    // leaves the name alone, which lets WhyClosed tell what was wanted.
    if (n < 0) {
      currentDest.reset();
      MIDI_Module::MIDI_OUT_STRING.clear();
      return;
    }
    currentDest = Lookup(realDestinations, n);
    if (!outport) throw MidiPlugError("no output port");
    outport->ConnectSource(currentDest);
    outConnected = true;
    // Names sit one entry higher than endpoints: port 2 is realDestinations[2] and name entry 3.
    MIDI_Module::MIDI_OUT_STRING = MIDI_Module::MIDIPORT_OUT_NAME.at(static_cast<size_t>(n + 1));
  } catch (const std::exception &) {
  }
}

// Follows the same steps as the output: close the old source, look up the new one, connect, and
// store the name last, so that the name changes only after a successful connection.
void MIDI_IN_OSX_ACTIVATE() {
  try {
    MIDI_IN_OSX_DEACTIVATE();
    const int n = MIDI_Module::MIDI_IN_NUMBER;
    if (n < 0) {
      currentSource.reset();
      MIDI_Module::MIDI_IN_STRING.clear();
      return;
    }
    currentSource = Lookup(realSources, n);
    if (!MIDIOSXPortIN) throw MidiPlugError("no input port");
    MIDIOSXPortIN->ConnectSource(currentSource);
    MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDIPORT_IN_NAME.at(static_cast<size_t>(n + 1));
    // The keyboard controller never listens on the synthesizer's own port.
    if (MIDIOSXPortKbd && Same(MIDIOSXPortKbd->ConnectedSource(), currentSource)) MIDI_KBD_OSX_DEACTIVATE();
  } catch (const std::exception &) {
  }
}

void MIDI_KBD_OSX_ACTIVATE() {
  try {
    MIDI_KBD_OSX_DEACTIVATE();
    const int n = MIDI_Module::MIDI_KBD_NUMBER;
    if (n < 0) {
      currentSourceKBD.reset();
      MIDI_Module::MIDI_KBD_STRING.clear();
      return;
    }
    // Kept in a local until the checks pass, so a refused port does not replace currentSourceKBD.
    MidiEndpointRef e = Lookup(realSources, n);
    const bool synthInputOpen = MIDIOSXPortIN && MIDIOSXPortIN->ConnectedSource();
    // Two tests, because either can miss a clash: the number covers a synthesizer input that is
    // chosen but not open, the ID covers one that is open while its number has since changed.
    if (n == MIDI_Module::MIDI_IN_NUMBER || (synthInputOpen && Same(e, MIDIOSXPortIN->ConnectedSource()))) return;
    currentSourceKBD = e;
    if (!MIDIOSXPortKbd) throw MidiPlugError("no keyboard port");
    MIDIOSXPortKbd->ConnectSource(currentSourceKBD);
    MIDI_Module::MIDI_KBD_STRING = MIDI_Module::MIDIPORT_IN_NAME.at(static_cast<size_t>(n + 1));
  } catch (const std::exception &) {
  }
}

void MIDI_OUT_OSX_DEACTIVATE() {
  outConnected = false;
  if (outport) outport->DisconnectSource(currentDest);
}

void MIDI_IN_OSX_DEACTIVATE() {
  if (MIDIOSXPortIN) MIDIOSXPortIN->DisconnectSource(currentSource);
}

void MIDI_KBD_OSX_DEACTIVATE() {
  if (MIDIOSXPortKbd) MIDIOSXPortKbd->DisconnectSource(currentSourceKBD);
}

// Settings are written first, before anything is closed. The objects themselves stay until Reset
// or a new start.
void KillMIDI_OSX() {
  try {
    MidiBackEnds::SaveMidiSettings();
    if (client) client->Close();
    MIDI_OUT_OSX_DEACTIVATE();
    MIDI_IN_OSX_DEACTIVATE();
    MIDI_KBD_OSX_DEACTIVATE();
  } catch (const std::exception &) {
  }
}

namespace {
// One packet list to the current destination; throws when the client is not set up.
void SendList(const MidiPacketListPlug &list) {
  // The lamp trigger comes after Send, so a send that throws lights nothing.
  if (!client || !outport) throw MidiPlugError("MIDI client not set up");
  client->Send(*outport, currentDest, list);
  Call(midiServices().Trigger_OUT);
}

// Drops a failed send silently. The system-exclusive and thru routines call SendList directly, so
// their callers see the exception.
void SendQuietly(const Bytes &data) {
  try {
    SendList(OnePacket(data));
  } catch (const std::exception &) {
  }
}
} // namespace

// Each value is cut to its low eight bits: 0xB0, 7, 100 goes out as B0 07 64.
void MSBMIDIActionOutCC(int status, int data1, int data2) {
  SendQuietly({static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1), static_cast<std::uint8_t>(data2)});
}

// Sends two bytes, as a program change has a single data byte: 0xC0 and 5 go out as C0 05.
void MSBMIDIActionOutPR(int status, int program) {
  SendQuietly({static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(program)});
}

void MSBMIDIActionOutSYX(const Bytes &data) { SendList(OnePacket(data)); }

void MSBMIDIActionTHRU(const MidiPacketListPlug &list) { SendList(list); }

// Checks the handle and destination up front and turns an exception into false, so the caller
// learns of a failure without a try block.
bool SendBytes(const Bytes &data) {
  if (!client || !client->Handle() || !outport || !currentDest || data.empty()) return false;
  try {
    client->Send(*outport, currentDest, OnePacket(data));
    return true;
  } catch (const std::exception &) {
    return false;
  }
}

// The result is also -1 when the port is live but its endpoint is absent from the last listing.
int OpenRow(Module_MIDI::Role role) {
  switch (role) {
  // Only a connection that still stands counts: a synthesizer whose MIDI
  // client was restarted shows its ports closed, so a click opens them again.
  case Module_MIDI::Role::Out:
    return outConnected && outport && outport->Live(currentDest) ? RowOf(realDestinations, currentDest) : -1;
  case Module_MIDI::Role::In:
    return MIDIOSXPortIN && MIDIOSXPortIN->Live(MIDIOSXPortIN->ConnectedSource())
               ? RowOf(realSources, MIDIOSXPortIN->ConnectedSource())
               : -1;
  case Module_MIDI::Role::Kbd:
    return MIDIOSXPortKbd && MIDIOSXPortKbd->Live(MIDIOSXPortKbd->ConnectedSource())
               ? RowOf(realSources, MIDIOSXPortKbd->ConnectedSource())
               : -1;
  }
  return -1;
}

std::string WhyClosed(Module_MIDI::Role role) {
  using Module_MIDI::Role;
  using namespace MIDI_Module;
  if (OpenRow(role) >= 0) return {};
  const std::string &chosen = role == Role::Out ? MIDI_OUT_STRING : role == Role::In ? MIDI_IN_STRING : MIDI_KBD_STRING;
  if (chosen.empty()) return {};
  if (!client || !client->Handle()) return {}; // the start said there is no MIDI at all
  const bool input = role != Role::Out;
  const auto &names = input ? MIDIPORT_IN_NAME : MIDIPORT_OUT_NAME;
  // The row counts from 0 like the port numbers, so it can be compared with MIDI_IN_NUMBER and
  // used as an index into the endpoint lists.
  const int row = PortNames::FindLast(names, input ? MIDIPORT_IN_COUNT : MIDIPORT_OUT_COUNT, chosen);
  // The keyboard controller is refused the synthesizer's own input on purpose.
  if (role == Role::Kbd && row >= 0 && row == MIDI_IN_NUMBER) return {};
  // Asked before the missing-name test, so that an ended service is reported as the cause and not
  // as an unlisted port.
  const std::string ended = MidiLayer::System().Ended();
  if (!ended.empty()) return ended;
  if (row < 0) return "no port of that name is listed now";
  MidiPortPlug *port = role == Role::Out ? outport.get()
                       : role == Role::In ? static_cast<MidiPortPlug *>(MIDIOSXPortIN.get())
                                          : MIDIOSXPortKbd.get();
  // The name table may hold a row the endpoint list lacks, hence the size check; such a row gives
  // an empty reference and the general answer.
  const MidiEndpointRef endpoint = static_cast<size_t>(row) < (input ? realSources : realDestinations).size()
                                       ? (input ? realSources : realDestinations)[static_cast<size_t>(row)]
                                       : nullptr;
  if (!port || !endpoint) return "it is not open";
  const std::string why = port->WhyNotLive(endpoint);
  return why.empty() ? "it is not open" : why;
}

// Leaves out the Live test that OpenRow makes, so a role can hold a port while OpenRow gives -1.
bool Holds(Module_MIDI::Role role) {
  switch (role) {
  case Module_MIDI::Role::Out: return outConnected && currentDest;
  case Module_MIDI::Role::In: return MIDIOSXPortIN && MIDIOSXPortIN->ConnectedSource();
  case Module_MIDI::Role::Kbd: return MIDIOSXPortKbd && MIDIOSXPortKbd->ConnectedSource();
  }
  return false;
}

// The numbers count only with a true result: inputs may already be written when the second count
// throws.
bool CurrentCounts(int &inputs, int &outputs) {
  if (!client || !client->Handle()) return false;
  try {
    // A separate client would list the same; ours relists on every count.
    inputs = client->NumberOfSources();
    outputs = client->NumberOfDestinations();
    return true;
  } catch (const std::exception &) {
    return false;
  }
}

// Ports are dropped before the client that created them. The name tables and port counts in
// MIDI_Module are not touched.
void Reset() {
  MIDIOSXPortIN.reset();
  MIDIOSXPortKbd.reset();
  outport.reset();
  client.reset();
  realDestinations.clear();
  realSources.clear();
  currentDest.reset();
  currentSource.reset();
  currentSourceKBD.reset();
  outConnected = false;
}

} // namespace MIDI_OSX_Module

void MIDIInPortInClass::Event_Read(const MidiEndpointRef &, const MidiPacketListPlug &list) {
  for (int i = 0; i < list.Count(); ++i) MIDI_Module::SysexFilter(list.Item(i).DataMemory);
}

void MIDIInPortKbdClass::Event_Read(const MidiEndpointRef &, const MidiPacketListPlug &list) {
  for (int i = 0; i < list.Count(); ++i) {
    const MidiPacketPlug &packet = list.Item(i);
    const KeyboardThru::Outcome o = KeyboardThru::Rules(packet.DataMemory, MIDI_Module::ClockOn,
                                                        Key_Piano_Module::VPiano_Win, Key_Piano_Module::MIDI_CH);
    // Each packet that passes travels in a list of its own, so a refused neighbour from the same
    // incoming list stays behind.
    if (o.pass) {
      MidiPacketListPlug one;
      one.FillList({packet});
      MIDI_OSX_Module::MSBMIDIActionTHRU(one);
    }
    // A negative value means no note, while 0 is a real note number, hence the test against zero.
    // The old note is released before the new one sounds.
    if (o.noteOff >= 0) Call(midiServices().NoteOFF, o.noteOff);
    if (o.noteOn >= 0) Call(midiServices().NoteON, o.noteOn);
    if (o.keyboardLamp && MidiBackEnds::Trigger_KBD) MidiBackEnds::Trigger_KBD();
  }
}

} // namespace vez3
