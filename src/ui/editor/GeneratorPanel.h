#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "core/generators/engine/GeneratParClass.h"
#include "ui/editor/ContentPanel.h"

namespace vez3::ui {

// What the view switching needs of the genetics and morpher panels: their
// one-time preparation and their engine's settings file (exclusion flags,
// group buttons and the X-Y pad's record). The settings hooks read and write
// the engine's file; the panels fill in the hooks of their exclusion grid and
// pad (unset, nothing is shown or taken).
class GeneratorPanel : public ContentPanel {
  Q_OBJECT
public:
  GeneratorPanel(int settingsKind, QWidget *parent = nullptr);

  // True once OpenMe has prepared the panel.
  bool Loaded = false;
  // True from the panel's first showing: hiding it then writes the settings.
  bool Pref_Loaded = false;
  // The panel's generator engine; its GF_PADSET is the pad record that
  // travels with the settings file.
  GeneratParClass GEN_OBJ;
  const int SettingsKind;

  // Prepares the panel at its first showing.
  virtual void OpenMe();
  // Reads the settings file; on success shows the exclusion flags and gives
  // the pad the record. False when no file was read.
  bool LoadSettings();
  // Takes the pad's record and writes the settings file.
  void SaveSettings();

  // ---- hooks of the generator engine and pad ----
  std::function<bool(int kind)> File_Load_Instance;
  std::function<void(int kind)> File_Save_Instance;
  std::function<void()> LoadPref;
  std::function<std::array<std::uint8_t, 100>()> SavePad;
  std::function<void(const std::array<std::uint8_t, 100> &)> LoadPad;
  std::function<void()> Prepare;
};

// Placeholder: the program genetics (mutator) panel until its own panel lands.
class SndMutCont : public GeneratorPanel {
  Q_OBJECT
public:
  explicit SndMutCont(QWidget *parent = nullptr);
};

// Placeholder: the morpher panel until its own panel lands.
class MorpherCont : public GeneratorPanel {
  Q_OBJECT
public:
  explicit MorpherCont(QWidget *parent = nullptr);
};

} // namespace vez3::ui
