#include "support/EditorOnSim.h"

#include <QElapsedTimer>
#include <QTest>

#include "core/midi/Declarations.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/params/Catalogue.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/params/QvmVirCont.h"

namespace vez3::sim {

ui::EditXWindow *OpenEditor(SimVez3Rig &rig, std::string &error) {
  if (!rig.Start(error)) return nullptr;
  Zaz_2_Module::Load_P12_Parameters();
  ui::BuildParObjects();
  ShippedPictures::PointDataFilesAtResourceFolder();
  Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
  Declaration_Module::EVL_EDIT->INITIALIZE();
  Declarations::BuildHeader();
  Transport::Connect();
  ui::EditXWindow *w = &ui::EditX();
  rig.RouteTransportOutput();
  w->show();
  if (!QTest::qWaitForWindowExposed(w)) {
    error = "the main window was not shown";
    return nullptr;
  }
  // The opening's own request, when the splash closes, is answered.
  QElapsedTimer waited;
  waited.start();
  while (rig.Synth().Received.load() < 1) {
    if (waited.elapsed() > 5000) {
      error = "the simulated synthesizer received nothing from the opening within 5 s";
      return nullptr;
    }
    QTest::qWait(20);
  }
  QTest::qWait(300);
  return w;
}

bool SendEditBuffer(SimVez3Rig &rig) {
  ZZZZZ::Send_Edit_Program(*Declaration_Module::EVL_EDIT, false);
  QElapsedTimer waited;
  waited.start();
  while (rig.SynthEditBytes() != Declaration_Module::EVL_EDIT->GetData()) {
    if (waited.elapsed() > 5000) return false;
    QTest::qWait(20);
  }
  return true;
}

} // namespace vez3::sim
