/*
 * Checks the parameter catalogue that Load_P12_Parameters() builds in global tables: ParV with one
 * definition per program byte, PAMP leading from an NRPN back to its offset, and the group names.
 * Offsets 0 to 444 hold parameters, reserved bytes and gaps, and those from 445 on are sequencer
 * bytes whose captions are worked out from the offset. The tests combine whole-table counts,
 * sample rows and layout formulas, so a slip in one entry shows up in at least one of them. The
 * last part covers the separate table of global settings and the background tiles. The load has to
 * run before the tables are read, which the fixture does once for the suite.
 */
#include "core/params/Catalogue.h"
#include "core/globals/VirMainCont.h"
#include "core/params/GlobalTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vez3;
using Zaz_2_Module::ParV;
using Zaz_2_Module::PAMP;

namespace {

class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Zaz_2_Module::Load_P12_Parameters(); }
    // at() throws on a bad offset, so a wrong index fails the test instead of reading outside the
    // table.
    static const ParamDef &P(int i) { return ParV.at(static_cast<std::size_t>(i)); }
};

// Offsets 0-444 that are neither defined nor reserved.
std::set<int> ExpectedUndefined() {
    std::set<int> s;
    // Both ends belong to a range. Together the ranges below give 153 offsets.
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i)
            s.insert(i);
    };
    range(6, 8), range(30, 38), range(53, 53), range(61, 62), range(65, 65), range(78, 79);
    range(88, 89), range(117, 125), range(158, 165), range(232, 263), range(297, 297);
    range(304, 319), range(342, 346), range(353, 356), range(374, 389), range(391, 421);
    range(425, 425), range(435, 444);
    return s;
}

} // namespace

TEST_F(Catalogue, HoldsOneDefinitionPerProgramByte) {
    ASSERT_EQ(ParV.size(), 4096u);
    // Par() answers null outside 0 to 4095, so callers with an unchecked offset have to test the
    // result.
    EXPECT_EQ(Zaz_2_Module::Par(4096), nullptr);
    EXPECT_EQ(Zaz_2_Module::Par(-1), nullptr);
    for (int i = 0; i < 4096; ++i) {
        const ParamDef &p = P(i);
        // Gaps keep xIndex 0, so the index is compared just for entries that were filled in.
        // Offset 320 has neither a kind nor a group and must be named separately.
        if (p.CntType != CntKind::None || p.Group != 0 || i == 320) {
            EXPECT_EQ(p.xIndex, i) << i;
        }
        EXPECT_LE(p.Min, p.Max) << i;
        EXPECT_GE(p.NRPN, 0) << i;
        EXPECT_LE(p.NRPN, 4095) << i;
    }
}

TEST_F(Catalogue, CountsPerGroupAndKind) {
    // The maps are compared whole, so an unexpected group or kind fails the test just as a wrong
    // count does.
    std::map<int, int> perGroup, perKind;
    for (const ParamDef &p : ParV)
        if (p.CntType != CntKind::None) {
            ++perGroup[p.Group];
            ++perKind[p.CntType];
            EXPECT_FALSE(p.Caption.empty()) << p.xIndex;
        }
    // These counts add up to 270, as do the kinds below. With the 153 gaps and the 22 reserved
    // bytes from 320 to 341 they account for all 445 offsets before the sequencer bytes.
    const std::map<int, int> groups = {{1, 24}, {2, 11}, {3, 7},   {4, 8},   {5, 3},  {6, 8},
                                       {7, 8},  {8, 9},  {9, 9},   {10, 8},  {11, 8}, {12, 27},
                                       {13, 48}, {14, 48}, {15, 8}, {16, 6}, {17, 30}};
    EXPECT_EQ(perGroup, groups);
    const std::map<int, int> kinds = {{0, 110}, {1, 14}, {3, 113}, {9, 3}, {101, 30}};
    EXPECT_EQ(perKind, kinds);
}

