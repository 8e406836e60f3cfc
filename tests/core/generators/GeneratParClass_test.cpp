#include "core/generators/engine/GeneratParClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <cstdlib>
#include <random>
#include <set>
#include <unistd.h>

#include "core/app/App.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Random.h"
#include "core/files/WholeFile.h"
#include "core/generators/engine/PadPresetClass.h"
#include "core/params/Catalogue.h"
#include "core/params/MenuTree.h"
#include "support/Generated.h"

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace fs = std::filesystem;

namespace {

constexpr int kPairs[4][2] = {{3, 6}, {4, 7}, {5, 8}, {52, 53}};

std::int64_t Joined(const P3_program &p, int low) {
  for (const auto &pair : kPairs)
    if (pair[0] == low) return p.Byte(low) + 256 * p.Byte(pair[1]);
  return p.Byte(low);
}
void SetJoined(Bytes &data, int low, int value) {
  for (const auto &pair : kPairs)
    if (pair[0] == low) data[low] = value & 0xFF, data[pair[1]] = value >> 8;
}

DM::ProgramRef Program(const Bytes &data) {
  auto p = std::make_shared<P3_program>();
  p->SetData(data);
  return p;
}
Bytes RandomBytes(std::mt19937 &rng) {
  Bytes d(4096);
  for (auto &b : d) b = static_cast<std::uint8_t>(rng());
  return d;
}

class Engine : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Zaz_2_Module::Load_P12_Parameters(); }
  void SetUp() override {
    DM::Reset();
    MorpherModule::Reset();
    SetRandom(std::make_unique<MersenneRandom>(7));
  }
  void TearDown() override {
    SetRandom(nullptr);
    GeneratorFiles::SetStore(nullptr, nullptr);
  }
  static const ParamDef &Def(std::int64_t n) { return *Zaz_2_Module::Par(static_cast<int>(n)); }
  // Parents in bank 0, slots 0 and 1.
  void Parents(const Bytes &mom, const Bytes &dad) {
    DM::P3_PROG[0][0] = Program(mom);
    DM::P3_PROG[0][1] = Program(dad);
  }
  GeneratParClass g;
};

// ------------------------------------------------------------------ table

TEST_F(Engine, NewInstanceHoldsTheWholeTableAndZeroBlocks) {
  EXPECT_EQ(g.GenPar_Inx.size(), 287u);
  EXPECT_EQ(g.GenPar_Desc.size(), 287u);
  EXPECT_EQ(g.GenPar_Group.size(), 287u);
  EXPECT_EQ(g.GenPar_Count, 286);
  EXPECT_EQ(g.GenUsablePar_Count, 266);
  for (auto *block : {&g.GF_BUTSET, &g.GF_FILTER})
    for (auto b : *block) ASSERT_EQ(b, 0);
  for (auto *record : {&g.GF_PADSET, &g.GF_MOMDAD})
    for (auto b : *record) ASSERT_EQ(b, 0);
  EXPECT_FALSE(g.LAY_F[0] || g.LAY_F[1] || g.Pref_Loaded);
  EXPECT_EQ(g.mh_Kolory.size(), 257u);
}

