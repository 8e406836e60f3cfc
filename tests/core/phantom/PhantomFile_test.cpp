#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/files/FileServices.h"
#include "core/model/ProgramDumps.h"
#include "core/params/ParamTable.h"
#include "core/params/ValueRanges.h"
#include "core/phantom/PhantomFixture.h"

using namespace vez3;
using namespace vez3::phantomtest;
namespace PF = vez3::PhantomFile;

namespace {

Bytes Text(const std::string &s) { return Bytes(s.begin(), s.end()); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void WriteFile(const std::string &path, const Bytes &b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
}

Bytes ReadFile(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

} // namespace

TEST(PhantomFileFormat, RoundTripIsByteExactAndNamesEndInCrLf) {
  PF::Collection c{{Bank(1), Bank(2), Bank(3)}, {"Pads", "", "Leads"}};
  const Bytes file = PF::Write(c);
  ASSERT_EQ(file.size(), 3 * PF::kBankLen + 10 + 6 + 2 + 7);
  EXPECT_EQ(0, std::memcmp(file.data() + 3 * PF::kBankLen, "endofbanks", 10));
  EXPECT_EQ(Bytes(file.end() - 15, file.end()), Text("Pads\r\n\r\nLeads\r\n"));
  std::string damage = "unset";
  auto back = PF::Read(file, &damage);
  ASSERT_TRUE(back);
  EXPECT_EQ(damage, "");
  EXPECT_EQ(back->banks, c.banks);
  EXPECT_EQ(back->names, (std::vector<std::string>{"Pads", "BANK 2", "Leads"}));
  // The same collection written again gives the same bytes (empty name aside).
  back->names[1] = "";
  EXPECT_EQ(PF::Write(*back), file);
}

TEST(PhantomFileFormat, CrAndLfInNamesAreWrittenAsBlanks) {
  const Bytes file = PF::Write({{Bank(1)}, {"A\rB\nC"}});
  EXPECT_EQ(Bytes(file.end() - 7, file.end()), Text("A B C\r\n"));
  EXPECT_EQ(PF::Read(file)->names[0], "A B C");
}

// Names read as far as they go; how the names part differs from the one the
// editor writes (a name and CR LF per bank, nothing after) is told.
TEST(PhantomFileFormat, NameLines) {
  const std::string cut = "its bank names are cut short or damaged from that of bank ";
  struct Case {
    const char *names;
    std::size_t length;
    int banks;
    std::vector<std::string> expected;
    std::string damage;
  } cases[] = {
      {"A\r\nB\r", 5, 2, {"A", "B"}, cut + "2 on"},            // a last CR without LF: one byte short
      {"A\rBC\r\n", 6, 2, {"A", "C"}, cut + "1 on"},           // CR alone: the next byte is skipped
      {"A\r\nB\nC\r\n", 8, 2, {"A", "B\nC"}, cut + "2 on"},    // LF alone
      {"", 0, 2, {"BANK 1", "BANK 2"}, cut + "1 on"},           // no name lines
      {"X\r\nY\r\nZ\r\n", 9, 1, {"X"}, "the 6 bytes after its last bank name were left out"}, // surplus names
      {"One\r\ntrailing", 13, 1, {"One"}, "the 8 bytes after its last bank name were left out"},
      {"One\r\n\n", 6, 1, {"One"}, "the byte after its last bank name was left out"},
      {"One\r\n\r\n", 7, 2, {"One", "BANK 2"}, ""},             // an empty name, as the editor writes it
  };
  for (const Case &k : cases) {
    Bytes file;
    for (int b = 0; b < k.banks; ++b) file = Join({file, Bytes(PF::kBankLen, std::uint8_t(b))});
    file = Join({file, Text("endofbanks"), Bytes(k.names, k.names + k.length)});
    std::string damage;
    auto c = PF::Read(file, &damage);
    ASSERT_TRUE(c) << k.names;
    EXPECT_EQ(c->banks.size(), std::size_t(k.banks));
    EXPECT_EQ(c->names, k.expected) << k.names;
    EXPECT_EQ(damage, k.damage) << k.names;
  }
}

TEST(PhantomFileFormat, MarkerCountsOnlyAtABankBoundary) {
  Bytes bank0 = Bank(1), bank1 = Bank(2);
  // Program bytes spelling the marker: inside a bank and at the start of bank 1.
  std::memcpy(bank0.data() + 5000, "endofbanks", 10);
  std::memcpy(bank1.data(), "endofbanks", 10);
  const Bytes good = PF::Write({{bank0, bank1}, {"first", "endofbanks"}});
  auto c = PF::Read(good);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->banks, (std::vector<Bytes>{bank0, bank1}));
  EXPECT_EQ(c->names, (std::vector<std::string>{"first", "endofbanks"}));

  // A file from elsewhere with 100 bytes after its second bank: two banks,
  // the remainder dropped.
  const Bytes remainder = Join({Bank(1), Bank(2), Bytes(100, 0), Text("endofbanks"), Text("a\r\n")});
  std::string damage;
  c = PF::Read(remainder, &damage);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->banks, (std::vector<Bytes>{Bank(1), Bank(2)}));
  EXPECT_EQ(c->names, (std::vector<std::string>{"a", "BANK 2"}));
  EXPECT_EQ(damage, "the last 100 bytes of its banks are not a whole bank and were left out; its bank names are "
                       "cut short or damaged from that of bank 2 on");

