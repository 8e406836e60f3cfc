#include "ui/app/Startup.h"

#include <memory>

#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/model/UndoClass.h"
#include "core/model/_x_BasicProgram.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/params/Catalogue.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Folders.h"
#include "platform/toolkit/Graphics.h"
#include "platform/toolkit/KeyState.h"
#include "platform/toolkit/PopupMenu.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/files/FilesInstall.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/params/QvmVirCont.h"
#include "ui/sequencer/window/SeqGP.h"

namespace vez3::ui {

void Startup() {
  // 1. The parameter catalogue comes first: everything else reads it.
  Zaz_2_Module::Load_P12_Parameters();
  ui::BuildParObjects();
  InstallPopupMenu();
  InitFonts();
  KeyState::Install();

  // 3. The platform flag: the endpoint MIDI back end everywhere but Windows.
  Declarations::MACX = true;

  // 4. Settings: live editing on.
  Declaration_Module::LIVEEDIT = true;

  // 5. The edit buffer from the initial program, and the undo history.
  ShippedPictures::PointDataFilesAtResourceFolder();
  // The data folder, the file types and the file dialogs, before the main
  // window's bank panel reads the bank stores.
  InstallFiles();
  if (!Declaration_Module::EVL_EDIT) Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
  Declaration_Module::EVL_EDIT->INITIALIZE();
  if (!newUpdateModule::UNDO_PARAM) {
    newUpdateModule::UNDO_PARAM = std::make_unique<UndoClass>();
    newUpdateModule::UNDO_PARAM->Constructor();
  }
  // The sequence model, after the undo history.
  Declaration_Module::MakeSequenceModel();

  // The model's parameter sender and undo reach the synthesizer through the transport.
  Transport::Connect();

  // 6. The system-exclusive header; nothing is being received yet.
  Declarations::BuildHeader();
  MIDI_Module::Receive_TYPE = -1;

  // The knob film and the logo cut from the picture blob.
  // A damaged or missing blob is reported; the editor still starts.
  try {
    Load_Knob_PH();
  } catch (const std::exception &e) {
    Application::UnhandledException(e.what());
  }

  RegisterSequencerWindow(); // the editor's Sequencer command opens it
  StartMidi(); // 9. MIDI: settings read, saved ports opened, port search started
  EditX().show();
}

} // namespace vez3::ui
