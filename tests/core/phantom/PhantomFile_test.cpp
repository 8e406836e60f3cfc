#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>

#include "core/files/FileServices.h"
#include "core/model/ProgramDumps.h"
#include "core/params/ParamTable.h"
#include "core/params/ValueRanges.h"
#include "core/phantom/PhantomFixture.h"
#include "support/GeneratedPrograms.h"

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
  struct Case {
    const char *names;
    std::size_t length;
    int banks;
    std::vector<std::string> expected;
    std::string damage;
  } cases[] = {
      {"A\r\nB\r", 5, 2, {"A", "B"}, "the name of bank 2 does not end in CR LF"}, // a last CR without LF
      {"A\r\nTw", 5, 2, {"A", "BANK 2"}, "the name of bank 2 has no CR LF after it"}, // cut inside a name
      {"A\rBC\r\n", 6, 2, {"A", "C"}, "the name of bank 1 does not end in CR LF"},   // CR alone: the next byte is skipped
      {"A\r\nB\nC\r\n", 8, 2, {"A", "B\nC"}, "the name of bank 2 does not end in CR LF"}, // LF alone
      {"", 0, 2, {"BANK 1", "BANK 2"}, "it names none of its banks"},
      {"A\r\n", 3, 2, {"A", "BANK 2"}, "it names only 1 of its 2 banks"},
      {"X\r\nY\r\nZ\r\n", 9, 1, {"X"},
       "it holds 1048576 bytes fewer than its 3 named banks before \"endofbanks\", so the names after that of bank 1 "
       "were left out"},
      {"One\r\ntrailing", 13, 1, {"One"}, "the 8 bytes after its last bank name were left out"},
      {"One\r\n\n", 6, 1, {"One"}, "the byte after its last bank name was left out"},
      {"One\r\n\r\n", 7, 2, {"One", "BANK 2"}, ""}, // an empty name, as the editor writes it
  };
  for (const Case &k : cases) {
    Bytes file;
    for (int b = 0; b < k.banks; ++b) file = Join({file, Bank(std::uint8_t(b))});
    file = Join({file, Text("endofbanks"), Bytes(k.names, k.names + k.length)});
    std::string damage;
    auto c = PF::Read(file, &damage);
    ASSERT_TRUE(c) << k.names;
    EXPECT_EQ(c->banks.size(), std::size_t(k.banks));
    EXPECT_EQ(c->names, k.expected) << k.names;
    EXPECT_EQ(damage, k.damage) << k.names;
  }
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

Bytes Cut(const Bytes &b, std::size_t n) { return Bytes(b.begin(), b.begin() + std::ptrdiff_t(n)); }

} // namespace

