// The one check of system-exclusive messages from files: framing, 7-bit data,
// header and length, and the reasons it gives.
#include <gtest/gtest.h>

#include "core/midi/SysexCheck.h"
#include "core/midi/TransportFixture.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"

using namespace vez3;

// Each case damages a good dump in one way and expects the exact reason. The reasons also fix the
// order of the checks: an empty message is told by its length, and a wrong first byte as a missing
// F0 and not as a wrong header.
TEST(SysexCheck, DamagedDumpsAreRefusedWithTheirReason) {
  P3_program p;
  p.SetData(fixture::Pattern(3));
  const Bytes dump = ZZZZZ::Format_P3_program(p, 2, 9);
  const Bytes edit = ZZZZZ::Format_P3_program_Edit(p);
  ASSERT_TRUE(SysexCheck::Whole(dump, SysexCheck::ProgramDump()));
  ASSERT_TRUE(SysexCheck::Whole(edit, SysexCheck::EditBufferDump()));

  // Positions here count from 0 while the reasons count from 1, so damage at 1234 is reported as
  // byte 1235.
  const auto with = [&](std::size_t at, std::uint8_t value) {
    Bytes b = dump;
    b[at] = value;
    return b;
  };
  // Removing or adding one byte in the middle leaves header and F7 intact, so the length is what
  // gives these two away.
  Bytes cut = dump;
  cut.erase(cut.begin() + 100);
  Bytes longer = dump;
  longer.insert(longer.begin() + 100, 0x11);
  struct Case {
    const char *what;
    Bytes message;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "it is 0 bytes long instead of 4695"},
      {"one byte cut", cut, "it is 4694 bytes long instead of 4695"},
      {"one byte more", longer, "it is 4696 bytes long instead of 4695"},
      {"bit 7 in a data byte", with(1234, 0x94), "its byte 1235 is 94h; data bytes must be below 80h"},
      {"a status byte for the bank", with(4, 0x80), "its byte 5 is 80h; data bytes must be below 80h"},
      {"no F0", with(0, 0x00), "it does not begin with F0"},
      {"no F7", with(4694, 0x7F), "it does not end with F7"},
      {"an edit-buffer header", with(3, 0x03), "it begins F0 01 31 03 instead of F0 01 31 02"},
      {"another maker", with(1, 0x43), "it begins F0 43 31 02 instead of F0 01 31 02"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SysexCheck::Problem(c.message, SysexCheck::ProgramDump()), c.reason);
    EXPECT_FALSE(SysexCheck::Whole(c.message, SysexCheck::ProgramDump()));
  }
  // F7 inside the data would end the message early for a receiver; here it is reported like any
  // other byte of 80h or above. Refusal puts the name of the kind in front of the reason that
  // Problem gives.
  EXPECT_EQ(SysexCheck::Refusal(with(50, 0xF7), SysexCheck::ProgramDump()),
            "it is not a whole Vez 3 program dump: its byte 51 is F7h; data bytes must be below 80h");
  EXPECT_EQ(SysexCheck::Refusal(dump, SysexCheck::ProgramDump()), "");
  // The two kinds differ in header and length, so a sound program dump must still be refused where
  // an edit-buffer dump is wanted.
  EXPECT_FALSE(SysexCheck::Whole(dump, SysexCheck::EditBufferDump()));
}

// The start is checked before the end: F7 alone is told as a missing F0, and F0 alone gets past
// the start and then lacks its F7. Two bytes, F0 F7, are the shortest message that passes.
TEST(SysexCheck, FramingOfAnyMessage) {
  EXPECT_EQ(SysexCheck::Framing(Bytes{0xF0, 0xF7}), "");
  EXPECT_EQ(SysexCheck::Framing(Bytes{0xF0, 0x7F, 0x00, 0xF7}), "");
  EXPECT_EQ(SysexCheck::Framing(Bytes{0xF0}), "it does not end with F7");
  EXPECT_EQ(SysexCheck::Framing(Bytes{0xF7}), "it does not begin with F0");
  EXPECT_EQ(SysexCheck::Framing(Bytes{0xF0, 0x90, 0x40, 0xF7}), "its byte 2 is 90h; data bytes must be below 80h");
  EXPECT_EQ(SysexCheck::Framing(Bytes{}), "it is empty");
  // A kind of any length checks the header and the framing only.
  const SysexCheck::Kind any{{0xF0, 0x01, 0x31}, 0, "Vez 3 message"};
  EXPECT_TRUE(SysexCheck::Whole(Bytes{0xF0, 0x01, 0x31, 0x05, 0xF7}, any));
  // Claims looks at the header alone, so a message with a bad data byte and no F7 still counts as
  // meant to be of this kind. One shorter than the header does not.
  EXPECT_TRUE(SysexCheck::Claims(Bytes{0xF0, 0x01, 0x31, 0x95}, any));
  EXPECT_FALSE(SysexCheck::Claims(Bytes{0xF0, 0x01}, any));
}

