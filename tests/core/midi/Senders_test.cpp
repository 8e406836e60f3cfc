/*
 * Checks the lowest sending layer: which bytes leave for control changes, requests and
 * system-exclusive messages, how long messages are cut into slices, and which lamps and timers go
 * with them. Each test calls a sender and compares the fixture's two records, the list of blocks
 * handed to the output and the log of hook calls. The channel, the port name and the MACX switch
 * are globals that steer the senders, so the table-driven tests set them and clear the records
 * before each case.
 */
#include "TransportFixture.h"

#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/on_line_module.h"

using namespace vez3;
namespace MM = vez3::MIDI_Module;

namespace {

class Senders : public fixture::TransportTest {};

// Number and value are each split into two 7-bit halves, high half first. 357 is 2 * 128 + 101,
// sent as 02 and 65h; 300 is 2 * 128 + 44, sent as 02 and 2Ch. 16384 has its low 14 bits at zero,
// so the expected 7F 7F shows that it is held at 16383 and not masked.
TEST_F(Senders, NrpnIsFourControlChangesOnTheGlobalChannel) {
  struct Case {
    int channel;
    std::int64_t number, value;
    std::vector<Bytes> want;
  } cases[] = {
      {0, 357, 1, {{0xB0, 0x63, 0x02}, {0xB0, 0x62, 0x65}, {0xB0, 0x06, 0x00}, {0xB0, 0x26, 0x01}}},
      {2, 4099, 300, {{0xB2, 0x63, 0x20}, {0xB2, 0x62, 0x03}, {0xB2, 0x06, 0x02}, {0xB2, 0x26, 0x2C}}},
      {0, 0, 0, {{0xB0, 0x63, 0x00}, {0xB0, 0x62, 0x00}, {0xB0, 0x06, 0x00}, {0xB0, 0x26, 0x00}}},
      // Out of range: held to 14 bits, a bad channel taken as 0.
      {-1, 20000, -5, {{0xB0, 0x63, 0x7F}, {0xB0, 0x62, 0x7F}, {0xB0, 0x06, 0x00}, {0xB0, 0x26, 0x00}}},
      {16, 16384, 99999, {{0xB0, 0x63, 0x7F}, {0xB0, 0x62, 0x7F}, {0xB0, 0x06, 0x7F}, {0xB0, 0x26, 0x7F}}},
  };
  for (const auto &c : cases) {
    sent.clear();
    log.clear();
    Key_Piano_Module::MIDI_CH = c.channel;
    MM::Send_NRPN(c.number, c.value);
    EXPECT_EQ(sent, c.want) << c.number;
    EXPECT_EQ(Count("out"), 4);
  }
}

TEST_F(Senders, ChannelMessagesKeepDataBytesBelow128AndNeedAnOutput) {
  // Data above 127 is held to 127, since a byte with bit 7 set would read as a status byte. The
  // status byte goes out as given, channel included.
  MM::Send_CC(0x90, 60, 200);
  MM::Send_PR(0xC3, 5);
  MM::Send_PR(0xC0, 300);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x90, 60, 127}, {0xC3, 5}, {0xC0, 127}}));
  EXPECT_EQ(Count("out"), 3);
  outputOpen = false;
  log.clear();
  MM::Send_CC(0xB0, 1, 2);
  MM::Send_PR(0xC0, 1);
  EXPECT_EQ(Count("out"), 0) << "nothing lights without an output";
}

TEST_F(Senders, ChannelSetting) {
  // Channels count from 0 to 15. Both 16 and -2 must give 0; masking to four bits would turn -2
  // into 14.
  for (auto [given, want] : std::vector<std::pair<int, int>>{{15, 15}, {16, 0}, {-2, 0}, {4, 4}}) {
    MM::set_MIDI_cH(given);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH, want) << given;
  }
}

