// The patch maker's composition: the bytes each selector key copies, the
// status texts, and a send (one edit-buffer dump, then the locked values as
// NRPNs in lock order).
#include "core/midi/TransportFixture.h"

#include <set>

#include "core/generators/patchmaker/PatchMaker_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/params/VirContLogic.h"

using namespace vez3;
namespace PM = vez3::PatchMaker_Module;
namespace DM = vez3::Declaration_Module;

namespace {

// Both ends are included, so Range(52, 60) holds nine offsets; a `from` above `to` gives an empty
// set.
std::set<int> Range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}
// The union of the parts; an offset named in two of them counts once.
std::set<int> Join(std::initializer_list<std::set<int>> parts) {
  std::set<int> s;
  for (const auto &p : parts) s.insert(p.begin(), p.end());
  return s;
}
// Every fourth byte from `first`, `count` of them (the envelope stages).
std::set<int> Stride(int first, int count) {
  // Stride(127, 8) gives 127, 131 and so on up to 155. The four strides from 126 to 129 interleave
  // without sharing a byte and together fill 126 to 157.
  std::set<int> s;
  for (int i = 0; i < count; ++i) s.insert(first + 4 * i);
  return s;
}

// Number and value are each split into seven-bit halves, the high one first: 357 goes out as 2 and
// 101, a value of 140 as 1 and 12. The status is fixed at 0xB0, so a test using this must send on
// channel 0.
Bytes Nrpn(int number, int value) {
  return {0xB0, 99, std::uint8_t(number / 128), 0xB0, 98, std::uint8_t(number % 128),
          0xB0, 6,  std::uint8_t(value / 128),  0xB0, 38, std::uint8_t(value % 128)};
}

class PatchMakerCompose : public fixture::TransportTest {
protected:
  P3_program &edit() { return *DM::EVL_EDIT; }
  // Offsets where the edit buffer now differs from `before`, which must hold at least kSize bytes.
  // A byte overwritten with an equal value goes unseen, so the source has to differ from the
  // pattern everywhere.
  std::set<int> Changed(const Bytes &before) const {
    std::set<int> s;
    for (int i = 0; i < P3_program::kSize; ++i)
      if (Edit(i) != before[static_cast<std::size_t>(i)]) s.insert(i);
    return s;
  }
};

} // namespace

TEST_F(PatchMakerCompose, EachKeyReplacesExactlyItsBytes) {
  struct Case {
    int key;
    std::set<int> bytes;
  };
  // The sets are exact: a missing byte fails as surely as an extra one. Key 0 leaves the 21 bytes
  // from 321 to 341 alone.
  const std::vector<Case> cases{
      {1, Join({Range(0, 17), Range(21, 29)})}, // pitches whole: low 3-5, high 6-8
      {2, Join({Range(43, 51), {63, 296}})},
      {3, {41, 42, 64, 299, 300, 301, 303}},
      {4, Range(52, 60)}, // cutoff whole: low 52, high 53
      {5, {66, 67, 69}},
      {6, Join({Stride(127, 8)})},
      {7, Join({Stride(126, 8)})},
      {8, Join({Stride(128, 8), {166}})},
      {9, Join({Stride(129, 8), {167}})},
      {10, Range(70, 77)},
      {11, Range(80, 87)},
      {12, Range(90, 116)},
      {13, Join({Range(168, 183), Range(200, 215), Range(264, 279)})},
      {14, Join({Range(184, 199), Range(216, 231), Range(280, 295)})},
      {15, Join({{298, 302}, Range(347, 352)})},
      {16, Join({Range(18, 20), {39, 40, 68}})},
      {17, Join({{357, 390}, Range(358, 373), Range(422, 424), Range(426, 434)})}, // with the track destinations
      {18, Range(445, 4095)},
      {0, Join({Range(0, 320), Range(342, 4095)})}, // the voice: all but name and category
  };
  const P3_program source = fixture::Program(50); // differs from the edit buffer in every byte
  std::set<int> keys;
  for (const Case &c : cases) {
    // Refilled for each key, or the bytes copied by earlier keys would count as changed.
    edit().SetData(fixture::Pattern(3));
    PM::Compose(edit(), c.key, &source);
    EXPECT_EQ(Changed(fixture::Pattern(3)), c.bytes) << "key " << c.key;
    // The set shows where bytes changed; this shows that each came from the same offset in the
    // source.
    for (int o : c.bytes) EXPECT_EQ(Edit(o), source.Byte(o)) << c.key << ":" << o;
  }
  for (int k : PM::kGroupType) keys.insert(k);
  EXPECT_EQ(keys, Range(0, 18)) << "each key has exactly one selector";
  EXPECT_TRUE(sent.empty()) << "a choice sends nothing";

  // No source, a short source or an unknown key change nothing.
  P3_program shortSource;
  shortSource.SetData(Bytes(100, 9));
  for (const P3_program *s : std::vector<const P3_program *>{nullptr, &shortSource}) {
    edit().SetData(fixture::Pattern(3));
    PM::Compose(edit(), 0, s);
    EXPECT_EQ(edit().GetData(), fixture::Pattern(3));
  }
  // 19 is one above the highest key. The buffer still holds the pattern checked in the loop's last
  // pass.
  PM::Compose(edit(), 19, &source);
  EXPECT_EQ(edit().GetData(), fixture::Pattern(3));
}