TEST_F(Engine, RowsAsListedWithTheirOddSpellings) {
  struct Case {
    int row;
    const char *name;
    int inx, group;
  } cases[] = {
      {0, "Osc 1 Level", 43, 217},       {1, "Osc 2 Level ", 44, 217},       {7, "Pan", 296, 226},
      {11, "Osc 1 Pitch", 3, 220},       {13, "Osc 3 Pitch", 5, 222},        {30, "Osc  2 Sync", 28, 221},
      {31, "Low Frequency", 29, 222},    {34, "Glide On/Off", 40, 212},      {42, "Cutoff", 52, 209},
      {49, "Ladder Res Ccomp", 60, 209}, {74, "AUX1 Env Destination", 166, 202},
      {96, "FX 2 PAram 2", 84, 211},     {97, "FX 2 Param 3", 85, 211},      {104, "LFO 2 Amount", 94, 214},
      {126, "LFO 3 Phase", 116, 215},    {127, "Mod 1 Source", 168, 218},    {143, "Mod 1 Amount", 200, 218},
      {174, "Mod 16 Destination", 279, 218}, {175, "Mod 17 Source", 184, 219},
      {222, "Mod 32 Destination", 295, 219}, {223, "Ext Audio", 47, 206},     {232, "Slider Latch", 346, 216},
      {239, "Arp Relatch", 350, 201},    {241, "Sequencer On/Off", 357, 223}, {242, "Seq Destination 4", 361, 223},
      {254, "Seq Destination 16", 373, 223}, {266, "Seq Scene D Active", 434, 223},
      {267, "Name Char. 1", 321, 100},   {286, "Name Char. 20", 340, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(g.GenPar_Desc[c.row], c.name);
    EXPECT_EQ(g.GenPar_Inx[c.row], c.inx);
    EXPECT_EQ(g.GenPar_Group[c.row], c.group);
  }
}

TEST_F(Engine, IndicesAreDistinctAndTheHighBytesHaveNoRow) {
  std::set<std::int64_t> seen(g.GenPar_Inx.begin(), g.GenPar_Inx.end());
  EXPECT_EQ(seen.size(), 287u);
  for (int none : {6, 7, 8, 53, 341}) EXPECT_EQ(seen.count(none), 0u) << none;
  EXPECT_EQ(*seen.rbegin(), 434);
  // Every group code has a name, and the rows per code are as the table counts them.
  std::map<std::int64_t, int> rows;
  for (auto code : g.GenPar_Group) rows[code]++;
  const std::map<std::int64_t, int> expected{{100, 20}, {201, 5}, {202, 9}, {203, 9}, {205, 3},  {206, 3}, {207, 3},
                                             {208, 8},  {209, 8}, {210, 8}, {211, 8}, {212, 5},  {213, 9}, {214, 9},
                                             {215, 9},  {216, 7}, {217, 4}, {218, 48}, {219, 48}, {220, 10},
                                             {221, 8},  {222, 8}, {223, 26}, {225, 8}, {226, 4}};
  EXPECT_EQ(rows, expected);
  for (const auto &[code, n] : rows) EXPECT_FALSE(Generators_Module::ParGroupName(code).empty()) << code;
}

TEST_F(Engine, GroupNames) {
  EXPECT_EQ(Generators_Module::ParGroupName(100), "PROGRAM NAME");
  EXPECT_EQ(Generators_Module::ParGroupName(204), "CATEGORY");
  EXPECT_EQ(Generators_Module::ParGroupName(218), "MODS  1- 16");
  EXPECT_EQ(Generators_Module::ParGroupName(219), "MODS  17- 32");
  EXPECT_EQ(Generators_Module::ParGroupName(224), "SEQUENCER");
  for (int other : {0, 199, 227, -1}) EXPECT_EQ(Generators_Module::ParGroupName(other), "") << other;
}

TEST_F(Engine, FiltersWriteOneByteAndRefuseOutsideTheBlock) {
  g.set_ParFilter(5, true);
  EXPECT_EQ(g.GF_FILTER[5], 1);
  g.set_ParFilter(5, false);
  EXPECT_EQ(g.GF_FILTER[5], 0);
  g.set_ButFilter(100, true);
  EXPECT_EQ(g.GF_BUTSET[100], 1);
  g.set_LayerFilter(1, true);
  EXPECT_TRUE(g.LAY_F[1]);
  EXPECT_THROW(g.set_ParFilter(1000, true), std::out_of_range);
  EXPECT_THROW(g.set_ButFilter(-1, true), std::out_of_range);
  EXPECT_THROW(g.set_LayerFilter(2, true), std::out_of_range);
  int set = 0;
  for (auto b : g.GF_FILTER) set += b;
  EXPECT_EQ(set, 0);
  GeneratParClass other;
  g.set_ParFilter(3, true);
  EXPECT_EQ(other.GF_FILTER[3], 0);
}

TEST_F(Engine, PadPopOffersNoneAndTheUsableRowsByGroup) {
  MenuNode shown;
  PopupPlace where;
  int answer = 1; // the first row
  Declaration_Module::SetMenuPresenter([&](const MenuNode &root, const PopupPlace &place) {
    shown = root;
    where = place;
    return answer;
  });
  EXPECT_EQ(g.Pad_Pop(1234, 55), 0);
  EXPECT_EQ(where.x, 1234);
  EXPECT_EQ(where.y, 55);
  EXPECT_FALSE(where.atMouse);
  ASSERT_EQ(shown.children.size(), 25u); // "NONE" and the 24 groups before the name rows
  EXPECT_EQ(shown.children[0].text, "NONE");
  EXPECT_EQ(shown.children[1].text, "MIXER");
  EXPECT_EQ(shown.children[1].children[1].text, "Osc 2 Level ");
  std::size_t rows = 0;
  int last = 0;
  for (const MenuNode &sub : shown.children) {
    rows += sub.children.size();
    for (const MenuNode &item : sub.children) last = std::max(last, item.tag);
  }
  EXPECT_EQ(rows, 267u);
  EXPECT_EQ(last, 267); // row 266
  answer = 0;
  EXPECT_EQ(g.Pad_Pop(0, 0), -1);
  answer = 267;
  EXPECT_EQ(g.Pad_Pop(0, 0), 266);
  answer = -1;
  EXPECT_EQ(g.Pad_Pop(0, 0), GeneratParClass::kPadPopDismissed);
  Declaration_Module::SetMenuPresenter(nullptr);
}

// ------------------------------------------------------------------ breeding

TEST_F(Engine, MorphBreedingFollowsTheDoubleProduct) {
  Bytes mom(4096, 0), dad(4096, 0);
  SetJoined(mom, 3, 0), SetJoined(dad, 3, 1400); // osc 1 pitch
  SetJoined(mom, 4, 0), SetJoined(dad, 4, 381);  // osc 2 pitch
  mom[43] = 0, dad[43] = 1;                       // 0 -> 1
  mom[44] = 10, dad[44] = 0;                      // falling
  Parents(mom, dad);
  g.Generate_P3(GeneratParClass::kMorph, 0, 0, 0, 1);
  auto kid = [](int i) { return DM::MW_Kid[i]; };
  EXPECT_EQ(Joined(*kid(0), 3), 0);
  EXPECT_EQ(Joined(*kid(1), 3), 11);
  EXPECT_EQ(kid(127)->Byte(3), 120);
  EXPECT_EQ(kid(127)->Byte(6), 5);
  EXPECT_EQ(Joined(*kid(67), 4), 200); // just below 201 in double precision
  EXPECT_EQ(kid(126)->Byte(43), 0);
  EXPECT_EQ(kid(127)->Byte(43), 1);
  EXPECT_EQ(kid(1)->Byte(44), 9);
  EXPECT_EQ(kid(126)->Byte(44), 0);
  EXPECT_FALSE(kid(5)->Dirty);
  EXPECT_FALSE(DM::MW_Kid[128]);
}

TEST_F(Engine, MixAndMutateDrawOncePerRowInRowOrder) {
  // A sequence that answers 1 for every odd draw: kid values alternate by draw.
  struct Alternate : IRandom {
    int n = 0;
    int Int(int lo, int hi) override { return (n++ % 2) ? hi : lo; }
  };
  std::mt19937 rng(3);
  Bytes mom = RandomBytes(rng), dad = RandomBytes(rng);
  for (int k = 321; k <= 340; ++k) mom[k] = 'a', dad[k] = 'b';
  Parents(mom, dad);
  g.set_ParFilter(0, true); // no draw for an excluded row
  for (int mode : {GeneratParClass::kMix, GeneratParClass::kMutate}) {
    auto *seq = new Alternate;
    SetRandom(std::unique_ptr<IRandom>(seq));
    g.Generate_P3(mode, 0, 0, 0, 1);
    EXPECT_EQ(seq->n, 128 * 286) << mode;
    // Kid 0: rows 1, 3, 5 ... drew parent 1 (draw 0, 2, ...), rows 2, 4 ... parent 2.
    const P3_program &k0 = *DM::MW_Kid[0];
    EXPECT_EQ(k0.Byte(43), mom[43]); // excluded
    for (int r = 1; r <= 286; ++r) {
      const int e = static_cast<int>(g.GenPar_Inx[r]);
      const P3_program &src = *DM::P3_PROG[0][(r - 1) % 2];
      const std::int64_t v =
          std::max<std::int64_t>(std::min<std::int64_t>(Joined(src, e), Def(e).Max), Def(e).Min);
      ASSERT_EQ(Joined(k0, e), v) << "row " << r;
    }
  }
}

TEST_F(Engine, ExcludedRowsAndUnlistedBytesStayParentOnesWhateverTheMode) {
  std::mt19937 rng(11);
  Bytes mom = RandomBytes(rng), dad = RandomBytes(rng);
  mom[3] = 120, mom[6] = 5;
  mom[321] = 0; // a name character below range, row 267
  Parents(mom, dad);
  g.set_ParFilter(11, true);  // osc 1 pitch
  g.set_ParFilter(267, true); // first name character
  for (int mode : {0, 1, 2, 3, 4, -1}) {
    g.Generate_P3(mode, 0, 0, 0, 1);
    for (int i : {0, 64, 127}) {
      const P3_program &kid = *DM::MW_Kid[i];
      ASSERT_EQ(kid.Byte(3), 120);
      ASSERT_EQ(kid.Byte(6), 5);
      ASSERT_EQ(kid.Byte(321), 0); // passed on unchanged
      for (int k : {341, 390, 445, 1000, 4095, 30, 297}) ASSERT_EQ(kid.Byte(k), mom[k]) << mode << " " << k;
    }
  }
}

TEST_F(Engine, SameParentsGiveClampedCopiesAndOtherModesCopyParentOne) {
  std::mt19937 rng(5);
  Bytes mom = RandomBytes(rng);
  Parents(mom, mom);
  for (int mode : {0, 1, 2, 4, 99, -3}) {
    g.Generate_P3(mode, 0, 0, 0, 1);
    for (int i : {0, 127}) {
      const P3_program &kid = *DM::MW_Kid[i];
      for (std::int64_t r = 0; r <= g.GenPar_Count; ++r) {
        const int e = static_cast<int>(g.GenPar_Inx[r]);
        const std::int64_t v =
            std::max<std::int64_t>(std::min<std::int64_t>(Joined(*DM::P3_PROG[0][0], e), Def(e).Max), Def(e).Min);
        ASSERT_EQ(Joined(kid, e), v) << mode << " row " << r;
      }
    }
  }
  // Every row excluded: every kid is parent 1, byte for byte, in every mode.
  g.GF_FILTER.fill(1);
  Parents(mom, RandomBytes(rng));
  for (int mode : {0, 1, 2, 3}) {
    g.Generate_P3(mode, 0, 0, 0, 1);
    for (int i = 0; i < 128; ++i) ASSERT_EQ(DM::MW_Kid[i]->GetData(), mom) << mode;
  }
}

// Many seeds and random parents, bytes of every value: what breeding
// computes lies inside each parameter's range, and what it must not touch is
// parent 1's.
TEST_F(Engine, PropertyEveryComputedRowLandsInRange) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 12; ++round) {
    SetRandom(std::make_unique<MersenneRandom>(rng()));
    Bytes mom = RandomBytes(rng), dad = RandomBytes(rng);
    DM::P3_PROG[8][round] = Program(mom);
    DM::P3_PROG[3][127 - round] = Program(dad);
    g.GF_FILTER.fill(0);
    std::set<std::int64_t> excluded;
    for (int x = 0; x < 30; ++x) excluded.insert(rng() % 287);
    for (auto r : excluded) g.set_ParFilter(r, true);
    const int mode = round % 4;
    const Bytes before8 = DM::P3_PROG[8][round]->GetData();
    g.Generate_P3(mode, 8, round, 3, 127 - round);
    EXPECT_EQ(DM::P3_PROG[8][round]->GetData(), before8);
    std::vector<bool> rowByte(4096, false);
    for (std::int64_t r = 0; r <= g.GenPar_Count; ++r) {
      rowByte[g.GenPar_Inx[r]] = true;
      if (g.GenPar_Inx[r] == 3 || g.GenPar_Inx[r] == 4 || g.GenPar_Inx[r] == 5) rowByte[g.GenPar_Inx[r] + 3] = true;
      if (g.GenPar_Inx[r] == 52) rowByte[53] = true;
    }
    for (int i = 0; i < 128; i += 9) {
      const P3_program &kid = *DM::MW_Kid[i];
      for (std::int64_t r = 0; r <= g.GenPar_Count; ++r) {
        const int e = static_cast<int>(g.GenPar_Inx[r]);
        if (excluded.count(r)) {
          ASSERT_EQ(Joined(kid, e), Joined(*DM::P3_PROG[8][round], e));
        } else {
          ASSERT_GE(Joined(kid, e), Def(e).Min) << "mode " << mode << " row " << r;
          ASSERT_LE(Joined(kid, e), Def(e).Max) << "mode " << mode << " row " << r;
        }
      }
      for (int k = 0; k < 4096; ++k) {
        if (!rowByte[k]) {
          ASSERT_EQ(kid.Byte(k), mom[k]) << k;
        }
      }
    }
  }
}