TEST_F(Senders, SysexSlicesAsTheLayerReceivesThem) {
  auto message = [](std::size_t n) {
    Bytes m(n, 0x11);
    m.front() = 0xF0;
    m.back() = 0xF7;
    return m;
  };
  // With MACX on, up to 49 bytes go out whole; longer messages are cut into 3 bytes, or into 12
  // for the two port names starting with "pr" in either case. 4693 bytes make 391 slices of 12
  // plus one of 1. With MACX off a slice holds 256 bytes, so 4693 is 18 * 256 + 85. The lamp
  // lights once per slice in the first mode and once per message in the second.
  struct Case {
    bool endpoint;
    const char *port;
    std::size_t length;
    std::size_t slices, first, last;
    int lamps;
  } cases[] = {
      {true, "", 6, 1, 6, 6, 1},
      {true, "", 49, 1, 49, 49, 1},
      {true, "", 50, 17, 3, 2, 17},
      {true, "Pro Port", 4693, 392, 12, 1, 392},
      {true, "pRx", 4693, 392, 12, 1, 392},
      {true, "Synth", 4693, 1565, 3, 1, 1565},
      {true, "", 4695, 1565, 3, 3, 1565},
      {false, "", 6, 1, 6, 6, 1},
      {false, "", 4693, 19, 256, 85, 1},
  };
  for (const auto &c : cases) {
    sent.clear();
    log.clear();
    Declarations::MACX = c.endpoint;
    MM::MIDI_OUT_STRING = c.port;
    Bytes m = message(c.length);
    MM::Send_sysex(m);
    ASSERT_EQ(sent.size(), c.slices) << c.length << " " << c.port;
    EXPECT_EQ(sent.front().size(), c.first);
    EXPECT_EQ(sent.back().size(), c.last);
    // Joined again, the slices must give the exact message: nothing lost, doubled or reordered at
    // the cuts.
    EXPECT_EQ(AllSent(), m);
    EXPECT_EQ(Count("out"), c.lamps);
  }
  sent.clear();
  MM::Send_sysex({});
  EXPECT_TRUE(sent.empty());
}

TEST_F(Senders, SendFailureStopsTheRemainingSlices) {
  int calls = 0;
  // Accepts two slices and refuses the third. At three bytes a slice 100 bytes would need 34
  // calls, so stopping at 3 proves that the rest is dropped, and the refused slice lights no lamp.
  midiServices().Output = [&](const Bytes &) { return ++calls < 3; };
  MM::Send_sysex(Bytes(100, 0x10));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Count("out"), 2);
}

TEST_F(Senders, OperatingSystemDataPausesBetweenSlices) {
  std::vector<double> pauses;
  midiServices().Delay = [&](double s) { pauses.push_back(s); };
  // 60 bytes make 20 slices of 3, with a pause after each one, the last included.
  MM::Send_sysex_os(Bytes(60, 0x01));
  EXPECT_EQ(sent.size(), 20u);
  EXPECT_EQ(pauses, std::vector<double>(20, 0.001));

  sent.clear();
  pauses.clear();
  log.clear();
  Declarations::MACX = false;
  // The slices are smaller here than in Send_sysex: 300 bytes leave as 128, 128 and 44, with a
  // pause ten times as long and no lamp.
  MM::Send_sysex_os(Bytes(300, 0x01));
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent.back().size(), 44u);
  EXPECT_EQ(pauses, std::vector<double>(3, 0.01));
  EXPECT_EQ(Count("out"), 0);
}