TEST_F(PatchMakerCompose, StatusTextsOfEveryKey) {
  P3_program source = fixture::Program(50);
  // Leading spaces and the padding to 20 characters show which texts trim the name: only the hover
  // text of key 0 uses it whole.
  source.SetNameA("  Big Pad");
  const std::string stored = source.Name();
  ASSERT_EQ(stored.size(), 20u);
  EXPECT_EQ(PM::ChoiceText(7, "U2 P15", &source), "Replace filter envelope group  with parameters from  U2 P15  Big Pad");
  EXPECT_EQ(PM::ChoiceText(0, "U2 P15", &source), "Replace with Voice  form: U2 P15  Big Pad");
  EXPECT_EQ(PM::HoverText(0, "A", "F5 P12", &source), "Replace current voice with the voice form: F5 P12  " + stored);
  EXPECT_EQ(PM::HoverText(13, "A", "F5 P12", &source),
            "Replace modulation 1 - 16 group with paramers from voice A F5 P12 Big Pad");

  const char *names[] = {"oscillators", "mixer", "miscellaneous", "filter", "feedback",
                         "voltage controlled amplifier", "filter envelope", "envelope aux 1", "envelope aux 2",
                         "effect 1", "effect 2", "low frequency oscillators", "modulation 1 - 16",
                         "modulation 17 - 32", "arp", "glide", "sequencer", "sequencer"};
  for (int key = 1; key <= 18; ++key) {
    const std::string g = names[key - 1];
    EXPECT_EQ(PM::ChoiceText(key, "U1 P1", &source), "Replace " + g + " group  with parameters from  U1 P1  Big Pad");
    EXPECT_EQ(PM::HoverText(key, "A", "U1 P1", &source), "Replace " + g + " group with paramers from voice A U1 P1 Big Pad");
  }
  // A missing source names nothing, and never fails.
  EXPECT_EQ(PM::ChoiceText(0, "U1 P1", nullptr), "Replace with Voice  form: U1 P1  ");
  // Key 200 has no group name, which leaves two spaces in a row after "Replace".
  EXPECT_EQ(PM::HoverText(200, "B", "U1 P1", nullptr), "Replace  group with paramers from voice B U1 P1 ");
}

TEST_F(PatchMakerCompose, SendIsOneDumpThenTheLockedValuesInOrder) {
  Transport::Connect();
  Zaz_2_Module::BuildParObjects();
  Key_Piano_Module::MIDI_CH = 0;
  // The value goes out under the lock's own byte offset, which is why the expected NRPN numbers
  // equal edit-buffer offsets.
  auto restore = [](int lock, int value) {
    const int offset = PM::kLockOffset[static_cast<std::size_t>(lock)];
    Declaration_Module::services().SendParamChange(1, offset, 0, offset, value, true);
  };
  struct Case {
    std::array<bool, 4> closed;
    std::vector<Bytes> nrpns; // after the dump
    std::vector<std::pair<int, int>> end; // edit-buffer bytes at the end
  };
  // Before: volume 90, arpeggiator on, tempo 140, sequencer off. The source: volume 20,
  // arpeggiator off, tempo 60, sequencer on.
  const std::vector<Case> cases{
      {{false, false, false, false}, {}, {{63, 20}, {347, 0}, {298, 60}, {357, 1}}},
      {{true, false, false, false}, {Nrpn(63, 90)}, {{63, 90}, {347, 0}, {357, 1}}},
      {{false, true, false, false}, {Nrpn(357, 0), Nrpn(347, 1)}, {{63, 20}, {347, 1}, {357, 0}}},
      {{true, true, true, true},
       {Nrpn(63, 90), Nrpn(357, 0), Nrpn(347, 1), Nrpn(298, 140), Nrpn(357, 0)},
       {{63, 90}, {347, 1}, {298, 140}, {357, 0}}},
  };
  for (const Case &c : cases) {
    edit().SetData(fixture::Pattern(3));
    for (auto [o, v] : {std::pair{63, 90}, {347, 1}, {298, 140}, {357, 0}}) {
      edit().SetByte(o, v);
      // The control must hold the old value too: by the time of the send, Compose has put the
      // source's 20 over the buffer's 90, yet a closed volume lock must still send 90.
      Zaz_2_Module::ParObj(o)->xValue = v;
    }
    P3_program source = fixture::Program(50);
    for (auto [o, v] : {std::pair{63, 20}, {347, 0}, {298, 60}, {357, 1}}) source.SetByte(o, v);
    PM::Compose(edit(), 0, &source);
    // Taken after Compose and before the send, so the expected dump carries the source's values
    // even for locked parameters; the NRPNs after it put the old ones back.
    const Bytes dump = ZZZZZ::Format_P3_program_Edit(edit());
    sent.clear();
    PM::SendComposition(c.closed, restore);
    Bytes want = dump;
    for (const Bytes &n : c.nrpns) want.insert(want.end(), n.begin(), n.end());
    EXPECT_EQ(AllSent(), want);
    for (auto [o, v] : c.end) EXPECT_EQ(Edit(o), v) << o;
    // Controls must agree with the buffer for open locks as well, so the send has to bring them to
    // the source's values.
    for (auto [o, v] : c.end) EXPECT_EQ(Zaz_2_Module::ParObj(o)->xValue, v) << "shown " << o;
  }
  // The parameter objects are shared state that would otherwise outlast this test.
  Zaz_2_Module::ResetParObjects();
}
