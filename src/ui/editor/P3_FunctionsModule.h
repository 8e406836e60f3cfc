#pragma once

// The main window's content area: which view it shows, the steps of entering
// and leaving each view, the content rectangle and the window's layout.
namespace vez3::ui::P3_FunctionsModule {

// The display type last requested (0 until the first switch).
extern int Display_Type;
// True once "Don't show this again" was ticked in the global settings warning.
extern bool GlbNoShow;

// Switches the content area to a view: 1 bank browser, 2 voice editor,
// 3 morpher, 4 program genetics, 6 global settings; any other type shows
// none. Requesting the current type does nothing.
void OrganizeEdit(int displayType);
// Opens the sequencer window; the content area is not changed.
void ShowSequencer();

// The content rectangle of the main window as it is now.
int Edit_Left();
int Edit_Top();
int Edit_Width();
int Edit_Height();

// Places the top strip, the visible content panel and the side panels from
// the window's size; hides the splash or About panel.
void ResizeAll();
// Places the visible content panel where the content area's scroll bars
// show it.
void ScrollContent();

// Back to the state at start (tests).
void Reset();

} // namespace vez3::ui::P3_FunctionsModule
