#pragma once
#include <optional>
#include <string>

#include "core/files/VOD_FileL_Module.h"
#include "core/model/Bytes.h"

// The application's own files: the data folder and the binary settings files
// kept in it. A binary settings file is the byte block its owner last saved,
// nothing added (the X-Y pad's "soundPad.prfn", the generator's blocks).
namespace vez3::App {

// The user's preferences folder ($XDG_CONFIG_HOME when it is an absolute path,
// else $HOME/.config), ending in "/"; empty when neither can be found.
std::string PreferencesFolder();

// The application's data folder: the preferences folder followed by
// "Brennicolde/"; empty when the preferences folder cannot be found.
std::string path_Preferences();

// The whole content of the named file of the data folder. A missing file, a
// missing data folder or a file that cannot be read all give an empty block.
Bytes Preference_File_Load_Bin(const std::string &name);

// The named file of the data folder read as every store is
// (Preferences_Module::ReadSettingsFile with the data folder): its content
// when there is something to take; `told` the message when it was kept aside.
std::optional<Bytes> Preference_File_Read_Bin(const std::string &name, const VOD_FileL_Module::StoreRule &rule,
                                              std::string &told);

// Replaces the named file of the data folder with the block, whole (the data
// folder is created when missing; a "/" in the name addresses a subfolder,
// which is not). True once the new content is in place; on any failure the
// old file stays as it was and the answer is false. A file the start could
// neither read nor set aside is left as it is: nothing is written, and the
// answer is true (Preferences_Module::LeftAsItWas says why).
bool Preference_File_Save_Bin(const std::string &name, const Bytes &block);

} // namespace vez3::App
