#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/app/Hooks.h"
#include "core/model/Bytes.h"

namespace vez3 {

class P3_program;
struct FileType;

// What the file routines call in windows and in parts of the program that are
// built elsewhere. Each entry is registered by its owner; an unset entry does
// nothing (a query answers empty), so a file is still chosen and read and its
// bytes stay in Files_Module::FILEMANData.
#define VEZ3_FILE_SERVICES(HOOK)                                                                                                \
  /* Modal open and save dialogs: title, file types, suggested name; the chosen */                                              \
  /* file's native path, empty when cancelled. */                                                                               \
  HOOK(OpenDialog, std::function<std::string(const std::string &, const std::vector<const FileType *> &, const std::string &)>) \
  HOOK(SaveDialog, std::function<std::string(const std::string &, const std::vector<const FileType *> &, const std::string &)>) \
  /* The bank loader: fill from SysexCol (title, destination bank or -1), or */                                                 \
  /* from raw 4096-byte images (data, title, destination bank or -1). */                                                        \
  HOOK(Load_SysexToBanks, std::function<void(const std::string &, int)>)                                                        \
  HOOK(Load_BanksToBanks, std::function<void(const Bytes &, const std::string &, int)>)                                         \
  /* The operating-system update window, shown modally. */                                                                      \
  HOOK(OSUPDATER, std::function<void()>)                                                                                        \
  /* The snapshot list: the images of its programs in list order; adding one. */                                                \
  HOOK(SnapShots, std::function<std::vector<Bytes>()>)                                                                          \
  HOOK(AddSnapShot, std::function<void(const P3_program &)>)                                                                    \
  /* The template windows add one record (unset: added to the collection directly). */                                          \
  HOOK(SeqTemp_Add, std::function<void(const Bytes &)>)                                                                         \
  HOOK(FltTemp_Add, std::function<void(const Bytes &)>)                                                                         \
  /* The wavetable collection: its two readers (a wavetable file's answers why */                                               \
  /* it was refused, empty when loaded) and its file content (empty when it */                                                  \
  /* holds no message). */                                                                                                      \
  HOOK(LoadSysexFileToWaveTable, std::function<void(const Bytes &)>)                                                            \
  HOOK(Load_Wave_Templates, std::function<std::string(const Bytes &)>)                                                          \
  HOOK(Save_Wave_Templates, std::function<Bytes()>)                                                                             \
  /* What tells one open file, and one version of its content, from another: */                                                 \
  /* its device, inode, size and modification time as one text (a file put in */                                                \
  /* a store's place, or rewritten); empty when they cannot be had. Unset: a */                                                 \
  /* store's size and time alone tell, and the Phantom banks' file held open */                                                 \
  /* is taken as changed in place when the file on disk changed. */                                                             \
  HOOK(FileStamp, std::function<std::string(std::FILE *)>)
struct FileServices {
  VEZ3_HOOKS(VEZ3_FILE_SERVICES)
};

FileServices &fileServices();
// Every entry unset again (tests).
void ResetFileServices();

// A message the user must see (through the model's message service).
void ShowFileMessage(const std::string &text);

} // namespace vez3