  // 1000 bytes before the first bank: its programs stand where those bytes
  // put them, not at the start, and read from the start each would be cut
  // across two records. Refused, saying so.
  const Bytes before = Join({Bytes(1000, 0x0A), PF::Write({{Bank(1), Bank(2)}, {"a", "b"}})});
  EXPECT_FALSE(PF::Read(before, &damage));
  EXPECT_EQ(damage, "it holds 1000 bytes before its first bank, where a bank collection file begins");

  // Refused: one byte short of a bank, no marker, an empty file.
  const Bytes shortBank = Join({Bytes(PF::kBankLen - 1, 0), Text("endofbanks")});
  for (const Bytes &bad : {shortBank, Bank(1), Bytes()}) EXPECT_FALSE(PF::Read(bad));
  // Minimum file: one bank and the marker.
  EXPECT_TRUE(PF::Read(Join({Bank(1), Text("endofbanks")})));

  // What a drag over a list looks at on disk tells the same files apart.
  const std::string path = testing::TempDir() + "looks_like_collection";
  const struct {
    const char *what;
    Bytes file;
    bool collection;
  } onDisk[] = {{"written by the editor", good, true},
                {"one bank and the marker", Join({Bank(1), Text("endofbanks")}), true},
                {"marker after a remainder", remainder, true},
                {"one byte short of a bank", shortBank, false},
                {"40 banks of zeros", Bytes(40 * PF::kBankLen + 20, 0), false}};
  for (const auto &k : onDisk) {
    WriteFile(path, k.file);
    EXPECT_EQ(PF::LooksLikeCollection(path), k.collection) << k.what;
  }
  std::remove(path.c_str());
  EXPECT_FALSE(PF::LooksLikeCollection(path));
}

namespace {

// A program as the synthesizer or the editor makes one: every value the
// parameter catalogue gives a range within it (drawn from seed), a name of
// text padded with blanks, a category; its step sequence drawn too, or left
// empty as the initial program's is.
Bytes Real(int seed, const std::string &name, bool steps = true) {
  Bytes image(4096, 0);
  for (std::size_t i = 0; i < VEZ3_Module::kParamRowCount; ++i) {
    const VEZ3_Module::ParamRow &r = VEZ3_Module::kParamRows[i];
    const int value = r.Min + (seed * 31 + r.xIndex * 7) % (r.Max - r.Min + 1);
    image[std::size_t(r.xIndex)] = std::uint8_t(value % 256);
    if (const int high = ValueRanges::HighByteOf(r.xIndex); high >= 0) image[std::size_t(high)] = std::uint8_t(value / 256);
  }
  for (std::size_t i = 445; steps && i < 4096; ++i) image[i] = std::uint8_t((i * 13 + std::size_t(seed)) % 128);
  P3_program p;
  p.SetData(image);
  p.SetNameA(name);
  p.SetCat(seed % 26);
  return p.GetData();
}

Bytes RealBank(int seed, bool steps = true) {
  Bytes out;
  for (int k = 0; k < 128; ++k) out = Join({out, Real(seed + k, "Real " + std::to_string(seed + k), steps)});
  return out;
}

Bytes Random(std::size_t n, std::uint32_t seed) {
  Bytes out(n);
  for (auto &b : out) b = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
  return out;
}

// Each program's category byte as a received program's is taken (above 25: 0).
Bytes Repaired(Bytes bank) {
  P3_program::RepairCategories(bank);
  return bank;
}

} // namespace