TEST_F(Catalogue, BytesWithoutDefinitionAreInertAndHidden) {
    std::set<int> undefined;
    for (int i = 0; i < 445; ++i)
        if (P(i).CntType == CntKind::None && P(i).Group == 0 && i != 320)
            undefined.insert(i);
    EXPECT_EQ(undefined, ExpectedUndefined());
    EXPECT_EQ(undefined.size(), 153u);
    for (int i : undefined) {
        EXPECT_EQ(P(i).xIndex, 0) << i;
        EXPECT_TRUE(P(i).Caption.empty()) << i;
        EXPECT_EQ(P(i).Max, 0) << i;
        EXPECT_FALSE(P(i).Visible) << i;
        // Even a gap carries its own offset as its NRPN, so a zeroed entry is not enough here.
        EXPECT_EQ(P(i).NRPN, i) << i;
    }
}

TEST_F(Catalogue, ReservedBytes) {
    EXPECT_EQ(P(320).Group, 0);
    EXPECT_EQ(P(320).Caption, "---M_SOUND_VERSION");
    EXPECT_EQ(P(320).Max, 0);
    for (int i = 321; i <= 340; ++i) {
        EXPECT_EQ(P(i).Group, 100);
        // Characters count from 1: offset 321 is character 1 and offset 340 is character 20.
        EXPECT_EQ(P(i).Caption, "Name Char " + std::to_string(i - 320));
        EXPECT_EQ(P(i).Min, 20);
        EXPECT_EQ(P(i).Max, 127);
        EXPECT_EQ(P(i).CntType, CntKind::None);
        EXPECT_FALSE(P(i).Visible);
    }
    EXPECT_EQ(P(340).Caption, "Name Char 20");
    EXPECT_EQ(P(341).Group, 204);
    EXPECT_EQ(P(341).Caption, "Category");
    EXPECT_EQ(P(341).Max, 127);
    EXPECT_EQ(P(341).NRPN, 341);
}

TEST_F(Catalogue, SequencerStepBytes) {
    for (int i = 445; i < 4096; ++i) {
        EXPECT_EQ(P(i).Group, 18);
        EXPECT_EQ(P(i).xIndex, i);
        EXPECT_TRUE(P(i).Caption.empty());
        EXPECT_EQ(P(i).CntType, CntKind::None);
        EXPECT_EQ(P(i).Max, 0);
    }
    // The stored Caption of a sequencer byte is empty, and getCaption() supplies the text that
    // belongs to the offset. For an ordinary parameter it gives the stored caption.
    EXPECT_EQ(P(445).getCaption(), "Seq A 1 Reset");
    EXPECT_EQ(P(0).getCaption(), "OCTAVE");
}

TEST_F(Catalogue, NrpnMap) {
    // Offset 301 is the one entry whose NRPN differs from its offset. The gap at 316 has NRPN 316
    // as well, so PAMP[316] must lead to 301, the entry with a real definition, and PAMP[301] is
    // left at 0.
    EXPECT_EQ(P(301).NRPN, 316);
    EXPECT_EQ(PAMP[316], 301);
    EXPECT_EQ(PAMP[301], 0);
    EXPECT_EQ(PAMP[0], 0);
    // PAMP has a place beyond the last program byte, and it stays 0.
    EXPECT_EQ(PAMP[4096], 0);
    for (int n = 1; n < 4096; ++n)
        if (n != 301 && n != 316) {
            EXPECT_EQ(PAMP[static_cast<std::size_t>(n)], n) << n;
        }
    for (int i = 0; i < 4096; ++i)
        if (i != 301) {
            EXPECT_EQ(P(i).NRPN, i) << i;
        }
}

