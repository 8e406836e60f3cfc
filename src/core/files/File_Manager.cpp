/*
 * Moves programs, banks and whole collections between files and the editor, through the file
 * dialogs or from a file dropped on a view. A dialog load follows one path: File_Load_As picks and
 * reads the file, a loader judges the bytes, and a refusal or a partial load is told in a message
 * naming the file. Saves have their bytes ready before a dialog opens. FILEMAN_FileName carries
 * the chosen path from the dialog to the messages, so it must be used before another dialog opens.
 * Drop_File has no dialog and uses the path it was given.
 */
#include "core/files/File_Manager.h"

#include <algorithm>
#include <exception>

#include "core/files/FileH.h"
#include "core/files/FileServices.h"
#include "core/files/Files_Module.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/files/WholeFile.h"
#include "core/midi/Call.h"
#include "core/midi/SysexCheck.h"
#include "core/midi/SlotAnswers.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/model/ProgramDumps.h"
#include "core/model/SendPrograms.h"

namespace vez3::File_Manager {

namespace VOD = VOD_FileL_Module;
namespace T = P3_FileTypes;

std::string FILEMAN_FileName;

namespace {
// A clause that follows the colon of NotLoaded, hence the small first letter and the full stop of
// its own.
const char *kNoBank = "it holds no Vez 3 program bank.";

std::vector<const FileType *> ProgramTypes() { return {T::P3_SingleProgram(), T::RawSysex()}; }
std::vector<const FileType *> BankTypes() { return {T::P3_ProgramBank(), T::RawSysex()}; }

// Takes the path from FILEMAN_FileName, so it fits only after File_Load_As has set it; Drop_File
// has its own refuse for that reason.
void Refuse(const std::string &reason) { ShowFileMessage(NotLoaded(FILEMAN_FileName, reason)); }

// Why a bank file's messages are no bank: how many it holds, when that is
// not the 128 of a bank file (or the 256 of two); else that none of them is
// a program dump.
std::string NotABank(const Bytes &content) {
  // The count below reads VOD::SysexCol and relies on this call to have filled it from the
  // content, so the sort must come first.
  const std::int64_t n = VOD::SortSysexFile(content);
  if (n == 0 || n == 128 || n == 256) return kNoBank;
  const auto dumps = std::count_if(VOD::SysexCol.begin(), VOD::SysexCol.end(), VOD::IsProgramDump);
  const std::string count = std::to_string(n);
  // One lone dump gives "it holds one Vez 3 program dump, where a bank file holds 128." With 40
  // messages of which 39 are dumps, the two counts differ and the wording below speaks of 40
  // system-exclusive messages instead.
  if (dumps == n)
    return "it holds " + (n == 1 ? std::string("one Vez 3 program dump") : count + " Vez 3 program dumps") +
           ", where a bank file holds 128.";
  return "it holds " + (n == 1 ? std::string("one system-exclusive message") : count + " system-exclusive messages") +
         ", where a bank file holds 128 Vez 3 program dumps.";
}

// Why a bank file is damaged: a message in it that claims to be a program
// dump and is not a whole one (cut, not 7-bit, of another length), or bytes
// beside its messages; empty when neither.
std::string DamagedDumps(const Bytes &content) {
  const std::string problem = SysexCheck::FileRefusal(content, SysexCheck::ProgramDump());
  // The full stop is added only to a real problem, because callers take an empty text to mean
  // undamaged.
  return problem.empty() ? problem : problem + ".";
}
} // namespace

std::string NotLoaded(const std::string &path, const std::string &reason) {
  return "The file \"" + path + "\" was not loaded: " + reason;
}

std::string LoadedLeavingOut(const std::string &path, const std::string &leftOut) {
  return "The file \"" + path + "\" was loaded, but " + leftOut + ".";
}

std::optional<Bytes> File_Load_As(const std::string &title, const std::vector<const FileType *> &types,
                                  const std::string &name) {
  FILEMAN_FileName.clear();
  const std::string path = Call(fileServices().OpenDialog, title, types, name);
  // A cancel ends without a message; an unreadable file is told below. Both return none, so
  // callers need no message of their own for either.
  if (path.empty()) return std::nullopt;
  FILEMAN_FileName = path;
  // An optional that holds zero bytes still counts as true, so an empty file is passed on and the
  // caller has to judge its length.
  if (auto data = Files_Module::Load_File(path)) return data;
  Refuse("it could not be read.");
  return std::nullopt;
}

bool File_Save_As(const Bytes &data, const std::string &title, const std::vector<const FileType *> &types,
                  const std::string &name) {
  FILEMAN_FileName.clear();
  // Only the proposed name goes through checkFileName; the path that comes back from the dialog is
  // used as it is.
  const std::string path = Call(fileServices().SaveDialog, title, types, FileH::checkFileName(name));
  if (path.empty()) return false;
  FILEMAN_FileName = path;
  if (ZZZZZ::Save_Settings(path, data)) return true;
  ShowFileMessage("The file \"" + path + "\" could not be written. A file already there was left as it was.");
  return false;
}

bool Save_Single_Program_As(const Bytes &data, const std::string &name) {
  return File_Save_As(data, "Save Vez 3 Program", ProgramTypes(), name);
}

bool Load_RAM_Program_As(const std::string &, int, int) {
  const auto chosen = File_Load_As("Load Vez 3 Program", ProgramTypes(), std::string());
  if (!chosen) return false;
  std::string why, leftOut;
  // A program taken only in part still counts as loaded: leftOut is told to the user and the
  // result is true. A refusal uses why instead.
  if (VOD::Load_Program_File(*chosen, why, &leftOut)) {
    if (!leftOut.empty()) ShowFileMessage(LoadedLeavingOut(FILEMAN_FileName, leftOut));
    return true;
  }
  Refuse(why);
  return false;
}

bool Load_Single_Bank_As(int bank, const std::string &) {
  const auto chosen = File_Load_As("Load Vez 3 Program Bank", BankTypes(), std::string());
  if (!chosen) return false;
  const Bytes &content = *chosen;
  // Damage is looked for before Load_Bank_File runs, so a file with a cut dump is refused whole
  // instead of being taken in part.
  if (const std::string damaged = DamagedDumps(content); !damaged.empty()) {
    Refuse(damaged);
    return false;
  }
  Bytes images;
  std::string why, odd;
  // The tests run from left to right, so fewer than 5 bytes never reach the loader. In that case
  // why is still empty and NotABank words the refusal; a reason given by the loader goes first.
  if (content.size() < 5 || !VOD::Load_Bank_File(content, images, &why, &odd) || images.empty()) {
    Refuse(why.empty() ? NotABank(content) : why);
    return false;
  }
  VOD::FILEMANFileName = FILEMAN_FileName;
  Call(fileServices().Load_BanksToBanks, images, VOD::FILEMANFileName, bank);
  if (!odd.empty()) ShowFileMessage(LoadedLeavingOut(FILEMAN_FileName, odd));
  return true;
}

bool Save_Single_Bank_As(int bank, const std::string &name) {
  if (bank < 0 || bank > 7) return false;
  // All 128 slots are checked before anything is formatted, so one missing or wrongly sized
  // program stops the save before a dialog opens.
  for (int p = 0; p < 128; ++p) {
    const auto slot = Declaration_Module::Slot(bank, p);
    if (!slot || slot->Size() != P3_program::kSize) {
      ShowFileMessage(kBankNotComplete);
      return false;
    }
  }
  // The dumps are read from VOD_Format::Q_BANK_Q just below, so this call has to come before the
  // loop that joins them.
  VOD_Format::Format_Program_Bank(bank, true);
  Bytes data;
  data.reserve(128 * kProgramDumpSize);
  for (const Bytes &dump : VOD_Format::Q_BANK_Q) data.insert(data.end(), dump.begin(), dump.end());
  return File_Save_As(data, "Save Vez 3 Program Bank", BankTypes(), name);
}

void App_Load_ALL_UserData() {
  const auto content = File_Load_As("Load VEZ 3 Programs", {T::P3_AllData(), T::P3_Library()}, std::string());
  if (!content) return;
  VOD::FILEMANFileName = FILEMAN_FileName;
  if (std::string why; !VOD::Load_Synth_All(*content, &why)) Refuse(why);
}

void App_Save_ALL_UserData() {
  VOD::FILEMANFileName.clear();
  // SetFileDial writes whatever FILEMANData holds, so the buffer is filled first. Kind 77 is the
  // all-banks type and mode 2 the save dialog; the result can be dropped because SetFileDial tells
  // the user of a failed write itself.
  Files_Module::FILEMANData = VOD::Save_Synth_All_Banks();
  Files_Module::SetFileDial(77, 2, std::string());
}

bool Save_Snap_Shots(const std::string &name) {
  const Bytes data = VOD::Format_Snap_File(Call(fileServices().SnapShots));
  // Anything shorter than 26 bytes plus one kImage counts as nothing to save, and no dialog opens.
  if (data.size() < 26 + VOD::kImage) {
    ShowFileMessage(kNothingToSave);
    return false;
  }
  return File_Save_As(data, "Save Vez 3 Program Library", {T::P3_Library()}, name);
}

bool Load_Snap_Shots(const std::string &) {
  const auto chosen = File_Load_As("Load Vez 3 Programs", {T::P3_Library()}, std::string());
  if (!chosen) return false;
  const Bytes &content = *chosen;
  std::string why, leftOut;
  // Below 200 bytes the loader is not called and why stays empty, so the length picks the words: 0
  // bytes gives "it is empty.", 150 bytes "it holds no programs."
  if (content.size() < 200 || !VOD::Load_Snap_File(content, &why, &leftOut)) {
    Refuse(!why.empty() ? why : content.empty() ? "it is empty." : "it holds no programs.");
    return false;
  }
  if (!leftOut.empty()) ShowFileMessage(LoadedLeavingOut(FILEMAN_FileName, leftOut));
  return true;
}

bool Drop_File(const std::string &path, int, const std::string &target, int bank) {
  if (path.empty()) return false;
  // An unknown target is turned away before the file is read, and without a message, as are an
  // empty path and a bank outside 0 to 7. Other failures go through refuse.
  if (target != "ProgEdit" && target != "BankData" && target != "AllData") return false;
  // Returns false each time, so a caller can tell the user and leave in one statement.
  auto refuse = [&path](const std::string &reason) {
    ShowFileMessage(NotLoaded(path, reason));
    return false;
  };
  const auto read = Files_Module::Load_File(path);
  if (!read) return refuse("it could not be read.");
  const Bytes &content = *read;
  if (content.size() < kDropLeast) return refuse(content.empty() ? "it is empty." : "it is too short.");

  if (target == "ProgEdit") {
    std::string why, leftOut;
    if (!VOD::Load_Program_File(content, why, &leftOut)) return refuse(why);
    if (!leftOut.empty()) ShowFileMessage(LoadedLeavingOut(path, leftOut));
    return true;
  }
  if (target == "BankData") {
    if (bank < 0 || bank > 7) return false;
    if (const std::string damaged = DamagedDumps(content); !damaged.empty()) return refuse(damaged);
    // Judged as a bank file loaded through its dialog is: a bank of dumps
    // that hold no programs is not taken.
    Bytes images;
    std::string why, odd;
    if (!VOD::Load_Bank_File(content, images, &why, &odd)) return refuse(why.empty() ? NotABank(content) : why);
    int taken = 0;
    P3_program program;
    // Message i goes to slot i, which relies on Load_Bank_File having left at least 128 messages
    // in SysexCol. A skipped message does not shift the rest: if message 3 is no dump, message 4
    // still goes to slot 4.
    for (int i = 0; i < 128; ++i) {
      const Bytes &message = VOD::SysexCol[static_cast<std::size_t>(i)];
      if (!VOD::IsProgramDump(message)) continue; // the slot keeps its program
      program.SetData(VOD_Zip::UnPackData(message));
      // Repaired before the push, so the store receives the mended program.
      program.RepairCategory();
      ZZZZZ::PUSHpr(program, bank, i);
      // The slot holds the file's program now, not the synthesizer's.
      SlotAnswers::Forget(bank, i);
      ++taken;
    }
    if (taken == 0) return refuse(kNoBank);
    // The views are told once, after the whole bank is in, not slot by slot.
    Call(editorViews().UpdateProgramBanks, bank);
    if (!odd.empty()) ShowFileMessage(LoadedLeavingOut(path, odd));
    return true;
  }
  VOD::FILEMANFileName = path;
  std::string why;
  // refuse runs only when the loader returned false, and its own false then becomes the result.
  return VOD::Load_Synth_All(content, &why) || refuse(why);
}

void Reset() { FILEMAN_FileName.clear(); }

} // namespace vez3::File_Manager
