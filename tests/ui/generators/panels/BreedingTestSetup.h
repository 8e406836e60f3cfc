#pragma once
// What the breeding panels' widget tests share: the catalogue and parameter
// objects, the edit buffer, the bank store from the shipped factory store, a
// program library for the drag buffer, the recording synthesizer and the
// quiet main window.
#include <memory>

#include "support/RecordingSynth.h"

#include "core/files/VOD_FileL_Module.h"
#include "core/library/Library_Class.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "platform/toolkit/Folders.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::test {

// The synthesizer's ports (sys null when MIDI could not start) and the window
// (null when it did not show).
inline sim::RecordingSynth StartBreedingPanels(ui::EditXWindow *&window) {
  Zaz_2_Module::Load_P12_Parameters();
  ui::BuildParObjects();
  ShippedPictures::PointDataFilesAtResourceFolder();
  try {
    Load_Knob_PH();
  } catch (...) {
  }
  Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
  Declaration_Module::EVL_EDIT->INITIALIZE();
  VOD_FileL_Module::PreLoad_Factory({});
  VOD_FileL_Module::PreLoad_User({});
  NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
  const sim::RecordingSynth synth = sim::StartRecordingSynth(SettingsFolder(true).toStdString());
  window = synth.sys ? sim::ShowQuietEditor() : nullptr;
  return synth;
}

} // namespace vez3::test
