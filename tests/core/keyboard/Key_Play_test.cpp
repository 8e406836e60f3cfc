#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/keyboard/CaptionModule.h"
#include "core/keyboard/Key_Play_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"

using namespace vez3;
namespace KP = vez3::Key_Play_Module;
namespace KPM = vez3::Key_Piano_Module;

namespace {

std::uint8_t B(int v) { return static_cast<std::uint8_t>(v); }

// The note player with a recording output, a fake key state and a fake
// release-poll timer that ticks the way the main window's poll does.
class KeyPlay : public ::testing::Test {
protected:
  std::vector<Bytes> sent;
  std::vector<std::string> status;
  std::vector<std::string> mirrored;
  std::set<int> down; // virtual codes of keys held now
  bool pollRunning = false;

  void SetUp() override {
    ResetMidiServices();
    KP::ResetKeyPlayServices();
    KP::Reset();
    KPM::Reset();
    midiServices().Output = [this](const Bytes &b) {
      sent.push_back(b);
      return true;
    };
    auto &s = KP::keyPlayServices();
    s.StartReleasePoll = [this] { pollRunning = true; };
    s.ShowStatus = [this](const std::string &t) { status.push_back(t); };
    s.NoteON = [this](int n) { mirrored.push_back("on " + std::to_string(n)); };
    s.NoteOFF = [this](int n) { mirrored.push_back("off " + std::to_string(n)); };
  }
  void TearDown() override {
    ResetMidiServices();
    KP::ResetKeyPlayServices();
    KP::Reset();
    KPM::Reset();
  }

  // Key-down: the key is marked down, then its text offered.
  bool Press(char c, int code) {
    if (code >= 0) down.insert(code);
    return KPM::isShortcut(std::string(1, c), true);
  }
  // One tick of the release poll.
  void Tick() {
    if (!pollRunning) return;
    bool any = false;
    for (int code = 0; code < 128; ++code) {
      if (down.count(code)) any = true;
      else if (KP::NoteKeyHeld(code)) KP::PlayNoteOff(code);
    }
    if (!any) pollRunning = false;
  }
  void Release(int code) {
    down.erase(code);
    Tick();
  }
};

TEST_F(KeyPlay, EveryNoteKeyPlaysItsSemitoneAndEndsOnItsOwnRelease) {
  struct Key {
    char c;
    int code;
  } keys[] = {{'z', 6}, {'s', 1}, {'x', 7}, {'d', 2},  {'c', 8},  {'v', 9},
              {'g', 5}, {'b', 11}, {'h', 4}, {'n', 45}, {'j', 38}, {'m', 46}};
  for (int octave : {36, 120}) {
    KPM::octave = octave;
    for (int k = 0; k < 12; ++k) {
      sent.clear();
      const int note = std::min(octave + k, 127); // at 120, b and above all play 127
      EXPECT_TRUE(Press(keys[k].c, keys[k].code));
      EXPECT_TRUE(pollRunning);
      EXPECT_TRUE(Press(keys[k].c, keys[k].code)); // auto-repeat: consumed, silent
      Release(keys[k].code);
      EXPECT_EQ(sent, (std::vector<Bytes>{{0x90, B(note), 100}, {0x80, B(note), 100}}))
          << keys[k].c << " at " << octave;
    }
  }
  EXPECT_TRUE(mirrored.empty()); // the V-Piano has never been opened
  EXPECT_FALSE(pollRunning);
}

// The focus leaves while keys are held: each sounding note ends once, now;
// the keys' repeats start nothing and their releases send nothing more; a
// new press plays again.
TEST_F(KeyPlay, LosingTheFocusEndsHeldNotesOnce) {
  KPM::octave = 36;
  Press('z', 6);
  Press('x', 7);
  sent.clear();
  KP::SilenceHeldNotes();
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x80, 36, 100}, {0x80, 38, 100}}));
  KP::SilenceHeldNotes(); // a second notice ends nothing more
  EXPECT_TRUE(Press('z', 6)); // a repeat while still held
  Release(6);
  Release(7);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_FALSE(KP::NoteKeyHeld(6));
  Press('z', 6);
  Release(6);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x80, 36, 100}, {0x80, 38, 100}, {0x90, 36, 100}, {0x80, 36, 100}}));
}