TEST_F(Engine, RandomModeDrawsEachRowInItsRange) {
  struct Recorder : IRandom {
    std::vector<std::pair<int, int>> asked;
    int Int(int lo, int hi) override {
      asked.emplace_back(lo, hi);
      return hi;
    }
  };
  auto *rec = new Recorder;
  SetRandom(std::unique_ptr<IRandom>(rec));
  Parents(Bytes(4096, 0), Bytes(4096, 0));
  g.Generate_P3(GeneratParClass::kRandom, 0, 0, 0, 1);
  ASSERT_EQ(rec->asked.size(), 128u * 287u);
  EXPECT_EQ(rec->asked[11], std::make_pair(0, 1400));
  EXPECT_EQ(rec->asked[42], std::make_pair(0, 1023));
  EXPECT_EQ(rec->asked[267], std::make_pair(20, 127));
  EXPECT_EQ(Joined(*DM::MW_Kid[3], 3), 1400);
  EXPECT_EQ(Joined(*DM::MW_Kid[3], 52), 1023);
}

TEST_F(Engine, AMissingParentIsReportedAndThePreviousKidsStay) {
  Parents(Bytes(4096, 1), Bytes(4096, 2));
  g.Generate_P3(0, 0, 0, 0, 1);
  const auto before = DM::MW_Kid;
  EXPECT_THROW(g.Generate_P3(0, 0, 0, 0, 5), std::invalid_argument);     // empty slot
  EXPECT_THROW(g.Generate_P3(0, 9, 0, 0, 1), std::invalid_argument);     // bank outside
  EXPECT_THROW(g.Generate_P3(0, 0, 0, 0, 200), std::invalid_argument);   // program outside
  DM::P3_PROG[0][2] = Program(Bytes(100, 0));
  EXPECT_THROW(g.Generate_P3(0, 0, 2, 0, 1), std::invalid_argument);     // not a whole program
  EXPECT_EQ(DM::MW_Kid, before);
}

// ------------------------------------------------------------------ morph

