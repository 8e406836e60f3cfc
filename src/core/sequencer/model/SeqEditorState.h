#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "core/app/Hooks.h"

namespace vez3 {

// State that the sequencer window, its editing controls and the program model
// share for the whole run (never saved).
namespace Seq_Vez3_Module {
// The current note lane 0-2: the lane whose data the window's rows show and edit.
extern std::int64_t Cur_NTK;
// How a drag draws into a value lane: 0 "Slider", 1 "Free Pen".
extern std::int64_t Draw_Seq_Mode;
// Height of the window's note editor; only the splitter changes it.
extern std::int64_t SeqPE_Height;

// The highest note-lane index: 2 when the edit buffer's byte 428 is not 0, else 0.
std::int64_t Num_Of_Track_Notes();
// True when the edit buffer's byte 428 is not 0.
bool is_PataSeq();
// The "Slider" (tag 10) / "Free Pen" (tag 11) pop-up at the mouse, the
// current mode checked; a dismissed menu changes nothing.
void PopSeqDrawMode();
} // namespace Seq_Vez3_Module

namespace Sequen_Module {
// One selection flag per step (index 64 unused).
extern std::array<bool, 65> step_Selected;
// True while the sequencer window is open.
extern bool SeqWin_ON;
// Makes the lane current; the open window lights its lane buttons and
// redraws. A closed window is not created for it.
void SetCurTrack(std::int64_t lane);
} // namespace Sequen_Module

namespace SeqVez3_Module {
// True while the list of raw sequencer bytes is open.
extern bool SeqL_ON;
} // namespace SeqVez3_Module

// What the model and the editor state call in the open sequencer window. The
// window registers these when it opens and withdraws them when it closes;
// unset entries do nothing.
#define VEZ3_SEQ_WINDOW_HOOKS(HOOK)                                         \
  /* The note editor's SetCurTrackButtons and SetTracks. */                 \
  HOOK(SetCurTrackButtons, std::function<void()>)                           \
  HOOK(SetTracks, std::function<void()>)                                    \
  /* The note grid shades the step range (HasStepsSelected) and redraws. */ \
  HOOK(ShowStepRange, std::function<void()>)
struct SeqWindowHooks {
  VEZ3_HOOKS(VEZ3_SEQ_WINDOW_HOOKS)
};
SeqWindowHooks &seqWindowHooks();

// Every property at its start value and every hook unset (tests).
void ResetSeqEditorState();

} // namespace vez3
