#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace vez3 {

class P3_program;

// What the "Patch Maker" window does to the edit buffer: a choice of source
// program copies the whole voice or one parameter group of it into the edit
// buffer; a send puts the edit buffer on the synthesizer as one edit-buffer
// dump and then sets every locked value back.
namespace PatchMaker_Module {

inline constexpr int kSelectors = 19;
// The key of each source selector, in screen order: 0 the whole voice, any
// other value the catalogue group it copies. Each group 1-18 has exactly one.
inline constexpr std::array<int, kSelectors> kGroupType{0, 1, 2, 3, 13, 7, 4, 5, 6, 8, 9,
                                                        10, 11, 12, 18, 16, 14, 17, 15};

// The four locks, in the order a send restores them.
enum Lock { kVolume = 0, kArpeggiator = 1, kTempo = 2, kSequencer = 3 };
inline constexpr int kLocks = 4;
// The program byte (and NRPN number) each lock keeps.
inline constexpr std::array<int, kLocks> kLockOffset{63, 347, 298, 357};

// Key 0: every byte but the name and the category; key g: the bytes of group g
// (with their 16-bit high bytes). Nothing without a whole source.
void Compose(P3_program &edit, int key, const P3_program *source);

// The status line after a choice and while the mouse is over a selector.
// `label` is the source's slot label ("U2 P15"), `layer` the selector's layer
// letter; a missing source gives an empty name.
std::string ChoiceText(int key, const std::string &label, const P3_program *source);
std::string HoverText(int key, const std::string &layer, const std::string &label, const P3_program *source);

// The values the catalogue's parameter objects hold now, by lock.
std::array<int, kLocks> LockedValues();

// Sends the edit buffer as one edit-buffer dump (shown in every view first),
// then, in lock order, calls restore(lock, value before the send) for each
// closed lock. The locks' values are read before anything is sent.
void SendComposition(const std::array<bool, kLocks> &closed, const std::function<void(int lock, int value)> &restore);

} // namespace PatchMaker_Module

} // namespace vez3