TEST_F(Engine, MorphStepsTruncateTheDoubleLine) {
  Bytes a(4096, 0), b(4096, 0);
  a[43] = 0, b[43] = 100;   // osc 1 level (0-127)
  a[44] = 100, b[44] = 0;
  a[45] = 0, b[45] = 1;
  a[46] = 1, b[46] = 0;
  SetJoined(b, 3, 1400);
  a[341] = 3, b[341] = 9; // category: no row
  g.MOM_P12 = Program(a);
  g.DAD_P12 = Program(b);
  g.Morph_Function();
  auto step = [](int s) { return MorpherModule::Morphers[s]; };
  struct Case {
    int s, offset, value;
  } cases[] = {{50, 43, 50}, {100, 43, 100}, {29, 43, 28}, {57, 43, 56}, {58, 43, 57}, {55, 44, 44},
               {56, 44, 43}, {99, 45, 0},    {100, 45, 1},  {0, 46, 1},   {1, 46, 0},   {50, 3, 188},
               {50, 6, 2},   {100, 341, 3}};
  for (const Case &c : cases) EXPECT_EQ(step(c.s)->Byte(c.offset), c.value) << c.s << " @" << c.offset;
  EXPECT_FALSE(MorpherModule::Morphers[101]);
  // Excluded pitch: every step keeps A's 700.
  SetJoined(a, 3, 700);
  g.MOM_P12 = Program(a);
  g.set_ParFilter(11, true);
  g.Morph_Function();
  for (int s = 0; s <= 100; ++s) ASSERT_EQ(Joined(*step(s), 3), 700);
  // All excluded: every step is A.
  g.GF_FILTER.fill(1);
  g.Morph_Function();
  for (int s = 0; s <= 100; ++s) ASSERT_EQ(step(s)->GetData(), a);
}

TEST_F(Engine, PropertyMorphStepsLandInRangeAndKeepTheRest) {
  std::mt19937 rng(99);
  for (int round = 0; round < 6; ++round) {
    Bytes a = RandomBytes(rng), b = RandomBytes(rng);
    g.MOM_P12 = Program(a);
    g.DAD_P12 = Program(b);
    g.GF_FILTER.fill(0);
    for (int x = 0; x < 20; ++x) g.set_ParFilter(rng() % 287, true);
    g.Morph_Function();
    for (int s = 0; s <= 100; s += 7) {
      const P3_program &p = *MorpherModule::Morphers[s];
      for (std::int64_t r = 0; r <= g.GenPar_Count; ++r) {
        const int e = static_cast<int>(g.GenPar_Inx[r]);
        if (g.GF_FILTER[r]) {
          ASSERT_EQ(Joined(p, e), Joined(*g.MOM_P12, e));
        } else {
          ASSERT_GE(Joined(p, e), Def(e).Min);
          ASSERT_LE(Joined(p, e), Def(e).Max);
        }
      }
      for (int k = 445; k < 4096; k += 13) ASSERT_EQ(p.Byte(k), a[k]);
      ASSERT_EQ(p.Byte(341), a[341]);
    }
  }
}

TEST_F(Engine, MorphWithoutAProgramKeepsThePreviousSteps) {
  g.MOM_P12 = Program(Bytes(4096, 0));
  g.DAD_P12 = Program(Bytes(4096, 0));
  g.Morph_Function();
  const auto before = MorpherModule::Morphers;
  g.DAD_P12.reset();
  EXPECT_THROW(g.Morph_Function(), std::invalid_argument);
  g.DAD_P12 = Program(Bytes(10, 0));
  EXPECT_THROW(g.Morph_Function(), std::invalid_argument);
  EXPECT_EQ(MorpherModule::Morphers, before);
}

// ------------------------------------------------------------------ graph

TEST_F(Engine, GraphColoursAndColumns) {
  g.mh_InitializeMe(10, 10, 607, 130);
  EXPECT_EQ(g.mh_Width, 607);
  EXPECT_EQ(g.mh_Kolory[0], 0xFFFFFFu);
  EXPECT_EQ(g.mh_Kolory[20], 0xC0C0C0u);
  EXPECT_EQ(g.mh_Kolory[21], 0x11EEE9u);
  EXPECT_EQ(g.mh_Kolory[31], 0xFFA54Au);
  EXPECT_EQ(g.mh_Kolory[32], 0x4040C0u);
  EXPECT_EQ(g.mh_Kolory[100], 0xC8C838u);
  EXPECT_EQ(g.mh_Kolory[127], 0xFEFE02u);
  EXPECT_EQ(g.mh_Kolory[128], 0u);

  Bytes a(4096, 0), b(4096, 0);
  a[93] = 255, b[93] = 0; // LFO 1 amount, 0-255: row 103
  SetJoined(a, 3, 700);
  g.MOM_P12 = Program(a);
  g.DAD_P12 = Program(b);
  g.Morph_Function();
  ASSERT_TRUE(g.mh_SetColumns(50));
  EXPECT_EQ(g.mh_Par_End, 286);
  EXPECT_FLOAT_EQ(g.mh_Spacer, 607.0f / 286.0f);
  ASSERT_EQ(Def(93).Max, 255);
  EXPECT_EQ(g.mh_Par_MA[103], 127);
  EXPECT_EQ(g.mh_Par_DA[103], 0);
  EXPECT_EQ(g.mh_Par_RA[103], 63);
  EXPECT_EQ(g.mh_Par_MA[11], 700 * 127 / 1400); // the whole pitch on the 0-127 scale
  EXPECT_EQ(g.mh_Par_G[267], 100);
  EXPECT_EQ(g.mh_Par_G[0], Def(43).Group);
  // One column left: nothing to space, nothing divided by zero.
  g.GF_FILTER.fill(1);
  g.set_ParFilter(0, false);
  ASSERT_TRUE(g.mh_SetColumns(0));
  EXPECT_EQ(g.mh_Par_End, 0);
  EXPECT_EQ(g.mh_Spacer, 0.f);
  g.set_ParFilter(0, true);
  ASSERT_TRUE(g.mh_SetColumns(0));
  EXPECT_EQ(g.mh_Par_End, -1);
  EXPECT_EQ(g.mh_Spacer, 0.f);
  // A step that is not there changes nothing.
  EXPECT_FALSE(g.mh_SetColumns(101));
  EXPECT_FALSE(g.mh_SetColumns(-1));
}

// ------------------------------------------------------------------ parent slots