TEST_F(KeyPlay, OctaveAndVelocityKeysStepOncePerPressWithinTheirBounds) {
  struct Case {
    char c;
    int code;
    int octave, velocity;
    int wantOctave, wantVelocity;
    std::string text;
  } cases[] = {
      {'o', 31, 36, 100, 24, 100, "Octave 0"},     {'p', 35, 36, 100, 48, 100, "Octave 2"},
      {'o', 31, 0, 100, 0, 100, "Octave -2"},      {'p', 35, 120, 100, 120, 100, "Octave 8"},
      {'p', 35, 108, 100, 120, 100, "Octave 8"},   {'u', 32, 36, 100, 36, 95, "Note Velocity: 95"},
      {'u', 32, 36, 4, 36, 4, "Note Velocity: 4"}, {'u', 32, 36, 5, 36, 0, "Note Velocity: 0"},
      {'i', 34, 36, 122, 36, 122, "Note Velocity: 122"},
      {'i', 34, 36, 121, 36, 126, "Note Velocity: 126"},
  };
  for (const Case &c : cases) {
    KPM::octave = c.octave;
    KPM::MIDIVolume = c.velocity;
    status.clear();
    EXPECT_TRUE(Press(c.c, c.code)) << c.c;
    EXPECT_FALSE(Press(c.c, c.code)) << c.c; // auto-repeat: not consumed, no step
    EXPECT_EQ(KPM::octave, c.wantOctave) << c.c << c.octave;
    EXPECT_EQ(KPM::MIDIVolume, c.wantVelocity) << c.c << c.velocity;
    EXPECT_EQ(status, std::vector<std::string>{c.text});
    Release(c.code);
    EXPECT_FALSE(KP::NoteKeyHeld(c.code));
  }
  EXPECT_TRUE(sent.empty());
  // From 127, u steps 122, 117 ... down to 2 and stops there.
  KPM::MIDIVolume = 127;
  for (int i = 0; i < 30; ++i) {
    Press('u', 32);
    Release(32);
  }
  EXPECT_EQ(KPM::MIDIVolume, 2);
}

TEST_F(KeyPlay, OtherCharactersAreNotConsumed) {
  for (const std::string key : {"Z", "S", "O", "a", "q", "1", "\x1b", ""})
    EXPECT_FALSE(KPM::isShortcut(key, false)) << key;
  EXPECT_FALSE(KPM::Shortcut_MAC("z", true));
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(pollRunning);
}

TEST_F(KeyPlay, SpaceSilencesEveryChannelAndLeavesHeldKeysToTheirRelease) {
  KPM::MIDI_CH = 5;
  Press('z', 6);
  sent.clear();
  EXPECT_TRUE(Press(' ', -1));
  std::vector<Bytes> silence;
  for (int ch = 0; ch < 16; ++ch) silence.push_back({B(0xB0 + ch), 123, 0});
  EXPECT_EQ(sent, silence);
  sent.clear();
  EXPECT_TRUE(Press('z', 6)); // still held: nothing starts
  EXPECT_TRUE(sent.empty());
  Release(6);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x85, 36, 100}}));
  sent.clear();
  KPM::Set_Silence();
  EXPECT_EQ(sent, silence);
}

TEST_F(KeyPlay, TwoHeldKeysEndSeparatelyAndAnyKeyKeepsThePollRunning) {
  Press('z', 6);
  Press('m', 46);
  down.insert(56); // a modifier, outside the tables
  sent.clear();
  Release(6);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x80, 36, 100}}));
  Release(46);
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_TRUE(pollRunning); // the modifier is still down
  Release(56);
  EXPECT_FALSE(pollRunning);
}

TEST_F(KeyPlay, AHeldKeyEndsTheNoteAndChannelItStarted) {
  Press('z', 6);
  Press('p', 35); // octave up while z is held
  KPM::MIDI_CH = 3;
  Release(35);
  Release(6);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x90, 36, 100}, {0x80, 36, 100}}));
  sent.clear();
  Press('z', 6);
  Release(6);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x93, 48, 100}, {0x83, 48, 100}}));
}

TEST_F(KeyPlay, ALetterTypedFromAnotherKeyEndsAtTheFirstTick) {
  // On another layout "z" comes from a key whose code is not 6: the note
  // starts, and the poll finds code 6 up.
  Press('z', 40);
  Tick();
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x90, 36, 100}, {0x80, 36, 100}}));
}

TEST_F(KeyPlay, NotesAreMirroredOnceTheVPianoHasOpened) {
  KPM::VPiano_Win = true;
  KPM::octave = 48;
  Press('c', 8);
  Release(8);
  EXPECT_EQ(mirrored, (std::vector<std::string>{"on 52", "off 52"}));
}

TEST(KeyListCol, NamesNotesWithSharps) {
  const std::pair<int, const char *> cases[] = {{0, "C0"}, {11, "B0"}, {12, "C1"}, {60, "C5"}, {61, "C#5"}, {127, "G10"}};
  for (const auto &[note, name] : cases) EXPECT_EQ(CaptionModule::KeyListCol(note), name);
}

} // namespace
