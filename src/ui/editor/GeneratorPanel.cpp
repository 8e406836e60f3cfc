#include "ui/editor/GeneratorPanel.h"

#include "core/editor/ContentViews.h"
#include "core/midi/Call.h"

namespace vez3::ui {

GeneratorPanel::GeneratorPanel(int settingsKind, QWidget *parent)
    : ContentPanel(parent), SettingsKind(settingsKind) {}

void GeneratorPanel::OpenMe() {
  Loaded = true;
  Call(Prepare);
}

bool GeneratorPanel::LoadSettings() {
  if (!Call(File_Load_Instance, SettingsKind)) return false;
  Call(LoadPref);
  Call(LoadPad, GF_PADSET);
  return true;
}

void GeneratorPanel::SaveSettings() {
  if (SavePad) GF_PADSET = SavePad();
  Call(File_Save_Instance, SettingsKind);
}

SndMutCont::SndMutCont(QWidget *parent) : GeneratorPanel(ContentViews::kGeneticsSettings, parent) {}
MorpherCont::MorpherCont(QWidget *parent) : GeneratorPanel(ContentViews::kMorpherSettings, parent) {}

} // namespace vez3::ui
