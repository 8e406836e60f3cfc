/*
 * Checks the text that SndValDes returns for a rule id and a value. Tables of Case rows hold the
 * expected texts, and a loop compares them one by one, printing the value so that a failing row
 * can be found. The table tests need no setup. Wave names do: they come from a list handed over
 * through SetWaveNames, so the test that sets it also clears it. The closing test takes its ranges
 * from the loaded catalogue instead.
 */
#include "core/params/Catalogue.h"
#include "core/params/ValueTexts.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace vez3;
using namespace vez3::Zaz_2_Module;

namespace {

struct Case {
    int id;
    int value;
    const char *text;
};

// First, last and one past the last value of each rule, and its quirks.
const Case kCases[] = {
    {0, 0, "0"}, {0, 1023, "1023"}, {0, -5, "-5"},
    {2, 0, "Up"}, {2, 4, "Random"}, {2, 5, ""}, {2, -1, ""},
    {3, 0, "1 Octave"}, {3, 2, "3 Octaves"}, {3, 3, ""},
    {4, 0, "0"}, {4, 3, "3"}, {4, 4, ""},
    {5, 0, "Half Note"}, {5, 7, "64th"}, {5, 8, ""},
    {6, 120, "120 bpm"}, {6, 30, "30 bpm"},
    {9, 0, "Fixed Rate"}, {9, 3, "Fixed Time A"}, {9, 4, ""},
    {10, 0, "32 Steps"}, {10, 5, "3 Steps "}, {10, 15, "1/16 Step"}, {10, 16, ""},
    {11, 0, "Triangle"}, {11, 4, "Random"}, {11, 5, ""},
    {12, 0, "OFF"}, {12, -1, "OFF"}, {12, 1, "ON"}, {12, 127, "ON"},
    {16, 0, "OFF"}, {16, 1, "1 Semitones"}, {16, 11, "11 Semitones"}, {16, 12, "1 Octave"},
    {16, 13, "13 Semitones"}, {16, 23, "23 Semitones"}, {16, 24, "2 Octaves"}, {16, 25, ""},
    {16, -1, ""},
    {19, 0, "Low Note"}, {19, 3, "Paraphonic"}, {19, 4, ""},
    {21, 0, "-127"}, {21, 127, "0"}, {21, 254, "127"}, {21, 255, "128"},
    {24, 0, "Keyboard"}, {24, 1, "Ext Audio"}, {24, 5, "CV 4"}, {24, 6, ""},
    {26, 0, "4-Pole OTA"}, {26, 2, "State Var"}, {26, 3, ""},
    {28, 0, "Normal"}, {28, 2, "Trigger"}, {28, 3, ""},
    {29, 1, "Ext In"}, {29, 5, "CV 4"}, {29, 6, ""},
    {30, 0, "Forward"}, {30, 2, "Forw/Revs"}, {30, 3, "Random"}, {30, 4, ""},
    {31, 0, "0 Steps"}, {31, 1, "1 Step"}, {31, 16, "16 Steps"}, {31, 64, "64 Steps"}, {31, 65, ""},
    {161, 0, "OFF"}, {161, 1, "1 Semitones"}, {161, 12, "1 Octave"}, {161, 13, ""}, {161, -1, ""},
    {223, 0, "-2"}, {223, 4, "2"},
    {224, 0, "-700"}, {224, 700, "0"}, {224, 1400, "700"},
    {225, 0, "50%"}, {225, 25, "75%"},
    {291, 0, "Scene"}, {291, 1, "Extended"}, {291, 2, ""},
    {324, 0, "Sine"}, {324, 1, "Saw"}, {324, 2, "Saw"},
    {329, 0, "Off"}, {329, 1, "Slow"}, {329, 2, "Fast"}, {329, 3, "Fast"},
    {400, 0, "OFF"}, {400, 8, "ROTAR SPKR"}, {400, 9, ""},
    {401, 8, "ROTAR SPKR"}, {401, 9, "SUPER PLATE"}, {401, 10, ""},
    {410, 0, "16"}, {410, 2, "8T"}, {410, 4, "8D"}, {410, 5, "4T"}, {410, 9, "2D"}, {410, 10, "1"},
    {410, 11, ""}, {410, -1, ""},
    {1, 0, ""}, {13, 0, ""}, {100, 5, ""}, {-1, 0, ""},
};

} // namespace

TEST(ValueTexts, EdgesOfEveryRule) {
    for (const Case &c : kCases)
        EXPECT_EQ(SndValDes(c.id, c.value), c.text) << "id " << c.id << " value " << c.value;
}