TEST_F(Catalogue, DefinitionsKeepTheTablesValues) {
    struct Row {
        int i, group;
        const char *caption;
        int left, top, width, height, min, max, kind, param;
    };
    // Tops are the stored values, 16 pixels above the tables' values.
    const Row rows[] = {
        {0, 1, "OCTAVE", 4, 4, 82, 76, 0, 4, 9, 223},
        {2, 1, "OCTAVE", 4, 164, 82, 94, 0, 4, 9, 223},
        {3, 1, "PITCH", 80, 30, 78, 65, 0, 1400, 3, 224},
        {9, 1, "SHAPE", 158, 30, 78, 65, 0, 255, 3, 21},
        {11, 1, "SHAPE", 158, 217, 78, 38, 0, 69, 0, 767},
        {29, 1, "LOW FREQ", 314, 197, 66, 38, 0, 1, 101, 12},
        {52, 4, "CUTOFF", 90, 60, 80, 100, 0, 1023, 3, 0},
        {60, 4, "LADDER RES COMP", 10, 237, 150, 24, 0, 1, 1, 0},
        {66, 5, "AMOUNT", 20, 110, 66, 65, 0, 254, 3, 21},
        {68, 16, "DISTORTION", 88, 190, 72, 65, 0, 127, 3, 0},
        {81, 11, "TYPE", 20, 104, 100, 38, 0, 9, 0, 401},
        {90, 12, "FREQUENCY", 12, 152, 72, 65, 0, 255, 3, 0},
        {127, 6, "AMOUNT", 394, 104, 65, 65, 0, 127, 3, 0},
        {141, 9, "ATTACK", 122, 104, 65, 65, 0, 127, 3, 0},
        {167, 9, "DESTINATION", 21, 40, 120, 38, 0, 171, 0, 7},
        {183, 13, "SOURCE", 842, 284, 100, 38, 0, 46, 0, 17},
        {216, 14, "AMOUNT", 36, 156, 63, 65, 0, 254, 3, 21},
        {295, 14, "DESTINATION", 842, 334, 100, 38, 0, 172, 0, 7},
        {296, 2, "PAN", 220, 110, 72, 65, 0, 127, 3, 0},
        {298, 15, "BPM", 6, 30, 70, 65, 30, 250, 3, 6},
        {301, 3, "GATE SOURCE", 42, 110, 90, 38, 0, 1, 0, 24},
        {373, 17, "SEQ DESTINATION 16", 20, 494, 120, 20, 0, 171, 0, 77},
        {390, 17, "SEQ LENGTH", 80, 80, 70, 24, 1, 64, 0, 31},
        {434, 17, "SEQ SCENE D ACTIVE", 118, 90, 24, 24, 0, 1, 101, 0},
    };
    for (const Row &r : rows) {
        const ParamDef &p = P(r.i);
        // Adds the offset to each failure message below, since the comparisons themselves don't
        // show which row they belong to.
        SCOPED_TRACE(r.i);
        EXPECT_EQ(p.xIndex, r.i);
        EXPECT_EQ(p.Group, r.group);
        EXPECT_EQ(p.Caption, r.caption);
        EXPECT_EQ(p.Left, r.left);
        EXPECT_EQ(p.Top, r.top);
        EXPECT_EQ(p.Width, r.width);
        EXPECT_EQ(p.Height, r.height);
        EXPECT_EQ(p.Min, r.min);
        EXPECT_EQ(p.Max, r.max);
        EXPECT_EQ(p.CntType, r.kind);
        EXPECT_EQ(p.Param, r.param);
    }
}

TEST_F(Catalogue, VisibilityAndCaptionFlags) {
    std::set<int> hidden, noCap;
    for (int i = 0; i < 445; ++i) {
        if (P(i).CntType != CntKind::None && !P(i).Visible)
            hidden.insert(i);
        if (P(i).NoCap)
            noCap.insert(i);
    }
    // The two hidden parameters are the same setting of both effects, ten bytes apart.
    EXPECT_EQ(hidden, (std::set<int>{77, 87}));
    std::set<int> expected = {390, 430, 431, 432, 433, 434};
    // The run of sixteen ends at 373, the offset captioned "SEQ DESTINATION 16".
    for (int i = 358; i <= 373; ++i)
        expected.insert(i);
    EXPECT_EQ(noCap, expected);
}

