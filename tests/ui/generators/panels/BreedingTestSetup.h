#pragma once
// What the breeding panels' widget tests share: the editor's model, the bank
// store from the shipped factory store, a program library for the drag buffer,
// the recording synthesizer and the quiet main window.
#include <QImage>
#include <QRect>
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

// A frame drawn around a control: the pixel column through x shows the same
// frame colour at the control's top and bottom rows, another colour just
// inside the bottom row and another again `below` pixels under it (the
// panel's background).
inline bool FramedFromTo(const QImage &shot, int x, int top, int bottom, int below) {
  const QRgb frame = shot.pixel(x, top);
  return shot.pixel(x, bottom) == frame && shot.pixel(x, bottom - 1) != frame &&
         shot.pixel(x, bottom + below) != frame;
}

// Painted text in the light label colour somewhere in the rectangle.
inline bool HasLightText(const QImage &shot, const QRect &r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (qRed(p) >= 0xE0 && qGreen(p) >= 0xE0 && qBlue(p) >= 0xE0) return true;
    }
  return false;
}

} // namespace vez3::test
