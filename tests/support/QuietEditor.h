#pragma once
// The widget tests' editor over the recording MIDI system: the model the main
// window draws from, the synthesizer's ports and the quiet main window, the
// teardown that leaves MIDI as it was found, and pictures to look at.
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

#include "support/RecordingSynth.h"

class QWidget;

namespace vez3::sim {

// The parameter catalogue and its objects, the shipped pictures and a fresh
// edit buffer, as the start-up makes them.
void LoadCatalogueAndEditBuffer();

// The same and the knob film (a blob that cannot be read leaves the knobs
// undrawn).
void LoadEditorModel();

// The editor's bank store from the shipped factory store alone (no store files).
void LoadShippedBankStore();

// The recording synthesizer with its port choice saved in the settings folder,
// and the main window shown quietly over it. `sys` is null when MIDI could not
// start; `window` is null then, or when it did not show.
RecordingSynth StartQuietEditor(ui::EditXWindow *&window);

// The editor's own start-up over the MIDI system in use (the real one unless a
// test installed another), every box it shows answered at once (OK, Yes) and
// its text kept in `boxes` ("kind: text"); `started`, when given, runs once
// the start-up has built the shared state, before the main window is first
// drawn. True once the main window is shown and what follows its first paint
// (MIDI among it) is done.
bool StartEditorKeepingBoxes(QStringList &boxes, const std::function<void()> &started = {});
// The same over the recording MIDI system.
bool StartEditorRecordingBoxes(QStringList &boxes, const std::function<void()> &started = {});

// MIDI back to nothing: back ends, ports, the MIDI layer and the transport.
void StopRecordingSynth();

// The widget as drawn, also saved as `fileName` in the folder VEZ3_SHOT_DIR
// names, when it names one.
QImage Shot(QWidget &widget, const QString &fileName);

} // namespace vez3::sim