TEST_F(Engine, ParentSlots) {
  g.set_MOMDAD_mom(0, 3, 17);
  for (auto b : g.GF_MOMDAD) ASSERT_EQ(b, 0);
  g.set_MOMDAD_mom(77, 3, 17);
  EXPECT_EQ(g.GF_MOMDAD[99], 77);
  EXPECT_EQ(g.get_MOMDAD_BN_mom(), 3);
  EXPECT_EQ(g.get_MOMDAD_PR_mom(), 17);
  g.set_MOMDAD_name(88, std::string(70, 'x'));
  EXPECT_EQ(g.get_MOMDAD_name(), std::string(60, 'x'));
  g.set_MOMDAD_name(88, "short");
  EXPECT_EQ(g.get_MOMDAD_name(), "short");
  EXPECT_EQ(g.GF_MOMDAD[5], 0);
  EXPECT_EQ(g.GF_MOMDAD[59], 0);
  EXPECT_EQ(g.GF_MOMDAD[99], 88);
  g.set_MOMDAD(77, std::string("a\0b", 3), 1, 2, 3, 4, 5, 300);
  EXPECT_EQ(g.get_MOMDAD_name(), std::string("a\0b", 3)); // an inner zero stays
  EXPECT_EQ(g.get_MOMDAD_BN_mom(), 1);
  EXPECT_EQ(g.get_MOMDAD_PR_mom(), 2);
  EXPECT_EQ(g.get_MOMDAD_BN_dad(), 3);
  EXPECT_EQ(g.get_MOMDAD_PR_dad(), 4);
  EXPECT_EQ(g.get_MOMDAD_fun(), 5);
  EXPECT_EQ(g.get_MOMDAD_perc(), 300 & 0xFF);
  g.set_MOMDAD_dad(88, 7, 9), g.set_MOMDAD_fun(88, 2), g.set_MOMDAD_perc(88, 50);
  EXPECT_EQ(g.get_MOMDAD_BN_dad(), 7);
  EXPECT_EQ(g.get_MOMDAD_fun(), 2);
  EXPECT_EQ(g.get_MOMDAD_perc(), 50);
  g.set_MOMDAD_name(77, "");
  EXPECT_EQ(g.get_MOMDAD_name(), "");
}

// ------------------------------------------------------------------ settings files

// Real files in a data folder of a fresh, temporary preferences folder.
class SettingsFiles : public Engine {
protected:
  void SetUp() override {
    Engine::SetUp();
    Preferences_Module::Reset(); // no file left as it is from an earlier test
    base = fs::temp_directory_path() / ("vez3-gen-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base);
    const char *old = std::getenv("XDG_CONFIG_HOME");
    saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    dir = App::path_Preferences();
    ASSERT_EQ(dir, base / "Brennicolde/");
  }
  void TearDown() override {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    fs::permissions(base, fs::perms::owner_all);
    fs::remove_all(base);
    Engine::TearDown();
  }
  void Write(const std::string &name, const Bytes &b) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
  }
  Bytes Read(const std::string &name) { return ZZZZZ::Open_File((dir / name).string()); }
  fs::path base, dir;
  std::string saved;
};

TEST_F(SettingsFiles, SaveWritesTheThreeBlocks) {
  g.set_ParFilter(5, true);
  g.set_ButFilter(100, true);
  g.GF_PADSET[7] = 42;
  g.GF_MOMDAD[0] = 9;
  ASSERT_TRUE(g.File_Save_Instance(77));
  const Bytes file = Read("soundGen.prfn");
  ASSERT_EQ(file.size(), 2100u);
  EXPECT_EQ(file[5], 1);
  EXPECT_EQ(file[1100], 1);
  EXPECT_EQ(file[2007], 42);
  ASSERT_TRUE(g.File_Save_Instance(88));
  EXPECT_EQ(Read("soundMorph.prfn"), file);
  EXPECT_FALSE(g.File_Save_Instance(5));
  EXPECT_FALSE(fs::exists(dir / "soundGenP3.prfn"));
  // Round trip into a new instance.
  GeneratParClass h;
  ASSERT_TRUE(h.File_Load_Instance(77));
  EXPECT_EQ(h.GF_FILTER, g.GF_FILTER);
  EXPECT_EQ(h.GF_BUTSET, g.GF_BUTSET);
  EXPECT_EQ(h.GF_PADSET, g.GF_PADSET);
  EXPECT_EQ(h.GF_MOMDAD[0], 0);
}

TEST_F(SettingsFiles, LoadReadsOnlyTheUsedBytes) {
  Bytes file(2200, 0);
  file[5] = 1, file[286] = 1, file[500] = 1;
  file[1000] = 1, file[1120] = 1, file[1500] = 1;
  file[2000] = 'A', file[2061] = 3;
  file[2100] = 'M', file[2199] = 88;
  Write("soundMorph.prfn", Bytes(file.begin(), file.begin() + 2100));
  g.GF_FILTER[500] = 7, g.GF_BUTSET[500] = 7, g.GF_MOMDAD[0] = 5;
  ASSERT_TRUE(g.File_Load_Instance(88));
  EXPECT_EQ(g.GF_FILTER[5], 1);
  EXPECT_EQ(g.GF_FILTER[286], 1);
  EXPECT_EQ(g.GF_FILTER[500], 7);
  EXPECT_EQ(g.GF_BUTSET[0], 1);
  EXPECT_EQ(g.GF_BUTSET[120], 1);
  EXPECT_EQ(g.GF_BUTSET[500], 7);
  EXPECT_EQ(g.GF_PADSET[0], 'A');
  EXPECT_EQ(g.GF_PADSET[61], 3);
  EXPECT_EQ(g.GF_MOMDAD[0], 5); // 2100 bytes: no parent slots
  Write("soundMorph.prfn", file);
  ASSERT_TRUE(g.File_Load_Instance(88));
  EXPECT_EQ(g.GF_MOMDAD[0], 'M');
  EXPECT_EQ(g.GF_MOMDAD[99], 88);
  file.resize(5000, 0xEE); // longer still: its first 2100 bytes are the settings, the rest is not read
  Write("soundMorph.prfn", file);
  ASSERT_TRUE(g.File_Load_Instance(88));
  EXPECT_EQ(g.GF_FILTER[500], 7);
}

TEST_F(SettingsFiles, BadFilesAreRefusedWhole) {
  g.GF_FILTER[3] = 1, g.GF_PADSET[1] = 2;
  const auto filter = g.GF_FILTER;
  const auto pad = g.GF_PADSET;
  auto unchanged = [&] { return g.GF_FILTER == filter && g.GF_PADSET == pad; };
  EXPECT_FALSE(g.File_Load_Instance(77)); // missing
  for (std::size_t size : {0u, 1u, 999u, 1000u, 2099u}) {
    Write("soundGen.prfn", Bytes(size, 1));
    EXPECT_FALSE(g.File_Load_Instance(77)) << size;
    EXPECT_TRUE(unchanged()) << size;
  }
  Write("soundGenP3.prfn", Bytes(2100, 1)); // the name nothing writes is not read
  EXPECT_FALSE(g.File_Load_Instance(77));
  EXPECT_FALSE(g.File_Load_Instance(66)); // no file for another code
  EXPECT_TRUE(unchanged());
  // Without a preferences folder nothing is read or written.
  ::setenv("XDG_CONFIG_HOME", "", 1);
  const char *home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  ::setenv("HOME", "", 1);
  EXPECT_FALSE(g.File_Save_Instance(77));
  EXPECT_FALSE(g.File_Load_Instance(77));
  ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SettingsFiles, AFailedWriteKeepsTheOldFileAndSaysSo) {
  Write("soundGen.prfn", Bytes(2100, 4));
  // The file's place is taken by a folder the save cannot replace.
  fs::create_directories(dir / "soundMorph.prfn" / "inside");
  EXPECT_FALSE(g.File_Save_Instance(88));
  EXPECT_TRUE(fs::is_directory(dir / "soundMorph.prfn" / "inside"));
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const bool wrote = g.File_Save_Instance(77);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_FALSE(wrote);
  }
  EXPECT_EQ(Read("soundGen.prfn"), Bytes(2100, 4));
}

