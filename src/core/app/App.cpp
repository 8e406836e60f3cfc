#include "core/app/App.h"

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "core/app/Migration_Module.h"
#include "core/app/Preferences_Module.h"
#include "core/files/WholeFile.h"

namespace fs = std::filesystem;

namespace vez3::App {

namespace {
// Shorter folder paths than this are taken for a missing data folder.
constexpr std::size_t kShortestFolder = 6;

std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s.push_back('/');
  return s;
}
} // namespace

std::string PreferencesFolder() {
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return WithSlash(xdg);
  const char *home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return WithSlash(std::string(home)) + ".config/";
  return {};
}

std::string path_Preferences() {
  try {
    const std::string folder = PreferencesFolder();
    if (folder.empty()) return {};
    return Migration_Module::GetFolderPath(folder) + "Brennicolde/";
  } catch (const std::exception &) {
    return {};
  }
}

Bytes Preference_File_Load_Bin(const std::string &name) {
  const std::string folder = path_Preferences();
  if (folder.size() < kShortestFolder) return {};
  try {
    return ZZZZZ::Open_File(folder + name);
  } catch (const std::exception &) {
    return {}; // a file that cannot be read loads as an empty block
  }
}

std::optional<Bytes> Preference_File_Read_Bin(const std::string &name, const VOD_FileL_Module::StoreRule &rule,
                                              std::string &told) {
  told.clear();
  const std::string folder = path_Preferences();
  if (folder.size() < kShortestFolder) return std::nullopt;
  return Preferences_Module::ReadSettingsFile(folder, name, rule, told);
}

bool Preference_File_Save_Bin(const std::string &name, const Bytes &block) {
  const std::string folder = path_Preferences();
  if (folder.size() < kShortestFolder || name.empty()) return false;
  if (!Preferences_Module::LeftAsItWas(name).empty()) return true; // not to be written over this run
  try {
    std::error_code ec;
    // One level only: the preferences folder itself is expected to exist, and
    // a subfolder named inside the file name is not made.
    fs::create_directory(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
    const fs::path target = fs::path(folder + name);
    if (!fs::is_directory(target.parent_path(), ec)) return false;
    return ZZZZZ::Save_Settings(target.string(), block);
  } catch (const std::exception &) {
    return false;
  }
}

} // namespace vez3::App
