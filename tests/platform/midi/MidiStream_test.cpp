// Joining handed-over blocks into whole messages, and checking received ones.
#include "platform/midi/MidiStream.h"
#include <QtTest>

using namespace vez3;

namespace {
using Blocks = std::vector<MidiBytes>;

// The length includes the F0 and F7 at the ends, so it must be at least 2. The fill must stay
// below 0x80 to count as data and not as a status byte.
MidiBytes Sysex(size_t length, uint8_t fill = 0x11) {
  MidiBytes m(length, fill);
  m.front() = 0xF0;
  m.back() = 0xF7;
  return m;
}

// Cuts bytes into blocks of n (the last may be shorter).
Blocks Slices(const MidiBytes &bytes, size_t n) {
  Blocks out;
  // A block size of 0 would never advance, so n must be positive.
  for (size_t i = 0; i < bytes.size(); i += n)
    out.emplace_back(bytes.begin() + long(i), bytes.begin() + long(std::min(bytes.size(), i + n)));
  return out;
}

MidiBytes Cat(std::initializer_list<MidiBytes> parts) {
  MidiBytes all;
  for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
} // namespace

// Lets the test tables hold this type. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Blocks)

class MidiStreamTest : public QObject {
  Q_OBJECT
private slots:
  void assembles_data() {
    QTest::addColumn<Blocks>("blocks");
    QTest::addColumn<Blocks>("expected");
    QTest::addColumn<int>("incomplete");
    const MidiBytes dump = Sysex(4695);
    const MidiBytes cc1{0xB0, 99, 1}, cc2{0xB0, 98, 2}, cc3{0xB0, 6, 3}, cc4{0xB0, 38, 4};

    QTest::newRow("NRPN quadruple in one block") << Blocks{Cat({cc1, cc2, cc3, cc4})} << Blocks{cc1, cc2, cc3, cc4} << 0;
    QTest::newRow("dump in 3-byte slices") << Slices(dump, 3) << Blocks{dump} << 0;
    QTest::newRow("dump in 12-byte slices, then NRPN")
        << [&] { Blocks b = Slices(dump, 12); b.push_back(cc1); b.push_back(cc2); return b; }()
        << Blocks{dump, cc1, cc2} << 0;
    // The third slice covers bytes 256 to 383 and so holds the end of the first message, at 300,
    // and the start of the second.
    QTest::newRow("stream of two messages cut across their border")
        << Slices(Cat({Sysex(300, 0x22), Sysex(200, 0x33)}), 128) << Blocks{Sysex(300, 0x22), Sysex(200, 0x33)} << 0;
    QTest::newRow("program change and channel pressure are two bytes")
        << Blocks{{0xC0, 5, 0xD0, 7}} << Blocks{{0xC0, 5}, {0xD0, 7}} << 0;
    QTest::newRow("running status is expanded") << Blocks{{0x90, 60, 100, 62, 0}} << Blocks{{0x90, 60, 100}, {0x90, 62, 0}} << 0;
    QTest::newRow("channel message split over blocks") << Blocks{{0xB0}, {99}, {1}} << Blocks{cc1} << 0;
    // The clock comes out first because it is complete at once, while the dump waits for its F7.
    QTest::newRow("clock inside a dump stays apart")
        << Blocks{{0xF0, 1, 2, 0xF8, 3, 0xF7}} << Blocks{{0xF8}, {0xF0, 1, 2, 3, 0xF7}} << 0;
    QTest::newRow("dump whose end was lost, then a whole one")
        << Blocks{{0xF0, 1, 2, 3}, {0xF0, 4, 5, 0xF7}} << Blocks{{0xF0, 4, 5, 0xF7}} << 1;
    QTest::newRow("dump cut off by a channel message")
        << Blocks{{0xF0, 1, 2}, cc1} << Blocks{cc1} << 1;
    QTest::newRow("piece without its start") << Blocks{{1, 2, 3, 4, 0xF7}, cc1} << Blocks{cc1} << 2;
    // If B0 from the first message still applied, 5 and 6 would come out as a control change. The
    // two stray bytes count as one loss, not two.
    QTest::newRow("data after a dump has no running status")
        << Blocks{cc1, {0xF0, 0xF7}, {5, 6}} << Blocks{cc1, {0xF0, 0xF7}} << 1;
    QTest::newRow("too long a message is dropped whole")
        << Blocks{Sysex(5000), cc1} << Blocks{cc1} << 1;
  }

  void assembles() {
    QFETCH(Blocks, blocks);
    QFETCH(Blocks, expected);
    QFETCH(int, incomplete);
    // The limit lies between the two sizes tested: the dump of 4695 bytes passes, the one of 5000
    // is dropped.
    MidiStreamAssembler assembler(4700);
    Blocks out;
    // One assembler takes every block in turn, since an unfinished message must carry over from
    // one call to the next.
    for (const MidiBytes &b : blocks) assembler.Feed(b, out);
    QCOMPARE(out, expected);
    QCOMPARE(int(assembler.Incomplete()), incomplete);
    // Every row must end outside a dump, also those where one was cut off or too long.
    QVERIFY(!assembler.InSysex());
  }

  // Aborting counts one incomplete message and its three bytes, F0 included, as discarded. What
  // arrives of it later must not be taken for a new message.
  void waitsForTheEndOfADump() {
    MidiStreamAssembler assembler;
    Blocks out;
    assembler.Feed(MidiBytes{0xF0, 1, 2}, out);
    QVERIFY(out.empty());
    QVERIFY(assembler.InSysex());
    assembler.Abort();
    QCOMPARE(assembler.Incomplete(), size_t(1));
    QCOMPARE(assembler.Discarded(), size_t(3));
    assembler.Feed(MidiBytes{3, 0xF7}, out); // the rest of the aborted dump
    QVERIFY(out.empty());
  }
};

QTEST_GUILESS_MAIN(MidiStreamTest)
#include "MidiStream_test.moc"
