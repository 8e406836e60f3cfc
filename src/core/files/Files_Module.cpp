/*
 * Loads and saves files by numbered kind: the kind picks a file type, which gives the dialog its
 * title and default extension, and the bytes go to that kind's reader or come from its builder.
 * SetFileDial is the centre. F_LOAD calls it in mode 1 and then hands FILEMANData to a reader,
 * while F_SAVE fills FILEMANData first and then calls it in mode 2. The chosen path travels in
 * VOD::FILEMANFileName, which the messages read through Chosen. Load_File also serves the dialogs
 * and drops of File_Manager.
 */
#include "core/files/Files_Module.h"

#include <cctype>
#include <exception>
#include <filesystem>

#include "core/files/FileH.h"
#include "core/files/FileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/Seq_Module.h"
#include "core/files/VOD_FileL_Module.h"
#include "core/files/WholeFile.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"

namespace vez3::Files_Module {

namespace VOD = VOD_FileL_Module;

Bytes FILEMANData;
std::string DefExt;

namespace {
// The casts to unsigned char are needed: std::tolower is undefined for a negative char, which a
// byte above 127 can be.
bool SameNoCase(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string Chosen() { return VOD::FILEMANFileName; }

// A template file through its loader: refused when it is not whole as the
// editor writes it (or cut short, when it still holds whole templates: those
// are taken, and the user is told what was left out) or holds no template.
// Every template is taken as it stands; those that do not read as programs
// are told, once, as they come in.
void LoadTemplates(std::int64_t (*load)(const Bytes &), const Bytes &data, bool sequencer) {
  const std::string what = sequencer ? "sequencer" : "filter";
  const char *open = sequencer ? VOD::kSeqOpen : VOD::kFltOpen, *close = sequencer ? VOD::kSeqClose : VOD::kFltClose;
  // Judged before load is called, so a refused file leaves the templates in memory untouched.
  if (const std::string problem = VOD::TemplateFileProblem(data, open, close); !problem.empty()) {
    ShowFileMessage(File_Manager::NotLoaded(Chosen(), problem + "."));
    return;
  }
  if (load(data) == 0) {
    ShowFileMessage(File_Manager::NotLoaded(Chosen(), "it holds no " + what + " templates."));
    return;
  }
  // Worked out only once the load has succeeded, since from here on the file counts as taken and
  // the words can only qualify that.
  const VOD::TemplateWords cut = VOD::TemplateStoreWords(data, open, close);
  const std::string odd = VOD::OddTemplates(VOD::TemplateRecords(data, open, close));
  std::vector<std::string> told;
  if (!cut.leftOut.empty()) told.push_back("it " + cut.how + ": " + cut.leftOut);
  if (!odd.empty()) told.push_back(odd);
  if (told.empty()) return;
  // The closing sentence speaks of odd templates alone, so it is left off when the file was merely
  // cut short.
  ShowFileMessage(File_Manager::LoadedLeavingOut(Chosen(), VOD::Clauses(told)) +
                  (odd.empty() ? "" : " They are kept as they are."));
}
} // namespace

// A null result is how SetFileDial turns away an unknown kind. Kind 77 comes from
// File_Manager::App_Save_ALL_UserData, which has already put its bytes in FILEMANData.
const FileType *KindType(int kind) {
  switch (kind) {
  case 6: return P3_FileTypes::P3_Library();
  case 12: return P3_FileTypes::Vez3SequencerTemplates();
  case 15: return P3_FileTypes::RawSysex();
  case 16: return P3_FileTypes::Vez3ArpTemplates();
  case 17: return P3_FileTypes::Vez3FilterTemplates();
  case 20: return P3_FileTypes::Vez3Wavetables();
  case 77: return P3_FileTypes::P3_AllData();
  default: return nullptr;
  }
}

std::string LoadTitle(const FileType &type) { return "Load " + type.name; }
std::string SaveTitle(const FileType &type) { return "Save " + type.name + " As"; }

bool SetFileDial(int kind, int mode, const std::string &name) {
  const FileType *type = KindType(kind);
  if (!type || (mode != 1 && mode != 2)) return false;
  // front() needs at least one extension, which each type returned by KindType has. DefExt must be
  // set before ShowMeOpen, which may complete the path with it.
  DefExt = type->Extensions().front();
  // ShowMeOpen replaces this with the chosen path; after a cancel the proposed name stays here.
  VOD::FILEMANFileName = name;
  if (mode == 2) {
    VOD::FILEMANDialogTitle = SaveTitle(*type);
    if (!ShowMeOpen(2, *type, name)) return false;
    if (ZZZZZ::Save_Settings(Chosen(), FILEMANData)) return true;
    ShowFileMessage("The file \"" + Chosen() +
                    "\" could not be written. A file already there was left as it was.");
    return false;
  }
  VOD::FILEMANDialogTitle = LoadTitle(*type);
  // Emptied before the dialog opens, so neither a cancel nor a failed read leaves the bytes of an
  // earlier file behind.
  FILEMANData.clear();
  if (!ShowMeOpen(1, *type, std::string())) return false;
  auto data = Load_File(Chosen());
  if (!data) {
    ShowFileMessage(File_Manager::NotLoaded(Chosen(), "it could not be read."));
    return false;
  }
  FILEMANData = std::move(*data);
  return true;
}

bool ShowMeOpen(int mode, const FileType &type, const std::string &name) {
  const auto &s = fileServices();
  std::string path;
  if (mode == 2) {
    path = Call(s.SaveDialog, VOD::FILEMANDialogTitle, std::vector<const FileType *>{&type},
                FileH::checkFileName(name));
    if (path.empty()) return false;
    // The extension is completed only when MACX is set; otherwise the path is used as the dialog
    // gave it.
    if (Declarations::MACX) path = CompleteExtension(path, DefExt);
  } else if (mode == 1) {
    path = Call(s.OpenDialog, VOD::FILEMANDialogTitle, std::vector<const FileType *>{&type}, name);
    if (path.empty()) return false;
  } else {
    return false;
  }
  VOD::FILEMANFileName = path;
  return true;
}

std::optional<Bytes> Load_File(const std::string &path) {
  std::error_code ec;
  // The overload with an error code returns false for a missing or unreachable path instead of
  // throwing. Testing for a regular file first keeps folders and devices from being opened at all.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  try {
    return ZZZZZ::Open_File(path);
  } catch (const std::exception &) {
    return std::nullopt;
  }
}

bool CheckExtensions(const std::string &extension) {
  for (const char *e : {".vez3p", ".m_m", ".syx", ".vez3l", ".m_s", ".vez3", ".vez3b"})
    if (SameNoCase(extension, e)) return true;
  return false;
}

std::string CompleteExtension(const std::string &path, const std::string &defExt) {
  // The tail is as long as defExt. With ".vez3l", "set.vez3p" ends in an accepted extension and
  // stays, while "set" becomes "set.vez3l". A path no longer than defExt is its own tail, which
  // keeps the subtraction from wrapping below zero.
  const std::string tail = path.size() > defExt.size() ? path.substr(path.size() - defExt.size()) : path;
  if (SameNoCase(tail, defExt) || CheckExtensions(tail)) return path;
  return path + defExt;
}

void F_LOAD(int kind, const std::string &name, int subKind, int) {
  // Nothing is said here on false: it was a cancel, an unknown kind, or a failed read that
  // SetFileDial has already told.
  if (!SetFileDial(kind, 1, name)) return;
  // A copy, so the reader's bytes stay the same even if FILEMANData is replaced while it runs.
  const Bytes data = FILEMANData;
  // Decides only whether a short file is named to the user; the switch below picks the reader.
  const bool hasReader = kind == 6 || kind == 12 || kind == 17 || kind == 20 ||
                         (kind == 15 && (subKind == 97 || subKind == 98));
  // A wavetable is a whole message that begins F0 01 31 6A, whatever its
  // length (the store keeps one of 5 bytes): the wavetable readers judge
  // every file that holds a byte.
  const bool wavetables = kind == 20 || (kind == 15 && subKind == 97);
  // Nine bytes of kind 12 are told as too short and zero bytes of kind 20 as empty, while five
  // bytes of kind 20 go on to the wavetable reader.
  if (data.size() <= 9 && !(wavetables && !data.empty())) {
    if (hasReader && !data.empty()) ShowFileMessage(File_Manager::NotLoaded(Chosen(), "it is too short."));
    else if (hasReader) ShowFileMessage(File_Manager::NotLoaded(Chosen(), "it is empty."));
    return;
  }
  const auto &s = fileServices();
  switch (kind) {
  case 6:
    if (std::string why; !VOD::Load_Synth_All(data, &why)) ShowFileMessage(File_Manager::NotLoaded(Chosen(), why));
    break;
  case 12: LoadTemplates(VOD::Load_Sequencer_Templates, data, true); break;
  case 17: LoadTemplates(VOD::Load_Flt_Templates, data, false); break;
  case 20:
    // The service answers with a clause that lacks its full stop, or with an empty text when there
    // is nothing to tell.
    if (const std::string problem = Call(s.Load_Wave_Templates, data); !problem.empty())
      ShowFileMessage(File_Manager::NotLoaded(Chosen(), problem + "."));
    break;
  case 15:
    // The sub-kind picks where the messages go: 99 the library, 98 the banks, 97 the wavetables.
    // Any other does nothing.
    if (subKind == 99) VOD::LoadSysexFileToLibrary(data);
    else if (subKind == 98) VOD::LoadSysexFileToBanks(data);
    else if (subKind == 97) Call(s.LoadSysexFileToWaveTable, data);
    break;
  default: break;
  }
}

void F_SAVE(int kind, const std::string &name, int, const std::string &) {
  VOD::FILEMANFileName.clear();
  Bytes data;
  switch (kind) {
  case 6: data = VOD::Save_Synth_All_Banks(); break;
  case 12:
    // With no templates of the kind, the save ends here without a dialog or a message.
    if (Seq_Module::SEQ_COL_count == 0) return;
    data = VOD::Save_Sequencer_Templates();
    break;
  case 17:
    if (Seq_Module::FLT_COL_count == 0) return;
    data = VOD::Save_Flt_Templates();
    break;
  case 16:
    if (Seq_Module::ARP_COL_count == 0) return;
    data = VOD::Save_Arp_Templates();
    break;
  case 20: data = Call(fileServices().Save_Wave_Templates); break;
  case 15: data = VOD::SaveAllBanksasSysexFile(); break;
  default: return;
  }
  // A builder that returns nothing ends the save quietly, and FILEMANData keeps what it held.
  if (data.empty()) return;
  FILEMANData = std::move(data);
  // The result can be dropped, as a failed write has been told by then and a cancel needs no
  // words.
  SetFileDial(kind, 2, name);
}

void Reset() {
  FILEMANData.clear();
  DefExt.clear();
}

} // namespace vez3::Files_Module