// Bytes before the first bank, whatever their number and kind, are told and
// the file refused: its programs stand where those bytes put them. A whole
// number of programs before it (where each slot would read the program of
// the slot before), a bank's length, and bytes before with a last bank as
// much short (so the banks still end at a bank boundary) included, also
// before named programs whose values lie outside the parameters' ranges.
// The file the editor writes reads back whatever its programs hold, and a
// last bank cut short still has its bytes dropped.
TEST(PhantomFileFormat, WhereTheBanksBegin) {
  const Bytes one = RealBank(1), two = RealBank(200);
  const Bytes store = PF::Write({{one, two}, {"One", "Two"}});
  const Bytes shortTwo(two.begin(), two.end() - 1000);
  const Bytes initial = PF::Write({{RealBank(0, false)}, {"INITIAL PROGRAMS"}});
  // Named programs of one byte throughout, outside the parameters' ranges.
  const Bytes uniform = PF::Write({{Bank(1), Bank(2)}, {"One", "Two"}});
  const Bytes uniformShort(uniform.begin(), uniform.begin() + std::ptrdiff_t(2 * PF::kBankLen - 1000));
  const Bytes names = Join({Text("endofbanks"), Text("One\r\nTwo\r\n")});
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("phantom_where_" + std::to_string(::getpid()) + ".vez3_banks"))
                               .string();
  struct Refused {
    const char *what;
    Bytes file;
    std::size_t before;
  } refused[] = {
      {"a program's length of other bytes", Join({Random(4096, 1), store}), 4096},
      {"a program's length of zeros", Join({Bytes(4096, 0), store}), 4096},
      {"97 programs' length", Join({Random(97 * 4096, 2), store}), 97 * 4096},
      {"a bank's length", Join({Random(PF::kBankLen, 3), store}), PF::kBankLen},
      {"a bank's length of zeros", Join({Bytes(PF::kBankLen, 0), store}), PF::kBankLen},
      {"1000 bytes, the last bank 1000 short", Join({Random(1000, 4), one, shortTwo, Text("endofbanks"),
                                                     Text("One\r\nTwo\r\n")}),
       1000},
      {"initial programs after 1000 zero bytes", Join({Bytes(1000, 0), initial}), 1000},
      {"a whole program", Join({Real(3, "Before"), store}), 4096},
      // The editor writes a name line for each bank: with one for each whole
      // bank after them, bytes that read as well from either place stand
      // before the banks, also where they were put after them.
      {"a whole program after the banks", Join({one, two, Real(7, "After"), names}), 4096},
      {"a record of zeros before out-of-range programs", Join({Bytes(4096, 0), uniform}), 4096},
      {"a bank's length before out-of-range programs", Join({Random(PF::kBankLen, 7), uniform}), PF::kBankLen},
      {"a bank's length of zeros before out-of-range programs", Join({Bytes(PF::kBankLen, 0), uniform}), PF::kBankLen},
      {"1000 bytes before out-of-range programs, the last bank 1000 short",
       Join({Random(1000, 8), uniformShort, names}), 1000},
  };
  for (const Refused &k : refused) {
    SCOPED_TRACE(k.what);
    const std::string told =
        "it holds " + std::to_string(k.before) + " bytes before its first bank, where a bank collection file begins";
    std::string damage;
    EXPECT_FALSE(PF::Read(k.file, &damage));
    EXPECT_EQ(damage, told);
    WriteFile(path, k.file); // read from disk, only as much as it takes
    EXPECT_FALSE(PF::ReadFile(path, &damage));
    EXPECT_EQ(damage, told);
    EXPECT_EQ(PF::CollectionElsewhere(k.file),
              "it is a bank collection file with " + std::to_string(k.before) +
                  " bytes before its first bank, where such a file begins: it loads in the Phantom Banks window, with "
                  "File > Load Bank Collection File once those bytes are taken away.");
  }

  // What the editor writes: programs as they came from the synthesizer (any
  // byte, values it would not make; sawtooth ones, as a simulated one sends),
  // a bank of zeros, a library slot's category, a name bred from 14h-7Fh.
  Bytes sawtooth(PF::kBankLen), odd = RealBank(40);
  for (std::size_t i = 0; i < sawtooth.size(); ++i) sawtooth[i] = std::uint8_t((i * 5 + i / 4096) % 128);
  odd[P3_program::kCategory] = 28;
  std::memcpy(odd.data() + 4096 + P3_program::kNameOffset, "\x14\x7F Bred\x15", 8);
  struct Kept {
    const char *what;
    std::vector<Bytes> banks;
  } kept[] = {
      {"programs of the catalogue", {one, two}},
      {"received programs of any bytes", {Random(PF::kBankLen, 5), one}},
      {"sawtooth programs first", {sawtooth, two, one}},
      {"zeros first", {Bytes(PF::kBankLen, 0), one}},
      {"uniform programs", {Bank(1), Bank(2)}},
      {"a library slot's category, a bred name", {odd}},
      {"initial programs", {RealBank(0, false)}},
  };
  for (const Kept &k : kept) {
    SCOPED_TRACE(k.what);
    const std::vector<std::string> names(k.banks.size(), "N");
    const Bytes file = PF::Write({k.banks, names});
    for (const bool fromDisk : {false, true}) {
      std::string damage = "unset";
      WriteFile(path, file);
      const auto c = fromDisk ? PF::ReadFile(path, &damage) : PF::Read(file, &damage);
      ASSERT_TRUE(c) << damage;
      EXPECT_EQ(damage, "");
      ASSERT_EQ(c->banks.size(), k.banks.size());
      for (std::size_t b = 0; b < k.banks.size(); ++b) EXPECT_TRUE(c->banks[b] == Repaired(k.banks[b])) << b;
    }
  }

  // A last bank cut short, or a record after the banks that reads as no
  // program: the banks read from the start, the extra bytes dropped and told.
  for (const Bytes &after : {Random(1000, 6), Bytes(4096, 0)}) {
    std::string damage;
    const auto c = PF::Read(Join({one, two, after, names}), &damage);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->banks[1] == two);
    EXPECT_EQ(damage, "the last " + std::to_string(after.size()) + " bytes of its banks are not a whole bank and were "
                      "left out");
  }
  std::filesystem::remove(path);
}

TEST(PhantomFileFormat, BankFilesOfBothKinds) {
  const Bytes raw = Bank(3);
  EXPECT_EQ(*PF::BankFromFile(raw), raw);
  // 128 dumps naming other banks and programs still fill slots 0-127 in order.
  Bytes sysex;
  for (int i = 0; i < 128; ++i) {
    P3_program p;
    p.SetData(Bytes(raw.begin() + i * 4096, raw.begin() + (i + 1) * 4096));
    Bytes m = ZZZZZ::Format_P3_program(p, 6, 127 - i);
    sysex.insert(sysex.end(), m.begin(), m.end());
  }
  ASSERT_EQ(sysex.size(), 600960u);
  EXPECT_EQ(*PF::BankFromFile(sysex), raw);
  std::string why;
  for (std::size_t n : {PF::kBankLen + 1, PF::kBankLen - 1, std::size_t(600959), std::size_t(0)}) {
    EXPECT_FALSE(PF::BankFromFile(Bytes(n, 0), &why)) << n;
    EXPECT_NE(why.find(std::to_string(n) + " bytes long"), std::string::npos) << why;
  }

  // Every dump is checked: header, command, the final F7 and 7-bit data.
  struct Damage {
    const char *what;
    std::size_t dump, offset;
    std::uint8_t value;
  } damages[] = {
      {"bit 7 set in a data byte", 9, 100, 0x85},   {"bit 7 set in the program byte", 0, 5, 0x80},
      {"another maker's header", 3, 1, 0x43},       {"an edit-buffer dump's command", 127, 3, 0x03},
      {"no F7 at the end", 64, 4694, 0x00},         {"an F7 inside the data", 1, 2000, 0xF7},
      {"a second F0 inside the data", 2, 7, 0xF0},
  };
  for (const Damage &d : damages) {
    Bytes bad = sysex;
    bad[d.dump * 4695 + d.offset] = d.value;
    why.clear();
    EXPECT_FALSE(PF::BankFromFile(bad, &why)) << d.what;
    EXPECT_EQ(why.rfind("message " + std::to_string(d.dump + 1) + " in it is not a whole Vez 3 program dump: ", 0), 0u)
        << d.what << ": " << why;
  }
  // Random bytes of a bank file's length.
  Bytes random(600960);
  std::uint32_t x = 12345;
  for (auto &b : random) b = std::uint8_t((x = x * 1103515245u + 12345u) >> 24);
  EXPECT_FALSE(PF::BankFromFile(random));
}

