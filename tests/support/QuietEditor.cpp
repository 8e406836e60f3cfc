/*
 * Builds the editor for widget tests in layers: the model alone, a quiet window over a recording
 * synthesizer, or the full start-up with its dialogs answered. The loaders and starters work on
 * state shared by the whole process, so what one test sets up stays for the next until it is
 * replaced or StopRecordingSynth resets the MIDI part.
 */
#include "support/QuietEditor.h"

#include <memory>

#include <QTest>
#include <QWidget>

#include "core/files/VOD_FileL_Module.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/params/Catalogue.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/FirstPaint.h"
#include "platform/toolkit/Folders.h"
#include "ui/controls/KnobImages.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/app/Startup.h"
#include "ui/editor/EditX.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::sim {

void LoadCatalogueAndEditBuffer() {
  Zaz_2_Module::Load_P12_Parameters();
  ui::BuildParObjects();
  ShippedPictures::PointDataFilesAtResourceFolder();
  Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
  Declaration_Module::EVL_EDIT->INITIALIZE();
}

void LoadEditorModel() {
  LoadCatalogueAndEditBuffer();
  try {
    Load_Knob_PH();
  } catch (...) {
  }
}

void LoadShippedBankStore() {
  VOD_FileL_Module::PreLoad_Factory({});
  VOD_FileL_Module::PreLoad_User({});
}

RecordingSynth StartQuietEditor(ui::EditXWindow *&window) {
  const RecordingSynth synth = StartRecordingSynth(SettingsFolder(true).toStdString());
  window = synth.sys ? ShowQuietEditor() : nullptr;
  return synth;
}

// The recording system has to be installed first, because the start-up uses whichever MIDI layer
// it finds.
bool StartEditorRecordingBoxes(QStringList &boxes, const std::function<void()> &started) {
  MidiLayer::Install(std::make_unique<RecordingMidiSystem>());
  return StartEditorKeepingBoxes(boxes, started);
}

// The answerer holds `boxes` by reference and stays set after the return, so the list must outlive
// every later dialog.
bool StartEditorKeepingBoxes(QStringList &boxes, const std::function<void()> &started) {
  SetDialogAnswerer([&boxes](const QString &kind, const QString &text) {
    boxes << kind + ": " + text;
    return DialogAnswer{};
  });
  // Runs after the answerer is set, so that boxes raised during start-up are caught too. The wait
  // for first-paint work, up to 10 seconds, begins only once the window is exposed.
  ui::Startup();
  if (started) started();
  // Shown, and what the start-up leaves for after the first paint done.
  return QTest::qWaitForWindowExposed(&ui::EditX()) &&
         QTest::qWaitFor([] { return FirstPaintWorkDone(ui::EditX()); }, 10000);
}

void StopRecordingSynth() {
  MidiBackEnds::Reset();
  Module_MIDI::Reset();
  MidiLayer::Shutdown();
  Transport::ResetAll();
}

// An unset or empty variable skips the file, and a failed save goes unreported; the image is
// returned either way.
QImage Shot(QWidget &widget, const QString &fileName) {
  const QImage shot = widget.grab().toImage();
  const QString dir = qEnvironmentVariable("VEZ3_SHOT_DIR");
  if (!dir.isEmpty()) shot.save(dir + QStringLiteral("/") + fileName);
  return shot;
}

} // namespace vez3::sim
