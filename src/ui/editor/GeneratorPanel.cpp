/*
 * Moves a panel's settings between file, engine and controls through replaceable hooks. Loading
 * goes from the file into the engine, then to the exclusion flags and the pad; saving takes the
 * pad's record into GF_PADSET before the engine writes. The constructor fills the file hooks,
 * while the pad hooks stay empty until ConnectPad.
 */
#include "ui/editor/GeneratorPanel.h"

#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/editor/ContentViews.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"
#include "ui/generators/PadControl.h"

namespace vez3::ui {

// GEN_OBJ is bound through gft_, so gft_ must stay declared before it: members are initialised in
// declaration order.
GeneratorPanel::GeneratorPanel(int settingsKind, QWidget *parent)
    : ContentPanel(parent), gft_(new GenFilters_cont(this)), GEN_OBJ(gft_->GEN_OBJ), SettingsKind(settingsKind) {
  File_Load_Instance = [this](int kind) { return GEN_OBJ.File_Load_Instance(kind); };
  LoadPref = [this] { gft_->LoadPref(); };
  File_Save_Instance = [this](int kind) {
    if (GEN_OBJ.File_Save_Instance(kind)) return;
    const std::string name = GeneratParClass::SettingsFileName(kind);
    if (!name.empty()) Call(Declaration_Module::services().ShowMessage, "Could not save " + name + ".");
  };
}

void GeneratorPanel::OpenMe() { Loaded = true; }

bool GeneratorPanel::LoadSettings() {
  const bool read = Call(File_Load_Instance, SettingsKind);
  // A file kept aside is told once the panel stands.
  if (const std::string told = std::exchange(GEN_OBJ.FileReport, {}); !told.empty())
    QTimer::singleShot(0, this, [told] { Call(Declaration_Module::services().ShowMessage, told); });
  if (!read) return false;
  Call(LoadPref);
  Call(LoadPad, GEN_OBJ.GF_PADSET);
  SettingsLoaded();
  return true;
}

void GeneratorPanel::SaveSettings() {
  if (SavePad) GEN_OBJ.GF_PADSET = SavePad();
  Call(File_Save_Instance, SettingsKind);
}

void GeneratorPanel::ConnectPad(PadControl &pad) {
  SavePad = [&pad] {
    const Bytes r = pad.SavePad();
    // Starts zeroed and takes at most 100 bytes: a 60-byte record leaves the last 40 at zero.
    std::array<std::uint8_t, 100> a{};
    std::copy_n(r.begin(), std::min<std::size_t>(r.size(), a.size()), a.begin());
    return a;
  };
  LoadPad = [&pad](const std::array<std::uint8_t, 100> &r) { pad.LoadPad(Bytes(r.begin(), r.end())); };
}

bool GeneratorPanel::SaveAtQuit() {
  if (!Pref_Loaded) return true;
  if (SavePad) GEN_OBJ.GF_PADSET = SavePad();
  // Asks the engine directly, because the hook returns no result.
  return GEN_OBJ.File_Save_Instance(SettingsKind);
}

} // namespace vez3::ui