// A bank of program dumps is judged by its form alone: its programs come back
// as they were exported, whatever their names hold (a received name may hold
// any byte). Bare images have no form: there a name byte outside the name
// characters (14h-7Fh) other than NUL refuses the file, naming the first such
// program, while NUL padding, 14h-1Fh and 7Fh (as breeding draws them) pass.
TEST(PhantomFileFormat, DumpBanksKeepEveryNameBareImagesHoldOnlyNamesTheEditorHolds) {
  auto named = [](std::size_t slot, const Bytes &name) {
    Bytes bank = Bank(3);
    std::copy(name.begin(), name.end(), bank.begin() + std::ptrdiff_t(slot * 4096 + P3_program::kNameOffset));
    return bank;
  };
  auto asDumps = [](const Bytes &bank) {
    Bytes sysex;
    for (int i = 0; i < 128; ++i) {
      P3_program p;
      p.SetData(Bytes(bank.begin() + i * 4096, bank.begin() + (i + 1) * 4096));
      const Bytes m = ZZZZZ::Format_P3_program(p, 0, i);
      sysex.insert(sysex.end(), m.begin(), m.end());
    }
    return sysex;
  };
  Bytes everyNameByte; // 00h, then 14h to 7Fh, twenty at a time
  everyNameByte.push_back(0);
  for (int c = P3_program::kNameCharMin; c <= P3_program::kNameCharMax; ++c) everyNameByte.push_back(std::uint8_t(c));
  for (std::size_t from = 0; from < everyNameByte.size(); from += 20) {
    const Bytes name(everyNameByte.begin() + std::ptrdiff_t(from),
                     everyNameByte.begin() + std::ptrdiff_t(std::min(from + 20, everyNameByte.size())));
    SCOPED_TRACE(from);
    EXPECT_TRUE(PF::BankFromFile(named(9, name)));
  }
  const std::string outside = "h, outside a program name's characters.";
  struct Case {
    std::size_t slot;
    Bytes name;
    std::string why;
  } cases[] = {
      {5, Text("Ba\rss"), "program 6 in it is not a program: its name's byte 3 is 0D" + outside},
      {0, Text("\x01"), "program 1 in it is not a program: its name's byte 1 is 01" + outside},
      {127, Text("Lead\x13Two"), "program 128 in it is not a program: its name's byte 5 is 13" + outside},
      {40, Text("Del\x80"), "program 41 in it is not a program: its name's byte 4 is 80" + outside},
      {41, Text("Caf\xE9"), "program 42 in it is not a program: its name's byte 4 is E9" + outside},
      {2, Text("\xFF\xC9\x05"), "program 3 in it is not a program: its name's byte 1 is FF" + outside},
  };
  for (const Case &c : cases) {
    std::string why;
    EXPECT_FALSE(PF::BankFromFile(named(c.slot, c.name), &why));
    EXPECT_EQ(why, c.why);
    // The same bank exported as program dumps loads back unchanged.
    why.clear();
    const auto dumps = PF::BankFromFile(asDumps(named(c.slot, c.name)), &why);
    ASSERT_TRUE(dumps) << why;
    EXPECT_TRUE(*dumps == named(c.slot, c.name)) << c.why;
    EXPECT_EQ(why, "");
  }
  // Random bytes of a raw bank's length: the first program's name already fails.
  Bytes random(PF::kBankLen);
  std::uint32_t x = 99;
  for (auto &b : random) b = std::uint8_t((x = x * 1103515245u + 12345u) >> 24);
  std::string why;
  EXPECT_FALSE(PF::BankFromFile(random, &why));
  EXPECT_EQ(why.rfind("program 1 in it is not a program: its name's byte ", 0), 0u) << why;
}

struct PhantomFiles : PhantomTest {};