// Bank and program travel only in type 5; type 6 is given 3 and 3 and sends neither. In the masked
// case 84h becomes 4 and 200 becomes 72, or 48h.
TEST_F(Senders, RequestsAreByteExactAndMarkOffLineWhereAnAnswerIsAwaited) {
  struct Case {
    int type;
    std::int64_t bank, program;
    Bytes want;
    bool offLine;
  } cases[] = {
      {5, 4, 127, {0xF0, 0x01, 0x31, 0x05, 0x04, 0x7F, 0xF7}, false},
      {5, 0x84, 200, {0xF0, 0x01, 0x31, 0x05, 0x04, 0x48, 0xF7}, false}, // masked to 7 bits
      {6, 3, 3, {0xF0, 0x01, 0x31, 0x06, 0xF7}, true},
      {14, 0, 0, {0xF0, 0x01, 0x31, 0x0E, 0xF7}, true},
      {93, 0, 0, {0xF0, 0x01, 0x31, 0x5D, 0xF7}, false},
  };
  for (const auto &c : cases) {
    sent.clear();
    log.clear();
    // Set anew for each case, because an earlier request may have cleared it.
    on_line_module::ON_LINE = true;
    VOD_MIDI_Module::Dump_Request(c.type, c.bank, c.program);
    EXPECT_EQ(sent, std::vector<Bytes>{c.want}) << c.type;
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer, c.want);
    EXPECT_EQ(on_line_module::ON_LINE, !c.offLine);
    EXPECT_EQ(Count("ONLINE"), c.offLine ? 1 : 0);
  }
  sent.clear();
  // An unknown type must send nothing at all, not even an empty frame.
  VOD_MIDI_Module::Dump_Request(7, 0, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(Senders, PollShowsOffLineThenSendsTheIdentityRequest) {
  on_line_module::ON_LINE = true;
  MM::Poll();
  EXPECT_EQ(sent, std::vector<Bytes>{MM::kIdentityRequest});
  // All three hooks write to one log, so this fixes their order: the off-line display, then the
  // timer, and the message last.
  EXPECT_EQ(log, (std::vector<std::string>{"offline", "ONLINE", "out"}));
  EXPECT_FALSE(on_line_module::ON_LINE);
}

TEST_F(Senders, PlayListMessage) {
  Bytes empty = {0xF0, 0x01, 0x31, 0x5C};
  // Four header bytes and four parts of 80 bytes make 324, and the closing F7 brings the message
  // to 325. Without a hook the parts are zeros.
  empty.resize(324, 0);
  empty.push_back(0xF7);
  EXPECT_EQ(MM::MakePlayListSysex(), empty);
  midiServices().PlayListSysex = [](int j) { return Bytes(80, static_cast<std::uint8_t>(j + 1)); };
  Bytes m = MM::MakePlayListSysex();
  ASSERT_EQ(m.size(), 325u);
  // Part j is filled with j + 1 and starts at 4 + 80 * j, so byte 4 holds 1, byte 84 holds 2 and
  // byte 323, the last before F7, holds 4.
  EXPECT_EQ(m[4], 1);
  EXPECT_EQ(m[84], 2);
  EXPECT_EQ(m[323], 4);
}

TEST_F(Senders, DestinationRequestsSetTheirFlagAndStartTheWatchdog) {
  using namespace Add_MIDI_Module;
  req_DUMP_toLIB();
  req_DUMP_toWRITE();
  EXPECT_TRUE(WRITE_ADD_toLIB);
  EXPECT_TRUE(WRITE_ADD_toWRITE);
  EXPECT_EQ(sent, std::vector<Bytes>(2, Bytes{0xF0, 0x01, 0x31, 0x06, 0xF7}));
  EXPECT_EQ(Count("ED"), 2);

  int writeDialogs = 0;
  editorViews().ShowWriteDialog = [&] { ++writeDialogs; };
  // The fixture merely logs the timer start, so the test plays the timeout itself. Each pending
  // flag gives one message, the write request also opens its dialog, and the flags are cleared
  // afterwards.
  TimerED_Action();
  EXPECT_EQ(messages, std::vector<std::string>(2, kCheckConnection));
  EXPECT_EQ(writeDialogs, 1);
  EXPECT_FALSE(WRITE_ADD_toLIB || WRITE_ADD_toPHAN || WRITE_ADD_toWRITE || WRITE_ADD_toCOPY ||
               WRITE_ADD_toSAVE);

  messages.clear();
  req_DUMP_toCOPY();
  TimerED_Action();
  EXPECT_EQ(messages, std::vector<std::string>{kCheckConnection});
  EXPECT_EQ(writeDialogs, 1);
}

} // namespace
