#pragma once
#include "core/params/ParamDef.h"

#include <array>
#include <string>
#include <vector>

namespace vez3 {

namespace Zaz_2_Module {

inline constexpr int kProgramBytes = 4096;   // offsets 0-4095
inline constexpr int kFirstSeqByte = 445;    // the step sequence runs to the end of the program

// One definition per program offset 0-4095 after Load_P12_Parameters; empty before.
extern std::vector<ParamDef> ParV;
// NRPN number -> program offset; 0 means no parameter for every number above 0.
extern std::array<int, kProgramBytes + 1> PAMP;
// Long and short group names at 1-18; every other entry empty.
extern std::array<std::string, 131> GrpName;
extern std::array<std::string, 31> GrpNameS;

// Builds the 4096 definitions, the group names, the global settings and the NRPN map.
void Load_P12_Parameters();

// The definition at an offset, or nullptr outside 0-4095 or before the build.
const ParamDef *Par(int offset);

} // namespace Zaz_2_Module

namespace VEZ3_Module {

void ConstructPar();
void ConstructSeq();
// ConstructMain: core/params/GlobalTable.h

void const_OSC();
void const_GLIDE();
void const_MIX();
void const_FBK();
void const_FILTER();
void const_ENV();
void const_LFO();
void const_MOD();
void const_FX();
void Const_ARP();
void const_MISC();
void const_SQS();

// The caption of a byte of the step sequence (offsets 445-4095).
std::string Seq_Track_Cap(int offset);

} // namespace VEZ3_Module

} // namespace vez3