TEST_F(PhantomFiles, StartUpReadsTheFileOrBeginsWithInitialPrograms) {
  PhantomClass none(Path("missing.dat"));
  EXPECT_EQ(none.uCount, 0);
  EXPECT_EQ(none.BANK_NAME[0], "INITIAL PROGRAMS");
  EXPECT_TRUE(none.StartupProblem.empty());
  P3_program slot;
  slot.SetData(none.get_prgData(0, 127));
  EXPECT_EQ(slot.Name(), kInitialName);

  const std::string path = Path("p3phantombanks.dat");
  WriteFile(path, PF::Write({{Bank(1), Bank(2)}, {"One", "Two"}}));
  PhantomClass two(path);
  EXPECT_EQ(two.uCount, 1);
  EXPECT_EQ(two.BANK_NAME, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(two.export_Str(1), Bank(2));
}

// A program read from a collection holds what a received program may hold:
// every byte value, bit 7 too, with its category byte read as a received
// program's is (above 25: 0): from memory, from a file loaded whole, from the
// file read at start-up and, unread, on its way through the quit's save.
TEST_F(PhantomFiles, CategoryBytesAreTakenAsAReceivedProgramsAre) {
  Bytes bank(PF::kBankLen);
  for (std::size_t i = 0; i < bank.size(); ++i) bank[i] = std::uint8_t(i * 7 + i / 4096);
  for (int k = 0; k < 128; ++k) bank[std::size_t(k * 4096 + P3_program::kCategory)] = std::uint8_t(2 * k);
  Bytes expected = bank;
  for (int k = 13; k < 128; ++k) expected[std::size_t(k * 4096 + P3_program::kCategory)] = 0;
  const Bytes file = PF::Write({{bank, Bank(1)}, {"Flipped", "Plain"}});
  auto c = PF::Read(file);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->banks[0], expected);
  const std::string path = Path("p3phantombanks.dat");
  WriteFile(path, file);
  c = PF::ReadFile(path);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->banks[0], expected);
  EXPECT_EQ(c->banks[1], Bank(1));
  {
    PhantomClass atStart(path);
    ASSERT_TRUE(atStart.PreSave_PHANTOM(Path("saved.dat")));
    EXPECT_EQ(ReadFile(Path("saved.dat")), PF::Write({{expected, Bank(1)}, {"Flipped", "Plain"}}));
    EXPECT_EQ(atStart.export_Str(0), expected);
  }
}

// The file read at start-up is held open and a bank is read from it when it
// is first needed; the quit writes every bank, read or not, and a file that
// can no longer give a bank is told and never written over.
TEST_F(PhantomFiles, BanksAreReadWhenFirstNeeded) {
  const std::string path = Path("p3phantombanks.dat");
  const Bytes original = PF::Write({{Bank(1), Bank(2), Bank(3)}, {"One", "Two", "Three"}});
  WriteFile(path, original);
  {
    PhantomClass c(path);
    EXPECT_EQ(c.BANK_NAME, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_TRUE(c.DATA[1].empty()) << "no bank is read at the start";
    // Saved untouched: the same bytes.
    ASSERT_TRUE(c.PreSave_PHANTOM(path));
    EXPECT_EQ(ReadFile(path), original);
    // A program changed in bank 0: the file holds it, the other banks as they were.
    const Bytes image = Image(99, "Changed");
    c.set_prgData(0, 5, image);
    ASSERT_TRUE(c.PreSave_PHANTOM(path));
    Bytes expected = original;
    std::copy(image.begin(), image.end(), expected.begin() + 5 * 4096);
    EXPECT_EQ(ReadFile(path), expected);
    // Another file renamed over it: the banks not read yet still come from
    // the file that was read at the start.
    WriteFile(Path("other"), PF::Write({{Bank(7), Bank(8), Bank(9)}, {"a", "b", "c"}}));
    std::filesystem::rename(Path("other"), path);
    EXPECT_TRUE(c.DATA[2].empty());
    EXPECT_EQ(c.export_Str(2), Bank(3));
  }
}

// The collection file changed by another program while the editor runs:
// noticed before a bank is read from it and at the quit, told once, never
// mixed with the banks read before, never written over; the quit keeps this
// run's banks in a file of their own beside it.
TEST_F(PhantomFiles, AFileChangedUnderTheEditorIsNeverMixedNorWrittenOver) {
  const std::string path = Path("p3phantombanks.dat"), kept = Path("p3phantombanks kept.vez3_banks");
  const Bytes original = PF::Write({{Bank(1), Bank(2), Bank(3)}, {"One", "Two", "Three"}});
  // Another collection of the same size: the same layout, other programs and names.
  const Bytes other = PF::Write({{Bank(7), Bank(8), Bank(9)}, {"Six", "Ten", "Seven"}});
  ASSERT_EQ(other.size(), original.size());
  const Bytes edit = Image(99, "Edited");
  Bytes first = Bank(1);
  std::copy(edit.begin(), edit.end(), first.begin() + 5 * 4096);
  const std::string told = "\"" + path + "\" was changed by another program while the editor was running.";
  const std::string lostTwo = "The banks not read from it before can no longer be had: \"Two\", \"Three\"; ";
  const std::string leftAsItIs = "The file is left as it is now: the quit does not write over it";
  namespace fs = std::filesystem;
  struct Case {
    const char *what;
    std::function<void()> change;
    Bytes secondBank;   // what the bank not read before gives afterwards (empty: nothing)
    std::string message; // parts of the one message, "" for none
    Bytes onDisk;       // the collection file after the quit
    Bytes keptBeside;   // this run's banks kept beside it (empty: no such file)
  };
  const std::vector<Case> cases{
      {"rewritten in place, same size", [&] { WriteFile(path, other); }, {}, lostTwo, other,
       PF::Write({{first}, {"One"}})},
      {"cut short in place", [&] { fs::resize_file(path, PF::kBankLen + 100); }, {}, lostTwo, {},
       PF::Write({{first}, {"One"}})},
      {"another file renamed over it",
       [&] {
         WriteFile(Path("new"), other);
         fs::rename(Path("new"), path);
       },
       Bank(2), leftAsItIs, other, PF::Write({{first, Bank(2), Bank(3)}, {"One", "Two", "Three"}})},
      {"deleted", [&] { fs::remove(path); }, Bank(2), "", PF::Write({{first, Bank(2), Bank(3)}, {"One", "Two", "Three"}}),
       {}},
      {"deleted, then another put there",
       [&] {
         fs::remove(path);
         WriteFile(path, other);
       },
       Bank(2), leftAsItIs, other, PF::Write({{first, Bank(2), Bank(3)}, {"One", "Two", "Three"}})},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    messages.clear();
    fs::remove(kept);
    WriteFile(path, original);
    // Written by an earlier run, not just now.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    PhantomClass c(path);
    c.set_prgData(0, 5, edit); // bank 0 read and changed before the change on disk
    k.change();
    EXPECT_EQ(c.export_Str(1), k.secondBank);
    EXPECT_EQ(c.export_Str(2).empty(), k.secondBank.empty()) << "no second message";
    if (k.message.empty()) {
      EXPECT_TRUE(messages.empty()) << messages[0];
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find(told), std::string::npos) << messages[0];
      EXPECT_NE(messages[0].find(k.message), std::string::npos) << messages[0];
    }
    EXPECT_EQ(c.export_Str(0), first);
    const auto sizeBefore = fs::exists(path) ? fs::file_size(path) : 0;
    ASSERT_TRUE(c.PreSave_PHANTOM(path));
    if (k.onDisk.empty()) EXPECT_EQ(fs::file_size(path), sizeBefore) << "left as it is";
    else EXPECT_EQ(ReadFile(path), k.onDisk);
    EXPECT_EQ(fs::exists(kept), !k.keptBeside.empty());
    if (!k.keptBeside.empty()) {
      EXPECT_EQ(ReadFile(kept), k.keptBeside);
      EXPECT_EQ(c.NotWritten.rfind("another program changed it while the editor was running; this run's Phantom banks "
                                   "were saved as \"" + kept + "\"", 0), 0u)
          << c.NotWritten;
    } else {
      EXPECT_EQ(c.NotWritten, "");
    }
    EXPECT_LE(messages.size(), 1u);
  }
}

