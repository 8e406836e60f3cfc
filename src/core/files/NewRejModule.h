#pragma once
#include <string>

#include "core/model/Bytes.h"

// Where the editor keeps its files, and whole files moved between disk and
// memory in its data folder.
namespace vez3::NewRejModule {

// "/"
std::string FILE_SEP();

// The user's preferences folder, handed in by the start-up (it asks the
// platform). A folder without a trailing "/" gets one. Empty until set.
void SetPreferencesFolder(const std::string &folder);
// The running executable's native path, handed in by the start-up.
void SetExecutablePath(const std::string &path);

// The preferences folder, ending in "/"; empty when it was never handed in.
std::string app_Pref_Path();
// The data folder: app_Pref_Path + "Brennicolde" + "/"; empty without a
// preferences folder. Builds the text only.
std::string PREFER_FOLDER();
// The executable's folder: its path cut after the last "/" (kept); empty when
// the path has no "/".
std::string app_App_Path();

// Writes the block as the whole file of that name in the data folder (the
// folder is made when missing). The new content goes to a temporary file that
// is renamed over the old one, so a failure leaves the old file as it was.
// True once written.
bool Save_PREFER(const std::string &name, const Bytes &data);
// The whole file of that name in the data folder; empty when the file is
// missing, empty or cannot be read. Never creates the folder.
Bytes Load_PREFER(const std::string &name);

// Back to nothing handed in (tests).
void Reset();

} // namespace vez3::NewRejModule
