// Generated template files and stores, as the editor writes them: programs
// whose names hold any byte and every marker the editor's files use, written
// by SAVE and the quit, read back by From File and at the next start without
// a word. Then the same files cut short, with bytes before, inside and after:
// only templates that stand where the layout puts them are taken, the user's
// file is kept byte for byte, and the words say what is wrong and where.
#include "FilesFixture.h"

#include <algorithm>

#include "support/GeneratedPrograms.h"

using namespace vez3;
using namespace vez3::testing_files;

namespace {

class TemplateRoundTrip : public FilesTest {};

using sim::RandomProgram;

struct Kind {
  const char *what, *open, *close, *store, *file;
  int fileKind;
  std::int64_t &count;
  std::vector<P3_program> &col;
  void (*add)(const Bytes &);
  Bytes (*save)();
  std::string (*loadStore)();
  bool (*saveStore)(std::string *);
};

const Kind kKinds[] = {
    {"sequencer", VOD::kSeqOpen, VOD::kSeqClose, "Vez3seqlib.ini", "t.vez3sq", 12, Seq_Module::SEQ_COL_count,
     Seq_Module::SEQ_COL, Seq_Module::SeqTemp_Add, VOD::Save_Sequencer_Templates, VOD::Load_Seq_Store,
     VOD::Save_Seq_Store},
    {"filter", VOD::kFltOpen, VOD::kFltClose, "Vez3fltlib.ini", "t.vez3flt", 17, Seq_Module::FLT_COL_count,
     Seq_Module::FLT_COL, Seq_Module::FltTemp_Add, VOD::Save_Flt_Templates, VOD::Load_Flt_Store,
     VOD::Save_Flt_Store},
};

std::vector<Bytes> Held(const Kind &k) {
  std::vector<Bytes> out;
  for (std::int64_t i = 0; i < k.count; ++i) out.push_back(k.col[static_cast<std::size_t>(i)].GetData());
  return out;
}

// The list holds exactly these templates; else which one differs, and where.
::testing::AssertionResult Holds(const Kind &k, const std::vector<Bytes> &want) {
  const std::vector<Bytes> held = Held(k);
  if (held.size() != want.size())
    return ::testing::AssertionFailure() << "the list holds " << held.size() << " templates, not " << want.size();
  for (std::size_t i = 0; i < held.size(); ++i)
    if (held[i] != want[i]) {
      const auto at = std::mismatch(held[i].begin(), held[i].end(), want[i].begin(), want[i].end()).first;
      return ::testing::AssertionFailure() << "template " << i + 1 << " differs at byte " << (at - held[i].begin());
    }
  return ::testing::AssertionSuccess();
}

std::string Quoted(const char *text) { return "\"" + std::string(text) + "\""; }

TEST_F(TemplateRoundTrip, WhatTheEditorWritesReadsBackUnchanged) {
  for (const std::uint32_t seed : {1u, 2u, 3u})
    for (const Kind &k : kKinds)
      for (const int n : {0, 1, 13, 40}) {
        SCOPED_TRACE(std::string(k.what) + ", seed " + std::to_string(seed) + ", " + std::to_string(n) + " templates");
        std::mt19937 rng(seed);
        std::vector<Bytes> images;
        for (int i = 0; i < n; ++i) images.push_back(RandomProgram(rng, i, i < 13 && n > 1 ? sim::kFileMarkers[i] : nullptr));
        Seq_Module::Reset();
        for (const Bytes &b : images) k.add(b);
        messages.clear();
        if (n > 0) {
          // SAVE, then From File into the emptied list.
          const fs::path file = dir / k.file;
          Choose(file);
          Files_Module::F_SAVE(k.fileKind, "", 0, "");
          ASSERT_EQ(ReadFile(file).size(), 26u + 4096u * std::size_t(n));
          Seq_Module::Reset();
          Choose(file);
          Files_Module::F_LOAD(k.fileKind, "", 0, 0);
          EXPECT_TRUE(Holds(k, images));
          EXPECT_EQ(messages, std::vector<std::string>{});
        }
        // The quit, and the next start.
        ASSERT_TRUE(k.saveStore(nullptr));
        const Bytes store = ReadFile(DataFolder() / k.store);
        VOD::Reset();
        Seq_Module::Reset();
        EXPECT_EQ(k.loadStore(), "");
        EXPECT_TRUE(Holds(k, images));
        EXPECT_FALSE(fs::exists(DataFolder() / (std::string(k.store) + ".bad")));
        ASSERT_TRUE(k.saveStore(nullptr));
        EXPECT_EQ(ReadFile(DataFolder() / k.store), store);
      }
}

// The files are three templates named like the kind's own closing marker,
// its opening marker, and with random bytes; each damaged form read as the
// store at a start and as a file through From File.
TEST_F(TemplateRoundTrip, DamagedFilesGiveOnlyWhatStandsWhereTheLayoutPutsIt) {
  constexpr std::uint32_t kSeed = 80;
  for (const Kind &k : kKinds) {
    std::mt19937 rng(kSeed);
    const std::vector<Bytes> images = {RandomProgram(rng, 1, k.close), RandomProgram(rng, 2, k.open),
                                       RandomProgram(rng, 3)};
    Seq_Module::Reset();
    for (const Bytes &b : images) k.add(b);
    const Bytes whole = k.save();
    auto head = [&](std::size_t n) { return Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)); };
    Bytes random(5000);
    for (auto &c : random) c = static_cast<std::uint8_t>(rng() & 0xFF);
    auto first = [&](std::size_t n) { return Bytes(random.begin(), random.begin() + std::ptrdiff_t(n)); };
    const std::string O = Quoted(k.open), C = Quoted(k.close);