// A save over the changed file that the user chooses in the save dialog, or
// loading it in the load dialog, makes it the collection's file again: the
// quit then writes it.
TEST_F(PhantomFiles, TheUserCanTakeTheChangedFileBackKnowingly) {
  namespace fs = std::filesystem;
  const std::string path = Path("p3phantombanks.dat");
  const Bytes other = PF::Write({{Bank(7)}, {"Theirs"}});
  for (const bool save : {true, false}) {
    SCOPED_TRACE(save ? "saved over" : "loaded");
    WriteFile(path, PF::Write({{Bank(1), Bank(2)}, {"One", "Two"}}));
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    PhantomClass c(path);
    c.ACTIVE = true;
    c.export_Str(0);
    WriteFile(path, other);
    EXPECT_TRUE(c.export_Str(1).empty());
    fileServices().SaveDialog = [&](auto &&...) { return path; };
    fileServices().OpenDialog = [&](auto &&...) { return path; };
    if (save) {
      ASSERT_TRUE(c.File_Save_Set());
      EXPECT_EQ(messages.back(), "The file \"" + path + "\" was saved without the banks that can no longer be had: \"Two\".");
      EXPECT_EQ(ReadFile(path), PF::Write({{Bank(1)}, {"One"}}));
    } else {
      c.menu_FileLoadBankCollectionFile();
      EXPECT_EQ(c.BANK_NAME, std::vector<std::string>{"Theirs"});
    }
    c.set_prgData(0, 0, Image(55, "After"));
    ASSERT_TRUE(c.PreSave_PHANTOM(path));
    EXPECT_EQ(c.NotWritten, "");
    EXPECT_EQ(PF::Read(ReadFile(path))->banks[0], *c.Bank(0));
    EXPECT_FALSE(fs::exists(Path("p3phantombanks kept.vez3_banks")));
    messages.clear();
  }
  ResetFileServices();
}

