#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/app/Hooks.h"
#include "core/model/Bytes.h"
#include "core/model/P3_program.h"

namespace vez3 {

// The program model's shared state: the edit buffer, the bank store, the
// generator's offspring, the clipboards, the last built system-exclusive
// message and the flags and layout values that several windows share.
// One of each, for the whole run; Reset() brings everything back to the state
// at load time (tests).
//
// Slots hold shared references. Loaders and writers put a new program object
// into a slot instead of changing the old one, so code fetches a slot's
// program each time it needs it and keeps no reference across user actions.
namespace Declaration_Module {

using ProgramRef = std::shared_ptr<P3_program>;

inline constexpr int kBanks = 9;          // 0-3 user, 4-7 factory, 8 offspring scratch
inline constexpr int kBankSlots = 129;    // programs 0-127; index 128 is never filled
inline constexpr int kOffspringBank = 8;
inline constexpr int kKidSlots = 129;     // children 0-127; 128 stays empty
inline constexpr int kTopKidSlots = 20001;

// The edit buffer; created and initialised at start-up, never replaced.
extern ProgramRef EVL_EDIT;
// The bank store: P3_PROG[bank][program].
extern std::array<std::array<ProgramRef, kBankSlots>, kBanks> P3_PROG;
// The generator's offspring (0-127).
extern std::array<ProgramRef, kKidSlots> MW_Kid;
// The kept offspring of the genetics panel; entries 0 .. TopKidsCount-1 in use.
extern std::array<ProgramRef, kTopKidSlots> TopKids;
extern std::int64_t TopKidsCount;
// Sequence and filter clipboards; empty until the first copy.
extern ProgramRef SEQ_COPY;
extern ProgramRef FLT_COPY;
// The last system-exclusive message built for sending.
extern Bytes MIDIOutXBuffer;
extern bool LIVEEDIT;
// Answer of the last question box: 1 OK, 2 NO, 0 Cancel.
extern std::int64_t OKSelect;
// Request interval of the bank-receive window, in tens of milliseconds.
extern std::int64_t TimeIntRP;
extern std::int64_t Win_GENE;
extern std::int64_t Win_Open_SN;
extern bool MousePad_ON;
extern std::int64_t Wood_Width;
extern std::int64_t EditTop;
extern bool EditResize;

// Messages given when keeping one more child would overflow TopKids.
inline constexpr const char *kTopKidsFull = "The list of kept programs is full.";

// Keeps a copy of the child at index TopKidsCount and counts it. When the list
// is full nothing is stored, the user is told (ShowMessage) and false returned.
bool KeepTopKid(const P3_program &child);
// The panel's clear commands: the next kept child goes to index 0 again.
void ClearTopKids();

// The program in a bank slot, or null for an empty slot or indexes outside the store.
ProgramRef Slot(std::int64_t bank, std::int64_t program);

// "U1 P 01" ... "F8 P 128"; empty for a bank outside 0-7.
std::string FormatPrg(std::int64_t bank, std::int64_t program);
// "USER 1" ... "FACTORY 8"; empty for a bank outside 0-7.
std::string FormatBank(std::int64_t bank);
// Exactly n bytes: cut, or padded with spaces.
std::string AssertString(const std::string &text, std::int64_t n);
// value clamped to low..high (low wins when low > high and value < low).
std::int64_t AssertSize(std::int64_t value, std::int64_t low, std::int64_t high);

std::string Data_User_File_Name();    // "VEZ_3_user.dat"
std::string Data_Factory_File_Name(); // "VEZ_3_factory.dat"
std::string WAVE_File_Name();         // "vez3wave.nam"

// The default category labels 0-25, as a new library names them.
const std::array<std::string, 26> &DefaultCategoryLabels();

// Services of other parts of the program that the model calls. Each has a
// harmless default, so the core works (and is tested) before they register.
#define VEZ3_DECLARATION_SERVICES(HOOK)                                                                                  \
  /* Label of category 0-25 in the program library (default: the default labels). */                                     \
  HOOK(CategoryLabel, std::function<std::string(std::int64_t)>)                                                          \
  /* A message the user must see (default: nothing). */                                                                  \
  HOOK(ShowMessage, std::function<void(const std::string &)>)                                                            \
  /* A message shown without waiting for the user: the call returns at once and */                                       \
  /* received MIDI goes on while the box is open; a notice that comes while one */                                       \
  /* is open opens no second box (default: nothing). */                                                                  \
  HOOK(ShowNotice, std::function<void(const std::string &)>)                                                             \
  /* Runs the function once on the event loop after the milliseconds (default: never). */                                \
  HOOK(After, std::function<void(std::int64_t, std::function<void()>)>)                                                  \
  /* Keeps where the user is working now (the window a command is given in, or that takes */                             \
  /* a drop), for work done later: the runner it gives runs a call as it would run now, so */                            \
  /* what the call shows stands over that window (default: none; later work runs as it is). */                           \
  HOOK(KeepPlace, std::function<std::function<void(const std::function<void()> &)>()>)                                    \
  /* The parameter sender: (kind, offset, value-text id, NRPN, value, unused). */                                        \
  /* Default: the edit buffer stores the byte, nothing is sent. */                                                       \
  HOOK(SendParamChange, std::function<void(std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, bool)>)
struct Services {
  VEZ3_HOOKS(VEZ3_DECLARATION_SERVICES)
};
Services &services();

// Back to the state at load time: every slot and clipboard empty, every flag
// and value at its initial value, the services at their defaults.
void Reset();

} // namespace Declaration_Module
} // namespace vez3
