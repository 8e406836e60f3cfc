#pragma once
#include <functional>
#include <string>
#include <vector>

// Starting MIDI, finding the saved ports again, the automatic port search,
// re-opening ports chosen in the set-up window and closing everything: the
// platform-neutral layer over the two MIDI back ends, chosen by
// Declarations::MACX. The port choice itself lives in MIDI_Module.
namespace vez3::Module_MIDI {

enum class Role { Out = 0, In = 1, Kbd = 2 };

// What a MIDI back end does for this layer.
class BackEnd {
public:
  virtual ~BackEnd() = default;
  // Starts the platform's MIDI (client and ports, or the device services).
  virtual void Start() = 0;
  // Lists the ports into MIDIPORT_IN/OUT_COUNT and the name tables.
  virtual void ListPorts() = 0;
  // Opens the role at its number (closing its previous port first) and
  // stores the port's name only when it opened.
  virtual void Open(Role role) = 0;
  virtual void Close(Role role) = 0;
  // Writes the MIDI settings file, then closes the three roles.
  virtual void SaveAndCloseAll() = 0;
  // The system's current numbers of input and output ports; false when the
  // back end cannot tell (not started).
  virtual bool CurrentCounts(int &inputs, int &outputs) = 0;
  // The row, in the last listing, of the port the role has open; -1 when the
  // role has none open (or its port is no longer listed).
  virtual int OpenRow(Role role) = 0;
  // Why the port chosen for the role is not open, as a clause ("the JACK
  // server ended", "it did not open: ..."); "" when it is open or none is
  // chosen.
  virtual std::string WhyClosed(Role) { return {}; }
  // Whether the role holds the port it was given (opened, and not closed
  // since by the user or a reset), whether or not that port still answers.
  virtual bool Holds(Role) { return false; }
  // Whether the MIDI system itself ended under the back end (its JACK
  // server): every port went with it.
  virtual bool Ended() { return false; }
};

// Registers the endpoint back end (MACX true) and the device-list back end.
void SetBackEnds(BackEnd *endpoint, BackEnd *deviceList);
// The back end that MACX chooses; nullptr before one is registered.
BackEnd *Current();

// Starts the set-up window's one-shot search timer (1000 ms).
extern std::function<void()> StartSearchTimer;

// Reads the settings, starts the back end, finds the saved ports, opens them
// and starts the search timer.
void MIDI_INITIALIZE();
// Lists the ports, finds the saved names (letter case ignored, the last
// match wins; a missing name leaves -1) and opens output, input, keyboard.
// A failure ends it quietly.
void MIDI_DEVICE_NAMES();
// The one-time search for the synthesizer's own ports (InstrumentPorts: the
// names its platform gives them). It fills only a role that has no port: a
// choice the user made and that was found again is kept.
void MIDI_SEARCH();
// Re-opens the input and output the set-up window chose (a negative index
// leaves that side alone) and polls the synthesizer's identity.
void REACTIVATE_MIDI(int input, int output);
// Saves the settings and closes the ports.
void KILL_MIDI();
// Open a role when its number is 0 or more.
void MIDI_OUT_ACTIVATE();
void MIDI_IN_ACTIVATE();
void MIDI_KBD_ACTIVATE();

// What is said when something that must reach the synthesizer finds no output.
constexpr const char *kNoOutput = "No MIDI output is open. Choose the synthesizer's port in MIDI Setup first.";
// Whether the synthesizer's output is open: by default, whether the current
// back end has a port open for the output role. A test whose output goes to a
// port of its own replaces it.
std::function<bool()> &OutputOpen();
// Asks OutputOpen, quietly (false when it is unset).
bool OutputIsOpen();
// Asked before anything the user starts that writes programs to the
// synthesizer and keeps them in the bank store, receives banks from it or
// transmits a program to it: true when the output is open; otherwise the
// synthesizer shows off line, the user is told (Declaration_Module's
// ShowMessage) and the command must not start.
bool OutputOpenOrSay();
// The same without a word: the caller tells the user what was not done.
bool OutputOpenOrOffLine();

// Whether the synthesizer's output went away while its MIDI service ran and
// waits for a port of its name, which the editor then opens again by itself
// (PortsChanged); also when the port has just gone and PortsChanged, which
// waits for the ports to settle, has yet to look.
bool OutputAwaited();
// What would bring the output back, said after "No MIDI output is open":
// "Choose the synthesizer's port in MIDI Setup first." (with `then`, "Choose
// the synthesizer's port in MIDI Setup, then <then>."), or, while the output
// is awaited, that the editor opens it again once a port of its name is there
// ("...; then <then>.").
std::string NoOutputRemedy(const std::string &then = {});
// kNoOutput, or its awaited form.
std::string NoOutputText();
// What a command that found no output says: StartingText while MIDI is
// starting, else NoOutputText.
std::string NoOutputSaid();

// ---- MIDI's start ----
// From the start-up (BeginStart) until MIDI has started (StartOver): what a
// command that reaches the synthesizer finds meanwhile is not the port
// chosen but MIDI still starting (a JACK server slow to take the editor's
// client).
void BeginStart();
bool Starting();
// Why MIDI is still starting, as a clause ("waiting for the JACK server to
// take the editor's MIDI client"); "" when there is nothing to add. Set by the
// start-up.
std::function<std::string()> &StartingWhy();
// What OutputOpenOrSay says while MIDI is starting.
std::string StartingText();
// A command the user gave that reaches the synthesizer (`command` names it as
// its menu does, "Transmit Bank U3"): while MIDI is starting it is held and
// true is returned, the caller doing nothing more now; it is done once MIDI
// has started. Given again meanwhile, it is still done once (the user's
// work in place of the one held unasked for). A command held unasked for
// (`told` false: a request the window's activation makes) is dropped without
// a word when no output opened.
bool HeldWhileStarting(const std::string &command, std::function<void()> work, bool told = true);
// MIDI has started, its saved ports opened: the commands held are done (on
// the event loop, after the start, in the order given, each after the answer
// to an edit-buffer request of the user's given before it) when the
// synthesizer's output is open;
// otherwise they wait for the port search, which may open it (`searchDue`),
// or are dropped and the user is told which were not done (HeldNotDoneText).
void StartOver(bool searchDue);
// The port search after the start has looked (the set-up window's timer):
// the commands that waited for it are done, or dropped and told.
void SearchOver();
// "No MIDI output is open, so Receive Bank U1, chosen while MIDI was
// starting, was not done. <NoOutputRemedy>"
std::string HeldNotDoneText(const std::vector<std::string> &commands);

// Each chosen port that is not open, with why: one line a role, named by the
// caption of its list in MIDI Setup, MIDI OUT PORT "name": why. "" when every
// chosen port is open.
std::string ClosedPorts();
// Why the synthesizer's output is not open, as a clause ("the JACK server
// ended"); "" when it is open or the reason is not known. By default the
// current back end's; a test whose output goes to a port of its own replaces it.
std::function<std::string()> &OutputClosedWhy();

// What a look at the ports found.
struct PortsLook {
  bool listed = false; // the ports were listed anew (the name tables changed)
  std::string gone;    // what to tell of ports that went away ("" when none did)
};
// The MIDI system's ports changed. A port a role had open that went away
// since the last look (a device unplugged, its JACK bridge or client ended)
// is to be told once, together with every other one gone with it, each named
// as ClosedPorts names it (PortsGoneText); losing the synthesizer's output or
// input shows it off line (the output's loss takes back the writes that never
// left it). Once a port of its name is listed again it is opened again, and
// the synthesizer polled.
PortsLook PortsChanged();
// "This MIDI port went away: ..." for the lines of the ports (as ClosedPorts
// gives them); `synthesizer` when the synthesizer's own output or input is
// among them.
std::string PortsGoneText(const std::vector<std::string> &ports, bool synthesizer);

// Back to the state at load time (tests): no back ends, no hooks, OutputOpen
// asking the back end.
void Reset();

} // namespace vez3::Module_MIDI
