/*
 * Turns stored parameter values into the texts shown for them. SndValDes selects the wording by
 * value-text id; fixed lists go through Pick, while numbered names, offsets and units are computed
 * from the value. An empty result means that the value has no text, and the flat value menus end
 * their list on it. The wave names are the one part that is set at run time.
 */
#include "core/params/ValueTexts.h"

#include <cstddef>
#include <string_view>

namespace vez3::Zaz_2_Module {

namespace {

// Borrowed, not owned: the list must stay alive for as long as texts are asked for. While this is
// null, every wave name is empty.
const WaveNameList *gWaveNames = nullptr;

// The list length is taken from the array type, so a longer table needs no change here. Negative
// values and values past the end give an empty text.
template <std::size_t N>
std::string Pick(const std::string_view (&list)[N], int v) {
    if (v < 0 || v >= static_cast<int>(N))
        return {};
    return std::string(list[v]);
}

// Values may be any integer, so offsets are computed without overflow.
std::string Num(long long v) { return std::to_string(v); }

// In this and the following lists the position is the stored value, so inserting or reordering
// entries renames the values of existing programs.
constexpr std::string_view kArpModes[] = {"Up", "Down", "Up + Down", "Assign", "Random"};
constexpr std::string_view kClockDivisions[] = {"Half Note", "Quarter Note", "8th", "8 Triplet",
                                                "16th",      "16 Triplet",   "32nd", "64th"};
constexpr std::string_view kGlideModes[] = {"Fixed Rate", "Fixed Rate A", "Fixed Time",
                                            "Fixed Time A"};
constexpr std::string_view kLfoSyncRates[] = {
    "32 Steps",  "16 Steps", "8 Steps",  "6 Steps",  "4 Steps",  "3 Steps ", "2 Steps",  "1.5 Steps",
    "1 Step",    "2/3 Steps", "1/2 Step", "1/3 Step", "1/4 Step", "1/6 Step", "1/8 Step", "1/16 Step"};
constexpr std::string_view kLfoShapes[] = {"Triangle", "Sawtooth", "Rev. Saw", "Square", "Random"};
constexpr std::string_view kKeyModes[] = {"Low Note", "High Note", "Last Note", "Paraphonic"};
constexpr std::string_view kGateSources[] = {"Keyboard", "Ext Audio", "CV 1", "CV 2", "CV 3", "CV 4"};
constexpr std::string_view kPlayModes[] = {"Normal", "Gated", "Trigger"};
constexpr std::string_view kPlaySources[] = {"Keyboard", "Ext In", "CV 1", "CV 2", "CV 3", "CV 4"};
// Serves both effect slots; ValDes_FX_type1 withholds the last entry, number 9.
constexpr std::string_view kFxTypes2[] = {"OFF",     "DELAY STEREO", "BBD DELAY", "CHORUS",
                                          "FLANGER", "PHASER",       "HP FILTER", "RING MOD",
                                          "ROTAR SPKR", "SUPER PLATE"};
constexpr std::string_view kFxDelayTimes[] = {"16", "16D", "8T", "8",  "8D", "4T",
                                              "4",  "4D",  "2",  "2D", "1"};
constexpr std::string_view kArpRanges[] = {"1 Octave", "2 Octaves", "3 Octaves"};
constexpr std::string_view kFilters[] = {"4-Pole OTA", "Ladder", "State Var"};
constexpr std::string_view kDirections[] = {"Forward", "Reverse", "Forw/Revs", "Random"};
constexpr std::string_view kSeqModes[] = {"Scene", "Extended"};

// Covers the sources 0 to 30; the sequencer tracks 31 to 46 are named by ValDes_Sources.
constexpr std::string_view kSources[] = {
    "Off",        "Osc 1",       "Osc 2",      "Osc 3",      "Noise",        "LFO 1",
    "LFO 2",      "LFO 3",       "Envel LPF",  "Envel VCA",  "Envel AUX 1",  "Envel AUX 2",
    "Pitch bend", "Mod Wheel",   "Slider",     "Pressure",   "Breath",       "Foot Pedal",
    "Expression", "Velocity",    "Note Number", "Random",    "DC",           "Audio Out",
    "Ext Audio In", "Env Follow", "Peak hold", "CV Input 1", "CV Input 2",   "CV Input 3",
    "CV Input 4"};

// Destinations 0-67; the rows from 68 up are built from their number.
constexpr std::string_view kDestinations[] = {
    "Off", "Osc 1 Coarse Freq", "Osc 2 Coarse Freq", "Osc 3 Coarse Freq", "Osc All Coarse",
    "Osc 1 Fine Freq", "Osc 2 Fine Freq", "Osc 3 Fine Freq", "Osc All Fine Freq", "Osc 1 Shape",
    "Osc 2 Shape", "Osc 1 Shape Mod", "Osc 2 Shape Mod", "Osc 3 Shape Mod", "Osc 1 Slop",
    "Osc 2 Slop", "Osc 3 Slop", "Osc All Slop", "Osc 1 Level", "Osc 2 Level", "Osc 3 Level",
    "Noise", "Ext Audio Level", "Drive", "Cutoff", "Resonance", "SV LP-N-HP", "SV Norm-BP",
    "Feedback Amount", "Feedback Tune", "Distortion", "Panning", "FX1 Mix", "FX2 Mix",
    "FX1 Parameter 1", "FX2 Parameter 1", "FX1 Parameter 2", "FX2 Parameter 2", "FX1 Parameter 3",
    "FX2 Parameter 3", "LFO 1 Freq", "LFO 2 Freq", "LFO 3 Freq", "LFO All Freq", "LFO 1 Amount",
    "LFO 2 Amount", "LFO 3 Amount", "LFO All Amt", "Env Filter Amount", "Env VCA Amount",
    "Env Aux 1 Amount", "Env Aux 2 Amount", "Env All Amt", "Env Filter Attack", "Env VCA Attack",
    "Env Aux 1 Attack", "Env Aux 2 Attack", "Env All Attack", "Env Filter Decay", "Env VCA Decay",
    "Env Aux 1 Decay", "Env Aux 2 Decay", "Env All Decay", "Env Filter Release",
    "Env VCA Release", "Env Aux 1 Release", "Env Aux 2 Release", "Env All Release"};

constexpr std::string_view kSeqTrackRows[] = {"Int Note", "Duration", "Ratchet"};   // 172-174

// The controller numbers that sequencer tracks send to on each MIDI output,
// destinations 140-155 (MIDI 1) and 156-171 (MIDI 2).
constexpr int kSeqControllers[16] = {1, 2, 4, 11, 13, 14, 15, 37, 57, 74, 102, 103, 104, 117, 118, 119};

std::string Semitones(int v) { return Num(v) + " Semitones"; }

} // namespace

void SetWaveNames(const WaveNameList *names) { gWaveNames = names; }

std::string ValDes_arpmode(int v) { return Pick(kArpModes, v); }
std::string ValDes_arpTimeSig(int v) { return Pick(kClockDivisions, v); }
std::string ValDes_GlideMode(int v) { return Pick(kGlideModes, v); }
std::string ValDes_LfoFrqSync(int v) { return Pick(kLfoSyncRates, v); }
std::string ValDes_LfoShape(int v) { return Pick(kLfoShapes, v); }
std::string ValDes_uKeyAss(int v) { return Pick(kKeyModes, v); }
std::string ValDes_GateSource(int v) { return Pick(kGateSources, v); }
std::string ValDes_PlayMode(int v) { return Pick(kPlayModes, v); }
std::string ValDes_PlaySource(int v) { return Pick(kPlaySources, v); }
// Value 9, "SUPER PLATE", has no text for the first type, so a flat menu of it ends at 8, "ROTAR
// SPKR".
std::string ValDes_FX_type1(int v) { return v == 9 ? std::string() : Pick(kFxTypes2, v); }
std::string ValDes_FX_type2(int v) { return Pick(kFxTypes2, v); }
std::string ValDes_FXDlyTm(int v) { return Pick(kFxDelayTimes, v); }

std::string ValDes_PitchBR_Dn(int v) {
    if (v == 0) return "OFF";
    // The octaves are tested before the general range, which would otherwise name 12 as "12
    // Semitones".
    if (v == 12) return "1 Octave";
    if (v == 24) return "2 Octaves";
    if (v > 0 && v < 24) return Semitones(v);
    return {};
}

std::string ValDes_PitchBR_up(int v) {
    if (v == 0) return "OFF";
    // This range ends at one octave, so 13 has no text here though ValDes_PitchBR_Dn names it.
    if (v == 12) return "1 Octave";
    if (v > 0 && v < 12) return Semitones(v);
    return {};
}

std::string ValDes_Wave3(int v) {
    // Indexes 0 to 100 are let through, so the list must hold at least 101 names.
    if (gWaveNames == nullptr || v < 0 || v > 100)
        return {};
    // A sent wave's entry holds its name bytes as the message does: a control
    // byte (a NUL, a DEL) shows as nothing, as in a program's name. Every
    // other byte is text as the wave-name file holds it.
    std::string text = (*gWaveNames)[static_cast<std::size_t>(v)];
    // Works on a copy, so the list keeps its bytes. The cast matters where char is signed: a byte
    // from 0x80 up would be negative there, fall below 0x20 and be dropped as a control byte.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return text;
}

std::string ValDes_Sources(int v) {
    // The tracks count from 1: value 31 is "Seq Track 1" and 46 is "Seq Track 16".
    if (v >= 31 && v <= 46)
        return "Seq Track " + Num(v - 30);
    return Pick(kSources, v);
}

std::string ValDes_Destination(int v) {
    // Rules out both ends first, because the tests below check only an upper bound and rely on
    // running in rising order. Each subtracts one less than its first value, so numbering starts
    // at 1: 68 is "Mod 1 Amount", 99 is "Mod 32 Amount" and 100 is "CV Out 1".
    if (v < 0 || v > 174) return {};
    if (v < 68) return std::string(kDestinations[v]);
    if (v < 100) return "Mod " + Num(v - 67) + " Amount";
    if (v < 104) return "CV Out " + Num(v - 99);
    if (v < 108) return "CV Trig Out " + Num(v - 103);
    if (v < 124) return "MIDI 1 Note Chn " + Num(v - 107);
    if (v < 140) return "MIDI 2 Note Chn " + Num(v - 123);
    if (v < 156) return "MIDI 1 CC Chn " + Num(v - 139);
    if (v < 172) return "MIDI 2 CC Chn " + Num(v - 155);
    // Only 172 to 174 get this far, which matches the three rows of the list.
    return std::string(kSeqTrackRows[v - 172]);
}

std::string ValDes_SeqDestination(int v) {
    // Both outputs share one controller list: 149 and 165 each lead to entry 9, giving "MIDI 1 CC
    // 74" and "MIDI 2 CC 74". Values outside the two blocks keep their ordinary destination name.
    if (v >= 140 && v < 156)
        return "MIDI 1 CC " + Num(kSeqControllers[v - 140]);
    if (v >= 156 && v < 172)
        return "MIDI 2 CC " + Num(kSeqControllers[v - 156]);
    return ValDes_Destination(v);
}

std::string SndValDes(int id, int v) {
    // The ids are the Param numbers of the parameter definitions, so a new id needs a case here
    // before its values show a text. An unknown id gives an empty text, and its flat menu has no
    // items.
    switch (id) {
    case 0: return Num(v);
    case 2: return ValDes_arpmode(v);
    case 3: return Pick(kArpRanges, v);
    // The text stops after 3, which also ends a flat menu there.
    case 4: return v < 4 ? Num(v) : std::string();
    case 5: return ValDes_arpTimeSig(v);
    case 6: return Num(v) + " bpm";
    case 7: return ValDes_Destination(v);
    case 9: return ValDes_GlideMode(v);
    case 10: return ValDes_LfoFrqSync(v);
    case 11: return ValDes_LfoShape(v);
    // Any value above 0 reads as on, not just 1.
    case 12: return v > 0 ? "ON" : "OFF";
    case 16: return ValDes_PitchBR_Dn(v);
    case 17: return ValDes_Sources(v);
    case 19: return ValDes_uKeyAss(v);
    // The LL constant makes the subtraction 64 bits wide, so an extreme int can't overflow. The
    // display is centred on 127: 0 shows -127, 127 shows 0 and 254 shows 127.
    case 21: return Num(v - 127LL);
    case 24: return ValDes_GateSource(v);
    case 26: return Pick(kFilters, v);
    case 28: return ValDes_PlayMode(v);
    case 29: return ValDes_PlaySource(v);
    case 30: return Pick(kDirections, v);
    case 31:
        // The singular is handled first; from 65 up there is no text, so a flat menu ends at "64
        // Steps".
        if (v == 1) return "1 Step";
        return v <= 64 ? Num(v) + " Steps" : std::string();
    case 77: return ValDes_SeqDestination(v);
    case 161: return ValDes_PitchBR_up(v);
    // The stored value is shifted to show negatives: 0 reads -2 and 2 reads 0.
    case 223: return Num(v - 2LL);
    // Here 700 is the zero point, so 0 reads -700 and 1400 reads 700.
    case 224: return Num(v - 700LL);
    // A stored 0 reads "50%" and a stored 50 reads "100%".
    case 225: return Num(v + 50LL) + "%";
    case 291: return Pick(kSeqModes, v);
    // With no upper limit here, each value but 0 reads "Saw"; the range passed to ValueMenu is
    // what ends the menu.
    case 324: return v == 0 ? "Sine" : "Saw";
    case 329:
        if (v == 0) return "Off";
        // Values above 1 all read "Fast", so this id too depends on the caller's range.
        return v == 1 ? "Slow" : "Fast";
    case 400: return ValDes_FX_type1(v);
    case 401: return ValDes_FX_type2(v);
    case 410: return ValDes_FXDlyTm(v);
    case 767: return ValDes_Wave3(v);
    default: return {};
    }
}

} // namespace vez3::Zaz_2_Module
