// Generated template files and stores, as the editor writes them: programs
// whose names hold any byte and every marker the editor's files use, some
// with a value outside its range, written by SAVE and the quit, read back by
// From File (which tells, once, those that do not read as programs) and at
// the next start without a word. Then the same files cut short, with bytes
// before, inside and after: only templates that stand whole where the layout
// puts them are taken, the user's file is kept byte for byte, and the words
// say what is wrong and where.
#include "FilesFixture.h"

#include <algorithm>

#include "support/GeneratedPrograms.h"

using namespace vez3;
using namespace vez3::testing_files;

namespace {

class TemplateRoundTrip : public FilesTest {};

// A template as the editor holds one: a program whose values lie in their
// ranges, its other bytes (its name among them) any, named `name` if given.
Bytes Template(std::mt19937 &rng, int index, const char *name = nullptr) {
  return sim::ValuesInRange(sim::RandomProgram(rng, index, name), index);
}
// One received with a value of its own: oscillator 3's shape beyond 69.
Bytes Odd(Bytes image, int index) {
  image[11] = static_cast<std::uint8_t>(70 + index % 186);
  return image;
}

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
        std::size_t odd = 0;
        for (int i = 0; i < n; ++i) {
          images.push_back(Template(rng, i, i < 13 && n > 1 ? sim::kFileMarkers[i] : nullptr));
          if (i % 4 == 1) images.back() = Odd(images.back(), i), ++odd;
        }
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
          EXPECT_EQ(messages, odd == 0 ? std::vector<std::string>{}
                                       : std::vector<std::string>{
                                             "The file \"" + file.string() + "\" was loaded, but " +
                                             std::to_string(odd) + " of its " + std::to_string(n) +
                                             " templates do not read as programs (the first, template 2: its "
                                             "parameter 11 (SHAPE) is 71, outside 0 to 69). They are kept as they "
                                             "are."});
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
// its opening marker, and with random bytes, the second with a value outside
// its range; each damaged form read as the store at a start and as a file
// through From File. A template that does not read as a program never moves
// or refuses a file; bytes among the templates leave out only the templates
// that do not stand whole in their place.
TEST_F(TemplateRoundTrip, DamagedFilesGiveOnlyWhatStandsWhereTheLayoutPutsIt) {
  constexpr std::uint32_t kSeed = 80;
  for (const Kind &k : kKinds) {
    std::mt19937 rng(kSeed);
    const std::vector<Bytes> images = {Template(rng, 1, k.close), Odd(Template(rng, 2, k.open), 2),
                                       Template(rng, 3)};
    Seq_Module::Reset();
    for (const Bytes &b : images) k.add(b);
    const Bytes whole = k.save();
    auto head = [&](std::size_t n) { return Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)); };
    Bytes random(5000);
    for (auto &c : random) c = static_cast<std::uint8_t>(rng() & 0xFF);
    auto first = [&](std::size_t n) { return Bytes(random.begin(), random.begin() + std::ptrdiff_t(n)); };
    auto prefix = [&](std::size_t n) { return std::vector<Bytes>(images.begin(), images.begin() + std::ptrdiff_t(n)); };
    const std::string O = Quoted(k.open), C = Quoted(k.close);

