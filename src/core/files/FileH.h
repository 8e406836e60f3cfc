#pragma once
#include <string>
#include <vector>

#include "core/model/Bytes.h"

namespace vez3 {
struct FileType;
}

namespace vez3::FileH {

// The whole file at the native path; empty when it is missing, empty or
// cannot be read.
Bytes Load_Binary_File(const std::string &path);

// A proposed file name (UTF-8 text) made safe for a save dialog: each of
// / \ | . , : ; and each control character (00h to 1Fh, 7Fh, and U+0080 to
// U+009F, the letters a program's name bytes 80h to 9Fh stand for) becomes a
// space (other characters pass unchanged), then leading and trailing spaces
// are removed.
std::string checkFileName(const std::string &name);

// Plain open and save dialogs for any title and file types: the chosen file's
// native path, empty when cancelled. The save dialog's suggested name is
// cleaned by checkFileName; the open dialog's is passed unchanged. Neither
// reads nor writes the file.
std::string Dialog_Load(const std::string &title, const std::vector<const FileType *> &types,
                        const std::string &name);
std::string Dialog_Save(const std::string &title, const std::vector<const FileType *> &types,
                        const std::string &name);

} // namespace vez3::FileH
