#pragma once
#include <QString>
#include <cstdio>
#include <string>

namespace vez3 {

// The user's preferences folder ($XDG_CONFIG_HOME, else ~/.config), with a
// trailing slash.
QString PreferencesFolder();
// The editor's data folder "Brennicolde" inside it, with a trailing slash.
// `create` makes it when missing.
QString DataFolder(bool create = false);
// The folder where the settings files live. Installed binaries sit in a
// read-only folder, so the settings and the wave-name file live in the data
// folder.
QString SettingsFolder(bool create = false);
// The resource folder, with a trailing slash: $VEZ3_RESOURCE_DIR when set,
// else "resources" beside the executable (build tree), else the installed
// share folder.
QString ResourceFolder();
// Overrides the resource folder (tests); empty restores the search.
void SetResourceFolder(const QString &folder);

inline std::string ToStd(const QString &s) { return s.toStdString(); }

// What tells an open file, and one version of its content, from another: its
// device, inode, size and modification time (to the nanosecond) as one text;
// empty when they cannot be had.
std::string OpenFileStamp(std::FILE *file);

} // namespace vez3