    struct Case {
      std::string what;
      Bytes content;
      std::size_t store, file; // the templates taken, from the first
      std::string said;        // what the store's message says of it (the file's, when refused, follows)
      std::string refused;     // why From File refuses it; empty: it is loaded
    };
    std::vector<Case> cases;
    // Cut short: at each template's end, inside templates, inside the closing marker.
    for (std::size_t j = 0; j <= 3; ++j) {
      const std::string whole = j == 1 ? "1 whole template" : std::to_string(j) + " whole templates";
      if (j == 0) {
        const std::string why = "it ends right after " + O + ", without " + C;
        cases.push_back({"cut after its opening marker", head(13), 0, 0, why, why});
      } else {
        cases.push_back({"cut after template " + std::to_string(j), head(13 + 4096 * j), j, j,
                         "ends without " + C + ": nothing follows its " + whole, ""});
      }
      for (const std::size_t d : {std::size_t(1), std::size_t(327), std::size_t(4095)}) {
        if (j == 3 && d > 12) continue;
        const std::string what = "cut " + std::to_string(d) + " bytes into record " + std::to_string(j + 1);
        if (j == 0) {
          const std::string why =
              "it ends without " + C + " " + std::to_string(d) + (d == 1 ? " byte" : " bytes") + " after " + O +
              ", within its first template";
          cases.push_back({what, head(13 + d), 0, 0, why, why});
        } else {
          cases.push_back({what, head(13 + 4096 * j + d), j, j,
                           "ends without " + C + ": the " + (d == 1 ? "byte after its " + whole + " was" :
                                                            std::to_string(d) + " bytes after its " + whole + " were") +
                               " left out",
                           ""});
        }
      }
    }
    // Bytes before: fewer than a template's, or more.
    for (const std::size_t p : {std::size_t(1), std::size_t(100), std::size_t(4095)})
      cases.push_back({std::to_string(p) + " bytes before", Cat({first(p), whole}), 3, 0,
                       "holds bytes before its templates: the " + (p == 1 ? "byte" : std::to_string(p) + " bytes") +
                           " before " + O + ", where its templates begin, " + (p == 1 ? "was" : "were") + " left out",
                       "it holds " + std::to_string(p) + (p == 1 ? " byte" : " bytes") + " before " + O +
                           ", where a template file begins"});
    for (const std::size_t p : {std::size_t(4096), std::size_t(5000)})
      cases.push_back({std::to_string(p) + " bytes before", Cat({first(p), whole}), 0, 0,
                       "it does not begin with " + O, "it does not begin with " + O});
    // The opening marker twice: the second stands where the first template begins.
    cases.push_back({"the opening marker twice", Cat({Text(k.open), whole}), 0, 0,
                     "between " + O + " and " + C + " it holds 12301 bytes, 13 more than 3 whole 4096-byte templates",
                     "between " + O + " and " + C + " it holds 12301 bytes, 13 more than 3 whole 4096-byte templates"});
    // Bytes after, the closing marker again among them.
    for (const Bytes &after : {first(1), Text(k.close), first(4096), first(5000)}) {
      const std::size_t q = after.size();
      cases.push_back({std::to_string(q) + " bytes after", Cat({whole, after}), 3, 0,
                       "holds bytes after its templates: the " + (q == 1 ? "byte" : std::to_string(q) + " bytes") +
                           " after " + C + ", where its templates end, " + (q == 1 ? "was" : "were") + " left out",
                       "it holds " + std::to_string(q) + (q == 1 ? " byte" : " bytes") + " after " + C +
                           ", where a template file ends"});
    }
    // Bytes added or lost inside, at a template's start, in a name, near an end.
    const struct {
      std::size_t at;
      long change;
      std::string told;
    } inside[] = {
        {13, 1, "12289 bytes, 1 more than 3 whole 4096-byte templates"},
        {13 + 4096 + 321, 100, "12388 bytes, 100 more than 3 whole 4096-byte templates"},
        {13 + 8192 + 4000, 4095, "16383 bytes, 1 fewer than 4 whole 4096-byte templates"},
        {13 + 4096 + 321, -1, "12287 bytes, 1 fewer than 3 whole 4096-byte templates"},
        {13 + 100, -4000, "8288 bytes, 96 more than 2 whole 4096-byte templates"},
    };
    for (const auto &in : inside) {
      Bytes content = whole;
      if (in.change > 0) content.insert(content.begin() + std::ptrdiff_t(in.at), random.begin(), random.begin() + in.change);
      else content.erase(content.begin() + std::ptrdiff_t(in.at), content.begin() + std::ptrdiff_t(in.at - in.change));
      const std::string why = "between " + O + " and " + C + " it holds " + in.told;
      cases.push_back({std::to_string(in.change) + " bytes inside at " + std::to_string(in.at), content, 0, 0, why, why});
    }
    cases.push_back({"bytes before and after", Cat({first(3), whole, first(3)}), 0, 0, "it does not begin with " + O,
                     "it does not begin with " + O});
    cases.push_back({"random bytes", random, 0, 0, "it does not begin with " + O, "it does not begin with " + O});

