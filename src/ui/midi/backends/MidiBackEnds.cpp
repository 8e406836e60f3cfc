/*
 * Joins the two MIDI back ends to the rest of the program. Each is described by a table of plain
 * functions, and one adapter class turns such a table into the interface Module_MIDI works with.
 * Install registers both adapters and fills the transport's service hooks, so it has to run before
 * ports are used or data is sent. Saving the port choice and resetting are shared by both back
 * ends.
 */
#include "ui/midi/backends/MidiBackEnds.h"

#include "platform/midi/MidiLayer.h"

#include "core/app/Hooks.h"
#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MidiServices.h"
#include "platform/midi/DelayPlug.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/App.h"
#include "ui/midi/backends/MIDI_OSX_Module.h"
#include "ui/midi/backends/MIDI_PC_Module.h"

namespace vez3::MidiBackEnds {

// Both hooks may be empty, so the back ends test them before each call.
std::function<void()> Trigger_KBD;
std::function<void()> StartIdleTimer;
VEZ3_REGISTER_HOOK("MidiBackEnds::Trigger_KBD", Trigger_KBD);
VEZ3_REGISTER_HOOK("MidiBackEnds::StartIdleTimer", StartIdleTimer);

namespace {
using Module_MIDI::Role;

// A back end as its module's routines, by role in the order Out, In, Kbd.
struct Routines {
  void (*start)();
  void (*list)();
  // Indexed by the numeric value of Role, so the order must follow that enum; swapping two entries
  // would open or close the wrong port.
  void (*open[3])();
  void (*close[3])();
  void (*kill)();
  bool (*counts)(int &, int &);
  int (*row)(Role);
  // Optional, as is holds: a back end that leaves them out answers with an empty reason and false.
  std::string (*whyClosed)(Role) = nullptr;
  bool (*holds)(Role) = nullptr;
};

class RoutineBackEnd : public Module_MIDI::BackEnd {
public:
  explicit RoutineBackEnd(const Routines &r) : r_(r) {}
  void Start() override { r_.start(); }
  void ListPorts() override { r_.list(); }
  void Open(Role role) override { r_.open[static_cast<int>(role)](); }
  void Close(Role role) override { r_.close[static_cast<int>(role)](); }
  void SaveAndCloseAll() override { r_.kill(); }
  bool CurrentCounts(int &i, int &o) override { return r_.counts(i, o); }
  int OpenRow(Role role) override { return r_.row(role); }
  std::string WhyClosed(Role role) override { return r_.whyClosed ? r_.whyClosed(role) : std::string(); }
  bool Holds(Role role) override { return r_.holds && r_.holds(role); }
  // Asks the MIDI layer and not the table, so both back ends give the same answer.
  bool Ended() override { return !MidiLayer::System().Ended().empty(); }

private:
  Routines r_;
};

namespace OSX = MIDI_OSX_Module;
namespace PC = MIDI_PC_Module;
// Entries are matched by position with the members of Routines, so a new member needs its place in
// both tables. The objects live as long as the program, which keeps the pointers given to
// SetBackEnds valid.
RoutineBackEnd endpoint({OSX::Initialize_MIDI_OSX,
                         OSX::GetDeviceNamesOSX,
                         {OSX::MIDI_OUT_OSX_ACTIVATE, OSX::MIDI_IN_OSX_ACTIVATE, OSX::MIDI_KBD_OSX_ACTIVATE},
                         {OSX::MIDI_OUT_OSX_DEACTIVATE, OSX::MIDI_IN_OSX_DEACTIVATE, OSX::MIDI_KBD_OSX_DEACTIVATE},
                         OSX::KillMIDI_OSX,
                         OSX::CurrentCounts,
                         OSX::OpenRow,
                         OSX::WhyClosed,
                         OSX::Holds});
RoutineBackEnd deviceList({PC::Initialize_MIDI_PC,
                           PC::GetDeviceNamesPC,
                           {PC::MIDI_OUT_PC_ACTIVATE, PC::MIDI_IN_PC_ACTIVATE, PC::MIDI_KBD_PC_ACTIVATE},
                           {PC::MIDI_OUT_PC_DEACTIVATE, PC::MIDI_IN_PC_DEACTIVATE, PC::MIDI_KBD_PC_DEACTIVATE},
                           PC::KillMIDI_PC,
                           PC::CurrentCounts,
                           PC::OpenRow});
} // namespace

void Install() {
  Module_MIDI::SetBackEnds(&endpoint, &deviceList);
  // Reads MACX at each send, so the choice of back end is not frozen when Install runs.
  midiServices().Output = [](const Bytes &data) {
    return Declarations::MACX ? MIDI_OSX_Module::SendBytes(data) : MIDI_PC_Module::SendBytes(data);
  };
  midiServices().OutputMark = [] { return MidiLayer::OutputMark(); };
  midiServices().OutputLeft = [](std::uint64_t mark) { return MidiLayer::OutputLeft(mark); };
  midiServices().ServerLostCycles = [] { return MidiLayer::LostCycles(); };
  midiServices().ServerSkippedCycles = [] { return MidiLayer::SkippedCycles(); };
  midiServices().Delay = DelayPlug; // the pauses between operating-system slices
}

// A true result from ReadWriteMIDI ends the routine without a message. On failure the file is
// added to the collected report if one is being gathered; otherwise the user gets a message box at
// once.
void SaveMidiSettings() {
  if (Preferences_Module::ReadWriteMIDI("W")) return;
  // A quit names every file it could not save in one message.
  if (Miscellenous::GatheringUnsaved()) return Miscellenous::ReportUnsaved({Preferences_Module::MIDI_File_Path()});
  MsgBox(QStringLiteral("The MIDI port choice could not be saved to \"%1\".")
             .arg(QString::fromStdString(Preferences_Module::MIDI_File_Path())));
}

// Leaves the registration with Module_MIDI and the transport's services in place; only the back
// ends' objects and the two hooks are cleared.
void Reset() {
  MIDI_OSX_Module::Reset();
  MIDI_PC_Module::Reset();
  Trigger_KBD = nullptr;
  StartIdleTimer = nullptr;
}

} // namespace vez3::MidiBackEnds
