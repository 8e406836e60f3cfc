#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Hooks.h"
#include "core/files/WholeFile.h"
#include "core/model/Bytes.h"
#include "core/model/P3_program.h"

namespace vez3 {

// The program library: 31 category slots of 4096-byte program records (0-25
// the named categories, 26-30 without names, reached only by loaded files),
// their names, the category the library list shows, and the copy and drag
// buffers that every program list of the editor shares.
//
// The store owns its bytes: a record goes in as a copy and comes out as a new
// block; the buffers hold programs of their own, copied when put in.
class Library_Class {
public:
  static constexpr std::int64_t kSlots = 31;
  static constexpr std::int64_t kNamedSlots = 26;
  static constexpr std::int64_t kItemSize = 4096;
  static constexpr std::int64_t kBufferSize = 10001;

  // Builds the empty library; with autosave it then reads "vez3_lib.ini".
  explicit Library_Class(bool autosave = true);

  std::array<Bytes, kSlots> DATAS{};
  std::int64_t ItemSize = kItemSize;
  std::array<std::string, kSlots> Cat_Label{};
  std::int64_t Current_Cat = 0;
  std::vector<P3_program> COPY;
  std::int64_t COPY_COUNT = 0;
  std::vector<P3_program> DRAG;
  std::int64_t DRAG_COUNT = 0;
  // For each entry of the drag buffer, the bank slot (bank * 128 + program)
  // it was taken from, else -1.
  std::vector<std::int64_t> DRAG_FROM;
  Bytes CAT_DATA;
  // What the user must be told of the autosave read at construction (a
  // damaged one kept aside); empty when all went well. The start-up shows it.
  std::string LoadReport;

  static bool IsSlot(std::int64_t category) { return category >= 0 && category < kSlots; }

  // ---- records ------------------------------------------------------------------
  // Files a copy of a 4096-byte record at the end of the slot, its byte 341
  // set to the slot and its name bytes below 20 made spaces (as every record
  // entering the library, from a file too); the caller's block is not
  // touched. A slot outside 0-30 or a record of another size files nothing (false).
  bool AddItem(const Bytes &record, std::int64_t category);
  // Removes the records at the indices (repeats and misses ignored).
  void DeleteItemS(const std::vector<std::int64_t> &indices, std::int64_t category);
  // A copy of the record; an empty block when there is none.
  Bytes getItem(std::int64_t index, std::int64_t category) const;
  // The 20 name bytes (a byte below 20, which no record entering the library
  // keeps, reads as a space). Reading never changes the record.
  std::string get_Name(std::int64_t category, std::int64_t index) const;
  std::int64_t getCatSize(std::int64_t category) const;
  void ClearCat(std::int64_t category);
  void ClearAll();
  // The first 20 bytes of name + 24 spaces; nothing for a missing record.
  void set_Name(std::int64_t category, std::int64_t index, const std::string &name);
  // Whether any of slots 0-25 holds a record.
  bool hasData() const;
  // Sends the record to the edit buffer (with LIVEEDIT); a missing record sends nothing.
  void SEND_Item(std::int64_t index, std::int64_t category) const;
  // Byte 341 as stored; 0 for a missing record.
  std::int64_t get_Cat(std::int64_t category, std::int64_t index) const;
  bool getPar_Arp(std::int64_t category, std::int64_t index) const;
  // "BPM " + byte 298; empty for a missing record.
  std::string get_BPM(std::int64_t category, std::int64_t index) const;
  // The label of a category byte as stored (slot 0's label above 30).
  std::string LabelOf(std::int64_t category) const;