// These ids turn the value into a number instead of looking up a name, so even the extreme
// integers must give a text.
TEST(ValueTexts, NumberRulesTakeAnyInteger) {
    for (int id : {0, 6, 21, 223, 224, 225})
        for (int v : {INT_MIN, INT_MAX}) {
            EXPECT_FALSE(SndValDes(id, v).empty());
        }
    // Rule 21 shows the value minus 127. With a 32-bit int, INT_MIN gives -2147483775, which int
    // cannot hold, so the expectation widens to long long before subtracting.
    EXPECT_EQ(SndValDes(21, INT_MIN), std::to_string(static_cast<long long>(INT_MIN) - 127));
}

// The sequencer tracks sit at 31 to 46, the value minus 30 being the track number; 47 is one past
// the end.
TEST(ValueTexts, SourceNames) {
    const Case cases[] = {{17, 0, "Off"},         {17, 4, "Noise"},         {17, 12, "Pitch bend"},
                          {17, 26, "Peak hold"},  {17, 30, "CV Input 4"},   {17, 31, "Seq Track 1"},
                          {17, 46, "Seq Track 16"}, {17, 47, ""},           {17, -1, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(SndValDes(c.id, c.value), c.text) << c.value;
}

// The rows take both ends of each numbered block, where a wrong offset would show. MIDI blocks
// hold 16 channels per port: 108 is port 1 channel 1, 123 is channel 16, and 124 starts port 2.
TEST(ValueTexts, DestinationNames) {
    const Case cases[] = {
        {7, 0, "Off"},           {7, 4, "Osc All Coarse"},      {7, 27, "SV Norm-BP"},
        {7, 47, "LFO All Amt"},  {7, 52, "Env All Amt"},        {7, 67, "Env All Release"},
        {7, 68, "Mod 1 Amount"}, {7, 99, "Mod 32 Amount"},      {7, 100, "CV Out 1"},
        {7, 103, "CV Out 4"},    {7, 104, "CV Trig Out 1"},     {7, 107, "CV Trig Out 4"},
        {7, 108, "MIDI 1 Note Chn 1"}, {7, 123, "MIDI 1 Note Chn 16"},
        {7, 124, "MIDI 2 Note Chn 1"}, {7, 139, "MIDI 2 Note Chn 16"},
        {7, 140, "MIDI 1 CC Chn 1"},   {7, 155, "MIDI 1 CC Chn 16"},
        {7, 156, "MIDI 2 CC Chn 1"},   {7, 171, "MIDI 2 CC Chn 16"},
        {7, 172, "Int Note"},    {7, 173, "Duration"},          {7, 174, "Ratchet"},
        {7, 175, ""},            {7, -1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SndValDes(c.id, c.value), c.text) << c.value;
}

// Id 77 is numbered like id 7, but places 140 to 171 name controllers instead of channels. The
// controllers are not consecutive: 142, the third place, is CC 4, and 165, the tenth place of the
// second block, is CC 74.
TEST(ValueTexts, SequencerTrackDestinationsNameTheirControllers) {
    const Case cases[] = {
        {77, 24, "Cutoff"},           {77, 109, "MIDI 1 Note Chn 2"}, {77, 139, "MIDI 2 Note Chn 16"},
        {77, 140, "MIDI 1 CC 1"},     {77, 142, "MIDI 1 CC 4"},       {77, 155, "MIDI 1 CC 119"},
        {77, 156, "MIDI 2 CC 1"},     {77, 165, "MIDI 2 CC 74"},      {77, 171, "MIDI 2 CC 119"},
        {77, 172, "Int Note"},        {77, 173, "Duration"},          {77, 175, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SndValDes(c.id, c.value), c.text) << c.value;
}

TEST(ValueTexts, WaveNamesComeFromTheRegisteredList) {
    SetWaveNames(nullptr);
    EXPECT_EQ(SndValDes(767, 0), "");
    WaveNameList names;
    names[0] = "OFF";
    names[6] = "1 SEQUNTL";
    names[100] = "last";
    SetWaveNames(&names);
    EXPECT_EQ(SndValDes(767, 0), "OFF");
    EXPECT_EQ(SndValDes(767, 6), "1 SEQUNTL");
    EXPECT_EQ(SndValDes(767, 7), "");
    EXPECT_EQ(SndValDes(767, 100), "last");
    EXPECT_EQ(SndValDes(767, 101), "");
    EXPECT_EQ(SndValDes(767, -1), "");
    // Clears the registration while names still exists, so that no later test meets a list whose
    // owner has left scope.
    SetWaveNames(nullptr);
}

TEST(ValueTexts, EveryLabelHasTextAcrossItsRange) {
    // Every label of the catalogue shows a text for each value of its range,
    // except the wave names, which the wavetable collection supplies.
    Load_P12_Parameters();
    for (const ParamDef &p : ParV) {
        if (p.CntType != CntKind::Label || p.Param == ValId::Wave3)
            continue;
        // Max belongs to the range, hence <=. Raising a label's Max without giving its rule a text
        // for the new value fails here.
        for (int v = p.Min; v <= p.Max; ++v)
            EXPECT_FALSE(SndValDes(p.Param, v).empty()) << p.xIndex << " value " << v;
    }
}
