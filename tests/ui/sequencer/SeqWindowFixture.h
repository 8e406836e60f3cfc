#pragma once
// Shared set-up of the sequencer window tests: the panels' objects and
// painters once, then for every test a fresh 16-step edit buffer at 120 BPM,
// a new undo history and sequence model, the transport connected with its
// output recorded, and the window's command registered.
#include <QCoreApplication>
#include <functional>
#include <utility>
#include <vector>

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

using Nrpn = std::pair<int, int>; // number, value

// The parameter changes among the recorded output, in order.
inline std::vector<Nrpn> Nrpns(const std::vector<Bytes> &out) {
  std::vector<Nrpn> r;
  Bytes all;
  for (const Bytes &b : out) all.insert(all.end(), b.begin(), b.end());
  for (std::size_t i = 0; i + 11 < all.size();)
    if ((all[i] & 0xF0) == 0xB0 && all[i + 1] == 99) {
      r.emplace_back(all[i + 2] * 128 + all[i + 5], all[i + 8] * 128 + all[i + 11]);
      i += 12;
    } else {
      i += 3;
    }
  return r;
}

// Closes the sequencer window when it is open and lets it go.
inline void CloseWindow() {
  if (ui::SeqGP_Exists()) {
    ui::SeqGP().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

} // namespace vez3::seq_test
