#pragma once
#include <filesystem>
#include <string>

#include "core/model/Bytes.h"

// Folder items and native path texts: the one place where a folder item
// becomes a path text, and the whole-file write of user-chosen files.
namespace vez3::Migration_Module {

// The item's native path text; a folder keeps its trailing "/".
std::string GetFolderPath(const std::filesystem::path &item);

// True when the item's native path is not empty.
bool Check_Path(const std::filesystem::path &item);

// Writes data as the whole content of the file at path (a new file renamed
// over the old one, so a failure leaves the old file as it was). Returns true
// once written; throws std::runtime_error when the path's folder is missing or
// the file cannot be written.
bool Save_File(const std::string &path, const Bytes &data);

} // namespace vez3::Migration_Module