TEST_F(PhantomFiles, AFileThatFailsAtStartUpIsKeptAsideAndNeverWrittenOver) {
  const std::string path = Path("p3phantombanks.dat");
  const Bytes damaged = Join({Text("no marker here"), Bytes(300000, 1)});
  WriteFile(path, damaged);
  PhantomClass c(path);
  EXPECT_EQ(c.BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
  EXPECT_NE(c.StartupProblem.find(path + ".bad"), std::string::npos);
  EXPECT_EQ(ReadFile(path + ".bad"), damaged);
  // The quit then writes the current collection, leaving the damaged one aside.
  EXPECT_TRUE(c.PreSave_PHANTOM(path));
  EXPECT_EQ(ReadFile(path + ".bad"), damaged);
  EXPECT_TRUE(PF::Read(ReadFile(path)));
  // A second damaged file does not replace the first one set aside.
  WriteFile(path, Text("junk"));
  PhantomClass again(path);
  EXPECT_EQ(ReadFile(path + ".bad"), damaged);
  EXPECT_EQ(ReadFile(path + ".bad2"), Text("junk"));
}

// The store gives every bank it holds whole from where it stands, says what
// it left out and is kept aside byte for byte; the quit writes those banks,
// never the programs of the slot before, and the next start reads them back
// without a word.
TEST_F(PhantomFiles, AStoreGivesEveryWholeBankItHoldsFromWhereItStands) {
  namespace fs = std::filesystem;
  const std::string path = Path("p3phantombanks.dat");
  const Bytes one = RealBank(1), two = RealBank(300);
  const Bytes whole = PF::Write({{one, two}, {"One", "Two"}});
  const std::string told = "The Phantom banks file \"" + path + "\" ";
  const std::string kept = ". It was kept as \"" + path + ".bad\"; the Phantom banks hold what could be read from it.";
  const std::string before = " before its first bank, where a bank collection file begins, were left out";
  struct Case {
    const char *what;
    Bytes file;
    std::vector<Bytes> banks;
    std::vector<std::string> names;
    std::string problem;
  } cases[] = {
      {"a whole program before its first bank", Join({Real(5, "Before"), whole}), {one, two}, {"One", "Two"},
       "holds bytes before its first bank: the 4096 bytes" + before},
      {"1000 bytes before, the last bank 1000 short",
       Join({Random(1000, 9), Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(2 * PF::kBankLen - 1000)),
             Text("endofbanks"), Text("One\r\nTwo\r\n")}),
       {one}, {"One"},
       "holds bytes before its first bank and is cut short or damaged: the 1000 bytes" + before +
           "; the last 523288 bytes of its banks are not a whole bank and were left out; the 5 bytes after its last "
           "bank name were left out"},
      {"bytes after its last bank name", Join({whole, Text("xyz")}), {one, two}, {"One", "Two"},
       "holds bytes after its last bank name: the 3 bytes after its last bank name were left out"},
      {"cut short in its second bank", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(PF::kBankLen + 5)), {one},
       {"BANK 1"},
       "is cut short: it ends after its one whole bank, without \"endofbanks\" or its bank names; the 5 bytes after "
       "them, not a whole bank, were left out"},
      {"cut short in its marker", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(2 * PF::kBankLen + 4)),
       {one, two}, {"BANK 1", "BANK 2"},
       "is cut short: it ends after its 2 whole banks, without \"endofbanks\" or its bank names; the 4 bytes after "
       "them, not a whole bank, were left out"},
      {"1000 bytes before, cut short in its second bank",
       Join({Random(1000, 10), Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(PF::kBankLen + 5000))}), {one},
       {"BANK 1"},
       "holds bytes before its first bank and is cut short: the 1000 bytes" + before +
           "; it ends after its one whole bank, without \"endofbanks\" or its bank names; the 5000 bytes after them, "
           "not a whole bank, were left out"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    fs::remove(path + ".bad");
    WriteFile(path, k.file);
    {
      PhantomClass c(path);
      EXPECT_EQ(c.StartupProblem, told + k.problem + kept);
      EXPECT_EQ(c.BANK_NAME, k.names);
      ASSERT_EQ(c.BankCount(), std::int64_t(k.banks.size()));
      for (std::size_t b = 0; b < k.banks.size(); ++b) EXPECT_TRUE(*c.Bank(std::int64_t(b)) == k.banks[b]) << b;
      EXPECT_EQ(ReadFile(path + ".bad"), k.file);
      ASSERT_TRUE(c.PreSave_PHANTOM(path));
      EXPECT_EQ(c.NotWritten, "");
      EXPECT_EQ(ReadFile(path), PF::Write({k.banks, k.names}));
    }
    PhantomClass again(path);
    EXPECT_EQ(again.StartupProblem, "");
    EXPECT_EQ(again.BANK_NAME, k.names);
  }
}

// Only what is true is told of a file that gives no banks at the start: an
// empty file holds nothing, and the collection begins anew over it without a
// word; a file cut short before its first whole bank is kept aside, saying
// why.
TEST_F(PhantomFiles, AnEmptyFileIsPassedOverACutOneIsToldWhy) {
  namespace fs = std::filesystem;
  const std::string path = Path("p3phantombanks.dat");
  WriteFile(path, {});
  {
    PhantomClass c(path);
    EXPECT_EQ(c.StartupProblem, "");
    EXPECT_FALSE(fs::exists(path + ".bad"));
    EXPECT_EQ(c.BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
    ASSERT_TRUE(c.PreSave_PHANTOM(path));
    EXPECT_EQ(c.NotWritten, "");
    EXPECT_TRUE(PF::Read(ReadFile(path)));
  }
  const Bytes whole = PF::Write({{Bank(1), Bank(2)}, {"One", "Two"}});
  struct Case {
    std::size_t length;
    std::string why;
  } cases[] = {
      {300000, "it is 300000 bytes long, shorter than one bank of 524288 bytes, so it is cut short or damaged"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.length);
    fs::remove(path + ".bad");
    const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(k.length));
    WriteFile(path, cut);
    PhantomClass c(path);
    EXPECT_EQ(c.StartupProblem, "The Phantom banks file \"" + path + "\" could not be used: " + k.why +
                                    ". It was kept as \"" + path +
                                    ".bad\"; the Phantom banks begin with one bank of initial programs.");
    EXPECT_EQ(ReadFile(path + ".bad"), cut);
  }
}