// "endofbanks" counts where the layout puts it: at a bank boundary (the
// last, so program bytes that spell it at an earlier one cut nothing), or
// right before the bank names that end a file whose banks end elsewhere.
TEST(PhantomFileFormat, TheMarkerStandsWhereTheLayoutPutsIt) {
  Bytes bank0 = Bank(1), bank1 = Bank(2);
  // Program bytes spelling the marker: inside a bank and at the start of bank 1.
  std::memcpy(bank0.data() + 5000, "endofbanks", 10);
  std::memcpy(bank1.data(), "endofbanks", 10);
  const Bytes good = PF::Write({{bank0, bank1}, {"first", "endofbanks"}});
  auto c = PF::Read(good);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->banks, (std::vector<Bytes>{bank0, bank1}));
  EXPECT_EQ(c->names, (std::vector<std::string>{"first", "endofbanks"}));

  // A file from elsewhere with 100 bytes after its second bank: its banks
  // read from the start, where they read as programs.
  const Bytes remainder = Join({Bank(1), Bank(2), Bytes(100, 0), Text("endofbanks"), Text("a\r\nb\r\n")});
  std::string damage;
  c = PF::Read(remainder, &damage);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->banks, (std::vector<Bytes>{Bank(1), Bank(2)}));
  EXPECT_EQ(c->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(damage, "it holds 100 bytes more than its 2 named banks before \"endofbanks\": its 2 banks were read from "
                    "its first byte, where its records read as programs, and not from byte 100, where they do not");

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

// Where the banks of a file stand. Whole banks up to the marker are read from
// the start whatever they hold (what does not read as a program told), unless
// they hold no programs; bytes more or fewer than the named banks leave two
// places, the start and where the named banks would begin, and the banks are
// taken from the one where their records read as programs (half of them or
// more) when those at the other do not. Never from a place found by looking
// for programs.
TEST(PhantomFileFormat, WhereTheBanksStand) {
  const Bytes one = RealBank(1), two = RealBank(200);
  const Bytes store = PF::Write({{one, two}, {"One", "Two"}});
  const Bytes names = Join({Text("endofbanks"), Text("One\r\nTwo\r\n")});
  const std::string both = "its records read as programs both from its first byte and from ";
  const std::string neither = "its records do not read as programs from its first byte nor from ";
  const std::string cannot = ", so where its banks stand cannot be told";
  const std::string more = " more than its 2 named banks before \"endofbanks\"";
  const auto readFrom = [](std::size_t at) {
    return ": its 2 banks were read from byte " + std::to_string(at) +
           ", where its records read as programs, and not from its first byte, where they do not";
  };
  struct Case {
    const char *what;
    Bytes file;
    std::vector<Bytes> banks; // empty: refused
    std::string told;
  } cases[] = {
      {"1000 other bytes before", Join({Random(1000, 1), store}), {one, two}, "it holds 1000 bytes" + more + readFrom(1000)},
      {"1000 zeros before, bytes after its names", Join({Bytes(1000, 0), store, Text("tail")}), {one, two},
       "it holds 1000 bytes" + more + readFrom(1000) + "; the 4 bytes after its last bank name were left out"},
      // A record's length before: the banks read as programs from the start
      // too (all but one of their records), so where they stand is not told.
      {"a record of zeros before", Join({Bytes(4096, 0), store}), {}, "it holds 4096 bytes" + more + ", and " + both + "byte 4096" + cannot},
      {"a whole program before", Join({Real(3, "Before"), store}), {},
       "it holds 4096 bytes" + more + ", and " + both + "byte 4096" + cannot},
      {"97 programs' length of other bytes before", Join({Random(97 * 4096, 2), store}), {},
       "it holds 397312 bytes" + more + ", and " + both + "byte 397312" + cannot},
      {"a whole program after the banks", Join({one, two, Real(7, "After"), names}), {},
       "it holds 4096 bytes" + more + ", and " + both + "byte 4096" + cannot},
      {"1000 bytes between the banks", Join({one, Random(1000, 4), two, names}), {},
       "it holds 1000 bytes" + more + ", and " + both + "byte 1000" + cannot},
      // A third of the records reading from the start, none after the bytes more.
      {"a bank and two of other bytes", Join({one, Random(2 * PF::kBankLen + 1000, 14), names, Text("Three\r\n")}), {},
       "it holds 1000 bytes more than its 3 named banks before \"endofbanks\", and " + neither + "byte 1000" + cannot},
      {"1000 bytes after the banks", Join({one, two, Random(1000, 5), names}), {one, two},
       "it holds 1000 bytes" + more +
           ": its 2 banks were read from its first byte, where its records read as programs, and not from byte "
           "1000, where they do not"},
      {"the last bank 1000 short", Join({one, Cut(two, PF::kBankLen - 1000), names}), {one},
       "it holds 1000 bytes fewer than its 2 named banks before \"endofbanks\": its one bank was read from its first "
       "byte, where its records read as programs, and not from byte 523288, where they do not"},
      {"other bytes, the last bank 1000 short", Join({Random(2 * PF::kBankLen - 1000, 16), names}), {},
       "it holds 1000 bytes fewer than its 2 named banks before \"endofbanks\", and it holds no programs: fewer than "
       "one in sixteen of its records read as programs, whether from its first byte or from byte 523288"},
      // Sizes that add up, the records shifted: next to none reads as a program.
      {"1000 bytes before, the last bank 1000 short",
       Join({Random(1000, 6), one, Cut(two, PF::kBankLen - 1000), names}), {},
       "it holds no programs: none of the 256 records of its 2 banks reads as a program"},
      {"100 bytes before, the last bank 100 short",
       Join({Random(100, 6), one, Cut(two, PF::kBankLen - 100), names}), {},
       "it holds no programs: none of the 256 records of its 2 banks reads as a program"},
      {"a whole bank of programs before, one name short", Join({RealBank(600), store}),
       {RealBank(600), one, two}, "it names only 2 of its 3 banks"},
      {"a bank's length of other bytes before, one name short", Join({Random(PF::kBankLen, 3), store}),
       {Random(PF::kBankLen, 3), one, two}, "it names only 2 of its 3 banks; 128 of its 384 programs do not read as programs"},
  };
  const std::string path = testing::TempDir() + "phantom_where.vez3_banks";
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    WriteFile(path, k.file);
    for (const bool fromDisk : {false, true}) {
      std::string damage;
      const auto c = fromDisk ? PF::ReadFile(path, &damage) : PF::Read(k.file, &damage);
      EXPECT_EQ(damage.rfind(k.told, 0), 0u) << damage;
      if (k.banks.empty()) {
        EXPECT_FALSE(c);
        EXPECT_EQ(PF::CollectionElsewhere(k.file),
                  "it is a bank collection file, and one the Phantom Banks window does not load either: " + k.told + ".");
        continue;
      }
      ASSERT_TRUE(c);
      ASSERT_EQ(c->banks.size(), k.banks.size());
      for (std::size_t b = 0; b < k.banks.size(); ++b) EXPECT_TRUE(c->banks[b] == k.banks[b]) << b;
    }
  }
  std::filesystem::remove(path);
}

