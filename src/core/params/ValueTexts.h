#pragma once
#include <array>
#include <string>

namespace vez3::Zaz_2_Module {

// Value-text ids with a list or a menu of their own.
namespace ValId {
inline constexpr int Number = 0;
inline constexpr int Destination = 7;
inline constexpr int OnOff = 12;
inline constexpr int Source = 17;
inline constexpr int SeqLength = 31;
inline constexpr int SeqDestination = 77;
inline constexpr int Wave3 = 767;
} // namespace ValId

// The display text of a value for a value-text id; empty when the value has no text.
std::string SndValDes(int id, int value);

std::string ValDes_arpmode(int v);
std::string ValDes_arpTimeSig(int v);
std::string ValDes_GlideMode(int v);
std::string ValDes_LfoFrqSync(int v);
std::string ValDes_LfoShape(int v);
std::string ValDes_PitchBR_Dn(int v);
std::string ValDes_PitchBR_up(int v);
std::string ValDes_uKeyAss(int v);
std::string ValDes_GateSource(int v);
std::string ValDes_PlayMode(int v);
std::string ValDes_PlaySource(int v);
std::string ValDes_FX_type1(int v);
std::string ValDes_FX_type2(int v);
std::string ValDes_FXDlyTm(int v);
std::string ValDes_Wave3(int v);

// Modulation sources 0-46, destinations 0-174, sequencer track destinations 0-174.
std::string ValDes_Sources(int v);
std::string ValDes_Destination(int v);
std::string ValDes_SeqDestination(int v);

// The oscillator 3 wave names, indices 0-100, as the wavetable collection keeps
// them. The collection registers its list at start-up; until then wave values have no text.
using WaveNameList = std::array<std::string, 101>;
void SetWaveNames(const WaveNameList *names);

} // namespace vez3::Zaz_2_Module