  // ---- the library file -------------------------------------------------------------
  // "CATEGORY" + two digits + the slot's name.
  std::string cat_FormatHeader(std::int64_t category) const;
  std::string cat_getCategories() const;
  // The whole file: markers, records of slots 0-30, category blocks.
  Bytes file_Collect() const;
  // The bytes between the first open and the following close (searched from
  // the 5th byte on); empty when there is no such section.
  static Bytes GET_DATA_FROM_BLOCK(const std::string &open, const std::string &close, const Bytes &data);
  // Where the parts of library data stand, found where the layout puts them:
  // the opening marker at the start, the records in whole 4096-byte records
  // after it, the closing marker at a record boundary, then the category
  // blocks (or nothing, for a file of programs only, as the snapshot list is
  // saved). Where the end of the data is a library's end (its names, or the
  // closing marker) and the sizes add up, the records are read from the
  // start, whatever they hold. Otherwise the few places the records can
  // stand (from the start, or after the bytes before the opening marker) are
  // weighed as RecordPlaces::Choose does. A file cut short gives its whole
  // records from the start.
  struct Layout {
    std::size_t records = 0; // where the first record begins
    std::size_t count = 0;   // whole records taken
    std::size_t names = 0;   // where the category blocks begin (the size: none)
    std::size_t before = 0;  // bytes before the opening marker, taken after them
    std::string problem;     // why no record is taken; empty when some are
    // What the end of the data holds beyond a library file as the editor
    // writes it, as a clause ("it holds 1 byte after "CATEGORY30", where a
    // library file ends"); empty when it ends as written. `cut`: the file is
    // cut short. `partial`: a clause for bytes after its whole records that
    // were left out, for a file read in part.
    std::string end, partial;
    bool cut = false;
    // What the file is when something is left out ("is cut short", "holds
    // bytes before its programs" ...); empty when nothing is.
    std::string how;
    // Why a file the user chose is not taken: the problem, or an end not as
    // the editor writes it; empty when it is taken (bytes before its opening
    // marker are left out and told, LeftBefore).
    std::string Refusal() const;
  };
  // Random access to library data: in memory, or a file read in pieces.
  struct Source {
    std::size_t size = 0;
    std::function<bool(std::size_t at, std::uint8_t *into, std::size_t n)> read;
  };
  static Layout Locate(const Source &source);
  static Layout ParseFile(const std::uint8_t *data, std::size_t size);
  // What the records of library data laid out so hold: why they hold no
  // programs (next to none of them reads as a program, RecordPlaces), else
  // empty; and those that do not read as programs, as a clause for the user.
  struct Records {
    std::string none, odd;
  };
  static Records JudgeRecords(const std::uint8_t *data, const Layout &layout);
  // Adds the records of library data (slot from byte 341, above 30: slot 0)
  // and takes the names of slots 0-25 when the data carries name blocks.
  // False, with nothing changed, when Locate takes no record from it, its
  // end is not as the editor writes it (Layout::Refusal) or its records hold
  // no programs; *why then gets the reason ("it holds no programs").
  // Bytes before the opening marker are not the library's: its programs are
  // taken, and `leftOut` (when given) says what was left out (LeftBefore),
  // and which of its records do not read as programs.
  bool file_Load(const Bytes &data, std::string *why = nullptr, std::string *leftOut = nullptr);
  // Reads the library file at path into the store, each run of records
  // straight into its slot (no copy of the whole file is made), and the names
  // when it carries name blocks. A file without records is read too (its
  // names). With `expected` set, only the records, which must be that many
  // and stand as the editor writes them. Empty when read; otherwise why not
  // (Locate's problem), with nothing changed.
  // `leftOut` (when given) gets what a file read was found to hold beyond a
  // library file as the editor writes it, which the library does not keep:
  // bytes before its opening marker, after its last category name, or names
  // cut short; bytes the library keeps otherwise (a category byte above 30,
  // name bytes below 20, records out of the order of their categories,
  // category names written back otherwise), and then the records that do not
  // read as programs; empty when nothing. A file cut short inside its records
  // gives its whole records, unless `expected` is set, and `leftOut` then says
  // so. A file whose records hold no programs is not read (why not is said).
  // `how` (when given) gets what the file is when something was left out
  // ("is cut short", "holds bytes before its programs", "holds bytes after
  // its end", "is not as the editor writes it").
  std::string file_Read(const std::string &path, std::size_t expected = std::string::npos,
                        std::string *leftOut = nullptr, std::string *how = nullptr);
  // The autosave's records are read when the store is first used, or when
  // the editor asks once its main window has been drawn: the start-up reads
  // only the names. Ready reads them now (nothing when already read).
  void Ready() const;
  bool Pending() const { return !pending_.empty(); }
  std::string get_CategoryName(std::int64_t category) const;
  // True when a name holds "CATEGORY" followed by two digits: the library file
  // separates its category names by exactly that marker, so such a name would
  // garble the names after it when the file is read back.
  static bool HoldsNameMarker(const std::string &name);
  // The save with its dialog: "Nothing to save." under 1000 bytes.
  bool file_Save_Library_As(const std::string &name);
  // The autosave "vez3_lib.ini" in the data folder, written whole; false when
  // it could not be written. One whose programs could not be read and that
  // could not be moved aside, or one that another program put in its place
  // or rewrote while the editor ran (another copy of the editor, a sync tool,
  // the user restoring a backup), is left as it is (true): NotWritten then
  // says why, and where the library of this run was kept instead when it
  // holds programs ("vez3_lib kept.vez3l" beside it).
  bool PreSave_Lib();
  // Why the last PreSave_Lib left the autosave as it was, for the quit's
  // report; empty when it wrote it or failed.
  std::string NotWritten;
  // Whether the autosave was left in place at start-up, damaged and not moved
  // aside: the quit then does not write over it.
  bool Guarded() const { return guarded_; }

