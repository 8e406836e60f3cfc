#include "core/midi/ports/Module_MIDI.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/KeyboardThru.h"
#include "core/midi/ports/PortNames.h"
#include "core/model/Declaration_Module.h"

using namespace vez3;
using Module_MIDI::Role;
namespace fs = std::filesystem;

namespace {

// A back end over made-up port names that records what it was asked to do.
class FakeBackEnd : public Module_MIDI::BackEnd {
public:
  std::vector<std::string> inputs, outputs;
  std::vector<std::string> log;
  bool failListing = false;

  void Start() override { log.push_back("start"); }
  void ListPorts() override {
    if (failListing) throw std::runtime_error("listing failed");
    using namespace MIDI_Module;
    MIDIPORT_IN_COUNT = static_cast<int>(inputs.size());
    MIDIPORT_OUT_COUNT = static_cast<int>(outputs.size());
    for (size_t i = 0; i < inputs.size() && i < 128; ++i) MIDIPORT_IN_NAME[i + 1] = inputs[i];
    for (size_t i = 0; i < outputs.size() && i < 128; ++i) MIDIPORT_OUT_NAME[i + 1] = outputs[i];
  }
  void Open(Role role) override {
    using namespace MIDI_Module;
    switch (role) {
    case Role::Out: log.push_back("out " + std::to_string(MIDI_OUT_NUMBER)); break;
    case Role::In: log.push_back("in " + std::to_string(MIDI_IN_NUMBER)); break;
    case Role::Kbd: log.push_back("kbd " + std::to_string(MIDI_KBD_NUMBER)); break;
    }
  }
  void Close(Role) override {}
  void SaveAndCloseAll() override {
    Preferences_Module::ReadWriteMIDI("W");
    log.push_back("kill");
  }
  bool CurrentCounts(int &i, int &o) override {
    i = static_cast<int>(inputs.size());
    o = static_cast<int>(outputs.size());
    return true;
  }
  int OpenRow(Role) override { return -1; }
};

class PortChoice : public ::testing::Test {
protected:
  FakeBackEnd endpoint, deviceList;
  int identityRequests = 0;
  fs::path folder = fs::temp_directory_path() / "vez3-module-midi-test";