// A breeding panel's file or the pad file that cannot be read, or is not of
// the length the editor writes, is told and kept aside byte for byte. One
// longer gives what it holds from the one place where its bytes read as what
// the editor writes (from its start, or after its first bytes), or nothing
// when both places read alike; one of the older form with parent slots gives
// them only when they read as slots. The save that follows goes beside what
// was kept.
TEST_F(SettingsFiles, AFileNotAsWrittenIsKeptAsideAndTold) {
  const auto generator = [this](std::string &told) {
    const bool read = g.File_Load_Instance(77);
    told = std::exchange(g.FileReport, {});
    return read;
  };
  Bytes padRead;
  const auto pad = [&padRead](std::string &told) { return PadFile::File_Load_Pad(padRead, told); };
  // What the editor writes: flags of 0 and 1, a pad record of a preset.
  PadPresetClass presets;
  presets.set_CurPad(3); // "Arp": rows 239 and 240, two axes unassigned
  const Bytes record = presets.Pad_Collect();
  Bytes settings(2000, 0);
  for (std::size_t i = 0; i < settings.size(); i += 7) settings[i] = 1;
  settings.insert(settings.end(), record.begin(), record.end());
  Bytes random(100);
  std::uint32_t x = 5;
  for (auto &b : random) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  const auto cat = [](Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char *name, *what, *instead, *holder;
    std::function<bool(std::string &)> read;
    Bytes written;
  };
  const Case kinds[] = {
      {"soundGen.prfn", "generator settings file", "the panel keeps the settings it has", "the panel", generator,
       settings},
      {"soundPad.prfn", "X-Y pad file", "the pad keeps its preset", "the pad", pad, record},
  };
  for (const Case &k : kinds) {
    SCOPED_TRACE(k.name);
    const std::string path = (dir / k.name).string(), size = std::to_string(k.written.size());
    const auto kept = [&](const std::string &reason) {
      return "The " + std::string(k.what) + " \"" + path + "\" could not be used: " + reason + ". It was kept as \"" +
             path + ".bad\", and " + k.instead + ".";
    };
    const auto partly = [&](const std::string &leftOut) {
      return "The " + std::string(k.what) + " \"" + path + "\" holds more than the " + size +
             " bytes the editor writes: " + leftOut + ". It was kept as \"" + path + ".bad\"; " + k.holder +
             " holds what could be read from it.";
    };
    std::string told;
    fs::create_directories(dir / k.name / "inside");
    EXPECT_FALSE(k.read(told));
    EXPECT_EQ(told, kept("it could not be read"));
    EXPECT_TRUE(fs::is_directory(path + ".bad/inside"));
    fs::remove_all(path + ".bad");

    const std::string more = "it holds 50 bytes more than the " + size + " it is written with, and ";
    struct Planted {
      const char *what;
      Bytes file;
      bool taken;
      std::string told;
      Bytes record; // the pad record read, when taken
    };
    // A breeding panel's file is read from the one place where it reads as
    // what the editor writes; the pad file, always from its start, its
    // first 100 bytes (whatever follows them, even the editor's own record).
    const bool panel = std::string(k.name) == "soundGen.prfn";
    const std::string after = "the 50 bytes after its first " + size + " were left out";
    const Planted planted[] = {
        {"one byte short", Bytes(k.written.begin(), k.written.end() - 1), false,
         kept("it holds " + std::to_string(k.written.size() - 1) + " bytes, fewer than the " + size +
              " it is written with")},
        {"50 bytes after it", cat(k.written, Bytes(random.begin(), random.begin() + 50)), true, partly(after), record},
        {"100 bytes before it", cat(random, k.written), true,
         partly(panel ? "the 100 bytes before its last " + size + " were left out"
                      : "the 100 bytes after its first 100 were left out"),
         panel ? record : Bytes(random.begin(), random.end())},
        {"zero bytes only: both places read", Bytes(k.written.size() + 50, 0), !panel,
         panel ? kept(more + "both its first " + size + " and its last " + size +
                      " read as what the editor writes, so where they stand cannot be told")
               : partly(after),
         Bytes(100, 0)},
        {"bytes of 1 only: neither place reads", Bytes(k.written.size() + 50, 1), !panel,
         panel ? kept(more + "neither its first " + size + " nor its last " + size + " read as what the editor writes")
               : partly(after),
         Bytes(100, 1)},
        {"its own record and 50 zero bytes after it", cat(k.written, Bytes(50, 0)), true, partly(after), record},
        {"as written", k.written, true, "", record},
    };
    for (const Planted &p : planted) {
      SCOPED_TRACE(p.what);
      g.GF_PADSET = {};
      padRead.clear();
      Write(k.name, p.file);
      EXPECT_EQ(k.read(told), p.taken);
      EXPECT_EQ(told, p.told);
      if (p.taken) {
        EXPECT_EQ(panel ? Bytes(g.GF_PADSET.begin(), g.GF_PADSET.end()) : padRead, p.record);
      }
      EXPECT_EQ(fs::exists(path + ".bad"), !p.told.empty());
      if (!p.told.empty()) {
        EXPECT_EQ(Read(std::string(k.name) + ".bad"), p.file);
      }
      fs::remove(path + ".bad");
    }
  }
  EXPECT_TRUE(g.File_Save_Instance(77));
  EXPECT_EQ(Read("soundGen.prfn").size(), 2100u);

  // A file of the older form with parent slots is read whole, told as that
  // form (not as damaged) and kept aside, since the save writes 2100 bytes.
  // From any file read from its start that holds 2200 bytes or more, bytes
  // 2100 to 2199 are the parent slots, whatever they hold; what follows them
  // is told as left out.
  const std::string path = (dir / "soundGen.prfn").string();
  Bytes slots(100, 0);
  slots[0] = 'M', slots[60] = 3, slots[61] = 17, slots[99] = 77;
  const std::string notBack = "its bytes 2100 to 2199 are read as those of its longer form, but not written back";
  const struct {
    const char *what;
    Bytes file;
    std::uint8_t name; // the parent slots' first byte read
    std::string told;
  } longer[] = {
      {"parent slots", cat(settings, slots), 'M',
       "is of a longer form than the 2100 bytes written now: its bytes 2100 to 2199 are read, but not written back"},
      {"random bytes", cat(settings, random), random[0], "holds more than the 2100 bytes the editor writes: " + notBack},
      {"parent slots and 50 bytes after them", cat(cat(settings, slots), Bytes(50, 7)), 'M',
       "holds more than the 2100 bytes the editor writes: " + notBack +
           "; the 50 bytes after its first 2200 were left out"},
  };
  for (const auto &l : longer) {
    SCOPED_TRACE(l.what);
    Write("soundGen.prfn", l.file);
    g.GF_MOMDAD = {};
    std::string told;
    ASSERT_TRUE(generator(told));
    EXPECT_EQ(g.GF_MOMDAD[0], l.name);
    EXPECT_EQ(told, "The generator settings file \"" + path + "\" " + l.told + ". It was kept as \"" + path +
                        ".bad\"; the panel holds what could be read from it.");
    EXPECT_EQ(Read("soundGen.prfn.bad"), l.file);
    fs::remove(path + ".bad");
  }
  // 100 bytes before the 2100 of a panel with no pad preset (a pad record of
  // zeros, which reads as parent slots too): read after them.
  Bytes noPad = settings;
  std::fill(noPad.begin() + 2000, noPad.end(), 0);
  Write("soundGen.prfn", cat(random, noPad));
  g.GF_FILTER = {};
  std::string told;
  ASSERT_TRUE(generator(told));
  EXPECT_EQ(g.GF_FILTER[7], 1);
  EXPECT_EQ(told, "The generator settings file \"" + path + "\" holds more than the 2100 bytes the editor writes: the "
                  "100 bytes before its last 2100 were left out. It was kept as \"" + path + ".bad\"; the panel holds "
                  "what could be read from it.");
  fs::remove(path + ".bad");

  // A file that cannot be set aside is not written over for the rest of the run.
  Write("soundPad.prfn", Bytes(10, 9));
  for (int i = 0; i < 1000; ++i) Write("soundPad.prfn.bad" + (i ? std::to_string(i) : std::string()), {});
  EXPECT_FALSE(pad(told));
  EXPECT_NE(told.find("It could not be set aside either"), std::string::npos) << told;
  EXPECT_TRUE(PadFile::File_Save_Pad(Bytes(100, 2)));
  EXPECT_EQ(Read("soundPad.prfn"), Bytes(10, 9));
  EXPECT_EQ(Preferences_Module::LeftAsItWas("soundPad.prfn"), VOD_FileL_Module::kNotWrittenOver);
}