// A collection whose last bank is cut short: "endofbanks" is the one followed
// by the collection's bank names to the file's end. A program in the last
// bank named "endofbanks" followed by CR LF is data, also where nothing after
// it up to the marker is a CR or an LF byte alone (so that what follows it
// reads as name lines too: more than its banks), and so is a bank name that
// holds the marker.
TEST(PhantomFileFormat, AProgramNamedLikeTheMarkerIsData) {
  const Bytes one = RealBank(1), two = RealBank(200);
  const auto named = [](Bytes bank, std::size_t program, const std::string &name) {
    std::copy(name.begin(), name.end(), bank.begin() + std::ptrdiff_t(program * 4096 + P3_program::kNameOffset));
    return bank;
  };
  // No CR or LF byte in the bank after the name: what follows the program's
  // name reads as name lines up to the file's end.
  Bytes plain = named(RealBank(400), 60, "endofbanks\r\n");
  for (std::size_t i = 60 * 4096 + P3_program::kNameOffset + 12; i < plain.size(); ++i)
    if (plain[i] == '\r' || plain[i] == '\n') plain[i] = ' ';
  const struct {
    const char *what;
    Bytes last;
    std::string names;
    std::vector<std::string> read;
  } cases[] = {
      {"named \"endofbanks\" and CR LF", named(RealBank(400), 60, "endofbanks\r\nPad"), "One\r\nTwo\r\nThree\r\n",
       {"One", "Two"}},
      {"no lone CR or LF after it", plain, "One\r\nTwo\r\nThree\r\n", {"One", "Two"}},
      {"a bank named like the marker", named(RealBank(400), 60, "endofbanks\r\n"), "endofbanks\r\nTwo endofbanks\r\nThree\r\n",
       {"endofbanks", "Two endofbanks"}},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.what);
    const Bytes file = Join({one, two, Cut(k.last, PF::kBankLen - 1000), Text("endofbanks"), Text(k.names)});
    std::string damage;
    const auto c = PF::Read(file, &damage);
    ASSERT_TRUE(c) << damage;
    EXPECT_TRUE(c->banks == (std::vector<Bytes>{one, two}));
    EXPECT_EQ(c->names, k.read);
    EXPECT_EQ(damage, "it holds 1000 bytes fewer than its 3 named banks before \"endofbanks\": its 2 banks were read "
                      "from its first byte, where its records read as programs, and not from byte 523288, where they "
                      "do not");
  }
}

namespace {

// Programs as the synthesizer sends them and bank names, drawn from one seed.
struct Generator {
  std::mt19937 random;
  explicit Generator(std::uint32_t seed) : random(seed) {}
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
  Bytes Program() { return sim::ReceivedProgram(random); }
  Bytes Bank() {
    Bytes out;
    for (int p = 0; p < 128; ++p) out = Join({out, Program()});
    return out;
  }
  // A bank name of any bytes but CR and LF, which end a name line.
  std::string Name() {
    if (Between(0, 3) == 0) return "endofbanks";
    std::string name(std::size_t(Between(1, 24)), ' ');
    for (char &c : name)
      do c = char(Between(0, 255));
      while (c == '\r' || c == '\n');
    return name;
  }
};

} // namespace

