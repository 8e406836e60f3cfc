#pragma once
#include <cstddef>

namespace vez3::VEZ3_Module {

// The section builder that defines a row of the parameter table.
enum class Builder { OSC, GLIDE, MIX, FBK, FILTER, ENV, LFO, MOD, FX, ARP, MISC, SQS };

// One program parameter as the section builders define it. Top is the value
// passed to the definition; the definition itself keeps it 16 pixels higher.
struct ParamRow {
    Builder builder;
    int xIndex;
    int Group;
    const char *Caption;
    int Left, Top, Width, Height;
    int Min, Max;
    int CntType;
    int Param;
    int NRPN;
};

// One global setting of the synthesizer (all of group 77).
struct MainRow {
    int xIndex;
    const char *Caption;
    int Left, Top, Width, Height;
    int Min, Max;
    int CntType;
    int NRPN;
    bool DontChange;
};

// The 270 program parameters, in the order of their sections.
extern const ParamRow kParamRows[];
extern const std::size_t kParamRowCount;

// The 44 global settings.
extern const MainRow kMainRows[];
extern const std::size_t kMainRowCount;

} // namespace vez3::VEZ3_Module
