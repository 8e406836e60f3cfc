/*
 * Ties one window's list to its store in the data folder. Read loads the store and records in
 * guarded_ and stamp_ what a later Save has to respect; Save then either writes the store or
 * leaves it and puts the list in a new file beside it. Read has to come first for a change made by
 * another program to be noticed.
 */
#include "core/files/WindowStore.h"

#include "core/files/FileServices.h"
#include "core/files/NewRejModule.h"
#include "core/files/P3_FileTypes.h"
#include "core/files/VOD_FileL_Module.h"

namespace vez3 {

namespace {
// Read and Save both stamp through this, so the stamps they compare carry the same kind of
// identity.
ZZZZZ::DiskStamp StampOf(const std::string &path) { return ZZZZZ::StampOf(path, fileServices().FileStamp); }
constexpr const char *kReadInPart = "it was read only in part in this run, so it was not written over";
} // namespace

WindowStore::WindowStore(const char *file, const char *what, const char *held, const FileType *(*type)())
    : file_(file), what_(what), held_(held), type_(type) {}

// No folder gives an empty path, not a bare file name that would land in the working directory.
std::string WindowStore::Path() const {
  const std::string folder = NewRejModule::PREFER_FOLDER();
  return folder.empty() ? folder : folder + file_;
}

std::string WindowStore::Read(const std::function<std::string(const Bytes &, std::string &, std::string &)> &take) {
  namespace VOD = VOD_FileL_Module;
  read_ = true;
  const std::string path = Path();
  // Read by the rule every store of the data folder is read by: `take` both
  // judges the content and takes what it can of it.
  std::string leftOut, how, told;
  bool damaged = false, stays = false;
  // take runs inside the problem function and fills leftOut and how, which the other two functions
  // merely return, so problem has to be called before them.
  const VOD::StoreRule rule{what_,
                            [&](const Bytes &content) {
                              std::string problem = take(content, leftOut, how);
                              damaged = !problem.empty();
                              return problem;
                            },
                            [&leftOut](const Bytes &) { return leftOut; }, "the list starts empty", "the list",
                            [&how](const Bytes &) { return how; }};
  VOD::ReadStore(path, rule, told, stays);
  // The reason for a partial read is used only when take accepted the content and left something
  // out; a file that could not be read at all gets the general one.
  if (stays) guarded_ = damaged || leftOut.empty() ? VOD::kNotWrittenOver : kReadInPart;
  // What stands there now (nothing, when it was kept aside) is what the quit may write over.
  stamp_ = StampOf(path);
  return told;
}

bool WindowStore::Save(const Bytes &content, bool holds, std::string *left) {
  if (left) left->clear();
  const std::string path = Path();
  std::string why = guarded_;
  if (why.empty() && read_ && ZZZZZ::ReplacedSince(stamp_, StampOf(path)))
    why = "another program changed it while the editor was running";
  // Leaving the store alone answers true, even if the copy beside it fails; the caller learns of
  // either through left.
  if (!why.empty()) {
    if (left) *left = why + KeepRunBeside(path, content, holds);
    return true;
  }
  if (!NewRejModule::Save_PREFER(file_, content)) return false;
  // Without a new stamp, the next Save would take this write for another program's.
  stamp_ = StampOf(path);
  return true;
}

std::string WindowStore::KeepRunBeside(const std::string &path, const Bytes &content, bool holds) const {
  if (!holds) return {};
  const std::string kept = ZZZZZ::KeptBeside(path, type_()->Extensions().front());
  return !kept.empty() && ZZZZZ::Save_Settings(kept, content)
             ? "; this run's " + std::string(held_) + " were saved as \"" + kept + "\""
             : "; this run's " + std::string(held_) + " could not be saved elsewhere either";
}

void WindowStore::Reset() {
  guarded_.clear();
  read_ = false;
  stamp_ = {};
}

} // namespace vez3