// Cut short or with bytes after its end: read as far as it goes from the
// file held open, told with what was left out, the file itself kept aside;
// the quit writes the banks whole in its place.
TEST_F(PhantomFiles, AFileCutShortAtStartUpIsReadAsFarAsItGoesAndKeptAside) {
  const std::string path = Path("p3phantombanks.dat");
  const Bytes whole = PF::Write({{Bank(1), Bank(2)}, {"One", "Two"}});
  const Bytes cut(whole.begin(), whole.end() - 1);
  WriteFile(path, cut);
  PhantomClass c(path);
  EXPECT_EQ(c.BANK_NAME, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(c.StartupProblem, "The Phantom banks file \"" + path + "\" is cut short or damaged: its bank names are cut "
                              "short or damaged from that of bank 2 on. It was kept as \"" + path +
                              ".bad\"; the Phantom banks hold what could be read from it.");
  EXPECT_EQ(ReadFile(path + ".bad"), cut);
  EXPECT_EQ(c.export_Str(1), Bank(2));
  EXPECT_TRUE(c.PreSave_PHANTOM(path));
  EXPECT_EQ(c.NotWritten, "");
  EXPECT_EQ(ReadFile(path), whole);
  EXPECT_EQ(ReadFile(path + ".bad"), cut);
}

TEST_F(PhantomFiles, SavingAnEmptyCollectionLeavesTheOldFile) {
  const std::string path = Path("p3phantombanks.dat");
  WriteFile(path, Text("old"));
  pc->uCount = -1;
  pc->DATA.clear();
  pc->BANK_NAME.clear();
  EXPECT_TRUE(pc->PreSave_PHANTOM(path));
  EXPECT_EQ(ReadFile(path), Text("old"));
  // A failed write answers false (the quit names the file).
  pc->EXE_AddInitializedBank();
  EXPECT_FALSE(pc->PreSave_PHANTOM(path + "/inside"));
  EXPECT_EQ(ReadFile(path), Text("old"));
}

TEST_F(PhantomFiles, ARejectedCollectionFileChangesNothing) {
  Bind();
  AddBanks(2);
  const auto before = pc->DATA;
  const std::string bad = Path("bad.vez3_banks");
  WriteFile(bad, Join({Bank(9), Bytes(3, 0), Text("endofbank")}));
  fileServices().OpenDialog = [&](auto &&...) { return bad; };
  pc->menu_FileLoadBankCollectionFile();
  EXPECT_EQ(messages, std::vector<std::string>{"The file \"" + bad + "\" was not loaded: " + PhantomClass::kNotCollection});
  EXPECT_EQ(pc->DATA, before);
  EXPECT_EQ(banks.RowCount(), 3);

  // A collection with 1000 bytes before its first bank is refused with the
  // reason, as every loader refuses bytes before what it reads.
  messages.clear();
  const std::string shifted = Path("shifted.vez3_banks");
  WriteFile(shifted, Join({Bytes(1000, 0x0A), PF::Write({{Bank(50), Bank(60)}, {"A", "B"}})}));
  fileServices().OpenDialog = [&](auto &&...) { return shifted; };
  pc->menu_FileLoadBankCollectionFile();
  EXPECT_EQ(messages, std::vector<std::string>{"The file \"" + shifted + "\" was not loaded: it holds 1000 bytes "
                                               "before its first bank, where a bank collection file begins."});
  EXPECT_EQ(pc->DATA, before);
  EXPECT_EQ(banks.RowCount(), 3);

  const std::string good = Path("good.vez3_banks");
  WriteFile(good, PF::Write({{Bank(40)}, {"Loaded"}}));
  fileServices().OpenDialog = [&](auto &&...) { return good; };
  pc->menu_FileLoadBankCollectionFile();
  ASSERT_EQ(banks.RowCount(), 1);
  EXPECT_EQ(banks.Cell(0, 1), "Loaded");
  EXPECT_EQ(progs.Cell(5, 1), pc->PHAN_P()[5].Name());
  EXPECT_EQ(pc->PHAN_P()[5].GetData(), Image(45, "P5"));
  ResetFileServices();
}

TEST_F(PhantomFiles, ExportReadsBackThroughFromFile) {
  Bind();
  AddBanks(1);
  pc->BANK_NAME[1] = "Pads";
  banks.SetListIndex(1);
  const std::string path = Path("export.syx");
  std::string suggested, title;
  fileServices().SaveDialog = [&](const std::string &t, auto &, const std::string &name) {
    title = t;
    suggested = name;
    return path;
  };
  pc->menu_ExportBank(1, "");
  EXPECT_EQ(title, "Save VEZ 3 Program Bank");
  EXPECT_EQ(suggested, "Pads (U2)");
  const Bytes file = ReadFile(path);
  ASSERT_EQ(file.size(), 600960u);
  for (int i = 0; i < 128; ++i) {
    const std::uint8_t *d = file.data() + 4695 * i;
    ASSERT_EQ(Bytes(d, d + 6), (Bytes{0xF0, 0x01, 0x31, 0x02, 0x01, std::uint8_t(i)})) << i;
    ASSERT_EQ(d[4694], 0xF7);
  }
  EXPECT_TRUE(pc->LoadBankFile(path));
  EXPECT_EQ(pc->uCount, 2);
  EXPECT_EQ(pc->DATA[2], pc->DATA[1]);
  EXPECT_EQ(pc->BANK_NAME[2], "export.syx");
  // Another length adds nothing and says so, naming the file.
  WriteFile(Path("odd.vez3b"), Bytes(PF::kBankLen + 1, 0));
  EXPECT_FALSE(pc->LoadBankFile(Path("odd.vez3b")));
  EXPECT_EQ(pc->uCount, 2);
  EXPECT_EQ(messages.back().rfind("The file \"" + Path("odd.vez3b") + "\" was not loaded: ", 0), 0u) << messages.back();
  ResetFileServices();
}

TEST_F(PhantomFiles, ExportNames) {
  Bind();
  EXPECT_EQ(pc->ExportName(4, "ignored"), "INITIAL PROGRAMS (F5)");
  pc->ACTIVE = false;
  EXPECT_EQ(pc->ExportName(4, ""), "VEZ 3 Bank F5");
  EXPECT_EQ(pc->ExportName(4, "Factory Bank F-7"), "Factory Bank F-7");
  pc->ACTIVE = true;
  pc->menu_EditClearBank();
  EXPECT_EQ(pc->ExportName(1, ""), "VEZ 3 Bank U2");
  // Working programs without data: no file, a message.
  pc->PHAN_P()[3] = P3_program();
  EXPECT_TRUE(pc->ExportData(0).empty());
  EXPECT_EQ(messages.back(), "Program Bank not complete!");
}
