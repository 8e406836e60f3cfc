#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "core/generators/engine/GeneratParClass.h"
#include "ui/editor/ContentPanel.h"
#include "ui/generators/panels/GenFilters_cont.h"

namespace vez3 {
class PadControl;
}

namespace vez3::ui {

// What the view switching needs of the genetics and morpher panels: their
// one-time preparation and their engine's settings file (exclusion flags,
// group buttons and the X-Y pad's record). Each embeds an exclusion panel
// (GFT) that owns the panel's generator engine. The settings hooks read and
// write the engine's file, show the flags on the exclusion panel and hand the
// pad record to and from the panel's X-Y pad.
class GeneratorPanel : public ContentPanel {
  Q_OBJECT
public:
  GeneratorPanel(int settingsKind, QWidget *parent = nullptr);

  // True once OpenMe has prepared the panel.
  bool Loaded = false;
  // True from the panel's first showing: hiding it then writes the settings.
  bool Pref_Loaded = false;

  GenFilters_cont &GFT() { return *gft_; }
  const GenFilters_cont &GFT() const { return *gft_; }

private:
  GenFilters_cont *gft_;

public:
  // The exclusion panel's generator engine; its GF_PADSET is the pad record
  // that travels with the settings file.
  GeneratParClass &GEN_OBJ;
  const int SettingsKind;

  // Prepares the panel at its first showing.
  virtual void OpenMe();
  // Reads the settings file; on success shows the exclusion flags and gives
  // the pad the record. False when no file was read.
  bool LoadSettings();
  // The settings file was read: what the panel computed from the exclusions
  // before is computed again from those read.
  virtual void SettingsLoaded() {}
  // Takes the pad's record and writes the settings file.
  void SaveSettings();
  // The quit's save: once the settings were loaded, written as the hide does.
  // True when written or when there was nothing to write.
  bool SaveAtQuit();

  // The pad hooks reach the panel's X-Y pad.
  void ConnectPad(PadControl &pad);

  // ---- hooks of the generator engine and pad ----
  std::function<bool(int kind)> File_Load_Instance;
  std::function<void(int kind)> File_Save_Instance;
  std::function<void()> LoadPref;
  std::function<std::array<std::uint8_t, 100>()> SavePad;
  std::function<void(const std::array<std::uint8_t, 100> &)> LoadPad;
};

} // namespace vez3::ui

// The two panels, reached through this header as before.
#include "ui/generators/panels/MorpherCont.h"
#include "ui/generators/panels/SndMutCont.h"
