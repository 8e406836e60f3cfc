#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Bytes.h"

namespace vez3 {
struct FileType;
}

// The file dialogs for programs, banks, all banks and snapshots, and files
// dropped on the editor's views.
namespace vez3::File_Manager {

// The native path of the file last chosen in File_Load_As or File_Save_As;
// emptied when either opens, so it is empty after a cancel.
extern std::string FILEMAN_FileName;

inline constexpr const char *kBankNotComplete = "Program Bank not complete!";
inline constexpr const char *kNothingToSave = "Nothing to save.";

// The chosen file, whole; none when cancelled, or when the file cannot be
// read (a message names it and says so).
std::optional<Bytes> File_Load_As(const std::string &title, const std::vector<const FileType *> &types,
                                  const std::string &name);
// Writes the data whole to the chosen file (the old one is replaced only once
// the new content is complete); false on cancel or failure (with a message).
bool File_Save_As(const Bytes &data, const std::string &title, const std::vector<const FileType *> &types,
                  const std::string &name);

bool Save_Single_Program_As(const Bytes &data, const std::string &name);
bool Load_RAM_Program_As(const std::string &unused, int unused1, int unused2);
bool Load_Single_Bank_As(int bank, const std::string &unused);
bool Save_Single_Bank_As(int bank, const std::string &name);
void App_Load_ALL_UserData();
void App_Save_ALL_UserData();

bool Save_Snap_Shots(const std::string &name);
bool Load_Snap_Shots(const std::string &unused);

// A file dropped on a view: "ProgEdit" (a program into the edit buffer),
// "BankData" (a bank file into bank `bank` of the store), "AllData" (an
// all-banks file into the bank loader). True when the file was taken; a file
// that was not is told (a file of fewer than kDropLeast bytes always is).
bool Drop_File(const std::string &path, int action, const std::string &target, int bank);
inline constexpr std::size_t kDropLeast = 10;

// The message for a chosen or dropped file that loads nothing.
std::string NotLoaded(const std::string &path, const std::string &reason);
// The message for a file taken without part of it: "The file "..." was
// loaded, but " and what was left out, as a clause.
std::string LoadedLeavingOut(const std::string &path, const std::string &leftOut);

void Reset();

} // namespace vez3::File_Manager