  void SetUp() override {
    Transport::ResetAll();
    Module_MIDI::Reset();
    Declarations::MACX = true;
    Module_MIDI::SetBackEnds(&endpoint, &deviceList);
    midiServices().Output = [this](const Bytes &b) {
      if (b == MIDI_Module::kIdentityRequest) ++identityRequests;
      return true;
    };
    fs::remove_all(folder);
    Preferences_Module::SettingsFolder = folder.string() + "/";
  }
  void TearDown() override {
    Module_MIDI::Reset();
    Transport::ResetAll();
    fs::remove_all(folder);
  }
};

TEST(PortNames, FindLastIgnoresCaseTakesTheLastAndNeverMatchesEmpty) {
  PortNames::NameTable t;
  t[1] = "Vez 3:MIDI 1";
  t[2] = "Keys:Port";
  t[3] = "VEZ 3:midi 1";
  EXPECT_EQ(PortNames::FindLast(t, 3, "vez 3:MIDI 1"), 2);
  EXPECT_EQ(PortNames::FindLast(t, 2, "vez 3:MIDI 1"), 0); // only the listed entries count
  EXPECT_EQ(PortNames::FindLast(t, 3, "Vez 3:MIDI"), -1);  // whole names only
  EXPECT_EQ(PortNames::FindLast(t, 3, ""), -1);
  EXPECT_EQ(PortNames::FindLast(t, 500, "keys:port"), 1); // a count above 128 stays within the table
  EXPECT_EQ(PortNames::DisplayName("M", "N", ""), "M:N");
  EXPECT_EQ(PortNames::DisplayName("", "N", "D"), ":N:D");
  EXPECT_EQ(PortNames::ConnectionIDs({0, 0, 0, 0, 0, 0, 1, 2, 0x80, 0, 0, 9, 7}),
            (std::vector<std::uint32_t>{0x102, 0x80000009}));
}

TEST_F(PortChoice, StartUpFindsSavedNamesAndOpensOutputInputKeyboard) {
  using namespace MIDI_Module;
  endpoint.inputs = {"Keys:Port 1", "Vez 3:MIDI 1", "vez 3:midi 1"};
  endpoint.outputs = {"Vez 3:MIDI 1", "Other:Out"};
  MIDI_IN_STRING = "VEZ 3:MIDI 1";
  MIDI_KBD_STRING = "keys:port 1";
  MIDI_OUT_STRING = "vez 3:midi 1";
  MIDI_IN_NUMBER = MIDI_OUT_NUMBER = MIDI_KBD_NUMBER = 9;
  ASSERT_TRUE(Preferences_Module::ReadWriteMIDI("W"));
  Transport::ResetAll();
  Declarations::MACX = true;
  midiServices().Output = [](const Bytes &) { return true; };
  bool searchStarted = false;
  Module_MIDI::StartSearchTimer = [&] { searchStarted = true; };

  Module_MIDI::MIDI_INITIALIZE();
  EXPECT_EQ(MIDI_IN_NUMBER, 2); // last match wins
  EXPECT_EQ(MIDI_KBD_NUMBER, 0);
  EXPECT_EQ(MIDI_OUT_NUMBER, 0);
  EXPECT_EQ(endpoint.log, (std::vector<std::string>{"start", "out 0", "in 2", "kbd 0", "out 0", "in 2", "kbd 0"}));
  EXPECT_TRUE(deviceList.log.empty());
  EXPECT_TRUE(searchStarted);
}

TEST_F(PortChoice, MissingNamesLeaveMinusOneAndOpenNothing) {
  using namespace MIDI_Module;
  endpoint.inputs = {"A:1"};
  endpoint.outputs = {"B:1"};
  MIDI_IN_STRING = "gone:port";
  MIDI_KBD_STRING.clear(); // switched off: never found again
  MIDI_OUT_STRING = "gone:out";
  Module_MIDI::MIDI_DEVICE_NAMES();
  EXPECT_EQ(MIDI_IN_NUMBER, -1);
  EXPECT_EQ(MIDI_KBD_NUMBER, -1);
  EXPECT_EQ(MIDI_OUT_NUMBER, -1);
  EXPECT_TRUE(endpoint.log.empty());
  EXPECT_EQ(MIDI_IN_STRING, "gone:port"); // kept and saved back unchanged

  // A listing that fails keeps the numbers read from the file for the reopening.
  endpoint.failListing = true;
  MIDI_IN_NUMBER = 4;
  Module_MIDI::MIDI_DEVICE_NAMES();
  EXPECT_EQ(MIDI_IN_NUMBER, 4);
}

TEST_F(PortChoice, SearchFillsOnlyUnsetRolesLastInputFirstOutputOnePoll) {
  using namespace MIDI_Module;
  endpoint.inputs = {"Vez3:KBD/KNOB", "x:y", "vez3:kbd/knob"};
  endpoint.outputs = {"VEZ3:SOUND", "vez3:sound"};
  endpoint.ListPorts();
  MIDI_IN_NUMBER = MIDI_OUT_NUMBER = -1;
  Module_MIDI::MIDI_SEARCH();
  EXPECT_EQ(endpoint.log, (std::vector<std::string>{"in 0", "in 2", "out 0"}));
  EXPECT_EQ(MIDI_IN_NUMBER, 2);
  EXPECT_EQ(MIDI_OUT_NUMBER, 0);
  EXPECT_EQ(identityRequests, 1);

  // A choice found again at start-up is never replaced by the search.
  endpoint.log.clear();
  identityRequests = 0;
  MIDI_IN_NUMBER = 1;
  MIDI_OUT_NUMBER = 1;
  Module_MIDI::MIDI_SEARCH();
  EXPECT_TRUE(endpoint.log.empty());
  EXPECT_EQ(MIDI_IN_NUMBER, 1);
  EXPECT_EQ(identityRequests, 0);
}

// The synthesizer's port as Linux lists it, in the ALSA sequencer's list and
// through the JACK bridges, is found on either side; the device's other port,
// other devices and look-alikes are not.
TEST_F(PortChoice, SearchFindsTheSynthesizerUnderItsLinuxNames) {
  using namespace MIDI_Module;
  struct Case {
    const char *name;
    bool found;
  };
  const Case cases[] = {
      {"Vez3:Vez3 MIDI 2", true},
      {"VEZ3:vez3 midi 2", true},
      {"Vez3:Vez3 sound", true},    // a kernel that names ports after the device's own names
      {"Vez3:Vez3 kbd/knob", true},
      {"a2j:Vez3 [24] (capture): Vez3 MIDI 2", true},
      {"a2j:Vez3 [128] (playback): Vez3 MIDI 2", true},
      {"a2j:Vez3 (capture): Vez3 MIDI 2", true},
      {"Midi-Bridge:Vez3:(capture_1) Vez3 MIDI 2", true},
      {"Midi-Bridge:Vez3 2:(playback_1) Vez3 sound", true},
      {"Midi-Bridge:Vez Instruments Vez3 at usb-0000-00-14-0-2- full speed:(capture_1) Vez3 MIDI 2", true},
      {"Vez3:Vez3 MIDI 1", false}, // the device's other port
      {"Vez3:Vez3 MIDI 22", false},
      {"Vez3 MIDI 2", false},
      {"Keys:Vez3 MIDI 2", false},
      {"a2j:Vez3 [24] (capture): Vez3 MIDI 1", false},
      {"a2j:Keys [20] (capture): Vez3 MIDI 2", false},
      {"a2j:Vez3 [2x] (capture): Vez3 MIDI 2", false},
      {"a2j:Vez3 [24]: Vez3 MIDI 2", false},
      {"Midi-Bridge:Vez3:(capture_) Vez3 MIDI 2", false},
      {"Other:Vez3:(capture_1) Vez3 MIDI 2", false},
      {"system:midi_capture_2", false},
      {"MIDIIN2 (Vez3)", false}, // the device-list back end's names
  };
  for (const Case &c : cases) {
    endpoint.inputs = {"Keys:Port 1", c.name};
    endpoint.outputs = {c.name};
    endpoint.ListPorts();
    MIDI_IN_NUMBER = MIDI_OUT_NUMBER = -1;
    Module_MIDI::MIDI_SEARCH();
    EXPECT_EQ(MIDI_IN_NUMBER, c.found ? 1 : -1) << c.name;
    EXPECT_EQ(MIDI_OUT_NUMBER, c.found ? 0 : -1) << c.name;
  }
}

TEST_F(PortChoice, SearchNamesFollowThePlatformFlag) {
  using namespace MIDI_Module;
  Declarations::MACX = false;
  deviceList.inputs = {"MIDIIN2 (Vez3)", "Vez3:Vez3 MIDI 2"};
  deviceList.outputs = {"vez3:sound", "MIDIOUT2 (VEZ3)"};
  deviceList.ListPorts();
  MIDI_IN_NUMBER = MIDI_OUT_NUMBER = -1;
  Module_MIDI::MIDI_SEARCH();
  EXPECT_EQ(deviceList.log, (std::vector<std::string>{"in 0", "out 1"}));
  EXPECT_TRUE(endpoint.log.empty());
}

TEST_F(PortChoice, ReactivateOpensChosenSidesAndAlwaysPolls) {
  using namespace MIDI_Module;
  Module_MIDI::REACTIVATE_MIDI(-1, -1);
  EXPECT_TRUE(endpoint.log.empty());
  EXPECT_EQ(identityRequests, 1);
  Module_MIDI::REACTIVATE_MIDI(3, -1);
  Module_MIDI::REACTIVATE_MIDI(-1, 1);
  Module_MIDI::REACTIVATE_MIDI(0, 0);
  EXPECT_EQ(endpoint.log, (std::vector<std::string>{"in 3", "out 1", "in 0", "out 0"}));
  EXPECT_EQ(identityRequests, 4);
}

TEST_F(PortChoice, KillSavesThroughTheChosenBackEnd) {
  MIDI_Module::MIDI_OUT_STRING = "saved:out";
  Module_MIDI::KILL_MIDI();
  EXPECT_EQ(endpoint.log, std::vector<std::string>{"kill"});
  EXPECT_TRUE(fs::exists(folder / "qvmmidivez3.ini"));
}

// A back end whose roles hold ports that can go away: a role's port is open
// while it holds one that is connected (a port gone stays unconnected until
// opened again) and a port of its name is listed.
class WatchedBackEnd : public FakeBackEnd {
public:
  std::array<bool, 3> held{}, connected{}, refuses{};
  void Open(Role role) override {
    FakeBackEnd::Open(role);
    const auto r = static_cast<size_t>(role);
    held[r] = connected[r] = !refuses[r];
  }
  bool Holds(Role role) override { return held[static_cast<size_t>(role)]; }
  int OpenRow(Role role) override {
    using namespace MIDI_Module;
    const auto r = static_cast<size_t>(role);
    const std::vector<std::string> &listed = role == Role::Out ? outputs : inputs;
    const std::string &name = role == Role::Out ? MIDI_OUT_STRING : role == Role::In ? MIDI_IN_STRING : MIDI_KBD_STRING;
    if (!held[r] || !connected[r]) return -1;
    for (size_t i = 0; i < listed.size(); ++i)
      if (listed[i] == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(PortChoice, APortThatWentAwayIsToldOnceAndOpenedAgainWhenBack) {
  using namespace MIDI_Module;
  WatchedBackEnd b;
  Module_MIDI::SetBackEnds(&b, &deviceList);
  int offLine = 0;
  midiServices().SetOffLine = [&offLine] { ++offLine; };
  const std::vector<std::string> synthIn = {"Keys:k", "Synth:out"}, synthOut = {"Synth:in"};
  b.inputs = synthIn;
  b.outputs = synthOut;
  MIDI_OUT_STRING = "Synth:in";
  MIDI_IN_STRING = "Synth:out";
  MIDI_KBD_STRING = "Keys:k";
  b.held = b.connected = {true, true, true};
  on_line_module::ON_LINE = true;
  EXPECT_EQ(Module_MIDI::PortsChanged().gone, ""); // all open

  // The synthesizer's client ends: both its ports go, told once.
  b.inputs = {"Keys:k"};
  b.outputs = {};
  b.connected[static_cast<size_t>(Role::Out)] = b.connected[static_cast<size_t>(Role::In)] = false;
  const Module_MIDI::PortsLook gone = Module_MIDI::PortsChanged();
  EXPECT_EQ(gone.gone, Module_MIDI::PortsGoneText({"MIDI OUT PORT \"Synth:in\"", "MIDI IN PORT \"Synth:out\""}, true));
  EXPECT_EQ(gone.gone, "These MIDI ports went away:\nMIDI OUT PORT \"Synth:in\".\nMIDI IN PORT \"Synth:out\".\n\nThe "
                       "synthesizer is off line. The editor opens them again once ports of those names are there.");
  EXPECT_TRUE(gone.listed);
  EXPECT_FALSE(on_line_module::ON_LINE);
  EXPECT_EQ(offLine, 1);
  EXPECT_EQ(Module_MIDI::PortsChanged().gone, "");
  EXPECT_EQ(offLine, 1);
  EXPECT_TRUE(b.log.empty()); // nothing of those names to open
  // What needs the output meanwhile is told that the port comes back by itself.
  EXPECT_TRUE(Module_MIDI::OutputAwaited());
  EXPECT_EQ(Module_MIDI::NoOutputText(), "No MIDI output is open. The synthesizer's port went away: the editor opens "
                                         "it again once a port of its name is there.");
  EXPECT_EQ(Module_MIDI::NoOutputRemedy("press Start again"), "The synthesizer's port went away: the editor opens it "
                                                              "again once a port of its name is there; then press Start "
                                                              "again.");

  // They come back: opened again once, at their new rows, and polled.
  b.inputs = synthIn;
  b.outputs = synthOut;
  identityRequests = 0;
  EXPECT_EQ(Module_MIDI::PortsChanged().gone, "");
  EXPECT_EQ(b.log, (std::vector<std::string>{"out 0", "in 1"}));
  EXPECT_EQ(MIDI_KBD_NUMBER, 0);
  EXPECT_EQ(identityRequests, 1);
  EXPECT_EQ(Module_MIDI::PortsChanged().gone, "");
  EXPECT_EQ(b.log.size(), 2u);
  EXPECT_FALSE(Module_MIDI::OutputAwaited());

  // A port closed on purpose is not told; the keyboard's port going away is
  // told without the synthesizer going off line. Back but not answering, it
  // is tried once, and again only after it went and came once more.
  b.held[static_cast<size_t>(Role::In)] = false;
  b.connected[static_cast<size_t>(Role::Kbd)] = false;
  b.refuses[static_cast<size_t>(Role::Kbd)] = true;
  on_line_module::ON_LINE = true;
  EXPECT_EQ(Module_MIDI::PortsChanged().gone,
            "This MIDI port went away:\nMIDI IN (Midi Controller) \"Keys:k\".\n\nThe editor opens the port again once a "
            "port of that name is there.");
  EXPECT_TRUE(on_line_module::ON_LINE);
  b.inputs = {"Synth:out"};
  EXPECT_EQ(Module_MIDI::PortsChanged().gone, "");
  b.inputs = synthIn;
  EXPECT_EQ(Module_MIDI::PortsChanged().gone, "");
  EXPECT_EQ(Module_MIDI::PortsChanged().gone, "");
  EXPECT_EQ(b.log, (std::vector<std::string>{"out 0", "in 1", "kbd 0"}));
  b.inputs = {"Synth:out"};
  Module_MIDI::PortsChanged();
  b.inputs = synthIn;
  b.refuses[static_cast<size_t>(Role::Kbd)] = false;
  Module_MIDI::PortsChanged();
  EXPECT_EQ(b.log, (std::vector<std::string>{"out 0", "in 1", "kbd 0", "kbd 0"}));
  EXPECT_GE(b.OpenRow(Role::Kbd), 0);
  Module_MIDI::SetBackEnds(&endpoint, &deviceList);
}

// Commands given while MIDI starts wait for it: done in the order given, each
// once, when the start opened the output (at once, or after the port search
// that opened it); dropped otherwise, the user told of those asked for.
TEST_F(PortChoice, CommandsHeldWhileMidiStartsAreDoneOnceItHasStarted) {
  struct Case {
    const char *what;
    bool openAtStart, searchDue, openAfterSearch;
    std::vector<std::string> done, said;
  } cases[] = {
      {"output open at the start", true, true, false, {"A", "q", "B"}, {}},
      {"the search opens it", false, true, true, {"A", "q", "B"}, {}},
      {"no output after the search", false, true, false, {},
       {"No MIDI output is open, so A and B, chosen while MIDI was starting, were not done. Choose the "
        "synthesizer's port in MIDI Setup first."}},
      {"no output and no search", false, false, false, {},
       {"No MIDI output is open, so A and B, chosen while MIDI was starting, were not done. Choose the "
        "synthesizer's port in MIDI Setup first."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    bool open = false;
    Module_MIDI::OutputOpen() = [&open] { return open; };
    std::vector<std::string> done, said;
    Declaration_Module::services().ShowMessage = [&said](const std::string &text) { said.push_back(text); };
    const auto command = [&done](const std::string &name) { return [&done, name] { done.push_back(name); }; };

    EXPECT_FALSE(Module_MIDI::HeldWhileStarting("A", command("A"))); // not starting: the caller goes on
    Module_MIDI::BeginStart();
    Module_MIDI::StartingWhy() = [] { return std::string("waiting for the server"); };
    EXPECT_TRUE(Module_MIDI::HeldWhileStarting("A", command("A")));
    EXPECT_TRUE(Module_MIDI::HeldWhileStarting("q", command("q"), false)); // a request nobody gave
    EXPECT_TRUE(Module_MIDI::HeldWhileStarting("B", command("B")));
    EXPECT_TRUE(Module_MIDI::HeldWhileStarting("A", command("A")));
    // What cannot wait says why nothing is done.
    EXPECT_FALSE(Module_MIDI::OutputOpenOrSay());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "MIDI is still starting (waiting for the server): nothing was sent to the synthesizer. Give "
                       "the command again once MIDI has started.");
    said.clear();
    EXPECT_TRUE(done.empty());

    open = c.openAtStart;
    Module_MIDI::StartOver(c.searchDue);
    EXPECT_FALSE(Module_MIDI::Starting());
    EXPECT_FALSE(Module_MIDI::HeldWhileStarting("C", command("C"))); // started: done at once by the caller
    open = c.openAfterSearch || c.openAtStart;
    Module_MIDI::SearchOver();
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(said, c.said);
    Module_MIDI::SearchOver(); // nothing twice
    EXPECT_EQ(done, c.done);
    Module_MIDI::Reset();
    Declaration_Module::services().ShowMessage = nullptr;
  }
}

TEST(KeyboardThru, Rules) {
  struct Case {
    Bytes packet;
    bool clock, piano;
    int channel;
    bool pass, lamp;
    int on, off;
  };
  const Case cases[] = {
      {{0x90, 0x3C, 0x64}, false, true, 0, true, true, 60, -1},
      {{0x92, 0x3C, 0x64}, false, true, 2, true, true, 60, -1},
      {{0x93, 0x3C, 0x64}, false, true, 2, true, true, -1, -1}, // other channel: passed, not shown
      {{0x82, 0x3C, 0x00}, false, true, 2, true, true, -1, 60},
      {{0x92, 0x3C, 0x00}, false, true, 2, true, true, -1, 60}, // velocity 0 releases the key
      {{0x90, 0x3C, 0x64}, false, false, 0, true, true, -1, -1}, // piano never opened
      {{0xB0, 0x01, 0x40}, false, true, 0, true, true, -1, -1},
      {{0xF8}, false, true, 0, false, false, -1, -1},
      {{0xF8}, true, true, 0, true, false, -1, -1},
      {{0xF0, 0x7E, 0xF7}, true, true, 0, false, false, -1, -1},
      {{0xF7}, true, true, 0, false, false, -1, -1},
      {{}, true, true, 0, false, false, -1, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.packet));
    const auto o = KeyboardThru::Rules(c.packet, c.clock, c.piano, c.channel);
    EXPECT_EQ(o.pass, c.pass);
    EXPECT_EQ(o.keyboardLamp, c.lamp);
    EXPECT_EQ(o.noteOn, c.on);
    EXPECT_EQ(o.noteOff, c.off);
  }
}

} // namespace
