#include "core/midi/ports/Module_MIDI.h"

#include <array>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>

#include "core/app/Hooks.h"
#include "core/app/AndList.h"
#include "core/app/Preferences_Module.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/midi/EditBufferAnswers.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/InstrumentPorts.h"
#include "core/midi/ports/PortNames.h"
#include "core/model/Declaration_Module.h"

namespace vez3::Module_MIDI {

std::function<void()> StartSearchTimer;
VEZ3_REGISTER_HOOK("Module_MIDI::StartSearchTimer", StartSearchTimer);

namespace {
BackEnd *endpointBackEnd = nullptr;
BackEnd *deviceListBackEnd = nullptr;

void OpenIfChosen(Role role, int number) {
  if (number < 0) return;
  if (BackEnd *b = Current()) b->Open(role);
}

// Whether the search takes a listed port for the synthesizer's input or output.
bool SearchFinds(const std::string &name, bool input) {
  return InstrumentPorts::Searched(name, input, Declarations::MACX);
}
} // namespace

void SetBackEnds(BackEnd *endpoint, BackEnd *deviceList) {
  endpointBackEnd = endpoint;
  deviceListBackEnd = deviceList;
}

BackEnd *Current() { return Declarations::MACX ? endpointBackEnd : deviceListBackEnd; }

namespace {
bool BackEndOutputOpen() {
  BackEnd *b = Current();
  return b && b->OpenRow(Role::Out) >= 0;
}
} // namespace

std::function<bool()> &OutputOpen() {
  static std::function<bool()> open = BackEndOutputOpen;
  return open;
}
VEZ3_REGISTER_HOOK("Module_MIDI::OutputOpen", OutputOpen());

bool OutputIsOpen() { return OutputOpen() && OutputOpen()(); }

namespace {
std::string BackEndOutputClosedWhy() {
  BackEnd *b = Current();
  return b ? b->WhyClosed(Role::Out) : std::string();
}

const std::string &Chosen(Role role) {
  switch (role) {
  case Role::Out: return MIDI_Module::MIDI_OUT_STRING;
  case Role::In: return MIDI_Module::MIDI_IN_STRING;
  case Role::Kbd: break;
  }
  return MIDI_Module::MIDI_KBD_STRING;
}

// The caption of the role's port list in MIDI Setup.
const char *RoleCaption(Role role) {
  switch (role) {
  case Role::Out: return "MIDI OUT PORT";
  case Role::In: return "MIDI IN PORT";
  case Role::Kbd: break;
  }
  return "MIDI IN (Midi Controller)";
}
} // namespace

std::function<std::string()> &OutputClosedWhy() {
  static std::function<std::string()> why = BackEndOutputClosedWhy;
  return why;
}
VEZ3_REGISTER_HOOK("Module_MIDI::OutputClosedWhy", OutputClosedWhy());

std::string ClosedPorts() {
  BackEnd *b = Current();
  if (!b) return {};
  std::string lines;
  for (Role role : {Role::Out, Role::In, Role::Kbd}) {
    const std::string why = b->WhyClosed(role);
    if (why.empty()) continue;
    if (!lines.empty()) lines += "\n";
    lines += std::string(RoleCaption(role)) + " \"" + Chosen(role) + "\": " + why;
  }
  return lines;
}

bool OutputOpenOrOffLine() {
  if (OutputIsOpen()) return true;
  // A synthesizer still shown on line cannot be reached any more.
  if (on_line_module::ON_LINE) on_line_module::OutputLost();
  return false;
}

bool OutputOpenOrSay() {
  if (OutputOpenOrOffLine()) return true;
  if (auto &say = Declaration_Module::services().ShowMessage) say(NoOutputSaid());
  return false;
}

void MIDI_OUT_ACTIVATE() { OpenIfChosen(Role::Out, MIDI_Module::MIDI_OUT_NUMBER); }
void MIDI_IN_ACTIVATE() { OpenIfChosen(Role::In, MIDI_Module::MIDI_IN_NUMBER); }
void MIDI_KBD_ACTIVATE() { OpenIfChosen(Role::Kbd, MIDI_Module::MIDI_KBD_NUMBER); }

void MIDI_INITIALIZE() {
  Preferences_Module::ReadWriteMIDI("R");
  if (BackEnd *b = Current()) b->Start();
  MIDI_DEVICE_NAMES();
  MIDI_OUT_ACTIVATE();
  MIDI_IN_ACTIVATE();
  MIDI_KBD_ACTIVATE();
  if (StartSearchTimer) StartSearchTimer();
}

void MIDI_DEVICE_NAMES() {
  using namespace MIDI_Module;
  try {
    BackEnd *b = Current();
    if (!b) return;
    b->ListPorts();
    MIDI_IN_NUMBER = PortNames::FindLast(MIDIPORT_IN_NAME, MIDIPORT_IN_COUNT, MIDI_IN_STRING);
    MIDI_KBD_NUMBER = PortNames::FindLast(MIDIPORT_IN_NAME, MIDIPORT_IN_COUNT, MIDI_KBD_STRING);
    MIDI_OUT_NUMBER = PortNames::FindLast(MIDIPORT_OUT_NAME, MIDIPORT_OUT_COUNT, MIDI_OUT_STRING);
    MIDI_OUT_ACTIVATE();
    MIDI_IN_ACTIVATE();
    MIDI_KBD_ACTIVATE();
  } catch (const std::exception &) {
    // the remaining steps are skipped quietly
  }
}

void MIDI_SEARCH() {
  using namespace MIDI_Module;
  if (MIDI_IN_NUMBER < 0) {
    for (int k = 1; k <= PortNames::Listed(MIDIPORT_IN_COUNT); ++k) {
      if (!SearchFinds(MIDIPORT_IN_NAME[static_cast<std::size_t>(k)], true)) continue;
      MIDI_IN_NUMBER = k - 1;
      MIDI_IN_ACTIVATE();
    }
  }
  if (MIDI_OUT_NUMBER < 0) {
    for (int k = 1; k <= PortNames::Listed(MIDIPORT_OUT_COUNT); ++k) {
      if (!SearchFinds(MIDIPORT_OUT_NAME[static_cast<std::size_t>(k)], false)) continue;
      MIDI_OUT_NUMBER = k - 1;
      MIDI_OUT_ACTIVATE();
      MIDI_Module::Poll();
      break;
    }
  }
}

void REACTIVATE_MIDI(int input, int output) {
  if (input >= 0) {
    MIDI_Module::MIDI_IN_NUMBER = input;
    if (BackEnd *b = Current()) b->Open(Role::In);
  }
  if (output >= 0) {
    MIDI_Module::MIDI_OUT_NUMBER = output;
    if (BackEnd *b = Current()) b->Open(Role::Out);
  }
  MIDI_Module::Poll();
}

void KILL_MIDI() {
  if (BackEnd *b = Current()) b->SaveAndCloseAll();
}

namespace {
// What the last look at the ports found for each role (Out, In, Kbd).
struct Watched {
  bool open = false;   // its port was open
  bool lost = false;   // its port went away, and it waits for one of that name
  std::string name;    // the name of the port it lost
  bool listed = false; // a port of that name was listed (the last look)
  bool untold = false; // lost, and not told yet
};
std::array<Watched, 3> &Watch() {
  static std::array<Watched, 3> watch;
  return watch;
}

int &Number(Role role) {
  switch (role) {
  case Role::Out: return MIDI_Module::MIDI_OUT_NUMBER;
  case Role::In: return MIDI_Module::MIDI_IN_NUMBER;
  case Role::Kbd: break;
  }
  return MIDI_Module::MIDI_KBD_NUMBER;
}

// The row of the port of that name in the last listing, or -1.
int Listed(Role role, const std::string &name) {
  using namespace MIDI_Module;
  return role == Role::Out ? PortNames::FindLast(MIDIPORT_OUT_NAME, MIDIPORT_OUT_COUNT, name)
                           : PortNames::FindLast(MIDIPORT_IN_NAME, MIDIPORT_IN_COUNT, name);
}
} // namespace

std::string PortsGoneText(const std::vector<std::string> &ports, bool synthesizer) {
  const bool one = ports.size() == 1;
  std::string text = one ? "This MIDI port went away:" : "These MIDI ports went away:";
  for (const std::string &port : ports) text += "\n" + port + ".";
  text += "\n\n";
  if (synthesizer) text += "The synthesizer is off line. ";
  text += one ? "The editor opens the port again once a port of that name is there."
              : "The editor opens them again once ports of those names are there.";
  return text;
}

namespace {
// Which roles' ports went away since the last look, without listing the
// ports anew: a port a role still holds that is no longer open has gone (the
// JACK port of the synthesizer's client that ended). Ports that went with
// the MIDI system itself (its JACK server ended) are that end's to tell.
void NoticeLosses(BackEnd &b) {
  if (b.Ended()) return;
  for (Role role : {Role::Out, Role::In, Role::Kbd}) {
    Watched &w = Watch()[static_cast<std::size_t>(role)];
    if (b.OpenRow(role) >= 0) {
      w = Watched{true}; // open (again, or another port chosen meanwhile)
      continue;
    }
    // A lost port waits for its name until another port is chosen.
    if (w.lost && w.name == Chosen(role)) continue;
    if (!w.open || !b.Holds(role)) {
      w = Watched{}; // never open, or closed on purpose
      continue;
    }
    // Open at the last look, gone now.
    w = Watched{false, true, Chosen(role), false, true};
  }
}
} // namespace

PortsLook PortsChanged() {
  BackEnd *b = Current();
  if (!b) return {};
  NoticeLosses(*b);
  std::vector<std::string> gone;
  bool outGone = false, inGone = false;
  std::array<bool, 3> justLost{};
  auto &watch = Watch();
  for (Role role : {Role::Out, Role::In, Role::Kbd}) {
    Watched &w = watch[static_cast<std::size_t>(role)];
    if (!w.untold) continue;
    w.untold = false;
    justLost[static_cast<std::size_t>(role)] = true;
    gone.push_back(std::string(RoleCaption(role)) + " \"" + w.name + "\"");
    if (role == Role::Out) outGone = true;
    if (role == Role::In) inGone = true;
  }
  // A port of a lost one's name that came since is opened again, once: if it
  // does not open, it is tried again when it has gone and come once more. A
  // port still listed when its connection went (taken away in a patchbay)
  // is left alone until it has gone and come.
  bool relisted = false, reopened = false;
  for (Role role : {Role::Out, Role::In, Role::Kbd}) {
    Watched &w = watch[static_cast<std::size_t>(role)];
    if (!w.lost) continue;
    if (!relisted) {
      b->ListPorts();
      relisted = true;
      // The rows of every role follow the new listing.
      for (Role r : {Role::Out, Role::In, Role::Kbd}) Number(r) = Listed(r, Chosen(r));
    }
    const int row = Listed(role, w.name);
    const bool listed = row >= 0;
    if (!listed || w.listed || justLost[static_cast<std::size_t>(role)]) {
      w.listed = listed;
      continue;
    }
    w.listed = true;
    Number(role) = row;
    b->Open(role);
    // An output opens on its way out: a failure there is the MIDI layer's to tell.
    if (!b->Holds(role)) continue;
    w = Watched{true};
    reopened = reopened || role != Role::Kbd;
  }
  if (outGone) on_line_module::OutputLost();
  else if (inGone) on_line_module::InputLost();
  if (reopened) MIDI_Module::Poll();
  return {relisted, gone.empty() ? std::string() : PortsGoneText(gone, outGone || inGone)};
}

bool OutputAwaited() {
  // A port gone that the look at the ports (which waits for them to settle)
  // has yet to tell is awaited all the same.
  if (BackEnd *b = Current()) NoticeLosses(*b);
  const Watched &w = Watch()[static_cast<std::size_t>(Role::Out)];
  return w.lost && w.name == Chosen(Role::Out) && !OutputIsOpen();
}

std::string NoOutputRemedy(const std::string &then) {
  if (OutputAwaited())
    return "The synthesizer's port went away: the editor opens it again once a port of its name is there" +
           (then.empty() ? std::string(".") : "; then " + then + ".");
  return then.empty() ? "Choose the synthesizer's port in MIDI Setup first."
                      : "Choose the synthesizer's port in MIDI Setup, then " + then + ".";
}

std::string NoOutputText() { return std::string("No MIDI output is open. ") + NoOutputRemedy(); }

std::string NoOutputSaid() { return Starting() ? StartingText() : NoOutputText(); }

// ---- MIDI's start ----

namespace {
struct Held {
  std::string command;
  std::function<void()> work;
  bool told = false;
};
struct StartState {
  bool starting = false;
  bool waitsForSearch = false; // the commands held wait for the port search
  std::vector<Held> held;
};
StartState &Start() {
  static StartState state;
  return state;
}

// The commands held are done in the order given, each as it would have been
// had it been given once MIDI had started: after the answer to the
// edit-buffer request given before it (a transmit after Receive Current
// Program sends the program received), or once that request's time ran out.
// One may open a modal window, which the next waits for.
void DoInTurn(const std::shared_ptr<std::deque<Held>> &rest) {
  while (!rest->empty()) {
    const Held h = std::move(rest->front());
    rest->pop_front();
    h.work();
    if (!rest->empty() && EditBufferAnswers::UserAwaited()) {
      EditBufferAnswers::WhenUserAnswered([rest] { DoInTurn(rest); });
      return;
    }
  }
}

// The commands held are done on the event loop once the start's own steps
// are over; with no output, they are dropped and the user is told which were
// not done.
void DoHeld() {
  StartState &s = Start();
  s.waitsForSearch = false;
  std::vector<Held> held;
  held.swap(s.held);
  if (held.empty()) return;
  if (!OutputIsOpen()) {
    std::vector<std::string> told;
    for (const Held &h : held)
      if (h.told) told.push_back(h.command);
    if (!told.empty()) Call(Declaration_Module::services().ShowMessage, HeldNotDoneText(told));
    return;
  }
  auto inTurn = std::make_shared<std::deque<Held>>(std::make_move_iterator(held.begin()),
                                                   std::make_move_iterator(held.end()));
  if (auto &after = Declaration_Module::services().After)
    after(0, [inTurn] { DoInTurn(inTurn); });
  else
    DoInTurn(inTurn);
}
} // namespace

void BeginStart() {
  Start() = StartState{};
  Start().starting = true;
}

bool Starting() { return Start().starting; }

std::function<std::string()> &StartingWhy() {
  static std::function<std::string()> why;
  return why;
}
VEZ3_REGISTER_HOOK("Module_MIDI::StartingWhy", StartingWhy());

std::string StartingText() {
  const std::string why = StartingWhy() ? StartingWhy()() : std::string();
  return "MIDI is still starting" + (why.empty() ? std::string() : " (" + why + ")") +
         ": nothing was sent to the synthesizer. Give the command again once MIDI has started.";
}

bool HeldWhileStarting(const std::string &command, std::function<void()> work, bool told) {
  StartState &s = Start();
  if (!s.starting) return false;
  for (Held &h : s.held)
    if (h.command == command) {
      // The user's command takes the place of the editor's own of that name.
      if (told && !h.told) h.work = std::move(work);
      h.told = h.told || told;
      return true;
    }
  s.held.push_back({command, std::move(work), told});
  return true;
}

void StartOver(bool searchDue) {
  StartState &s = Start();
  if (!s.starting) return;
  s.starting = false;
  if (!OutputIsOpen() && searchDue && !s.held.empty()) {
    s.waitsForSearch = true;
    return;
  }
  DoHeld();
}

void SearchOver() {
  if (Start().waitsForSearch) DoHeld();
}

std::string HeldNotDoneText(const std::vector<std::string> &commands) {
  return "No MIDI output is open, so " + AndList(commands) + ", chosen while MIDI was starting, " +
         (commands.size() == 1 ? "was" : "were") + " not done. " + NoOutputRemedy();
}

void Reset() {
  Start() = StartState{};
  Watch() = {};
  endpointBackEnd = deviceListBackEnd = nullptr;
  StartSearchTimer = nullptr;
  OutputOpen() = BackEndOutputOpen;
  OutputClosedWhy() = BackEndOutputClosedWhy;
}

} // namespace vez3::Module_MIDI