// Collections the editor writes, of any programs and names, read back the same
// through every reader and at the next start without a word; the same files
// cut anywhere, and with bytes before, between and after, give only banks
// from where the layout puts them (those of the file, at their places), tell
// what is so and keep the file aside byte for byte.
TEST_F(PhantomTest, GeneratedCollectionsReadBackWholeThroughEveryReader) {
  constexpr std::uint32_t kSeed = 20261217;
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  Generator g(kSeed);
  const std::string path = Path("p3phantombanks.dat"), chosen = Path("chosen.vez3_banks");
  fileServices().OpenDialog = [&](auto &&...) { return chosen; };
  for (const std::size_t count : {1, 3}) {
    std::vector<Bytes> banks;
    std::vector<std::string> names;
    for (std::size_t b = 0; b < count; ++b) {
      banks.push_back(g.Bank());
      names.push_back(g.Name());
    }
    const Bytes file = PF::Write({banks, names});
    SCOPED_TRACE(std::to_string(count) + " banks");
    // Every reader: from memory, from disk, as the store at the start and at
    // the quit, by File > Load Bank Collection File; and what other loaders say.
    std::string damage = "unset";
    auto c = PF::Read(file, &damage);
    ASSERT_TRUE(c);
    EXPECT_EQ(damage, "");
    EXPECT_TRUE(c->banks == banks);
    EXPECT_EQ(c->names, names);
    WriteFile(path, file);
    EXPECT_TRUE(PF::LooksLikeCollection(path));
    EXPECT_EQ(PF::CollectionElsewhere(file).rfind("it is a bank collection file of ", 0), 0u);
    {
      PhantomClass atStart(path);
      EXPECT_EQ(atStart.StartupProblem, "");
      EXPECT_EQ(atStart.TellRecords(), "");
      EXPECT_EQ(atStart.BANK_NAME, names);
      for (std::size_t b = 0; b < count; ++b) EXPECT_TRUE(atStart.export_Str(std::int64_t(b)) == banks[b]) << b;
      ASSERT_TRUE(atStart.PreSave_PHANTOM(path));
      EXPECT_TRUE(ReadFile(path) == file);
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    WriteFile(chosen, file);
    messages.clear();
    pc->menu_FileLoadBankCollectionFile();
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(pc->DATA == banks);
    EXPECT_EQ(pc->BANK_NAME, names);
  }

  // The three banks' file, changed: cut at bank and record boundaries and
  // inside records, its marker and its names; bytes before, between and
  // after. `from` is the original bank the first bank taken must be (none:
  // nothing taken, the file refused); the banks taken follow it in order.
  std::vector<Bytes> banks{g.Bank(), g.Bank(), g.Bank()};
  std::vector<std::string> names{"One", "Two", "Three"};
  const Bytes file = PF::Write({banks, names});
  const std::size_t B = PF::kBankLen, end = 3 * B;
  struct Variant {
    std::string what;
    Bytes bytes;
    int atStart;        // banks the start takes (-1: none, the file kept aside)
    int atLoad;         // banks the load takes (-1: refused)
    std::string told;   // the start of what the start says after the file's name
    std::vector<Bytes> taken = {}; // the banks taken, where they are not the first of the original ones
  };
  std::vector<Variant> variants;
  const std::string noMarker = "is not as the editor writes it: it ends after ";
  for (const std::size_t at : {std::size_t(1), std::size_t(4096), std::size_t(4096 * 77 + 1000),
                               B - 1, B, B + 4096, 2 * B + 17, end - 1, end, end + 5, end + 10, end + 12,
                               end + 15, file.size() - 1}) {
    const int whole = int(std::min(at, end) / B);
    if (at < B) variants.push_back({"cut at " + std::to_string(at), Cut(file, at), -1, -1, "could not be used: it is "});
    else if (at < end + 10)
      variants.push_back({"cut at " + std::to_string(at), Cut(file, at), whole, -1, noMarker});
    else variants.push_back({"cut at " + std::to_string(at), Cut(file, at), 3, 3, "is not as the editor writes it: "});
  }
  const Bytes program = g.Program();
  variants.push_back({"other bytes before", Join({Random(1000, 7), file}), 3, 3,
                      "is not as the editor writes it: it holds 1000 bytes more than its 3 named banks"});
  // All but one of its records read as programs from the start too.
  variants.push_back({"zeros a record long before", Join({Bytes(4096, 0), file}), -1, -1,
                      "could not be used: it holds 4096 bytes more than its 3 named banks"});
  variants.push_back({"a program before", Join({program, file}), -1, -1,
                      "could not be used: it holds 4096 bytes more than its 3 named banks"});
  // Its last two banks stand after the bytes more, a third of the records
  // from the start: taken from there, the first bank's records told.
  const Bytes between = Join({Cut(file, B), Random(777, 8), Bytes(file.begin() + B, file.end())});
  variants.push_back({"other bytes between", between, 3, 3,
                      "is not as the editor writes it: it holds 777 bytes more than its 3 named banks",
                      {Bytes(between.begin() + 777, between.begin() + 777 + B), banks[1], banks[2]}});
  variants.push_back({"a program between", Join({Cut(file, B), program, Bytes(file.begin() + B, file.end())}), -1,
                      -1, "could not be used: it holds 4096 bytes more than its 3 named banks"});
  variants.push_back({"other bytes after", Join({file, Text("\x01xyz\xFF")}), 3, 3,
                      "is not as the editor writes it: the 5 bytes after its last bank name were left out"});
  for (const Variant &v : variants) {
    SCOPED_TRACE(v.what);
    // Loaded in the Phantom Banks window.
    WriteFile(chosen, v.bytes);
    messages.clear();
    const auto before = pc->DATA;
    pc->menu_FileLoadBankCollectionFile();
    if (v.atLoad < 0) {
      EXPECT_TRUE(pc->DATA == before);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].rfind("The file \"" + chosen + "\" was not loaded: it ", 0), 0u) << messages[0];
    } else {
      ASSERT_EQ(pc->DATA.size(), std::size_t(v.atLoad));
      for (int b = 0; b < v.atLoad; ++b)
        EXPECT_TRUE(pc->DATA[std::size_t(b)] == (v.taken.empty() ? banks : v.taken)[std::size_t(b)]) << b;
    }
    // At the start, as the store: taken or kept aside, the quit writing what
    // was taken, the next start reading it without a word.
    std::filesystem::remove(path + ".bad");
    WriteFile(path, v.bytes);
    {
      PhantomClass atStart(path);
      EXPECT_EQ(atStart.StartupProblem.rfind("The Phantom banks file \"" + path + "\" " + v.told, 0), 0u)
          << atStart.StartupProblem << "\nexpected: " << v.told;
      EXPECT_TRUE(ReadFile(path + ".bad") == v.bytes);
      if (v.atStart < 0) {
        EXPECT_EQ(atStart.BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
      } else {
        ASSERT_EQ(atStart.BankCount(), v.atStart);
        for (int b = 0; b < v.atStart; ++b)
          EXPECT_TRUE(atStart.export_Str(b) == (v.taken.empty() ? banks : v.taken)[std::size_t(b)]) << b;
      }
      ASSERT_TRUE(atStart.PreSave_PHANTOM(path));
    }
    PhantomClass again(path);
    EXPECT_EQ(again.StartupProblem, "");
    EXPECT_EQ(again.TellRecords(), "");
    for (int b = 0; b < v.atStart; ++b)
      EXPECT_TRUE(again.export_Str(b) == (v.taken.empty() ? banks : v.taken)[std::size_t(b)]) << b;
  }
  ResetFileServices();
}

