#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/files/WholeFile.h"
#include "core/model/Bytes.h"

namespace vez3 {

struct FileType;

// A store of the data folder that a window reads when it first opens and the
// quit writes: the sequencer and filter template stores, the wavetable store.
// It keeps what the window's reading found, so that the quit never writes
// over what the editor could not read, nor over a file that another program
// put in the store's place, or rewrote or cut, while the editor ran (another
// copy of the editor, a sync tool, the user restoring a backup): such a store
// is left as it is, this run's list is saved beside it ("Vez3seqlib
// kept.vez3sq"), and the quit says so.
class WindowStore {
public:
  // file: its name in the data folder; what: how the user is told of it
  // ("sequencer template store"); held: what this run's list holds, for the
  // words on the copy kept beside ("sequencer templates"); type: the file
  // type whose extension that copy takes, so that the window's own Load
  // opens it.
  WindowStore(const char *file, const char *what, const char *held, const FileType *(*type)());

  // The store's path; empty without a data folder.
  std::string Path() const;

  // The window's reading. `take` takes what it can of the content into the
  // list and answers why nothing of it could be taken (empty when something
  // was), setting its `leftOut` to what it left out as a clause for the user
  // ("the 1000 bytes after ... were left out"; empty when nothing). An empty
  // file, or none, is the empty list: nothing is said. A store that cannot be
  // read or taken at all is kept aside and the list starts empty; one read in
  // part is kept aside too, told as `take` says what it is ("holds bytes
  // after its templates"; empty: cut short or damaged). The message telling
  // so; empty when all went well.
  std::string Read(
      const std::function<std::string(const Bytes &content, std::string &leftOut, std::string &how)> &take);

  // The quit's write of `content`, the list as the store holds it: true when
  // written, or when the store is left as it is (*left then says why, and
  // where this run's list was kept when `holds`, whether the list holds
  // anything of this run's); false when the write failed.
  bool Save(const Bytes &content, bool holds, std::string *left);

  // Back to nothing read (tests).
  void Reset();

private:
  std::string KeepRunBeside(const std::string &path, const Bytes &content, bool holds) const;

  const char *file_;
  const char *what_;
  const char *held_;
  const FileType *(*type_)();
  // Why the store is never written this run: found damaged, or read only in
  // part, and it could not be moved aside; empty when it may be.
  std::string guarded_;
  // The store as the window read it, or as the quit wrote it (once read).
  bool read_ = false;
  ZZZZZ::DiskStamp stamp_;
};

} // namespace vez3