    struct Case {
      std::string what;
      Bytes content;
      std::vector<Bytes> store; // the templates the store gives
      std::size_t file;         // the templates From File takes, from the first
      std::string said;         // what the store's message says of it (the file's, when refused, follows)
      std::string refused;      // why From File refuses it; empty: it is loaded
    };
    std::vector<Case> cases;
    // Cut short: at each template's end, inside templates, inside the closing marker.
    for (std::size_t j = 0; j <= 3; ++j) {
      const std::string whole = j == 1 ? "1 whole template" : std::to_string(j) + " whole templates";
      if (j == 0) {
        const std::string why = "it ends right after " + O + ", without " + C;
        cases.push_back({"cut after its opening marker", head(13), {}, 0, why, why});
      } else {
        cases.push_back({"cut after template " + std::to_string(j), head(13 + 4096 * j), prefix(j), j,
                         "ends without " + C + ": nothing follows its " + whole, ""});
      }
      for (const std::size_t d : {std::size_t(1), std::size_t(327), std::size_t(4095)}) {
        if (j == 3 && d > 12) continue;
        const std::string what = "cut " + std::to_string(d) + " bytes into record " + std::to_string(j + 1);
        if (j == 0) {
          const std::string why =
              "it ends without " + C + " " + std::to_string(d) + (d == 1 ? " byte" : " bytes") + " after " + O +
              ", within its first template";
          cases.push_back({what, head(13 + d), {}, 0, why, why});
        } else {
          cases.push_back({what, head(13 + 4096 * j + d), prefix(j), j,
                           "ends without " + C + ": the " + (d == 1 ? "byte after its " + whole + " was" :
                                                            std::to_string(d) + " bytes after its " + whole + " were") +
                               " left out",
                           ""});
        }
      }
    }
    // Bytes before: fewer than a template's, or more.
    for (const std::size_t p : {std::size_t(1), std::size_t(100), std::size_t(4095), std::size_t(4096), std::size_t(5000)})
      cases.push_back({std::to_string(p) + " bytes before", Cat({first(p), whole}), images, 0,
                       "holds bytes before its templates: the " + (p == 1 ? "byte" : std::to_string(p) + " bytes") +
                           " before " + O + ", where its templates begin, " + (p == 1 ? "was" : "were") + " left out",
                       "it holds " + std::to_string(p) + (p == 1 ? " byte" : " bytes") + " before " + O +
                           ", where a template file begins"});
    // Bytes after, the closing marker again among them.
    for (const Bytes &after : {first(1), Text(k.close), first(4096), first(5000)}) {
      const std::size_t q = after.size();
      cases.push_back({std::to_string(q) + " bytes after", Cat({whole, after}), images, 0,
                       "holds bytes after its templates: the " + (q == 1 ? "byte" : std::to_string(q) + " bytes") +
                           " after " + C + ", where its templates end, " + (q == 1 ? "was" : "were") + " left out",
                       "it holds " + std::to_string(q) + (q == 1 ? " byte" : " bytes") + " after " + C +
                           ", where a template file ends"});
    }
    // Bytes added or lost among the templates: the opening marker twice (the
    // second where the first template begins), at a template's start, in a
    // name, near an end. The store gives the templates that stand whole from
    // its start and before its end; From File refuses.
    Bytes nearEnd = images[2];
    std::copy(random.begin(), random.begin() + 96, nearEnd.begin() + 4000);
    // The second template, its first 4 bytes lost with the first's last
    // 3996: as it stands before the third, it begins with the first's bytes
    // 96 to 99, and has a few values outside their ranges.
    Bytes lostHead = images[1];
    std::copy(images[0].begin() + 96, images[0].begin() + 100, lostHead.begin());
    const struct {
      std::string what;
      std::size_t at;
      long change;
      std::vector<Bytes> store;
      std::string leftOut, between;
    } inside[] = {
        {"the opening marker twice", 13, 0, images, "the 13 bytes after " + O + ", before its first whole template, were",
         "12301 bytes, 13 more than 3 whole 4096-byte templates"},
        {"100 bytes after the first template, beside the one with a value outside its range", 13 + 4096, 100,
         images, "the 100 bytes between its templates 1 and 2 were",
         "12388 bytes, 100 more than 3 whole 4096-byte templates"},
        {"a byte before the first template", 13, 1, images,
         "the byte after " + O + ", before its first whole template, was",
         "12289 bytes, 1 more than 3 whole 4096-byte templates"},
        {"100 bytes in the second template's name", 13 + 4096 + 321, 100, {images[0], images[2]},
         "the 4196 bytes between its templates 1 and 2 were", "12388 bytes, 100 more than 3 whole 4096-byte templates"},
        {"4095 bytes near the third template's end", 13 + 8192 + 4000, 4095, {images[0], images[1], nearEnd},
         "the 4095 bytes after its 3 whole templates, before " + C + ", were",
         "16383 bytes, 1 fewer than 4 whole 4096-byte templates"},
        {"a byte lost in the second template's name", 13 + 4096 + 321, -1, {images[0], images[2]},
         "the 4095 bytes between its templates 1 and 2 were", "12287 bytes, 1 fewer than 3 whole 4096-byte templates"},
        {"4000 bytes lost from the first template on", 13 + 100, -4000, {lostHead, images[2]},
         "the 96 bytes after " + O + ", before its first whole template, were",
         "8288 bytes, 96 more than 2 whole 4096-byte templates"},
    };
    for (const auto &in : inside) {
      Bytes content = whole;
      if (in.change == 0) content.insert(content.begin() + std::ptrdiff_t(in.at), k.open, k.open + 13);
      if (in.change > 0) content.insert(content.begin() + std::ptrdiff_t(in.at), random.begin(), random.begin() + in.change);
      if (in.change < 0) content.erase(content.begin() + std::ptrdiff_t(in.at), content.begin() + std::ptrdiff_t(in.at - in.change));
      cases.push_back({in.what, content, in.store, 0, "holds bytes among its templates: " + in.leftOut + " left out",
                       "between " + O + " and " + C + " it holds " + in.between});
    }
    // Random bytes among them leave none standing whole.
    const std::string noneWhole = "between " + O + " and " + C + " it holds 5000 bytes, 904 more than one whole "
                                  "4096-byte template";
    cases.push_back({"random bytes between its markers", Cat({Text(k.open), random, Text(k.close)}), {}, 0, noneWhole,
                     noneWhole});
    cases.push_back({"bytes before and after", Cat({first(3), whole, first(3)}), {}, 0, "it does not begin with " + O,
                     "it does not begin with " + O});
    cases.push_back({"random bytes", random, {}, 0, "it does not begin with " + O, "it does not begin with " + O});