// What the records of a collection hold is judged over the place they stand
// in: for the file as the editor writes it (one place), and for two layouts
// that leave two (1000 bytes before its banks: the banks stand after them;
// its last bank 1000 bytes short: from the start), with none, one, a few,
// most and all of its programs holding a value outside its range (BPM 23).
// One or a few never move or refuse a file: its banks are taken, the odd
// programs told once, as it comes in (a load, a store the start reads in
// part), and a store as the editor writes it comes back without a word. With
// most, neither place reads as programs; with all, the file holds no
// programs: refused at a load; at the start kept aside byte for byte, the
// Phantom banks beginning with one bank of initial programs, none of its
// programs ever shown or sent. The store the quit writes, the next start
// takes without a word.
TEST_F(PhantomTest, RecordsAreJudgedOverTheirPlace) {
  Generator g(20260311);
  const std::vector<Bytes> banks{g.Bank(), g.Bank(), g.Bank()};
  const std::vector<std::string> names{"One", "Two", "Three"};
  const std::string path = Path("p3phantombanks.dat"), chosen = Path("chosen.vez3_banks");
  fileServices().OpenDialog = [&](auto &&...) { return chosen; };
  const std::size_t B = PF::kBankLen;
  const struct {
    const char *what;
    std::function<bool(std::size_t)> odd; // record k of the 384
  } odds[] = {
      {"none odd", [](std::size_t) { return false; }},
      {"one odd", [](std::size_t k) { return k == 200; }},
      {"a few odd", [](std::size_t k) { return k == 3 || k == 100 || k == 200 || k == 250 || k == 300; }},
      {"most odd", [](std::size_t k) { return k % 4 != 0; }},
      {"all odd", [](std::size_t) { return true; }},
  };
  const std::string initial = "; the Phantom banks begin with one bank of initial programs.";
  enum Layout { kAsWritten, kBytesBefore, kLastCut };
  for (const Layout layout : {kAsWritten, kBytesBefore, kLastCut})
    for (const auto &o : odds) {
      const char *layoutName[] = {"as written", "1000 bytes before", "the last bank 1000 short"};
      SCOPED_TRACE(std::string(layoutName[layout]) + ", " + o.what);
      const std::size_t whole = layout == kLastCut ? 2 : 3;
      std::vector<Bytes> held = banks;
      std::size_t count = 0, first = 0;
      for (std::size_t k = 0; k < 384; ++k) {
        if (!o.odd(k)) continue;
        held[k / 128][k % 128 * 4096 + P3_program::kTempo] = 23;
        if (k < whole * 128 && count++ == 0) first = k;
      }
      const Bytes written = PF::Write({held, names});
      const Bytes file = layout == kBytesBefore ? Join({Random(1000, 21), written})
                         : layout == kLastCut
                             ? Join({held[0], held[1], Cut(held[2], B - 1000), Bytes(written.begin() + 3 * B, written.end())})
                             : written;
      const std::vector<Bytes> taken(held.begin(), held.begin() + std::ptrdiff_t(whole));
      const std::size_t reading = whole * 128 - count;
      const bool takes = layout == kAsWritten ? 16 * reading >= whole * 128 : 2 * reading >= whole * 128;
      const std::string total = std::to_string(whole * 128);
      const std::string oddWords =
          count == 0 ? std::string()
                     : (count == 1 ? "1 of its " + total + " programs does not read as a program ("
                                   : std::to_string(count) + " of its " + total + " programs do not read as programs (the first, ") +
                           "program " + std::to_string(first % 128 + 1) + " of bank \"" + names[first / 128] +
                           "\": its parameter 298 (BPM) is 23, outside 30 to 250)";
      const std::string sizes = layout == kBytesBefore
                                    ? "it holds 1000 bytes more than its 3 named banks before \"endofbanks\""
                                    : "it holds 1000 bytes fewer than its 3 named banks before \"endofbanks\"";
      const std::string other = layout == kBytesBefore ? "byte 1000" : "byte 523288";
      std::string told; // what a load and the start say of the file taken, or why it is refused
      if (layout == kAsWritten) {
        told = takes ? oddWords : "it holds no programs: none of the 384 records of its 3 banks reads as a program";
      } else if (takes) {
        told = sizes + ": its " + std::to_string(whole) + " banks were read from " +
               (layout == kBytesBefore ? "byte 1000" : "its first byte") +
               ", where its records read as programs, and not from " +
               (layout == kBytesBefore ? "its first byte" : other) + ", where they do not" +
               (count ? "; " + oddWords : std::string());
      } else {
        told = sizes + (reading == 0 ? ", and it holds no programs: fewer than one in sixteen of its records read as "
                                       "programs, whether from its first byte or from " + other
                                     : ", and its records do not read as programs from its first byte nor from " +
                                           other + ", so where its banks stand cannot be told");
      }

      // Loaded in the Phantom Banks window.
      WriteFile(chosen, file);
      messages.clear();
      const auto before = pc->DATA;
      pc->menu_FileLoadBankCollectionFile();
      if (takes) {
        EXPECT_TRUE(pc->DATA == taken);
        if (told.empty()) EXPECT_TRUE(messages.empty()) << messages.front();
        else EXPECT_EQ(messages, std::vector<std::string>{"The file \"" + chosen + "\" was loaded, but " + told + "."});
      } else {
        EXPECT_TRUE(pc->DATA == before);
        EXPECT_EQ(messages, std::vector<std::string>{"The file \"" + chosen + "\" was not loaded: " + told + "."});
      }

      // As the store at the start, the quit and the next start.
      std::filesystem::remove(path + ".bad");
      WriteFile(path, file);
      {
        PhantomClass atStart(path);
        FakeList bankList, programList;
        bankList.onChange = [&] { atStart.Select_Bank(); };
        atStart.ACTIVE = true;
        atStart.populate(&bankList, &programList); // bank 1 shown, before the start has judged the file
        ASSERT_EQ(programList.RowCount(), 128);
        atStart.Send_Row(0);
        const std::string later = atStart.TellRecords();
        if (layout == kAsWritten && takes) {
          EXPECT_EQ(atStart.StartupProblem, "");
          EXPECT_EQ(later, "");
          EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        } else if (layout == kAsWritten) {
          EXPECT_EQ(atStart.StartupProblem, "");
          EXPECT_EQ(later, "The Phantom banks file \"" + path + "\" could not be used: " + told +
                               ". It was kept as \"" + path + ".bad\"" + initial);
        } else {
          EXPECT_EQ(later, "");
          EXPECT_EQ(atStart.StartupProblem, "The Phantom banks file \"" + path + "\" " +
                                                (takes ? "is not as the editor writes it: " + told + ". It was kept as \"" +
                                                             path + ".bad\"; the Phantom banks hold what could be read from it."
                                                       : "could not be used: " + told + ". It was kept as \"" + path +
                                                             ".bad\"" + initial));
        }
        if (layout != kAsWritten || !takes) {
          EXPECT_TRUE(ReadFile(path + ".bad") == file);
        }
        const Bytes sent = Declaration_Module::MIDIOutXBuffer;
        if (takes) {
          EXPECT_EQ(atStart.BANK_NAME, std::vector<std::string>(names.begin(), names.begin() + std::ptrdiff_t(whole)));
          for (std::size_t b = 0; b < whole; ++b) EXPECT_TRUE(*atStart.Bank(std::int64_t(b)) == taken[b]) << b;
          P3_program shown;
          shown.SetData(atStart.get_prgData(0, 0));
          EXPECT_TRUE(sent == ZZZZZ::Format_P3_program_Edit(shown));
        } else {
          // Never shown nor sent, not even what was bound before the judgement.
          EXPECT_EQ(atStart.BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
          EXPECT_EQ(bankList.rows, (std::vector<std::vector<std::string>>{{"1.", "INITIAL PROGRAMS"}}));
          EXPECT_EQ(programList.Cell(0, 1), kInitialName);
          P3_program basic;
          basic.SetData(_x_BasicProgram::BasicProgram());
          EXPECT_TRUE(sent == ZZZZZ::Format_P3_program_Edit(basic));
        }
        ASSERT_TRUE(atStart.PreSave_PHANTOM(path));
      }
      if (layout == kAsWritten && takes) {
        EXPECT_TRUE(ReadFile(path) == file);
      }
      PhantomClass again(path);
      EXPECT_EQ(again.StartupProblem, "");
      EXPECT_EQ(again.TellRecords(), "");
      if (takes) {
        EXPECT_EQ(again.BankCount(), std::int64_t(whole));
      }
    }
  ResetFileServices();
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
  EXPECT_FALSE(PF::BankFromFile(Random(600960, 12345)));
}

// A bank file's programs come back as they were, whatever their names hold (a
// received name may hold any byte), from program dumps and from bare images
// alike; bare images, which have no form of their own, are read from the
// start and what does not read as a program is told, and a file in which no
// record reads as a program holds no programs.
TEST(PhantomFileFormat, BankFilesKeepEveryNameAndTellWhatIsNoProgram) {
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
  for (const Bytes &name : {Text("Ba\rss"), Text("\x01"), Text("Lead\x13Two"), Text("Caf\xE9"), Text("\xFF\xC9\x05"),
                            Text("<Vez 3   Data"), Bytes(20, 0)}) {
    for (const Bytes &file : {named(41, name), asDumps(named(41, name))}) {
      std::string why = "unset", odd = "unset";
      const auto bank = PF::BankFromFile(file, &why, &odd);
      ASSERT_TRUE(bank) << why;
      EXPECT_TRUE(*bank == named(41, name));
      EXPECT_EQ(odd, "");
    }
  }
  Bytes odd = Bank(3);
  odd[5 * 4096 + P3_program::kCategory] = 30;
  odd[9 * 4096 + 298] = 0; // the tempo, 30 to 250
  std::string why, told;
  const auto kept = PF::BankFromFile(odd, &why, &told);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(*kept == odd);
  EXPECT_EQ(told, "2 of its 128 programs do not read as programs (the first, program 6: its category byte is 30, "
                  "above 25)");
  // Random bytes of a raw bank's length.
  EXPECT_FALSE(PF::BankFromFile(Random(PF::kBankLen, 99), &why));
  EXPECT_EQ(why.rfind("it holds no programs: none of its 128 records reads as a program (the first: ", 0), 0u) << why;
  // Fewer than one in sixteen reading: no programs, as images and as dumps.
  for (const int reading : {7, 8}) {
    Bytes few = Bank(3);
    for (int k = reading; k < 128; ++k) few[std::size_t(k) * 4096 + P3_program::kCategory] = 30;
    for (const Bytes &file : {few, asDumps(few)}) {
      told = "unset";
      const auto bank = PF::BankFromFile(file, &why, &told);
      if (reading == 7) {
        EXPECT_FALSE(bank);
        EXPECT_EQ(why, "it holds no programs: only 7 of its 128 records read as programs.");
      } else {
        ASSERT_TRUE(bank) << why;
        EXPECT_EQ(told, "120 of its 128 programs do not read as programs (the first, program 9: its category byte is "
                        "30, above 25)");
      }
    }
  }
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
// every byte value, bit 7 too. The banks keep their bytes as they are, the
// category byte too, so the quit writes back what was read; a program taken
// out of a bank reads a category above 25 as 0, as a received program's is.
TEST_F(PhantomFiles, CategoryBytesStayInTheBankAndReadAsAReceivedProgramsAre) {
  Bytes bank(PF::kBankLen);
  for (std::size_t i = 0; i < bank.size(); ++i) bank[i] = std::uint8_t(i * 7 + i / 4096);
  for (int k = 0; k < 128; ++k) bank[std::size_t(k * 4096 + P3_program::kCategory)] = std::uint8_t(2 * k);
  const Bytes file = PF::Write({{bank, Bank(1)}, {"Flipped", "Plain"}});
  auto c = PF::Read(file);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->banks[0] == bank);
  const std::string path = Path("p3phantombanks.dat");
  WriteFile(path, file);
  c = PF::ReadFile(path);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->banks[0] == bank);
  EXPECT_EQ(c->banks[1], Bank(1));
  {
    PhantomClass atStart(path);
    EXPECT_TRUE(atStart.export_Str(0) == bank);
    const Bytes program = atStart.get_prgData(0, 20);
    EXPECT_EQ(program[P3_program::kCategory], 0);
    EXPECT_EQ(atStart.get_prgData(0, 12)[P3_program::kCategory], 24);
    ASSERT_TRUE(atStart.PreSave_PHANTOM(path));
    EXPECT_TRUE(ReadFile(path) == file);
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

// The store gives the banks the layout puts in it, says what is so and is
// kept aside byte for byte; the quit writes those banks, and the next start
// reads them back without a word. A store whose sizes add up but whose
// records hold no programs is kept aside too.
TEST_F(PhantomFiles, AStoreGivesTheBanksWhereTheLayoutPutsThem) {
  namespace fs = std::filesystem;
  const std::string path = Path("p3phantombanks.dat");
  const Bytes one = RealBank(1), two = RealBank(300);
  const Bytes whole = PF::Write({{one, two}, {"One", "Two"}});
  const std::string told = "The Phantom banks file \"" + path + "\" ";
  const std::string kept = ". It was kept as \"" + path + ".bad\"; the Phantom banks hold what could be read from it.";
  const std::string notAsWritten = "is not as the editor writes it: ";
  struct Case {
    const char *what;
    Bytes file;
    std::vector<Bytes> banks;
    std::vector<std::string> names;
    std::string problem;
  } cases[] = {
      {"1000 zeros before its first bank", Join({Bytes(1000, 0), whole}), {one, two}, {"One", "Two"},
       notAsWritten + "it holds 1000 bytes more than its 2 named banks before \"endofbanks\": its 2 banks were read "
                      "from byte 1000, where its records read as programs, and not from its first byte, where they "
                      "do not"},
      {"bytes after its last bank name", Join({whole, Text("xyz")}), {one, two}, {"One", "Two"},
       notAsWritten + "the 3 bytes after its last bank name were left out"},
      {"cut short in its second bank", Cut(whole, PF::kBankLen + 5), {one}, {"BANK 1"},
       notAsWritten + "it ends after its one whole bank with no \"endofbanks\" and no bank names, and the 5 bytes "
                      "after them, not a whole bank, were left out"},
      {"cut short in its marker", Cut(whole, 2 * PF::kBankLen + 4), {one, two}, {"BANK 1", "BANK 2"},
       notAsWritten + "it ends after its 2 whole banks with no \"endofbanks\" and no bank names, and the 4 bytes "
                      "after them, not a whole bank, were left out"},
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

  // Sizes that add up, 1000 bytes before the banks and the last bank 1000
  // short: next to none of its records reads as a program, which the start
  // (not waiting for them) judges later: kept aside byte for byte then, the
  // Phantom banks beginning with one bank of initial programs, which the
  // quit writes in its place.
  fs::remove(path + ".bad");
  const Bytes shifted = Join({Random(1000, 9), Cut(whole, 2 * PF::kBankLen - 1000), Text("endofbanks"),
                              Text("One\r\nTwo\r\n")});
  WriteFile(path, shifted);
  {
    PhantomClass c(path);
    EXPECT_EQ(c.StartupProblem, "");
    EXPECT_TRUE(c.DATA[0].empty()) << "no bank kept at the start";
    EXPECT_EQ(c.TellRecords(), told + "could not be used: it holds no programs: none of the 256 records of its 2 "
                                      "banks reads as a program. It was kept as \"" + path +
                                   ".bad\"; the Phantom banks begin with one bank of initial programs.");
    EXPECT_EQ(c.TellRecords(), "");
    EXPECT_EQ(c.BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
    EXPECT_TRUE(ReadFile(path + ".bad") == shifted);
    ASSERT_TRUE(c.PreSave_PHANTOM(path));
    EXPECT_EQ(c.NotWritten, "");
  }
  EXPECT_EQ(PF::Read(ReadFile(path))->names, std::vector<std::string>{"INITIAL PROGRAMS"});
  EXPECT_TRUE(ReadFile(path + ".bad") == shifted);

  // A store of other bytes, with no marker: it holds no programs.
  fs::remove(path + ".bad");
  const Bytes random = Random(3 * PF::kBankLen + 100, 11);
  WriteFile(path, random);
  PhantomClass c(path);
  EXPECT_EQ(c.StartupProblem.rfind(told + "could not be used: it holds no programs: none of the 384 records of its 3 "
                                          "whole banks reads as a program, and it has no \"endofbanks\". It was kept as",
                                   0),
            0u)
      << c.StartupProblem;
  EXPECT_EQ(c.BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"});
  EXPECT_TRUE(ReadFile(path + ".bad") == random);
}

// Only what is true is told of a file that gives no banks at the start: an
// empty file holds nothing, and the collection begins anew over it without a
// word; a file shorter than a bank is kept aside, saying why.
TEST_F(PhantomFiles, AnEmptyFileIsPassedOverAShortOneIsToldWhy) {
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
  const Bytes cut = Cut(PF::Write({{Bank(1), Bank(2)}, {"One", "Two"}}), 300000);
  WriteFile(path, cut);
  PhantomClass c(path);
  EXPECT_EQ(c.StartupProblem, "The Phantom banks file \"" + path +
                                  "\" could not be used: it is 300000 bytes long, shorter than one bank of 524288 "
                                  "bytes. It was kept as \"" +
                                  path + ".bad\"; the Phantom banks begin with one bank of initial programs.");
  EXPECT_EQ(ReadFile(path + ".bad"), cut);
}

// Cut short in its names: read as far as it goes from the file held open,
// told with what was left out, the file itself kept aside; the quit writes
// the banks whole in its place.
TEST_F(PhantomFiles, AFileCutShortAtStartUpIsReadAsFarAsItGoesAndKeptAside) {
  const std::string path = Path("p3phantombanks.dat");
  const Bytes whole = PF::Write({{Bank(1), Bank(2)}, {"One", "Two"}});
  const Bytes cut(whole.begin(), whole.end() - 1);
  WriteFile(path, cut);
  PhantomClass c(path);
  EXPECT_EQ(c.BANK_NAME, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(c.StartupProblem, "The Phantom banks file \"" + path + "\" is not as the editor writes it: the name of "
                              "bank 2 does not end in CR LF. It was kept as \"" + path +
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

  // A whole program before the banks: they read as well from the start as
  // after it, so the file is refused, saying so.
  messages.clear();
  const std::string shifted = Path("shifted.vez3_banks");
  WriteFile(shifted, Join({Image(77, "Before"), PF::Write({{Bank(50), Bank(60)}, {"A", "B"}})}));
  fileServices().OpenDialog = [&](auto &&...) { return shifted; };
  pc->menu_FileLoadBankCollectionFile();
  EXPECT_EQ(messages, std::vector<std::string>{"The file \"" + shifted + "\" was not loaded: it holds 4096 bytes more "
                                               "than its 2 named banks before \"endofbanks\", and its records read as "
                                               "programs both from its first byte and from byte 4096, so where its "
                                               "banks stand cannot be told."});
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
