/*
 * Builds the paths of the preferences, data and executable folders from two texts handed in at
 * start-up, and reads and writes whole files in the data folder. The setters must run first:
 * without a preferences folder, Save_PREFER returns false and Load_PREFER returns no bytes, both
 * before touching the disk.
 */
#include "core/files/NewRejModule.h"

#include <exception>

#include "core/files/WholeFile.h"

namespace vez3::NewRejModule {

namespace {
// A static inside the function is built on first use, so a setter may be called at any point of
// the start-up.
std::string &PrefFolder() {
  static std::string folder;
  return folder;
}
std::string &ExePath() {
  static std::string path;
  return path;
}
} // namespace

std::string FILE_SEP() { return "/"; }

void SetPreferencesFolder(const std::string &folder) {
  PrefFolder() = folder;
  if (!folder.empty() && folder.back() != '/') PrefFolder() += FILE_SEP();
}

void SetExecutablePath(const std::string &path) { ExePath() = path; }

std::string app_Pref_Path() { return PrefFolder(); }

std::string PREFER_FOLDER() {
  // Without this test the result would be "Brennicolde/", a path relative to the working
  // directory.
  if (PrefFolder().empty()) return {};
  return app_Pref_Path() + "Brennicolde" + FILE_SEP();
}

std::string app_App_Path() {
  const std::string &path = ExePath();
  const auto last = path.rfind('/');
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

bool Save_PREFER(const std::string &name, const Bytes &data) {
  const std::string folder = PREFER_FOLDER();
  if (folder.empty() || name.empty()) return false;
  return ZZZZZ::Save_Settings(folder + name, data);
}

Bytes Load_PREFER(const std::string &name) {
  const std::string folder = PREFER_FOLDER();
  if (folder.empty() || name.empty()) return {};
  try {
    return ZZZZZ::Open_File(folder + name);
  } catch (const std::exception &) {
    return {};
  }
}

void Reset() {
  PrefFolder().clear();
  ExePath().clear();
}

} // namespace vez3::NewRejModule