    const fs::path store = DataFolder() / k.store, kept = DataFolder() / (std::string(k.store) + ".bad");
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(k.what) + ", seed " + std::to_string(kSeed) + ": " + c.what);
      // At a start: what stands in its place, the store kept aside, and the
      // quit writes the list beside it; the next start reads it without a word.
      WriteFile(store, c.content);
      VOD::Reset();
      Seq_Module::Reset();
      const std::string told = k.loadStore();
      const std::string name = "The " + std::string(k.what) + " template store \"" + store.string() + "\" ";
      EXPECT_EQ(told, c.store.empty() ? name + "could not be used: " + c.said + ". It was kept as \"" + kept.string() +
                                            "\", and the list starts empty."
                                      : name + c.said + ". It was kept as \"" + kept.string() +
                                            "\"; the list holds what could be read from it.");
      EXPECT_TRUE(Holds(k, c.store));
      EXPECT_EQ(ReadFile(kept), c.content);
      ASSERT_TRUE(k.saveStore(nullptr));
      EXPECT_EQ(ReadFile(kept), c.content);
      EXPECT_EQ(ReadFile(store), k.save());
      VOD::Reset();
      Seq_Module::Reset();
      EXPECT_EQ(k.loadStore(), "");
      EXPECT_TRUE(Holds(k, c.store));
      fs::remove(kept);
      // Through From File: refused, or its whole templates taken, and said,
      // the second template among them told as not reading as a program.
      const fs::path file = Put(k.file, c.content);
      Seq_Module::Reset();
      messages.clear();
      Choose(file);
      Files_Module::F_LOAD(k.fileKind, "", 0, 0);
      EXPECT_TRUE(Holds(k, prefix(c.file)));
      const std::string odd = c.file < 2 ? "." : "; 1 of its " + std::to_string(c.file) + " templates does not read "
                                                 "as a program (template 2: its parameter 11 (SHAPE) is 72, outside 0 "
                                                 "to 69). They are kept as they are.";
      EXPECT_EQ(messages, std::vector<std::string>{c.refused.empty()
                                                       ? "The file \"" + file.string() + "\" was loaded, but it " +
                                                             c.said + odd
                                                       : "The file \"" + file.string() + "\" was not loaded: " +
                                                             c.refused + "."});
      EXPECT_EQ(ReadFile(file), c.content);
    }
  }
}

} // namespace