TEST(SysexCheck, FilesOfMessages) {
  P3_program p;
  p.SetData(fixture::Pattern(4));
  const Bytes dump = ZZZZZ::Format_P3_program(p, 1, 2);
  const Bytes other{0xF0, 0x43, 0x10, 0xF7}; // another maker's message is no concern
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes &b : parts) out.insert(out.end(), b.begin(), b.end());
    return out;
  };
  // Starts at a value that no case yields, so the check shows that the count was really written.
  std::size_t whole = 99;
  EXPECT_EQ(SysexCheck::FileProblem(join({dump, other, dump}), SysexCheck::ProgramDump(), &whole), "");
  EXPECT_EQ(whole, 2u);
  // Data without any message is no problem in itself; the count of 0 is what tells the caller that
  // nothing was found.
  EXPECT_EQ(SysexCheck::FileProblem(Bytes(100, 0x41), SysexCheck::ProgramDump(), &whole), "");
  EXPECT_EQ(whole, 0u);
  // The last dump cut short: its F7 and more are missing.
  const Bytes cut = join({dump, other, Bytes(dump.begin(), dump.begin() + 3000)});
  // The message from the other maker is skipped by the check but still counted, which makes the
  // damaged dump number 3.
  EXPECT_EQ(SysexCheck::FileProblem(cut, SysexCheck::ProgramDump(), &whole),
            "message 3 in it is not a whole Vez 3 program dump: it is 3000 bytes long instead of 4695");
  // The first dump was whole, yet the count is 0: a file with a damaged dump reports no whole
  // ones.
  EXPECT_EQ(whole, 0u);
  // A dump cut inside, running into the next: the next one's F0 is in its data.
  const Bytes runOn = join({Bytes(dump.begin(), dump.begin() + 2000), dump});
  // The message is taken to run up to the next F7, so the 2000 bytes and the full dump after them
  // count as one of 6695. The count pointer may be left out.
  EXPECT_EQ(SysexCheck::FileProblem(runOn, SysexCheck::ProgramDump()),
            "message 1 in it is not a whole Vez 3 program dump: it is 6695 bytes long instead of 4695");
}

// Bytes beside the messages of a file: messages back to back (as the editor
// writes them) have none; a byte before, between or after them is named.
TEST(SysexCheck, BytesOutsideTheMessages) {
  // Six bytes long, so a stray byte right after the first copy is byte 7, counted from 1.
  const Bytes m{0xF0, 0x01, 0x31, 0x6A, 0x05, 0xF7};
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // A stray byte before or between messages is named with its position and value, while bytes
  // behind the last message are just counted. Data with no message at all falls under the first
  // rule, so 41h 42h is reported by its first byte.
  const struct {
    Bytes data;
    std::string why;
  } cases[] = {
      {{}, ""},
      {join({m, m, m}), ""},
      {join({m, Bytes{0xF0, 0x01}}), ""}, // cut short: told by FileProblem
      {join({Bytes{0x0A}, m}), "its byte 1 is 0Ah, outside any system-exclusive message"},
      {join({m, Bytes{0x00}, m}), "its byte 7 is 00h, outside any system-exclusive message"},
      {join({m, Bytes{0x0A}}), "it holds 1 byte after its last system-exclusive message"},
      {join({m, m, Bytes{0x0D, 0x0A}}), "it holds 2 bytes after its last system-exclusive message"},
      {Bytes{0x41, 0x42}, "its byte 1 is 41h, outside any system-exclusive message"},
  };
  for (const auto &c : cases) EXPECT_EQ(SysexCheck::Outside(c.data), c.why) << c.why;
}