TEST_F(SettingsFiles, TheRegisteredStoreCarriesTheFiles) {
  std::map<std::string, Bytes> store;
  GeneratorFiles::SetStore([&](const std::string &n) { return store[n]; },
                           [&](const std::string &n, const Bytes &b) {
                             store[n] = b;
                             return true;
                           });
  g.set_ParFilter(9, true);
  ASSERT_TRUE(g.File_Save_Instance(88));
  EXPECT_EQ(store["soundMorph.prfn"].size(), 2100u);
  GeneratParClass h;
  ASSERT_TRUE(h.File_Load_Instance(88));
  EXPECT_EQ(h.GF_FILTER[9], 1);
  EXPECT_FALSE(fs::exists(dir / "soundMorph.prfn"));
}

// ------------------------------------------------------------------ generated files
// Generated, seeded round trips of the breeding panels' files and the X-Y
// pad's file. Exclusion flags and pad records the editor may hold (a preset
// name of any bytes, a marker's text among them, axes unassigned or up to
// row 10000) are written by the editor's writer and read back into a panel
// or pad that held others: every byte read the same, nothing said. Then the
// written files cut at the start of every block and field and a byte either
// side of it, and with random bytes before, inside and after them: what is
// read is the whole form from the file's start or after the bytes before it,
// or nothing (with bytes before or after the form, what the editor wrote or
// nothing; the pad's file always gives its first 100 bytes); the file is
// told whenever it is not exactly the form, in words
// that say what it holds, and kept aside byte for byte; what the editor then
// writes reads back without a word. The seed is printed with every failure
// (VEZ3_SEED sets it).

using generated::Between;
using generated::RandomBytes;
std::uint32_t FirstSeed() { return generated::FirstSeed(4711u); }

// A pad record as the editor writes it, of a preset whose name is any bytes
// (its last one not zero, as a read name never ends in one) or a marker's text.
Bytes PadRecord(std::mt19937 &rng) {
  static const char *const markers[] = {"Vez 3   Data>", "<VEZ 3  pList", "VEZ 3   Libr>", "endofbanks"};
  const Bytes bytes = RandomBytes(rng, static_cast<std::size_t>(Between(rng, 0, 60)));
  std::string name(bytes.begin(), bytes.end());
  if (Between(rng, 0, 3) == 0) name = markers[Between(rng, 0, 3)];
  while (!name.empty() && name.back() == '\0') name.pop_back();
  const auto axis = [&rng] { return Between(rng, 0, 4) == 0 ? std::int64_t{-1} : std::int64_t{Between(rng, 0, 10000)}; };
  PadPresetClass presets;
  presets.AddPreset(name, axis(), axis(), axis(), axis());
  presets.set_CurPad(presets.Size());
  return presets.Pad_Collect();
}

// One of the three files: its name, how the editor writes it from generated
// settings, and what a read of it gives (the bytes read, or none).
struct BlockFile {
  const char *name;
  std::size_t size;
  std::vector<std::size_t> boundaries; // where its blocks or fields begin
  std::function<Bytes(std::mt19937 &)> write; // the bytes written
  std::function<std::optional<Bytes>(std::mt19937 &, std::string &told)> read;
};

// The bytes of a panel's blocks that its file's reading takes, in file order.
Bytes ReadPart(const GeneratParClass &g) {
  Bytes out(g.GF_FILTER.begin(), g.GF_FILTER.begin() + g.GenPar_Count + 1);
  out.insert(out.end(), g.GF_BUTSET.begin(), g.GF_BUTSET.begin() + GeneratParClass::kSwitchesRead);
  out.insert(out.end(), g.GF_PADSET.begin(), g.GF_PADSET.end());
  return out;
}
Bytes ReadPart(const Bytes &file, std::size_t from) {
  GeneratParClass g;
  g.Load_Settings_Block(GeneratParClass::kGenerator, Bytes(file.begin() + std::ptrdiff_t(from), file.end()));
  return ReadPart(g);
}

