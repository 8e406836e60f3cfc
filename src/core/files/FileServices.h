#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/model/Bytes.h"

namespace vez3 {

class P3_program;
struct FileType;

// What the file routines call in windows and in parts of the program that are
// built elsewhere. Each entry is registered by its owner; an unset entry does
// nothing (a query answers empty), so a file is still chosen and read and its
// bytes stay in Files_Module::FILEMANData.
struct FileServices {
  // Modal open and save dialogs: title, file types, suggested name; the chosen
  // file's native path, empty when cancelled.
  std::function<std::string(const std::string &, const std::vector<const FileType *> &, const std::string &)>
      OpenDialog;
  std::function<std::string(const std::string &, const std::vector<const FileType *> &, const std::string &)>
      SaveDialog;

  // The bank loader: fill from SysexCol (title, destination bank or -1), or
  // from raw 4096-byte images (data, title, destination bank or -1).
  std::function<void(const std::string &, int)> Load_SysexToBanks;
  std::function<void(const Bytes &, const std::string &, int)> Load_BanksToBanks;
  // The operating-system update window, shown modally.
  std::function<void()> OSUPDATER;

  // The snapshot list: the images of its programs in list order; adding one.
  std::function<std::vector<Bytes>()> SnapShots;
  std::function<void(const P3_program &)> AddSnapShot;

  // The template windows add one record (unset: added to the collection directly).
  std::function<void(const Bytes &)> SeqTemp_Add;
  std::function<void(const Bytes &)> FltTemp_Add;

  // The wavetable collection: its two readers (a wavetable file's answers why
  // it was refused, empty when loaded) and its file content (empty when it
  // holds no message).
  std::function<void(const Bytes &)> LoadSysexFileToWaveTable;
  std::function<std::string(const Bytes &)> Load_Wave_Templates;
  std::function<Bytes()> Save_Wave_Templates;
};

FileServices &fileServices();
// Every entry unset again (tests).
void ResetFileServices();

// A message the user must see (through the model's message service).
void ShowFileMessage(const std::string &text);

} // namespace vez3
