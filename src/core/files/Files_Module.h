#pragma once
#include <optional>
#include <string>

#include "core/model/Bytes.h"

namespace vez3 {
struct FileType;
}

// Files asked for by numbered file kind: each kind is bound to one file type
// and its extension; its open dialog is titled "Load " and the type's name,
// its save dialog "Save ", the name and " As". F_LOAD hands the chosen file's
// bytes to the kind's reader, F_SAVE writes the kind's builder's bytes.
namespace vez3::Files_Module {

// The bytes of the last file read through a kind's open dialog, or about to
// be written by a kind's save.
extern Bytes FILEMANData;
// The default extension of the kind last handled by SetFileDial.
extern std::string DefExt;

// The file type of a kind (6, 12, 15, 16, 17, 20, 77); null for any other.
const FileType *KindType(int kind);
std::string LoadTitle(const FileType &type);
std::string SaveTitle(const FileType &type);

// Mode 1: the kind's open dialog, then the chosen file read whole into
// FILEMANData (a file that cannot be read is named to the user and leaves it
// empty). Mode 2: the kind's save dialog, then FILEMANData written whole to
// the chosen file (a failure is named to the user). True when a file was
// chosen and read or written.
bool SetFileDial(int kind, int mode, const std::string &name);
// The dialog of SetFileDial; the chosen path in VOD_FileL_Module::FILEMANFileName.
bool ShowMeOpen(int mode, const FileType &type, const std::string &name);
// The whole file the user chose or dropped; empty for an empty file, none
// when it cannot be read (gone, a folder or other thing that is no file, no
// access).
std::optional<Bytes> Load_File(const std::string &path);
// ".vez3p", ".m_m", ".syx", ".vez3l", ".m_s", ".vez3", ".vez3b", letter case ignored.
bool CheckExtensions(const std::string &extension);
// A save dialog's path completed with the default extension unless its tail
// is that extension or an accepted one.
std::string CompleteExtension(const std::string &path, const std::string &defExt);

// A file of 9 bytes or fewer reaches no reader (an empty or short one is
// named to the user when the kind has one), except the wavetable readers
// (kind 20, kind 15 with sub-kind 97), which judge any file that is not empty.
void F_LOAD(int kind, const std::string &name, int subKind, int unused);
void F_SAVE(int kind, const std::string &name, int unused, const std::string &unused2);

// Back to the state at start-up (tests).
void Reset();

} // namespace vez3::Files_Module