TEST_F(Catalogue, GroupNames) {
    EXPECT_EQ(Zaz_2_Module::GrpName[1], "OSCILLATORS");
    EXPECT_EQ(Zaz_2_Module::GrpName[6], "VOLTAGE CONTROLLED AMPLIFIER");
    EXPECT_EQ(Zaz_2_Module::GrpName[15], "ARP");
    EXPECT_EQ(Zaz_2_Module::GrpNameS[15], "ARP");
    EXPECT_EQ(Zaz_2_Module::GrpName[17], "SEQUENCER");
    // Group 18, the step bytes, has the same long name as group 17.
    EXPECT_EQ(Zaz_2_Module::GrpName[18], "SEQUENCER");
    EXPECT_EQ(Zaz_2_Module::GrpNameS[17], "SQS");
    EXPECT_EQ(Zaz_2_Module::GrpNameS[13], "MOD");
    // Groups 13 and 14 are the two modulation panels and share one short name.
    EXPECT_EQ(Zaz_2_Module::GrpNameS[14], "MOD");
    EXPECT_EQ(Zaz_2_Module::GrpNameS[10], "FX 1");
    EXPECT_TRUE(Zaz_2_Module::GrpName[0].empty());
    EXPECT_TRUE(Zaz_2_Module::GrpName[19].empty());
    EXPECT_TRUE(Zaz_2_Module::GrpNameS[0].empty());
    for (int g = 1; g <= 18; ++g)
        EXPECT_FALSE(Zaz_2_Module::GrpNameS[static_cast<std::size_t>(g)].empty()) << g;
}

TEST_F(Catalogue, RebuildGivesTheSameCatalogue) {
    // Copies, because the second load writes to the same global tables. A load that appended
    // entries, or moved Top up by 16 pixels once more, would differ from them.
    const std::vector<ParamDef> before = ParV;
    const auto map = PAMP;
    Zaz_2_Module::Load_P12_Parameters();
    ASSERT_EQ(ParV.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ParV[i].Caption, before[i].Caption);
        EXPECT_EQ(ParV[i].Top, before[i].Top);
        EXPECT_EQ(ParV[i].NoCap, before[i].NoCap);
    }
    EXPECT_EQ(PAMP, map);
}

