#pragma once
// What the breeding panels' widget tests share: the editor's model, the bank
// store from the shipped factory store, a program library for the drag buffer,
// the recording synthesizer and the quiet main window.
#include <memory>

#include "support/QuietEditor.h"

#include "core/library/Library_Class.h"

namespace vez3::test {

// The synthesizer's ports (sys null when MIDI could not start) and the window
// (null when it did not show).
inline sim::RecordingSynth StartBreedingPanels(ui::EditXWindow *&window) {
  sim::LoadEditorModel();
  sim::LoadShippedBankStore();
  NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
  return sim::StartQuietEditor(window);
}

} // namespace vez3::test
