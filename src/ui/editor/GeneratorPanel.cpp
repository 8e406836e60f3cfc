#include "ui/editor/GeneratorPanel.h"

#include "core/editor/ContentViews.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"

namespace vez3::ui {

GeneratorPanel::GeneratorPanel(int settingsKind, QWidget *parent)
    : ContentPanel(parent), SettingsKind(settingsKind) {
  File_Load_Instance = [this](int kind) { return GEN_OBJ.File_Load_Instance(kind); };
  File_Save_Instance = [this](int kind) {
    if (GEN_OBJ.File_Save_Instance(kind)) return;
    const std::string name = GeneratParClass::SettingsFileName(kind);
    if (!name.empty()) Call(Declaration_Module::services().ShowMessage, "Could not save " + name + ".");
  };
}

void GeneratorPanel::OpenMe() {
  Loaded = true;
  Call(Prepare);
}

bool GeneratorPanel::LoadSettings() {
  if (!Call(File_Load_Instance, SettingsKind)) return false;
  Call(LoadPref);
  Call(LoadPad, GEN_OBJ.GF_PADSET);
  return true;
}

void GeneratorPanel::SaveSettings() {
  if (SavePad) GEN_OBJ.GF_PADSET = SavePad();
  Call(File_Save_Instance, SettingsKind);
}

SndMutCont::SndMutCont(QWidget *parent) : GeneratorPanel(ContentViews::kGeneticsSettings, parent) {}
MorpherCont::MorpherCont(QWidget *parent) : GeneratorPanel(ContentViews::kMorpherSettings, parent) {}

} // namespace vez3::ui
