/*
 * Builds a fixed table of program parameters and runs everything row by row over it: breeding 128
 * kids from two parents, stepping a morph in 101 steps, filling the morph graph and offering an
 * axis menu. A row whose byte in GF_FILTER is not zero is passed over, so exclusions loaded from a
 * settings file or set by hand shape all three calculations. Programs are unpacked into wide
 * integers, changed there, clamped to the catalogue's ranges and packed back into bytes. Results
 * go to shared arrays only after the whole set is built. The parameter catalogue must exist before
 * breeding or morphing, and the graph reads the steps the last morph left. The rest packs the
 * settings into a block and decides which bytes of a stored file count as that block.
 */
#include "core/generators/engine/GeneratParClass.h"

#include <cmath>
#include <stdexcept>

#include "core/app/App.h"
#include "core/app/Random.h"
#include "core/generators/engine/PadPresetClass.h"
#include "core/params/MenuTree.h"
#include "core/params/Catalogue.h"
#include "core/params/ValueRanges.h"

namespace vez3 {

namespace {

// The size in bytes a program must have here: WholeProgram and mh_SetColumns turn away other
// sizes, which is what lets the loops below index without further checks.
constexpr int kProgram = 4096;
// The four 16-bit values: low byte offset, high byte offset.
constexpr const auto &kPairs = ValueRanges::kWideValues;

// A row's parameter and the range the catalogue gives it.
struct RowRange {
  // Kept as 64-bit so that sums and differences of joined 16-bit values cannot overflow before
  // they are clamped.
  std::int64_t inx = 0, min = 0, max = 0;
};

// The ranges of every row, looked up once; throws when the catalogue lacks one.
std::vector<RowRange> Ranges(const GeneratParClass &g) {
  // The result is parallel to GenPar_Inx: position r is the range of row r, and callers index it
  // with the same r as GF_FILTER. The catalogue is looked up before any output is touched, so a
  // failure here leaves earlier results standing.
  std::vector<RowRange> out;
  out.reserve(g.GenPar_Inx.size());
  for (std::int64_t inx : g.GenPar_Inx) {
    const ParamDef *def = Zaz_2_Module::Par(static_cast<int>(inx));
    if (def == nullptr) throw std::logic_error("The parameter catalogue is not built.");
    out.push_back({inx, def->Min, def->Max});
  }
  return out;
}

std::int64_t Clamp(std::int64_t v, const RowRange &r) {
  if (v > r.max) v = r.max;
  if (v < r.min) v = r.min;
  return v;
}

// A program's values, the 16-bit ones joined at their low offsets.
std::vector<std::int64_t> Values(const P3_program &p) {
  // A low offset then holds the whole value while the high offset still holds its raw byte: bytes
  // 44 and 1 give 44 + 256 * 1 = 300 at the low offset and 1 at the high one. The vector is one
  // longer than a program, its last entry staying 0.
  const Bytes &data = p.Block();
  std::vector<std::int64_t> v(kProgram + 1, 0);
  for (int k = 0; k < kProgram; ++k) v[k] = data[k];
  for (const auto &pair : kPairs) v[pair[0]] = data[pair[0]] + 256 * std::int64_t(data[pair[1]]);
  return v;
}

// A new program from values, the joined ones split into their two bytes.
Declaration_Module::ProgramRef ProgramOf(const std::vector<std::int64_t> &v) {
  // The pairs must come after the plain loop, because they overwrite both of their bytes. 300
  // splits into high 1 and low 300 - 256 = 44. Whatever stands at a high offset in v is therefore
  // ignored; only the joined value at the low offset counts.
  Bytes data(kProgram);
  for (int k = 0; k < kProgram; ++k) data[k] = static_cast<std::uint8_t>(v[k] & 0xFF);
  for (const auto &pair : kPairs) {
    const std::int64_t high = static_cast<std::int64_t>(v[pair[0]] / 256.0);
    data[pair[0]] = static_cast<std::uint8_t>((v[pair[0]] - 256 * high) & 0xFF);
    data[pair[1]] = static_cast<std::uint8_t>(high & 0xFF);
  }
  auto program = std::make_shared<P3_program>();
  program->SetData(data);
  return program;
}

// The reference points into the program the handle owns, so it is good only while some handle
// still holds that program.
const P3_program &WholeProgram(const Declaration_Module::ProgramRef &p, const char *what) {
  if (!p || p->Size() != static_cast<std::size_t>(kProgram))
    throw std::invalid_argument(std::string(what) + " is not a program.");
  return *p;
}

bool IsJoined(std::int64_t inx) { return ValueRanges::HighByteOf(inx) >= 0; }

} // namespace

// ---------------------------------------------------------------- table

GeneratParClass::GeneratParClass() { Init_Generator(); }

// The one place where rows are appended, which keeps the three lists the same length and position
// r of each on the same parameter.
void GeneratParClass::AddRow(const std::string &name, std::int64_t inx, std::int64_t group) {
  GenPar_Desc.push_back(name);
  GenPar_Inx.push_back(inx);
  GenPar_Group.push_back(group);
}

// Called from the constructor, where C++ runs this class's version even if a derived class
// overrides it. Rows number themselves by call order: the first two runs fill rows 0 to 7, so "Osc
// 1 Octave" is row 8 and GF_FILTER[8] excludes parameter 0. Inserting or moving a row would shift
// the meaning of flags already saved.
void GeneratParClass::Init_Generator() {
  struct Row {
    const char *name;
    int inx;
  };
  auto run = [this](std::int64_t group, std::initializer_list<Row> rows) {
    for (const Row &r : rows) AddRow(r.name, r.inx, group);
  };
  // Three rows with the codes of oscillators 1, 2 and 3.
  auto osc = [this](const char *a, int ia, const char *b, int ib, const char *c, int ic) {
    AddRow(a, ia, 220), AddRow(b, ib, 221), AddRow(c, ic, 222);
  };
  auto lfo = [this](const char *a, int ia, const char *b, int ib, const char *c, int ic) {
    AddRow(a, ia, 213), AddRow(b, ib, 214), AddRow(c, ic, 215);
  };
  run(217, {{"Osc 1 Level", 43}, {"Osc 2 Level ", 44}, {"Osc 3 Level", 45}, {"Noise", 46}});
  run(226, {{"Voice Volume.", 63}, {"Paraphonic", 64}, {"Distortion", 68}, {"Pan", 296}});
  osc("Osc 1 Octave", 0, "Osc 2 Octave", 1, "Osc 3 Octave", 2);
  osc("Osc 1 Pitch", 3, "Osc 2 Pitch", 4, "Osc 3 Pitch", 5);
  osc("Osc 1 Shape", 9, "Osc 2 Shape", 10, "Osc 3 Shape", 11);
  osc("Osc 1 Shape Mode", 12, "Osc 2 Shape Mode", 13, "Osc 3 Shape Mode", 14);
  osc("Osc 1 Slop", 15, "Osc 2 Slop", 16, "Osc 3 Slop", 17);
  osc("Osc 1 Key Follow", 21, "Osc 2 Key Follow", 22, "Osc 3 Key Follow", 23);
  osc("Osc 1 Wave Reset", 24, "Osc 2 Wave Reset", 25, "Osc 3 Wave Reset", 26);
  osc("Osc 1 Sync", 27, "Osc  2 Sync", 28, "Low Frequency", 29);
  run(220, {{"Env Follow Attack", 50}, {"Env Follow Release", 51}});
  run(212, {{"Glide On/Off", 40}, {"Glide Mode", 39}, {"Osc 1 Glide", 18}, {"Osc 2 Glide", 19}, {"Osc 3 Glide", 20}});
  run(207, {{"Feedback Amount", 66}, {"Feedback TUNING", 67}, {"Grunge", 69}});
  run(209, {{"Cutoff", 52},
            {"Resonance", 54},
            {"Drive", 55},
            {"Key>LPF Freq", 56},
            {"Filter Select", 57},
            {"LP Notch HP", 58},
            {"BP", 59},
            {"Ladder Res Ccomp", 60}});
  run(225, {{"VCA Env Amount", 127},
            {"VCA Velocity On/Off", 131},
            {"VCA Env Delay", 135},
            {"VCA Env Attack", 139},
            {"VCA Env Decay", 143},
            {"VCA Env Sustain", 147},
            {"VCA Env Release", 151},
            {"VCA Env Repeat", 155}});
  run(208, {{"Filter Env Amount", 126},
            {"Filter Velocity On/Off", 130},
            {"Filter Env Delay", 134},
            {"Filter Env Attack", 138},
            {"Filter Env Decay", 142},
            {"Filter Env Sustain", 146},
            {"Filter Env Release", 150},
            {"Filter Env Repeat", 154}});
  run(202, {{"AUX1 Env Amount", 128},
            {"AUX1 Velocity On/Off", 132},
            {"AUX1 Env Delay", 136},
            {"AUX1 Env Attack", 140},
            {"AUX1 Env Decay", 144},
            {"AUX1 Env Sustain", 148},
            {"AUX1 Env Release", 152},
            {"AUX1 Env Repeat", 156},
            {"AUX1 Env Destination", 166}});
  run(203, {{"AUX2 Env Amount", 129},
            {"AUX2 Velocity On/Off", 133},
            {"AUX2 Env Delay", 137},
            {"AUX2 Env Attack", 141},
            {"AUX2 Env Decay", 145},
            {"AUX2 Env Sustain", 149},
            {"AUX2 Env Release", 153},
            {"AUX2 Env Repeat", 157},
            {"AUX2 Env Destination", 167}});
  run(210, {{"FX 1 On/Off", 70},
            {"FX 1 Type", 71},
            {"FX 1 Mix", 72},
            {"FX 1 Param 1", 73},
            {"FX 1 Param 2", 74},
            {"FX 1 Param 3", 75},
            {"FX 1 Sync", 76},
            {"FX 1 Sync Rate", 77}});
  run(211, {{"FX 2 On/Off", 80},
            {"FX 2 Type", 81},
            {"FX 2 Mix", 82},
            {"FX 2 Param 1", 83},
            {"FX 2 PAram 2", 84},
            {"FX 2 Param 3", 85},
            {"FX 2 Sync", 86},
            {"FX 2 Sync Rate", 87}});
  lfo("LFO 1 Frequency", 90, "LFO 2 Frequency", 91, "LFO 3 Frequency", 92);
  lfo("LFO 1 Amount", 93, "LFO 2 Amount", 94, "LFO 3 Amount", 95);
  lfo("LFO 1 Shape", 96, "LFO 2 Shape", 97, "LFO 3 Shape", 98);
  lfo("LFO 1 Sync", 99, "LFO 2 Sync", 100, "LFO 3 Sync", 101);
  lfo("LFO 1 Destination", 102, "LFO 2 Destination", 103, "LFO 3 Destination", 104);
  lfo("LFO 1 Freq Sync", 105, "LFO 2 Freq Sync", 106, "LFO 3 Freq Sync", 107);
  lfo("LFO 1 Slew Rate", 108, "LFO 2 Slew Rate", 109, "LFO 3 Slew Rate", 110);
  lfo("LFO 1 Wave Reset", 111, "LFO 2 Wave Reset", 112, "LFO 3 Wave Reset", 113);
  lfo("LFO 1 Phase", 114, "LFO 2 Phase", 115, "LFO 3 Phase", 116);
  // The 32 modulation slots: sources, amounts and destinations of 1-16, then of 17-32.
  for (auto [group, first] : {std::pair{218, 1}, std::pair{219, 17}}) {
    // The offsets are chosen so that the number n counts on across both groups: slot 1 has source
    // 168, amount 200 and destination 264, slot 17 has 184, 216 and 280, and slot 32 ends at 199,
    // 231 and 295.
    for (int n = first; n < first + 16; ++n) AddRow("Mod " + std::to_string(n) + " Source", 167 + n, group);
    for (int n = first; n < first + 16; ++n) AddRow("Mod " + std::to_string(n) + " Amount", 199 + n, group);
    for (int n = first; n < first + 16; ++n) AddRow("Mod " + std::to_string(n) + " Destination", 263 + n, group);
  }
  run(206, {{"Ext Audio", 47}, {"Input Gain", 48}, {"Gate Threshold", 49}});
  run(216, {{"Key Mode", 299},
            {"Retrigger", 300},
            {"Gate Source", 301},
            {"Scale", 303},
            {"P. B. Range Up", 41},
            {"P. B. Range Dn", 42},
            {"Slider Latch", 346}});
  run(205, {{"BPM", 298}, {"Clock Divide", 351}, {"Swing", 302}});
  run(201, {{"Arp On/Off", 347}, {"Mode", 348}, {"Arp Range", 349}, {"Arp Relatch", 350}, {"Arp Repeats", 352}});
  run(223, {{"Sequencer On/Off", 357}});
  // Number 4 lands on parameter 361 and number 16 on 373.
  for (int n = 4; n <= 16; ++n) AddRow("Seq Destination " + std::to_string(n), 357 + n, 223);
  run(223, {{"Seq Play Mode", 422},
            {"Seq Direction", 423},
            {"Play Source", 424},
            {"Note Trig", 426},
            {"Seq Restart", 427},
            {"Paraphonic Seq", 428},
            {"Sync To Track 1", 429},
            {"Seq Scene Mode", 430},
            {"Seq Scene A Active", 431},
            {"Seq Scene B Active", 432},
            {"Seq Scene C Active", 433},
            {"Seq Scene D Active", 434}});
  // Taken before the name characters are added, so they stay out of the pad's menu but still take
  // part in breeding and morphing. Both counts are the last row's number, not the number of rows,
  // hence the loops with <=.
  GenUsablePar_Count = static_cast<std::int64_t>(GenPar_Inx.size()) - 1;
  for (int n = 1; n <= 20; ++n) AddRow("Name Char. " + std::to_string(n), 320 + n, 100);
  GenPar_Count = static_cast<std::int64_t>(GenPar_Inx.size()) - 1;
}

// These setters use at(), so a bad index throws before anything is written; the loops elsewhere
// index unchecked and rely on their own bounds.
void GeneratParClass::set_ButFilter(std::int64_t k, bool on) { GF_BUTSET.at(static_cast<std::size_t>(k)) = on; }
void GeneratParClass::set_ParFilter(std::int64_t row, bool on) {
  GF_FILTER.at(static_cast<std::size_t>(row)) = on;
}
void GeneratParClass::set_LayerFilter(std::int64_t layer, bool on) { LAY_F.at(static_cast<std::size_t>(layer)) = on; }

// Builds the menu from the table on each call. A group gets its submenu when its first row turns
// up, and later rows with the same code join it even when other groups lie between.
std::int64_t GeneratParClass::Pad_Pop(std::int64_t x, std::int64_t y) {
  // Tags are row + 1, so "NONE" (row -1) is tag 0 and a dismissed menu (-1) stays apart.
  MenuNode root = MenuNode::Submenu("");
  root.children.push_back(MenuNode::Item("NONE", 0));
  std::vector<std::int64_t> groups;
  for (std::int64_t r = 0; r <= GenUsablePar_Count && r <= GenPar_Count; ++r) {
    const std::int64_t code = GenPar_Group[static_cast<std::size_t>(r)];
    std::size_t g = 0;
    while (g < groups.size() && groups[g] != code) ++g;
    // Not found among the groups so far: the code and its submenu are added together, which keeps
    // groups[g] and root.children[g + 1] in step.
    if (g == groups.size()) {
      groups.push_back(code);
      root.children.push_back(MenuNode::Submenu(Generators_Module::ParGroupName(code)));
    }
    // Child 0 is "NONE", so submenus start at 1. Row 8 brings the third group met (217, 226, 220),
    // so g is 2 and the row goes under child 3 with tag 9.
    root.children[g + 1].children.push_back(
        MenuNode::Item(GenPar_Desc[static_cast<std::size_t>(r)], static_cast<int>(r + 1)));
  }
  PopupPlace place;
  place.atMouse = false;
  place.x = static_cast<int>(x);
  place.y = static_cast<int>(y);
  const int tag = Declaration_Module::PopUp(std::move(root), place);
  // Tag 9 gives back row 8 and tag 0 gives -1 for "NONE". A negative tag becomes 1000, which lies
  // beyond the last row and so cannot be mistaken for one.
  return tag < 0 ? kPadPopDismissed : tag - 1;
}

// ---------------------------------------------------------------- breeding

void GeneratParClass::Generate_P3(std::int64_t mode, std::int64_t bank1, std::int64_t prog1, std::int64_t bank2,
                                  std::int64_t prog2) {
  // Both parents whole and every range known before a kid is made.
  const P3_program &mom = WholeProgram(Declaration_Module::Slot(bank1, prog1), "Parent 1");
  const P3_program &dad = WholeProgram(Declaration_Module::Slot(bank2, prog2), "Parent 2");
  const std::vector<RowRange> ranges = Ranges(*this);
  // The values are copied out here, so the loop below works on these copies and no longer on the
  // parents' blocks.
  const std::vector<std::int64_t> parent[2] = {Values(mom), Values(dad)};
  IRandom &random = Random();

  std::array<Declaration_Module::ProgramRef, kKids> kids;
  std::vector<std::int64_t> kid;
  for (int i = 0; i < kKids; ++i) {
    // Each kid starts as a full copy of parent 1. Excluded rows and bytes that no row covers
    // therefore come from parent 1, whatever the mode.
    kid = parent[0];
    for (std::int64_t r = 0; r <= GenPar_Count; ++r) {
      if (GF_FILTER[static_cast<std::size_t>(r)] != 0) continue;
      const RowRange &range = ranges[static_cast<std::size_t>(r)];
      const std::int64_t e = range.inx;
      const std::int64_t m = parent[0][e], d = parent[1][e];
      // The value a mode without a case keeps; it is still clamped below.
      std::int64_t v = kid[e];
      switch (mode) {
      case kMix:
      // The choice is made afresh for each row, and a joined 16-bit parameter moves as one number,
      // so its two bytes cannot come from different parents.
      case kMutate: v = parent[random.Int(0, 1)][e]; break;
      // Kid 0 equals parent 1 and kid 127 parent 2 on the rows taking part, apart from clamping.
      // Going from 10 to 20, kid 64 adds floor(5.04) = 5 and gets 15; from 20 to 10 it adds
      // floor(-5.04) = -6 and gets 14.
      case kMorph: v = m + static_cast<std::int64_t>(std::floor(double(d - m) * (i / 127.0))); break;
      case kRandom: v = random.Int(static_cast<int>(range.min), static_cast<int>(range.max)); break;
      default: break;
      }
      // Inherited values are clamped too, so a parent's byte outside the catalogue's range is
      // pulled in unless its row is excluded.
      kid[e] = Clamp(v, range);
    }
    kids[static_cast<std::size_t>(i)] = ProgramOf(kid);
  }
  // Handed over only once all kids exist, so an exception above leaves the previous kids in place.
  for (int i = 0; i < kKids; ++i) Declaration_Module::MW_Kid[static_cast<std::size_t>(i)] = kids[i];
}

// ---------------------------------------------------------------- morph

void GeneratParClass::Morph_Function() {
  // Blends the rows taking part along a straight line and keeps A's value everywhere else. Both
  // programs and the ranges are checked before anything is computed.
  const P3_program &a = WholeProgram(MOM_P12, "Program A");
  const P3_program &b = WholeProgram(DAD_P12, "Program B");
  const std::vector<RowRange> ranges = Ranges(*this);
  const std::vector<std::int64_t> A = Values(a), B = Values(b);
  // One working copy serves all steps. That is sound because every row taking part is recomputed
  // from A and B at each step, never from the step before, so rounding does not build up.
  std::vector<std::int64_t> W = A;
  std::array<Declaration_Module::ProgramRef, kSteps> steps;
  for (int s = 0; s < kSteps; ++s) {
    const double f = s / 100.0;
    for (std::int64_t r = 0; r <= GenPar_Count; ++r) {
      if (GF_FILTER[static_cast<std::size_t>(r)] != 0) continue;
      const RowRange &range = ranges[static_cast<std::size_t>(r)];
      const std::int64_t n = range.inx;
      // Step 0 is A and step 100 is B, before clamping. From 20 to 10, step 33 gives 20 - 3.3 =
      // 16.7, which the cast cuts to 16.
      const double v = double(B[n] - A[n]) * f + double(A[n]);
      W[n] = Clamp(static_cast<std::int64_t>(v), range);
    }
    steps[static_cast<std::size_t>(s)] = ProgramOf(W);
  }
  for (int s = 0; s < kSteps; ++s) MorpherModule::Morphers[static_cast<std::size_t>(s)] = steps[s];
}

// ---------------------------------------------------------------- morph graph

void GeneratParClass::mh_InitializeMe(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
  // Must run before mh_SetParams, which divides the width stored here.
  mh_Left = left, mh_Top = top, mh_Width = width, mh_Height = height;
  static constexpr std::uint32_t kFirst[21] = {0xFFFFFF, 0x11EEE9, 0xEDCE96, 0xFF8000, 0xFFFF00, 0x00FFFF, 0x00FF40,
                                               0xFD93BB, 0xFF8040, 0xC0C0C0, 0x20B7FF, 0xFFA54A, 0x35FF35, 0xFF9DCE,
                                               0x9F9FFF, 0xC2BFF0, 0xF0F000, 0xCCCCFF, 0xDDEEEA, 0xC0C0C0, 0xC0C0C0};
  for (int i = 0; i <= 20; ++i) mh_Kolory[i] = kFirst[i];
  // Entries 21 to 31 repeat entries 1 to 11 of the list; entry 0 is not repeated.
  for (int i = 21; i <= 31; ++i) mh_Kolory[i] = kFirst[i - 20];
  // A ramp with equal red and green rising as blue falls: entry 32 is 0x4040C0 and entry 127 is
  // 0xFEFE02, each part staying within its byte. Entries from 128 on are not set here.
  for (std::uint32_t i = 32; i <= 127; ++i) mh_Kolory[i] = (2 * i) << 16 | (2 * i) << 8 | (256 - 2 * i);
}

bool GeneratParClass::mh_SetColumns(std::int64_t step) {
  // Every check comes before the lists are cleared, so a refused step leaves the graph as it was.
  if (step < 0 || step >= kSteps) return false;
  const auto &shown = MorpherModule::Morphers[static_cast<std::size_t>(step)];
  const Declaration_Module::ProgramRef *programs[3] = {&MOM_P12, &DAD_P12, &shown};
  for (const Declaration_Module::ProgramRef *p : programs)
    if (!*p || (*p)->Size() != static_cast<std::size_t>(kProgram)) return false;
  std::vector<RowRange> ranges;
  // Ranges reports a missing catalogue by throwing; here that becomes a plain false, while
  // breeding and morphing let it through.
  try {
    ranges = Ranges(*this);
  } catch (const std::logic_error &) {
    return false;
  }
  const Bytes *data[3] = {&MOM_P12->Block(), &DAD_P12->Block(), &shown->Block()};
  std::vector<std::int64_t> *lists[3] = {&mh_Par_MA, &mh_Par_DA, &mh_Par_RA};
  mh_Par_MA.clear(), mh_Par_DA.clear(), mh_Par_RA.clear(), mh_Par_G.clear();
  // Excluded rows add no column, so a column's number is not its row number. The four lists grow
  // together and stay the same length.
  for (std::int64_t r = 0; r <= GenPar_Count; ++r) {
    if (GF_FILTER[static_cast<std::size_t>(r)] != 0) continue;
    const RowRange &range = ranges[static_cast<std::size_t>(r)];
    const std::size_t n = static_cast<std::size_t>(range.inx);
    // Ranges has already found a definition for every row, so this pointer is not null.
    mh_Par_G.push_back(Zaz_2_Module::Par(static_cast<int>(n))->Group);
    for (int k = 0; k < 3; ++k) {
      const Bytes &d = *data[k];
      std::int64_t v = d[n];
      // Parameters whose maximum is below 128 are shown as stored; only larger ranges are scaled
      // down.
      if (range.max >= 128) {
        if (IsJoined(range.inx)) {
          // The whole 16-bit value on the graph's 0-127 scale.
          const std::int64_t high = ValueRanges::HighByteOf(range.inx);
          // Multiplying before the integer division keeps the precision: with a maximum of 1000, a
          // value of 300 gives 38100 / 1000 = 38. The limit of 127 catches stored values above the
          // maximum.
          v = std::min<std::int64_t>(127, (d[n] + 256 * std::int64_t(d[high])) * 127 / range.max);
        } else {
          // Halving maps a byte onto 0 to 127: 254 and 255 both give 127.
          v = static_cast<std::int64_t>(d[n] / 2.0);
        }
      }
      lists[k]->push_back(v);
    }
  }
  mh_SetParams();
  return true;
}

void GeneratParClass::mh_SetParams() {
  // With no columns this is -1. The spacer divides the width by the gaps, not the columns: 101
  // columns across 500 give 5. Fewer than two columns have no gap, so the test also avoids
  // dividing by zero.
  mh_Par_End = static_cast<std::int64_t>(mh_Par_MA.size()) - 1;
  mh_Spacer = mh_Par_End >= 1 ? static_cast<float>(double(mh_Width) / double(mh_Par_End)) : 0.f;
}

// ---------------------------------------------------------------- settings file

std::string GeneratParClass::SettingsFileName(std::int64_t code) {
  if (code == kGenerator) return "soundGen.prfn";
  if (code == kMorpher) return "soundMorph.prfn";
  return {};
}

// The block is laid out as row flags from 0, switches from 1000, the pad record from 2000 and, in
// the longer form, parent slots from 2100. The size test comes first, so a refused file changes
// nothing, and an empty one is refused this way too.
bool GeneratParClass::Load_Settings_Block(std::int64_t code, const Bytes &file) {
  if (SettingsFileName(code).empty() || file.size() < static_cast<std::size_t>(kSettingsSize)) return false;
  // Only flags of existing rows are taken; those beyond the table keep their value in memory.
  for (std::int64_t r = 0; r <= GenPar_Count && r < kBlock; ++r) GF_FILTER[r] = file[r];
  for (int k = 0; k < kSwitchesRead; ++k) GF_BUTSET[k] = file[kBlock + k];
  for (int k = 0; k < kRecord; ++k) GF_PADSET[k] = file[2 * kBlock + k];
  // Without the slots, default_MOMDAD decides. It is empty in this class, so the parent slots then
  // keep what they held unless a derived class fills them.
  if (file.size() >= static_cast<std::size_t>(kSettingsWithSlots))
    for (int k = 0; k < kRecord; ++k) GF_MOMDAD[k] = file[kSettingsSize + k];
  else
    default_MOMDAD(code);
  return true;
}

// Writes 1000 + 1000 + 100 = 2100 bytes in the order Load_Settings_Block reads. GF_MOMDAD is not
// among them, so parent slots are read from a longer file but not saved again.
Bytes GeneratParClass::Settings_Block() const {
  Bytes out;
  out.reserve(kSettingsSize);
  out.insert(out.end(), GF_FILTER.begin(), GF_FILTER.end());
  out.insert(out.end(), GF_BUTSET.begin(), GF_BUTSET.end());
  out.insert(out.end(), GF_PADSET.begin(), GF_PADSET.end());
  return out;
}

// The caller must supply 2100 readable bytes. All 2000 flags are tested, including those that
// loading passes over.
bool GeneratParClass::SettingsRead(const std::uint8_t *block) {
  for (int i = 0; i < 2 * kBlock; ++i)
    if (block[i] > 1) return false;
  return PadPresetClass::RecordReads(block + 2 * kBlock);
}

bool GeneratParClass::SlotsRead(const std::uint8_t *record) {
  // The name (0-59) and the six fields may hold anything; the bytes between
  // the fields are zero, and byte 99 holds the panel code of the last write.
  for (const auto &[from, to] : {std::pair{62, 70}, std::pair{72, 80}, std::pair{81, 90}, std::pair{91, 99}})
    for (int b = from; b < to; ++b)
      if (record[b] != 0) return false;
  return record[99] == 0 || record[99] == kGenerator || record[99] == kMorpher;
}

// An empty answer from Read fails the size test in Load_Settings_Block, so a missing or refused
// file ends as false with the panel unchanged, and FileReport carries any message.
bool GeneratParClass::File_Load_Instance(std::int64_t code) {
  const std::string name = SettingsFileName(code);
  if (name.empty()) return false;
  return Load_Settings_Block(code, GeneratorFiles::Read(name, GeneratorFiles::PanelForm(),
                                                        code == kGenerator ? "generator settings file"
                                                                           : "morpher settings file",
                                                        "the panel keeps the settings it has", "the panel",
                                                        FileReport));
}

bool GeneratParClass::File_Save_Instance(std::int64_t code) {
  const std::string name = SettingsFileName(code);
  if (name.empty()) return false;
  return GeneratorFiles::Save(name, Settings_Block());
}

// ---------------------------------------------------------------- parent slots

void GeneratParClass::default_MOMDAD(std::int64_t) {}

// The record keeps its fields at fixed offsets: bank and program of parent 1 at 60 and 61, of
// parent 2 at 70 and 71, fun at 80, perc at 90. SlotsRead relies on the gaps between them, so a
// new field there would need its ranges changed.
std::int64_t GeneratParClass::get_MOMDAD_BN_mom() const { return GF_MOMDAD[60]; }
std::int64_t GeneratParClass::get_MOMDAD_PR_mom() const { return GF_MOMDAD[61]; }
std::int64_t GeneratParClass::get_MOMDAD_BN_dad() const { return GF_MOMDAD[70]; }
std::int64_t GeneratParClass::get_MOMDAD_PR_dad() const { return GF_MOMDAD[71]; }
std::int64_t GeneratParClass::get_MOMDAD_fun() const { return GF_MOMDAD[80]; }
std::int64_t GeneratParClass::get_MOMDAD_perc() const { return GF_MOMDAD[90]; }

// The name ends at its last byte that is not zero, so the padding is dropped but a zero inside the
// name is kept. An all-zero name gives an empty string.
std::string GeneratParClass::get_MOMDAD_name() const {
  int last = -1;
  for (int b = 0; b < 60; ++b)
    if (GF_MOMDAD[b] != 0) last = b;
  return std::string(GF_MOMDAD.begin(), GF_MOMDAD.begin() + (last + 1));
}

namespace {
// Keeps the low 8 bits only: 256 is stored as 0 and -1 as 255, and the getters return what was
// stored.
void Put(GeneratParClass::Record &r, int at, std::int64_t v) { r[at] = static_cast<std::uint8_t>(v & 0xFF); }
} // namespace

// For this and the other setters code 0 means no panel, and the call does nothing. Any other code
// is noted in byte 99, where SlotsRead accepts only 0, 77 and 88.
void GeneratParClass::set_MOMDAD_mom(std::int64_t code, std::int64_t bank, std::int64_t program) {
  if (code == 0) return;
  Put(GF_MOMDAD, 99, code), Put(GF_MOMDAD, 60, bank), Put(GF_MOMDAD, 61, program);
}
void GeneratParClass::set_MOMDAD_dad(std::int64_t code, std::int64_t bank, std::int64_t program) {
  if (code == 0) return;
  Put(GF_MOMDAD, 99, code), Put(GF_MOMDAD, 70, bank), Put(GF_MOMDAD, 71, program);
}
void GeneratParClass::set_MOMDAD_fun(std::int64_t code, std::int64_t fun) {
  if (code == 0) return;
  Put(GF_MOMDAD, 99, code), Put(GF_MOMDAD, 80, fun);
}
void GeneratParClass::set_MOMDAD_perc(std::int64_t code, std::int64_t perc) {
  if (code == 0) return;
  Put(GF_MOMDAD, 99, code), Put(GF_MOMDAD, 90, perc);
}
void GeneratParClass::set_MOMDAD_name(std::int64_t code, const std::string &name) {
  if (code == 0) return;
  Put(GF_MOMDAD, 99, code);
  // Cuts a name after 60 bytes and fills the rest with zeros, so that a shorter name leaves no
  // tail of the one before.
  for (std::size_t b = 0; b < 60; ++b) GF_MOMDAD[b] = b < name.size() ? static_cast<std::uint8_t>(name[b]) : 0;
}
void GeneratParClass::set_MOMDAD(std::int64_t code, const std::string &name, std::int64_t bankMom,
                                 std::int64_t progMom, std::int64_t bankDad, std::int64_t progDad, std::int64_t fun,
                                 std::int64_t perc) {
  if (code == 0) return;
  // Also writes byte 99, which is why the code is not stored again here.
  set_MOMDAD_name(code, name);
  Put(GF_MOMDAD, 60, bankMom), Put(GF_MOMDAD, 61, progMom), Put(GF_MOMDAD, 70, bankDad);
  Put(GF_MOMDAD, 71, progDad), Put(GF_MOMDAD, 80, fun), Put(GF_MOMDAD, 90, perc);
}

// ---------------------------------------------------------------- modules

namespace Generators_Module {
// Pad_Pop titles its submenus with these, so a new code in the table needs a case here or its
// submenu has no title. Codes 204 and 224 have names although no row uses them.
std::string ParGroupName(std::int64_t code) {
  switch (code) {
  case 100: return "PROGRAM NAME";
  case 201: return "ARP";
  case 202: return "ENVELOPE AUX 1";
  case 203: return "ENVELOPE AUX 2";
  case 204: return "CATEGORY";
  case 205: return "CLOCK";
  case 206: return "EXTERNAL IN";
  case 207: return "FEEDBACK";
  case 208: return "FILTER ENVELOPE";
  case 209: return "FILTER";
  case 210: return "EFFECT 1";
  case 211: return "EFFECT 2";
  case 212: return "GLIDE";
  case 213: return "LFO 1";
  case 214: return "LFO 2";
  case 215: return "LFO 3";
  case 216: return "MISCELLANEOUS";
  case 217: return "MIXER";
  case 218: return "MODS  1- 16";
  case 219: return "MODS  17- 32";
  case 220: return "OSCILLATOR 1";
  case 221: return "OSCILLATOR 2";
  case 222: return "OSCILLATOR 3";
  case 223: return "SEQ SETTINGS";
  case 224: return "SEQUENCER";
  case 225: return "VC AMPLIFIER";
  case 226: return "VOLUME";
  default: return {};
  }
}
} // namespace Generators_Module

namespace MorpherModule {
std::array<Declaration_Module::ProgramRef, 128> Morphers;
void Reset() {
  // Drops only this array's hold; a program still held elsewhere lives on.
  for (auto &m : Morphers) m.reset();
}
} // namespace MorpherModule

namespace GeneratorFiles {
namespace {
// Held inside a function so that the object is built at first use, whatever order the program's
// globals are initialised in. An empty function means that the application's own service is used.
LoadBin &Loader() {
  static LoadBin load;
  return load;
}
SaveBin &Saver() {
  static SaveBin save;
  return save;
}
} // namespace

void SetStore(LoadBin load, SaveBin save) {
  Loader() = std::move(load);
  Saver() = std::move(save);
}

Bytes Load(const std::string &name) {
  return Loader() ? Loader()(name) : App::Preference_File_Load_Bin(name);
}

// Tells what can be taken without copying any bytes. A count of 0 with a problem set is a refusal.
Taken Take(const Bytes &content, const Form &form) {
  Taken t;
  const std::size_t n = content.size(), size = form.size;
  const std::string bytes = std::to_string(size);
  const auto count = [](std::size_t k) { return std::to_string(k) + (k == 1 ? " byte" : " bytes"); };
  // The right length is enough: the content is not tested with reads, so odd values in such a file
  // are still taken.
  if (n == size) {
    t.count = n;
    return t;
  }
  if (n < size) {
    t.problem = "it holds " + count(n) + ", fewer than the " + bytes + " it is written with";
    return t;
  }
  // The form stands at the file's start, with bytes after it, or after its
  // first bytes: taken from the one place that reads as the form. Where both
  // or neither do, a file of the longer form's size whose last bytes read as
  // that form is that form, read from its start as it has always been read.
  const std::size_t extra = n - size;
  // The size test comes first, so longerReads is only called when all its bytes are there. For the
  // panels this asks whether a 2200-byte file ends in 100 bytes that read as parent slots.
  const bool longer = form.longer > size && n == form.longer && form.longerReads(content.data() + size);
  // From here the file is longer than the form, so both the first and the last `size` bytes exist.
  // With firstOnly neither place is tested.
  bool fromStart = form.firstOnly || form.reads(content.data());
  bool afterSurplus = !form.firstOnly && form.reads(content.data() + extra);
  // The longer form only breaks a tie. If the last 2100 bytes alone read as settings, they win
  // even in a 2200-byte file.
  if (fromStart == afterSurplus && longer) fromStart = true, afterSurplus = false;
  if (fromStart == afterSurplus) {
    const std::string places = "its first " + bytes + (fromStart ? " and " : " nor ") + "its last " + bytes;
    t.problem = "it holds " + count(extra) + " more than the " + bytes + " it is written with, and " +
                (fromStart ? "both " + places + " read as what the editor writes, so where they stand cannot be told"
                           : "neither " + places + " read as what the editor writes");
    return t;
  }
  // Surplus in front: a 2107-byte panel file is taken from byte 7 to its end.
  if (afterSurplus) {
    t.from = extra;
    t.count = size;
    t.how = "holds more than the " + bytes + " bytes the editor writes";
    t.leftOut = VOD_FileL_Module::LeftOut(extra, "before its last " + bytes);
    return t;
  }
  // From its start: the longer form's bytes too, wherever the file holds them.
  t.count = form.longer > size && n >= form.longer ? form.longer : size;
  // For the panels, 2150 bytes give a count of 2100 with 50 left out, and 2300 give 2200 with 100
  // left out. The last byte's number is one less than the count, here 2099 or 2199.
  const std::string last = std::to_string(t.count - 1);
  // The file is exactly the longer form, so nothing is left out, but the user is told that the
  // extra part will be lost at the next save.
  if (longer) {
    t.how = "is of a longer form than the " + bytes + " bytes written now";
    t.leftOut = "its bytes " + bytes + " to " + last + " are read, but not written back";
    return t;
  }
  t.how = "holds more than the " + bytes + " bytes the editor writes";
  // Both clauses can apply, as with 2300 bytes: the slots are read but not written back, and the
  // final 100 bytes are not read at all.
  std::vector<std::string> told;
  if (t.count > size)
    told.push_back("its bytes " + bytes + " to " + last + " are read as those of its longer form, but not written back");
  if (n > t.count) told.push_back(VOD_FileL_Module::LeftOut(n - t.count, "after its first " + std::to_string(t.count)));
  t.leftOut = VOD_FileL_Module::Clauses(told);
  return t;
}

// The last field leaves firstOnly off, so a longer panel file is tested at both ends.
Form PanelForm() {
  return {GeneratParClass::kSettingsSize, GeneratParClass::SettingsRead, GeneratParClass::kSettingsWithSlots,
          GeneratParClass::SlotsRead, false};
}

Bytes Read(const std::string &name, const Form &form, const std::string &what, const std::string &instead,
           const std::string &holder, std::string &told) {
  told.clear();
  // A store set by SetStore hands over its bytes raw: Take is not applied and no message is made.
  if (Loader()) return Loader()(name);
  Taken taken;
  // The rule's functions refer to the local `taken` and to `form`, so the rule must not be kept
  // beyond this call. The first one fills `taken`; the later ones only report from it and mean
  // nothing until it has run.
  const VOD_FileL_Module::StoreRule rule{
      what,
      [&taken, &form](const Bytes &content) {
        taken = Take(content, form);
        return taken.problem;
      },
      [&taken](const Bytes &) { return taken.leftOut; }, instead, holder,
      [&taken](const Bytes &) { return taken.how; }};
  const std::optional<Bytes> content = App::Preference_File_Read_Bin(name, rule, told);
  // The count is tested as well as the content, since content can be there with nothing taken from
  // it, as with an empty result.
  if (!content || taken.count == 0) return {};
  // Only the slice that Take chose is passed on, so the caller sees the form starting at byte 0
  // even when the file had surplus in front.
  const auto from = content->begin() + static_cast<std::ptrdiff_t>(taken.from);
  return Bytes(from, from + static_cast<std::ptrdiff_t>(taken.count));
}

bool Save(const std::string &name, const Bytes &block) {
  return Saver() ? Saver()(name, block) : App::Preference_File_Save_Bin(name, block);
}
} // namespace GeneratorFiles

} // namespace vez3