    const fs::path store = DataFolder() / k.store, kept = DataFolder() / (std::string(k.store) + ".bad");
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(k.what) + ", seed " + std::to_string(kSeed) + ": " + c.what);
      const std::vector<Bytes> taken(images.begin(), images.begin() + std::ptrdiff_t(c.store));
      // At a start: what stands in its place, the store kept aside, and the
      // quit writes the list beside it.
      WriteFile(store, c.content);
      VOD::Reset();
      Seq_Module::Reset();
      const std::string told = k.loadStore();
      const std::string name = "The " + std::string(k.what) + " template store \"" + store.string() + "\" ";
      EXPECT_EQ(told, c.store == 0 ? name + "could not be used: " + c.said + ". It was kept as \"" + kept.string() +
                                         "\", and the list starts empty."
                                   : name + c.said + ". It was kept as \"" + kept.string() +
                                         "\"; the list holds what could be read from it.");
      EXPECT_TRUE(Holds(k, taken));
      EXPECT_EQ(ReadFile(kept), c.content);
      ASSERT_TRUE(k.saveStore(nullptr));
      EXPECT_EQ(ReadFile(kept), c.content);
      EXPECT_EQ(ReadFile(store), k.save());
      fs::remove(kept);
      // Through From File: refused, or its whole templates taken, and said.
      const fs::path file = Put(k.file, c.content);
      Seq_Module::Reset();
      messages.clear();
      Choose(file);
      Files_Module::F_LOAD(k.fileKind, "", 0, 0);
      EXPECT_TRUE(Holds(k, std::vector<Bytes>(images.begin(), images.begin() + std::ptrdiff_t(c.file))));
      EXPECT_EQ(messages, std::vector<std::string>{c.refused.empty()
                                                       ? "The file \"" + file.string() + "\" was loaded, but it " +
                                                             c.said + "."
                                                       : "The file \"" + file.string() + "\" was not loaded: " +
                                                             c.refused + "."});
      EXPECT_EQ(ReadFile(file), c.content);
    }
  }
}

} // namespace
