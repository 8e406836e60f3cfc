#pragma once
#include "core/model/Bytes.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vez3::ZZZZZ {

// The whole content of a file; empty when the path names no file or an empty
// file. A file that exists but cannot be read throws std::runtime_error.
Bytes Open_File(const std::string &path);

// Replaces the file at path with content, whole: the bytes go to a new file in
// the same folder, which is then renamed over the old one, so a failure never
// leaves a half-written or missing file. Missing folders are created. True
// once the content is in place; false (the old file untouched) on any failure.
bool Save_Settings(const std::string &path, const Bytes &content);
// The same, with the content given as pieces written one after the other, so
// a large store goes to its file without first being joined in memory.
bool Save_Pieces(const std::string &path, const std::vector<std::span<const std::uint8_t>> &pieces);
// The same, with piece i (0 to count - 1) asked for just before it is written
// (what it points to need last only until the next is asked for); nothing
// from `piece` fails the write and keeps the old file.
using PieceSource = std::function<std::optional<std::span<const std::uint8_t>>(std::size_t)>;
bool Save_Generated(const std::string &path, std::size_t count, const PieceSource &piece);

// A store that could not be used is renamed aside, so that the quit's save
// cannot write over it: "<path>.bad", or "<path>.bad1", "<path>.bad2" ... when
// that name is taken. The new name; empty when it could not be moved.
std::string KeepAside(const std::string &path);

// A name for a new file beside the store at path that takes no other file's
// place: "<stem> kept<extension>", or "<stem> kept 2<extension>" ... in the
// store's folder ("p3phantombanks kept.vez3_banks"). Empty when none is free.
std::string KeptBeside(const std::string &path, const std::string &extension);

// A store of the data folder as the editor last read or wrote it, to tell
// whether another program (another copy of the editor, a sync tool, the user
// restoring a backup) replaced or rewrote it since.
struct DiskStamp {
  bool there = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  std::string identity; // the platform's word on the file (device, inode ...), when it gives one
  bool operator==(const DiskStamp &) const = default;
};
// The file at path now; `identity`, when set, is asked of the file opened.
DiskStamp StampOf(const std::string &path, const std::function<std::string(std::FILE *)> &identity);
// Whether a file stands at the stamp's path that is not the one stamped: a
// file gone leaves nothing of anyone's there, so only a file in its place counts.
inline bool ReplacedSince(const DiskStamp &then, const DiskStamp &now) { return now.there && !(now == then); }

} // namespace vez3::ZZZZZ