TEST(SeqTrackCap, CaptionsByOffset) {
    struct Case {
        int offset;
        const char *caption;
    };
    // A block is 57 rows of 16 bytes, 912 in all: one row of Reset, two each of RestFlags,
    // TieFlags, GateLenOverrideFlags and Ratchet, then sixteen each for P1, P2 and P3. So block B
    // starts at 445 + 912 = 1357, and offset 892 is 47 bytes into P2: row 3, step 16. The spacing
    // is part of the expected text, including the double blank before the track and the trailing
    // blank of track 4 in P2. The four blocks end at 4092, and the three bytes left over show
    // their plain number.
    const Case cases[] = {
        {445, "Seq A 1 Reset"},
        {460, "Seq A 16 Reset"},
        {461, "Seq A 1 RestFlags_1"},
        {477, "Seq A 1 RestFlags_9"},
        {493, "Seq A 1 TieFlags_1"},
        {524, "Seq A 16 TieFlags_9"},
        {525, "Seq A 1 GateLenOverrideFlags_1"},
        {556, "Seq A 16 GateLenOverrideFlags_9"},
        {557, "Seq A 12 Ratchet_11"},
        {572, "Seq A 12 Ratchet_116"},
        {573, "Seq A 34 Ratchet_1"},
        {588, "Seq A 34 Ratchet_16"},
        {589, "Seq A  1 Step 1 P1"},
        {844, "Seq A  16 Step 16 P1"},
        {845, "Seq A  1 Step 1 P2"},
        {892, "Seq A  3 Step 16 P2"},
        {893, "Seq A  4 Step 1 P2 "},
        {908, "Seq A  4 Step 16 P2 "},
        {909, "Seq A  5 Step 1 P2"},
        {1101, "Seq A  1 Step 1 P3"},
        {1356, "Seq A  16 Step 16 P3"},
        {1357, "Seq B 1 Reset"},
        {2268, "Seq B  16 Step 16 P3"},
        {2269, "Seq C 1 Reset"},
        {3181, "Seq D 1 Reset"},
        {4092, "Seq D  16 Step 16 P3"},
        {4093, "4093"},
        {4095, "4095"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VEZ3_Module::Seq_Track_Cap(c.offset), c.caption) << c.offset;
}

TEST(SeqTrackCap, RowCaptionsOfTheRawList) {
    // 228 rows of 16 bytes, 57 per block.
    EXPECT_EQ(VEZ3_Module::Seq_Track_Cap(445 + 16 * 1), "Seq A 1 RestFlags_1");
    // Row 56 is the last of block A: it starts at 445 + 896 = 1341, which is step 1 of track 16 in
    // P3. One row further block B begins.
    EXPECT_EQ(VEZ3_Module::Seq_Track_Cap(445 + 16 * 56), "Seq A  16 Step 1 P3");
    EXPECT_EQ(VEZ3_Module::Seq_Track_Cap(445 + 16 * 57), "Seq B 1 Reset");
    EXPECT_EQ(VEZ3_Module::Seq_Track_Cap(445 + 16 * 227), "Seq D  16 Step 1 P3");
}

TEST(GlobalTable, FortyFourSettingsOfGroup77) {
    Zaz_2_Module::Load_P12_Parameters();
    // Eight single gaps and the 49 places from 52 to 100 are undefined, which leaves 101 - 57 = 44
    // settings.
    const std::set<int> undefined = [] {
        std::set<int> s = {0, 8, 16, 23, 24, 32, 40, 48};
        for (int i = 52; i <= 100; ++i)
            s.insert(i);
        return s;
    }();
    int defined = 0;
    std::set<int> nrpns, dontChange;
    for (int i = 0; i <= 100; ++i) {
        // The table holds pointers, and the dereference needs an object at every index from 0 to
        // 100, the undefined ones included.
        const MainDef &d = *Global_Module::MprV[static_cast<std::size_t>(i)];
        if (undefined.count(i)) {
            EXPECT_EQ(d.Group, 0) << i;
            EXPECT_FALSE(d.Visible) << i;
            continue;
        }
        ++defined;
        EXPECT_EQ(d.Group, 77) << i;
        EXPECT_EQ(d.xIndex, i);
        EXPECT_TRUE(d.Visible);
        EXPECT_LE(d.Min, d.Max);
        EXPECT_FALSE(d.Caption.empty());
        nrpns.insert(d.NRPN);
        if (d.DontChange)
            dontChange.insert(i);
    }
    EXPECT_EQ(defined, 44);
    // As many different NRPNs as settings means that no two settings share one. The span from 4096
    // to 4140 has 45 numbers, and 4111 is the one left out.
    EXPECT_EQ(nrpns.size(), 44u);
    EXPECT_EQ(*nrpns.begin(), 4096);
    EXPECT_EQ(*nrpns.rbegin(), 4140);
    EXPECT_EQ(nrpns.count(4111), 0u);
    EXPECT_EQ(dontChange, (std::set<int>{9, 10, 11, 12}));
    EXPECT_EQ(Global_Module::MprV[1]->Caption, "Coarse");
    EXPECT_EQ(Global_Module::MprV[1]->NRPN, 4097);
    // Settings 1 and 2 have their NRPNs crossed over, so an NRPN can't be had by adding 4096 to
    // the index.
    EXPECT_EQ(Global_Module::MprV[2]->NRPN, 4096);
    EXPECT_EQ(Global_Module::MprV[11]->Caption, "MIDI SysEx Enable");
    EXPECT_EQ(Global_Module::MprV[11]->Left, 250);
    EXPECT_EQ(Global_Module::MprV[11]->Top, 115);
    EXPECT_EQ(Global_Module::MprV[26]->Caption, "Foot Sw. Function:");
}

TEST(GlobalTable, IgnoresDefinitionWithoutSize) {
    MainDef d;
    // Group 77 is passed in, yet the object keeps group 0 and stays hidden: the whole definition
    // is dropped, not just its size.
    d.InitializeMe(5, 77, "X", 1, 1, 0, 10, 0, 1, 1, 4100);
    EXPECT_EQ(d.Group, 0);
    EXPECT_FALSE(d.Visible);
}

TEST(GlobalTable, BackgroundTiles) {
    using Tiles = std::vector<std::pair<int, int>>;
    // Tiles start every 100 pixels, and a start equal to the width or height still counts. A width
    // of 250 gives 0, 100 and 200, a height of 150 gives 0 and 100, so 3 * 2 = 6. The pairs run
    // down one column before moving to the next.
    EXPECT_EQ(Zaz_2_Module::BackGroundTiles(250, 150).size(), 6u);
    EXPECT_EQ(Zaz_2_Module::BackGroundTiles(200, 100),
              (Tiles{{0, 0}, {0, 100}, {100, 0}, {100, 100}, {200, 0}, {200, 100}}));
    EXPECT_EQ(Zaz_2_Module::BackGroundTiles(0, 0), (Tiles{{0, 0}}));
}

TEST_F(Catalogue, RepeatedSectionsFollowTheirLayout) {
    // Modulation slots: eight columns 118 apart, two rows 228 apart, on two panels.
    for (int k = 1; k <= 32; ++k) {
        SCOPED_TRACE(k);
        // k counts slots from 1 and p is the place on its panel from 0. Slot 16 has p = 15, so
        // column 7 and row 1: its source stands at left 16 + 118 * 7 = 842 and top 72 + 228 - 16 =
        // 284. Slot 17 starts again at column 0, row 0 on the second panel.
        const int group = k <= 16 ? 13 : 14, p = (k - 1) % 16, c = p % 8, r = p / 8;
        const ParamDef &src = P(167 + k), &amt = P(199 + k), &dst = P(263 + k);
        EXPECT_EQ(src.Group, group);
        EXPECT_EQ(amt.Group, group);
        EXPECT_EQ(dst.Group, group);
        EXPECT_EQ(src.Left, 16 + 118 * c);
        // Adding 16 turns the stored top back into the value of the layout.
        EXPECT_EQ(src.Top + 16, 72 + 228 * r);
        EXPECT_EQ(amt.Left, 36 + 118 * c);
        EXPECT_EQ(amt.Top + 16, 172 + 228 * r);
        EXPECT_EQ(dst.Left, 16 + 118 * c);
        EXPECT_EQ(dst.Top + 16, 122 + 228 * r);
        EXPECT_EQ(src.Max, 46);
        EXPECT_EQ(amt.Max, 254);
        EXPECT_EQ(dst.Max, 172);
    }
    // LFO columns stand 156 pixels apart with the same settings.
    for (int i = 90; i <= 116; i += 3)
        for (int l = 1; l <= 2; ++l) {
            // The three LFOs are interleaved byte by byte, so i, i + 1 and i + 2 are one setting
            // of LFO 1, 2 and 3. FREQUENCY at 90 has left 12, which puts 91 at 168 and 92 at 324.
            EXPECT_EQ(P(i + l).Left, P(i).Left + 156 * l) << i;
            EXPECT_EQ(P(i + l).Caption, P(i).Caption) << i;
            EXPECT_EQ(P(i + l).Max, P(i).Max) << i;
        }
    // The four envelopes share one layout.
    for (int i = 126; i <= 157; i += 4)
        for (int e = 1; e <= 3; ++e) {
            // Envelopes are interleaved in fours. They share positions too, so captions and places
            // alone don't tell them apart.
            EXPECT_EQ(P(i + e).Left, P(i).Left) << i;
            EXPECT_EQ(P(i + e).Top, P(i).Top) << i;
            EXPECT_EQ(P(i + e).Caption, P(i).Caption) << i;
        }
    // Effect 2 repeats effect 1 ten bytes on, but for its type's range.
    for (int i = 70; i <= 77; ++i) {
        EXPECT_EQ(P(i + 10).Left, P(i).Left) << i;
        EXPECT_EQ(P(i + 10).Top, P(i).Top) << i;
        EXPECT_EQ(P(i + 10).Caption, P(i).Caption) << i;
        // The type parameters at 71 and 81 are left out, because effect 2 offers one type more and
        // has a label id of its own.
        if (i != 71) {
            EXPECT_EQ(P(i + 10).Max, P(i).Max) << i;
            EXPECT_EQ(P(i + 10).Param, P(i).Param) << i;
        }
    }
}
