/*
 * Builds the table that describes each byte of a program, indexed by byte offset, and the map from
 * NRPN number back to offset. Loading first gives all entries defaults, then runs the builders,
 * which fill entries from the static parameter rows, and only then derives the map from the
 * finished entries. The builders write into the table without a bounds check, so it must have its
 * full size before they run. Captions for sequencer bytes are worked out from the offset on
 * request.
 */
#include "core/params/Catalogue.h"

#include "core/midi/MIDI_Module.h"
#include "core/model/P3_program.h"
#include "core/params/GlobalTable.h"
#include "core/params/ParamTable.h"

namespace vez3 {

namespace Zaz_2_Module {

std::vector<ParamDef> ParV;
std::array<int, kProgramBytes + 1> PAMP{};
std::array<std::string, 131> GrpName;
std::array<std::string, 31> GrpNameS;

// The pointer leads into ParV, whose entries Load_P12_Parameters overwrites; an offset outside the
// table, or a table not loaded yet, gives null.
const ParamDef *Par(int offset) {
    if (offset < 0 || offset >= static_cast<int>(ParV.size()))
        return nullptr;
    return &ParV[static_cast<std::size_t>(offset)];
}

void Load_P12_Parameters() {
    ParV.assign(kProgramBytes, ParamDef{});
    // Each byte starts with its own offset as its number; this precedes ConstructPar so that it
    // cannot overwrite a number set there.
    for (int i = 0; i < kProgramBytes; ++i)
        ParV[static_cast<std::size_t>(i)].NRPN = i;

    VEZ3_Module::ConstructPar();

    // A byte without a control never takes over an NRPN number that a defined
    // parameter carries, so 316 keeps pointing at the parameter sent as 316.
    PAMP.fill(0);
    std::array<bool, kProgramBytes + 1> byDefined{};
    for (int j = 0; j < kProgramBytes; ++j) {
        const ParamDef &p = ParV[static_cast<std::size_t>(j)];
        // The upper bound itself is allowed because PAMP has one element more than there are
        // program bytes.
        if (p.NRPN < 0 || p.NRPN > kProgramBytes)
            continue;
        const auto n = static_cast<std::size_t>(p.NRPN);
        const bool defined = p.CntType != CntKind::None;
        // Among entries of equal standing the later offset wins, while a defined one replaces an
        // undefined one whichever comes first. Numbers that no entry carries stay at 0.
        if (!defined && byDefined[n])
            continue;
        PAMP[n] = j;
        byDefined[n] = defined;
    }
}

} // namespace Zaz_2_Module

namespace VEZ3_Module {

namespace {

struct GroupName {
    const char *longName;
    const char *shortName;
};

constexpr GroupName kGroupNames[18] = {
    {"OSCILLATORS", "OSC"},
    {"MIXER", "MIX"},
    {"MISCELLANEOUS", "MISC"},
    {"FILTER", "FLTR"},
    {"FEEDBACK", "FBCK"},
    {"VOLTAGE CONTROLLED AMPLIFIER", "VCA"},
    {"FILTER ENVELOPE", "FLT1"},
    {"ENVELOPE AUX 1", "AUX1"},
    {"ENVELOPE AUX 2", "AUX2"},
    {"EFFECT 1", "FX 1"},
    {"EFFECT 2", "FX 2"},
    {"LOW FREQUENCY OSCILLATORS", "LFO"},
    {"MODULATION 1 - 16", "MOD"},
    {"MODULATION 17 - 32", "MOD"},
    {"ARP", "ARP"},
    {"GLIDE", "GLIDE"},
    {"SEQUENCER", "SQS"},
    {"SEQUENCER", "SEQ"},
};

ParamDef &At(int offset) { return Zaz_2_Module::ParV[static_cast<std::size_t>(offset)]; }

// Goes through the whole row table and picks the rows of one builder, so rows may stand in any
// order; if two rows of a builder share an offset, the later is applied last.
void Define(Builder builder) {
    for (std::size_t i = 0; i < kParamRowCount; ++i) {
        const ParamRow &r = kParamRows[i];
        if (r.builder != builder)
            continue;
        At(r.xIndex).InitializeMe(r.xIndex, r.Group, r.Caption, r.Left, r.Top, r.Width, r.Height,
                                  r.Min, r.Max, r.CntType, r.Param, r.NRPN);
    }
}

} // namespace

void const_OSC() { Define(Builder::OSC); }
void const_GLIDE() { Define(Builder::GLIDE); }
void const_MIX() { Define(Builder::MIX); }
void const_FBK() { Define(Builder::FBK); }
void const_FILTER() { Define(Builder::FILTER); }
void const_ENV() { Define(Builder::ENV); }
void const_LFO() { Define(Builder::LFO); }
void const_MOD() { Define(Builder::MOD); }
void Const_ARP() { Define(Builder::ARP); }
void const_MISC() { Define(Builder::MISC); }

void const_FX() {
    Define(Builder::FX);
    // The sync rates show only while their effect is synchronised.
    At(77).Visible = false;
    At(87).Visible = false;
}

void const_SQS() {
    Define(Builder::SQS);
    // Track destinations, length, mode and scene switches are drawn without captions.
    for (int i = 358; i <= 373; ++i)
        At(i).NoCap = true;
    for (int i : {390, 430, 431, 432, 433, 434})
        At(i).NoCap = true;
}

void ConstructSeq() {
    const_SQS();
    // Only the group and offset are set for the step bytes; Seq_Track_Cap can name them from the
    // offset alone.
    for (int i = Zaz_2_Module::kFirstSeqByte; i < Zaz_2_Module::kProgramBytes; ++i) {
        At(i).Group = ParGroup::SeqSteps;
        At(i).xIndex = i;
    }
}

void ConstructPar() {
    // No NRPN parameter number received yet.
    MIDI_Module::PAR_MSB = 255;
    MIDI_Module::PAR_LSB = 255;

    // Group numbers start at 1, so group 1 takes kGroupNames[0] and element 0 of both name arrays
    // is not written here.
    for (int g = 1; g <= 18; ++g) {
        Zaz_2_Module::GrpName[static_cast<std::size_t>(g)] = kGroupNames[g - 1].longName;
        Zaz_2_Module::GrpNameS[static_cast<std::size_t>(g)] = kGroupNames[g - 1].shortName;
    }

    const_OSC();
    const_FILTER();
    const_MIX();
    const_FBK();
    const_MISC();
    Const_ARP();
    const_FX();
    const_LFO();
    const_ENV();
    const_MOD();
    const_GLIDE();

    At(320).Reserved(320, ParGroup::Reserved, "---M_SOUND_VERSION", 0, 0);
    for (int i = 321; i <= 340; ++i)
        At(i).Reserved(i, ParGroup::NameChars, "Name Char " + std::to_string(i - 320),
                       P3_program::kNameCharMin, P3_program::kNameCharMax);
    At(341).Reserved(341, ParGroup::Category, "Category", 0, 127);

    ConstructSeq();
    ConstructMain();
}

// Each of the four sequences takes 912 bytes: nine rows of 16 track bytes (144), then 768 step
// bytes. The offset is first moved back into sequence A's range, 445 to 1356, so one set of limits
// serves all four. Offset 1357, for example, becomes 445 and gives "Seq B 1 Reset".
std::string Seq_Track_Cap(int offset) {
    if (offset < Zaz_2_Module::kFirstSeqByte)
        return std::to_string(offset);

    const char *prefix;
    int r;
    if (offset < 1357) {
        prefix = "Seq A ";
        r = offset;
    } else if (offset < 2269) {
        prefix = "Seq B ";
        r = offset - 912;
    } else if (offset < 3181) {
        prefix = "Seq C ";
        r = offset - 1824;
    } else {
        prefix = "Seq D ";
        r = offset - 2736;
    }
    // Sequence D ends at 4092; offset 4093 becomes 1357 here and is returned as the plain number
    // "4093".
    if (r >= 1357)   // the three bytes after the last block
        return std::to_string(offset);

    const std::string p = prefix;
    auto n = [](int v) { return std::to_string(v); };
    // The tests run in rising order and each relies on the ones before it having failed. The
    // subtracted number is one less than the row's first offset, so tracks count from 1.
    if (r < 461) return p + n(r - 444) + " Reset";
    if (r < 477) return p + n(r - 460) + " RestFlags_1";
    if (r < 493) return p + n(r - 476) + " RestFlags_9";
    if (r < 509) return p + n(r - 492) + " TieFlags_1";
    if (r < 525) return p + n(r - 508) + " TieFlags_9";
    if (r < 541) return p + n(r - 524) + " GateLenOverrideFlags_1";
    if (r < 557) return p + n(r - 540) + " GateLenOverrideFlags_9";
    if (r < 573) return p + "12 Ratchet_1" + n(r - 556);
    if (r < 589) return p + "34 Ratchet_" + n(r - 572);

    // Three planes of 16 tracks, one row of 16 steps each.
    const int planeRow = (r - 589) / 16;       // 0-47
    // For offset 1000, r - 589 is 411, which gives planeRow 25: plane 2, track 10, and step 12
    // from the remainder 11.
    const int plane = planeRow / 16 + 1;       // 1-3
    const int track = planeRow % 16 + 1;       // 1-16
    const int step = (r - 589) % 16 + 1;       // 1-16
    // The prefix already ends in a space, so two spaces stand before the track number: "Seq A  10
    // Step 12 P2".
    std::string cap = p + " " + n(track) + " Step " + n(step) + " P" + n(plane);
    // Track 4 of plane 2 gets a trailing space, so offset 893 gives "Seq A  4 Step 1 P2 "; code
    // that compares captions has to allow for it.
    if (plane == 2 && track == 4)
        cap += ' ';
    return cap;
}

} // namespace VEZ3_Module

} // namespace vez3