BlockFile Panel(const char *name, std::int64_t code) {
  return {name, GeneratParClass::kSettingsSize, {0, 1000, 2000, 2060, 2070, 2080, 2090},
          [code](std::mt19937 &rng) {
            // The rows of the table and the switches the exclusion panel has.
            GeneratParClass g;
            for (int r = 0; r <= int(g.GenPar_Count); ++r) g.set_ParFilter(r, Between(rng, 0, 1));
            for (int k = 0; k < GeneratParClass::kSwitchesRead; ++k) g.set_ButFilter(k, Between(rng, 0, 1));
            const Bytes record = PadRecord(rng);
            std::copy(record.begin(), record.end(), g.GF_PADSET.begin());
            EXPECT_TRUE(g.File_Save_Instance(code));
            return g.Settings_Block();
          },
          [code](std::mt19937 &rng, std::string &told) -> std::optional<Bytes> {
            // A panel that held other settings.
            GeneratParClass g;
            for (int i = 0; i < GeneratParClass::kBlock; ++i) g.set_ParFilter(i, Between(rng, 0, 1));
            const Bytes record = PadRecord(rng);
            std::copy(record.begin(), record.end(), g.GF_PADSET.begin());
            const Bytes before = ReadPart(g);
            const bool read = g.File_Load_Instance(code);
            told = g.FileReport;
            if (!read) {
              EXPECT_EQ(ReadPart(g), before);
            }
            return read ? std::optional<Bytes>(ReadPart(g)) : std::nullopt;
          }};
}

// The files read and written in a fresh data folder, each case on its own.
class GeneratedSettingsFiles : public SettingsFiles {
protected:
  void Fresh() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Preferences_Module::Reset();
  }

  static std::vector<BlockFile> Files() {
    return {Panel("soundGen.prfn", GeneratParClass::kGenerator), Panel("soundMorph.prfn", GeneratParClass::kMorpher),
            {PadFile::kName, PadPresetClass::kRecord, {0, 60, 62, 70, 80, 90},
             [](std::mt19937 &rng) {
               const Bytes record = PadRecord(rng);
               EXPECT_TRUE(PadFile::File_Save_Pad(record));
               return record;
             },
             [](std::mt19937 &, std::string &told) -> std::optional<Bytes> {
               Bytes record;
               return PadFile::File_Load_Pad(record, told) ? std::optional<Bytes>(record) : std::nullopt;
             }}};
  }
  // What a read of the form's bytes standing at `from` of the file gives.
  static Bytes Expected(const BlockFile &f, const Bytes &file, std::size_t from) {
    if (f.size == PadPresetClass::kRecord) return Bytes(file.begin() + std::ptrdiff_t(from), file.begin() + std::ptrdiff_t(from + f.size));
    return ReadPart(file, from);
  }

  // `written`: set where the bytes added stand before or after the form, so
  // that only what the editor wrote may be read.
  void CheckPlanted(const BlockFile &f, std::mt19937 &rng, const Bytes &planted, const Bytes *written = nullptr) {
    Fresh();
    Write(f.name, planted);
    std::string told;
    const std::optional<Bytes> read = f.read(rng, told);
    const std::size_t n = planted.size(), size = f.size;
    EXPECT_EQ(told.find("cut short or damaged"), std::string::npos) << told;
    if (read) {
      // The whole form, from the file's start or after the bytes before it.
      EXPECT_TRUE(*read == Expected(f, planted, 0) || (n > size && *read == Expected(f, planted, n - size)));
      if (written) {
        EXPECT_EQ(*read, Expected(f, *written, 0));
      }
      EXPECT_EQ(told.empty(), n == size) << told;
    } else if (n > 0) {
      EXPECT_NE(told.find("could not be used"), std::string::npos) << told;
    }
    if (n < size && n > 0) {
      EXPECT_NE(told.find(", fewer than the " + std::to_string(size)), std::string::npos) << told;
    }
    if (n > size && read) {
      EXPECT_NE(told.find("holds more than the " + std::to_string(size) + " bytes the editor writes: "),
                std::string::npos)
          << told;
    }
    EXPECT_EQ(fs::exists(dir / (std::string(f.name) + ".bad")), !told.empty());
    if (!told.empty()) {
      EXPECT_EQ(Read(std::string(f.name) + ".bad"), planted);
    }
    // What the editor then writes reads back without a word.
    const Bytes rewritten = f.write(rng);
    std::string again;
    const std::optional<Bytes> back = f.read(rng, again);
    EXPECT_EQ(again, "");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Expected(f, rewritten, 0));
  }
};

// Each seed's files read back whole; the first seed's, damaged, only in place.
TEST_F(GeneratedSettingsFiles, WhatTheEditorWritesReadsBackAndWhatIsDamagedOnlyInPlace) {
  for (const BlockFile &f : Files())
    for (std::uint32_t seed = FirstSeed(); seed < FirstSeed() + 30; ++seed) {
      SCOPED_TRACE(std::string(f.name) + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      Fresh();
      const Bytes written = f.write(rng);
      EXPECT_EQ(Read(f.name), written);
      CheckPlanted(f, rng, written, &written);
      if (seed != FirstSeed()) continue;
      // Cut at each block's or field's start and a byte either side of it.
      for (const std::size_t b : f.boundaries)
        for (const std::size_t at : {b, b + 1, b + f.size - 1}) {
          SCOPED_TRACE("cut after " + std::to_string(at % f.size) + " bytes");
          CheckPlanted(f, rng, Bytes(written.begin(), written.begin() + std::ptrdiff_t(at % f.size)));
        }
      const std::size_t step = f.size / 10;
      for (const std::size_t count : {std::size_t{1}, std::size_t{50}, std::size_t{100}, std::size_t{150}})
        for (std::size_t at = 0; at <= f.size; at += step) {
          SCOPED_TRACE(std::to_string(count) + " random bytes at " + std::to_string(at));
          Bytes planted = written;
          const Bytes junk = RandomBytes(rng, count);
          planted.insert(planted.begin() + std::ptrdiff_t(at), junk.begin(), junk.end());
          // Bytes before the pad's record are read in its place.
          const bool pad = f.size == PadPresetClass::kRecord;
          CheckPlanted(f, rng, planted, (at == 0 && !pad) || at == f.size ? &written : nullptr);
        }
    }
}

} // namespace