  // ---- the buffers ---------------------------------------------------------------------
  // Each adder answers false once the buffer holds 10001 programs (nothing more is put in).
  bool copy_Add_ProgramsFromLib(const std::vector<std::int64_t> &indices, std::int64_t category, bool emptyFirst);
  bool copy_Add_OneProgram(const P3_program &program, bool emptyFirst);
  bool copy_Add_Programs(const std::vector<const P3_program *> &programs);
  void copy_PasteToBank(std::int64_t bank, std::int64_t program);
  void copy_PasteToEdit();
  std::string Copy_RangeString(bool full) const;
  bool drag_Add_Program(const P3_program &program, bool emptyFirst);
  // A bank slot's program into the drag buffer: the bank store's copy, and
  // the slot it came from, so that a drop takes it as the synthesizer holds it.
  bool drag_Add_Slot(std::int64_t bank, std::int64_t program);
  // Runs `drop` with the drag buffer holding what was dragged as the
  // synthesizer holds it: at once when nothing in it came from a bank slot,
  // else once the editor knows those slots (a slot it does not know is read
  // first); the buffer is put back as it was then. When the synthesizer does
  // not answer, `drop` never runs and the user is told, with `notDone`.
  void drag_WhenSettled(std::function<void()> drop, const std::string &notDone);
  // Files the drag buffer under the category (below 0: each entry's own), then empties it.
  void drag_ToLib(std::int64_t category);
  // A drop of "Obj_Program" or "Obj_Library" on a bank slot: after the
  // "Replace: " question the drag buffer is written from the slot on.
  void drag_ToBankProgram(const std::string &text, std::int64_t bank, std::int64_t program);
  // The question drag_ToBankProgram asks; empty when there is nothing to drop.
  std::string DropQuestion(std::int64_t bank, std::int64_t program) const;
  // The snapshots' copy and paste.
  bool copy_Add_ProgramsFromSnap(const std::vector<std::int64_t> &rows, bool emptyFirst);
  void copy_PasteToSnaps();

private:
  void PreLoad_Lib();
  // The library file's bytes written whole to path, from where they are held.
  bool WriteTo(const std::string &path) const;
  // The names of an autosave this editor wrote, from its last pages; the
  // records left pending. False when the records cannot be placed that way.
  bool Glance(const std::string &path);
  void ReadPending();
  // A damaged autosave moved aside (or guarded); the message to tell.
  std::string KeepDamagedAutosave(const std::string &path, const std::string &problem);
  // This run's library written beside the autosave left as it is: the end of
  // NotWritten's clause, saying where (empty when the library holds nothing).
  std::string KeepRunBeside(const std::string &path) const;
  // The autosave as the editor last read it (or found it missing).
  ZZZZZ::DiskStamp diskStamp_;
  void file_Load_Data(const std::uint8_t *data, const Layout &layout);
  // The records of a slot's block from `first` on as the library keeps them:
  // byte 341 the slot, name bytes below 20 spaces.
  static void FileRecords(Bytes &block, std::size_t first, std::int64_t slot);
  void file_Load_LibCaps(const std::uint8_t *data, std::size_t size, const Layout &layout);
  // Whether the category names read last (CAT_DATA) are written back with
  // the bytes they were read with (a name not UTF-8, or holding another
  // name's marker, is not).
  bool NamesAsRead() const;
  bool Exists(std::int64_t category, std::int64_t index) const;
  static bool Put(std::vector<P3_program> &buffer, std::int64_t &count, const P3_program &program);
  // drag_ToBankProgram once the buffer holds the synthesizer's programs.
  void WriteDragged(std::int64_t bank, std::int64_t program);
  // Lives as long as the library (work held for the synthesizer's answers).
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool guarded_ = false; // a damaged autosave could not be moved aside
  std::string pending_;   // the autosave whose records are still to be read
  std::size_t pendingCount_ = 0;
  std::uintmax_t pendingSize_ = 0;
  std::filesystem::file_time_type pendingTime_{};
};

namespace NewLibrary_Module {
// The one program library, made by the start-up.
extern std::unique_ptr<Library_Class> PLIB;
// The one library's drag_WhenSettled; without a library the drop runs at once
// (nothing in an empty buffer came from a bank slot).
void DragWhenSettled(std::function<void()> drop, const std::string &notDone);
} // namespace NewLibrary_Module

// What the library reaches outside the core; unset entries do nothing (a
// question answers No, a dialog Cancel).
#define VEZ3_LIBRARY_SERVICES(HOOK)                                                \
  /* A Yes/No question (no title, question icon): true for Yes. */                 \
  HOOK(AskYesNo, std::function<bool(const std::string &)>)                         \
  /* The save dialog: data, title; true once the chosen file was written whole. */ \
  HOOK(SaveLibraryAs, std::function<bool(const Bytes &, const std::string &)>)     \
  /* The library list shows the current category again. */                         \
  HOOK(Refresh, std::function<void()>)
struct LibraryServices {
  VEZ3_HOOKS(VEZ3_LIBRARY_SERVICES)
};
LibraryServices &libraryServices();

namespace Library_Module {
inline constexpr const char *kFileName = "vez3_lib.ini";
inline constexpr const char *kOpen = "VEZ 3   Libr>";
inline constexpr const char *kClose = "<VEZ 3   Libr";
inline constexpr const char *kNothingToSave = "Nothing to save.";
// The autosave's full path in the data folder (empty without a data folder).
std::string AutosavePath();
// What is left out of library data with `n` bytes before its opening marker,
// as a clause: "the 1000 bytes before "VEZ 3   Libr>", where a library file
// begins, were left out"; empty for none.
std::string LeftBefore(std::size_t n);
// What the user is told of a damaged autosave: the reason, and the name it
// was kept under (empty: it could not be moved aside).
std::string DamagedText(const std::string &path, const std::string &reason, const std::string &kept);
// Makes PLIB (reading the autosave) when there is none, and registers the
// library with the program model, the menus, the bank browser and the loaders.
void Install();
// No library, every registration undone, the services unset (tests).
void Reset();
} // namespace Library_Module

} // namespace vez3
