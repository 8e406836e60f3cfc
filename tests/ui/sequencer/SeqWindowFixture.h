#pragma once
// Shared set-up of the sequencer window tests: the panels' objects and
// painters once, then for every test a fresh 16-step edit buffer at 120 BPM,
// a new undo history and sequence model, the transport connected with its
// output recorded, and the window's command registered.
#include <functional>

#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/UndoClass.h"
#include "core/sequencer/controls/PolySeqClass.h"
#include "core/sequencer/model/SeqEditorState.h"
#include "core/sequencer/model/SeqPolyClass.h"
#include "ui/editor/EditXServices.h"
#include "ui/editor/panels/PanelBackFixture.h"
#include "ui/editor/panels/PanelBackgrounds.h"
#include "ui/sequencer/window/SeqGP.h"

namespace vez3::seq_test {

inline void InstallPanels() {
  using namespace vez3::ui;
  panel_test::BuildObjects();
  sryle_Module::Install();
  PanelBackgrounds::InstallPanelPainters();
}

inline void FreshWindowState(std::vector<Bytes> &out) {
  namespace DM = vez3::Declaration_Module;
  Transport::ResetAll();
  DM::Reset();
  ResetSeqEditorState();
  ui::ResetEditXServices();
  newUpdateModule::Reset();
  Key_Piano_Module::Reset();
  SeqX_Module::SEQ_EDIT = {};
  DM::EVL_EDIT = std::make_shared<P3_program>();
  DM::EVL_EDIT->SetData(Bytes(P3_program::kSize, 0));
  DM::EVL_EDIT->SetByte(298, 120);
  newUpdateModule::UNDO_PARAM = std::make_unique<UndoClass>();
  newUpdateModule::UNDO_PARAM->Constructor();
  DM::EVL_SEQ.reset();
  DM::MakeSequenceModel();
  Transport::Connect();
  out.clear();
  midiServices().Output = [&out](const Bytes &b) {
    out.push_back(b);
    return true;
  };
  ui::RegisterSequencerWindow();
}

} // namespace vez3::seq_test
