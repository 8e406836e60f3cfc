#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Hooks.h"
#include "core/files/WholeFile.h"
#include "core/model/Bytes.h"
#include "core/model/P3_program.h"
#include "core/params/MenuTree.h"
#include "core/transfer/PhantomCollection.h"

namespace vez3 {

// A list control that the Phantom collection fills and reads: the bank list
// (number, name) or the program list (number, name, category, send arrow).
// Selecting a row from here raises the list's own change handler, as a click
// would (the bank list's handler then loads the bank).
class PhantomList {
public:
  virtual ~PhantomList() = default;
  virtual std::int64_t RowCount() const = 0;
  virtual void DeleteAllRows() = 0;
  virtual void AddRow(const std::vector<std::string> &cells) = 0;
  virtual std::string Cell(std::int64_t row, int column) const = 0;
  virtual void SetCell(std::int64_t row, int column, const std::string &text) = 0;
  // The first selected row, -1 for none.
  virtual std::int64_t ListIndex() const = 0;
  // This row alone selected (-1: none) and made current.
  virtual void SetListIndex(std::int64_t row) = 0;
  virtual bool Selected(std::int64_t row) const = 0;
  virtual void SetSelected(std::int64_t row, bool on) = 0;
};

// What the collection asks of the windows and of the parts of the program
// built elsewhere. Unset entries do nothing; unset questions answer No (or
// Cancel), an unset category pop-up is dismissed.
#define VEZ3_PHANTOM_SERVICES(HOOK)                                              \
  HOOK(ShowMessage, std::function<void(const std::string &)>)                    \
  /* Yes 1, No 2, Cancel 0. */                                                   \
  HOOK(AskYesNoCancel, std::function<int(const std::string &)>)                  \
  HOOK(AskYesNo, std::function<bool(const std::string &)>)                       \
  /* The rename dialog for working program `slot` (modal). */                    \
  HOOK(RenameDialog, std::function<void(std::int64_t slot)>)                     \
  /* The Phantom panel's status line. */                                         \
  HOOK(Status, std::function<void(const std::string &)>)                         \
  /* The library's copy buffer. */                                               \
  HOOK(COPY_COUNT, std::function<std::int64_t()>)                                \
  HOOK(COPY, std::function<const P3_program *(std::int64_t)>)                    \
  HOOK(copy_Add_OneProgram, std::function<void(const P3_program &, bool reset)>) \
  /* The library's drag buffer. */                                               \
  HOOK(DRAG_COUNT, std::function<std::int64_t()>)                                \
  HOOK(Set_DRAG_COUNT, std::function<void(std::int64_t)>)                        \
  HOOK(DRAG, std::function<const P3_program *(std::int64_t)>)                    \
  HOOK(drag_Add_Program, std::function<void(const P3_program &, bool reset)>)    \
  /* Runs the drop with the drag buffer as the synthesizer holds its programs */ \
  /* (unset: at once, on the buffer as it is). */                                 \
  HOOK(drag_WhenSettled, std::function<void(std::function<void()>, const std::string &)>)
struct PhantomServices {
  VEZ3_HOOKS(VEZ3_PHANTOM_SERVICES)
};
PhantomServices &phantomServices();
void ResetPhantomServices();

// The collection file: the banks (524288 bytes each), "endofbanks", then
// each bank name followed by CR LF.
namespace PhantomFile {
inline constexpr std::size_t kBankLen = 128 * 4096;
inline constexpr const char *kMarker = "endofbanks";
inline constexpr std::size_t kMarkerLen = 10;

struct Collection {
  std::vector<Bytes> banks;
  std::vector<std::string> names;
};
// The file's bytes; CR and LF inside a name are written as blanks.
Bytes Write(const Collection &c);
// The same bytes written to the file at path, whole and safely (a new file
// renamed over the old one), straight from the banks' blocks. False, the old
// file untouched, when it could not be written.
bool WriteFile(const std::string &path, const std::vector<Bytes> &banks, const std::vector<std::string> &names);
// The same with bank b's 524288 bytes asked of `bank` as the file is written
// (null: the bank cannot be had, and nothing is written).
bool WriteFile(const std::string &path, std::size_t banks,
               const std::function<const std::uint8_t *(std::size_t)> &bank, const std::vector<std::string> &names);
// The banks and names of a collection file, or nothing when it is none. The
// marker stands where the layout puts it: at a positive multiple of 524288
// (the last such place, so program bytes that spell it cut nothing), the
// banks before it read from the start whatever they hold, unless next to none
// of their records reads as a program (RecordPlaces: the file holds no
// programs). A file whose banks end elsewhere has its marker right before the
// bank names that end it, as many as its banks give or take less than a bank
// (a program named "endofbanks" is data): its banks are taken from the start,
// or from where the named banks would begin (or whole banks up to the marker,
// for bytes fewer), where their records read as programs and not at the other
// place; otherwise it is refused. A name ends at CR and the byte after the CR
// is skipped; an empty name reads "BANK n", a bank without a name line too;
// surplus names are ignored. Programs are kept as they are, category byte
// included. `damage` (when given) gets, as clauses for the user, each
// beginning with "it", what differs from the file the editor writes and what
// was left out, and how many records do not read as programs (a category
// above 25, a value outside its range: never the name, which may hold any
// byte); empty for a file as the editor writes it whose every record reads as
// a program. When nothing is taken it says why. A collection the editor wrote
// always reads back, whatever its names hold.
std::optional<Collection> Read(const Bytes &content, std::string *damage = nullptr);
// The same for banks of bankLen bytes (the file's are kBankLen): the layout
// rules at any scale, which the fuzz target explores with small banks (where
// off a bank boundary nothing is taken, records being only tellable at the
// real size).
std::optional<Collection> Read(const Bytes &content, std::size_t bankLen, std::string *damage = nullptr);
// A collection file held open: its names and number of banks read, its banks
// read one at a time when they are needed (ReadBank).
struct Source {
  std::shared_ptr<std::FILE> file;
  std::size_t first = 0; // where the first bank taken begins
  std::size_t banks = 0;
  std::vector<std::string> names;
  // What differs from the file the editor writes and what was left out, as
  // Read's damage (without the records that do not read as programs).
  std::string damage;
  // How many records do not read as programs, with the first: a clause
  // (empty for a file taken as the editor writes it: RecordsTold tells them).
  std::string odd;
  // Whether the banks and names taken, written back, give the file's own
  // bytes: a file that would not is kept aside at the start.
  bool asWritten = false;
  // Whether its records were found to hold programs: a store as the editor
  // writes it is judged once the start no longer waits (HoldsPrograms).
  bool judged = true;
};
// The collection file at path opened as Read would take it, reading its
// names (and, for a file not as the editor writes it, each bank once to
// tell the records that do not read as programs), keeping no bank; nothing
// for a missing, unreadable or refused file.
// `unreadable` (when given) is set when the file could not be read (none
// there, a folder, a read that failed), so the user is not told it is no
// collection; `refused` (when given) says why it was refused, as Read does.
// A `store` (the Phantom banks file of the data folder, kept aside when not
// taken whole) cut short before its marker gives its whole banks from the
// start, named as banks without a name are, unless they hold no programs; one
// as the editor writes it is not judged yet (Source::judged).
std::optional<Source> OpenFile(const std::string &path, bool *unreadable = nullptr, std::string *refused = nullptr,
                               bool store = false);
// The records of `banks` banks of an open collection file from byte `first`
// that do not read as programs, as a clause for the user ("3 of its 256
// programs do not read as programs (the first, ...)"); empty when every one
// does, or when the file cannot be read.
std::string RecordsTold(std::FILE *file, std::size_t first, std::size_t banks, const std::vector<std::string> &names);
// Why the `banks` banks of an open collection file from byte `first` hold no
// programs, for the user ("it holds no programs: none of the 256 records of
// its 2 banks reads as a program"); empty when they hold programs. Counts only
// as far as it takes to tell.
std::string HoldsPrograms(std::FILE *file, std::size_t first, std::size_t banks);
// Whether the file at path has "endofbanks" where a bank collection file has
// it (at a bank boundary, or before the bank names that end it), reading only
// those bytes and the last mebibyte: what can be asked of a file as it is
// dragged over a list.
bool LooksLikeCollection(const std::string &path);
// Bank b of an open collection file whose banks begin at byte `first` into
// `out` (resized to 524288 bytes), as it is; false when it cannot be read.
bool ReadBank(std::FILE *file, std::size_t bank, Bytes &out, std::size_t first = 0);
// The same as Read from the file at path, each bank read from the file
// straight into its own block.
std::optional<Collection> ReadFile(const std::string &path, std::string *damage = nullptr,
                                   bool *unreadable = nullptr);
// 128 program images from a bank file: 600960 bytes of 128 whole program
// dumps (F0 01 31 02, bank, program, 4688 bytes, F7, every byte between F0
// and F7 below 80h; piece k to slot k, whatever its bank and program bytes
// say), as the editor exports a bank, each program as it came; or 524288
// bytes of images from the start, whatever they hold. Either holds no
// programs when next to none of them reads as a program (RecordPlaces), and
// is refused; `odd` (when given) tells the records of one taken that do not. Nothing for anything else, and `why` (when given)
// then says what is wrong with the file, naming the first program at fault,
// for the user.
std::optional<Bytes> BankFromFile(const Bytes &content, std::string *why = nullptr, std::string *odd = nullptr);
// What a loader that takes programs tells of a bank collection file, which
// holds whole banks and loads only as the Phantom banks: what it is and
// where it loads, with a full stop ("it is a bank collection file of one
// bank of 128 programs: ..."), or why that window does not load it either.
// Empty when the content is no collection.
std::string CollectionElsewhere(const Bytes &content);
} // namespace PhantomFile

// The Phantom banks: named banks of 128 programs kept on the computer. The
// Write Program dialog and the bank transmit reach it as the transfers'
// Phantom collection.
class PhantomClass : public Transmit_Support::PhantomCollection {
public:
  static constexpr std::int64_t kBankLen = 524288;
  static constexpr const char *kFileName = "p3phantombanks.dat";
  static constexpr const char *kNoBanks = "No banks avaiable!";
  static constexpr const char *kSelectProgram = "Select program destination.";
  static constexpr const char *kSelectDestination = "Select destination.";
  // Why a collection file was refused (after "The file ... was not loaded: ").
  static constexpr const char *kNotCollection =
      "it is no bank collection file: no \"endofbanks\" follows a whole bank of 524288 bytes.";
  // What a Phantom banks file taken in part is, for the user.
  static constexpr const char *kNotAsWritten = "is not as the editor writes it";
  static constexpr const char *kFactoryMissing = "Factory bank not available";
  static constexpr const char *kInitialBank = "INITIAL PROGRAMS";

  // Reads the collection file of the data folder, or begins with one bank
  // named "INITIAL PROGRAMS" (also over an empty file, which holds nothing
  // to keep). A file that is there but cannot be read, or is not taken
  // (OpenFile as a store), is renamed aside ("p3phantombanks.dat.bad") and
  // StartupProblem tells so and why; one taken in part or from elsewhere
  // than as the editor writes it (bank names missing or followed by other
  // bytes, cut short before its marker, banks ending off a bank boundary) is
  // renamed aside too, and StartupProblem says what was taken and left out.
  // One read whole whose records do not all read as programs is told so and
  // kept: the quit writes back its own bytes.
  // The file is held open and a bank is kept in memory only when it is first
  // needed.
  //
  // Before a bank is read from it, and at the quit, the file is looked at
  // again: another file in its place, or the file rewritten (its size or
  // time changed), is the user's, and is told once. The banks read so far
  // stay as they are; the banks not read yet still come from the file held
  // open when that is the file read at the start (another one renamed over
  // it), and are otherwise no longer to be had (never the new file's
  // programs under the old names). The quit then does not write over the
  // new file: this run's banks go to a file of their own beside it, and the
  // next start reads the new one. A save the user chooses in the save
  // dialog, or loading that file in the load dialog, makes it the
  // collection's file again.
  PhantomClass();
  // For tests: a collection read from the given path (no path: one bank).
  explicit PhantomClass(const std::string &path);
  // No longer the transfers' collection when it was registered as that.
  ~PhantomClass() override;

  std::int64_t uCount = -1;
  // One block of 524288 bytes per bank; a bank of the file read at start-up
  // stays empty until it is first needed (Bank).
  mutable std::vector<Bytes> DATA;
  std::string NEW_LINE = "\r\n";
  std::vector<std::string> BANK_NAME;
  PhantomList *LIST_PROG = nullptr;
  PhantomList *LIST_BANK = nullptr;
  // The working programs: the bank on show (ACTIVE, WRITE_TYPE, phan_BANK
  // and phan_PROG are the collection's fields of the transfers' interface).
  std::array<P3_program, 128> &PHAN_P() { return phanP_; }
  const std::array<P3_program, 128> &PHAN_P() const override { return phanP_; }
  // The message for the user when the file read at start-up was not taken
  // whole.
  std::string StartupProblem;
  // For a file taken whole at the start (as the editor writes it, so its
  // programs are taken without a word, whatever they hold), once the start no
  // longer waits for its records: whether they hold programs. One that holds
  // none is kept aside as it is and the collection begins with one bank of
  // initial programs (the lists bound are filled anew); the message telling
  // so, or empty (also after the first call). A bank needed before is judged
  // first, so nothing of such a file is ever shown, sent or written back.
  std::string TellRecords();
  // Why the last PreSave_PHANTOM left the collection file as it was, for the
  // quit's report ("another program changed it ...", and where this run's
  // banks were kept instead); empty when it wrote the file or failed.
  std::string NotWritten;

  // ---- file ----
  static std::string Path_PhantomData();
  // The quit's save: an atomic whole-file write; nothing written (true)
  // while the collection is empty. The collection file changed by another
  // program, or one that could not be read, is left as it is (true, and
  // NotWritten says why and where this run's banks were kept instead).
  bool PreSave_PHANTOM(const std::string &path);
  // Replaces the banks only when the file is a collection; `damage` (when
  // given) gets why it was refused, or what of one taken differs from the
  // file the editor writes (ReadFile's), empty for such a file; `unreadable`
  // whether a file refused could not be read.
  bool PreLoad_PHANTOM(const std::string &path, std::string *damage = nullptr, bool *unreadable = nullptr);
  // The save dialog, then the whole collection written there; true once it
  // is written (false when cancelled, failed or in the factory view).
  bool File_Save_Set();
  Bytes export_Str(std::int64_t bank) const;
  bool _EditAddCurrentProgram_Action() { return false; }

  // ---- collection ----
  // The block of a bank (0 to uCount), read from the collection file first
  // when it was not needed before; null when there is no such bank or it
  // cannot be read (the user is told, and the file is then never written
  // over), or no longer (the file was changed by another program).
  Bytes *Bank(std::int64_t bank) const;
  void add_Bank(const Bytes &data, const std::string &name);
  // A copy of a program of a bank, its category above 25 read as 0.
  Bytes get_prgData(std::int64_t bank, std::int64_t prog) const;
  void set_prgData(std::int64_t bank, std::int64_t prog, const Bytes &block);
  void Select_Bank();
  void populate(PhantomList *bankList, PhantomList *progList);
  Bytes collectPhantomBank() const;
  void EXE_AddInitializedBank();
  void Update_Row(std::int64_t row);
  std::string String_PhantomRange(std::int64_t first, std::int64_t last) const;
  std::vector<std::int64_t> get_Selected();
  bool assert_BP();
  // The program in a slot of the bank on show (null outside 0-127).
  P3_program *Slot(std::int64_t slot);

  // ---- program commands ----
  void EXE_PROG_menu(std::int64_t code);
  void EXE_CopyFromPhantom();
  void EXE_PasteToPhantom();
  void EXE_InitializePhantom();
  void EXE_renamePhantomRow(std::int64_t row);
  void EXE_ChangeCategory();
  void EXE_ChangeName();
  bool EXE_AddCurrentProg(const std::string &name, std::int64_t category, bool confirm) override;

  // ---- the Write Program dialog's view ----
  std::int64_t BankCount() const override { return uCount + 1; }
  // The name as shown (P3_program::TextOfName).
  std::string BankName(std::int64_t bank) const override {
    return HasBank(bank) ? P3_program::TextOfName(BANK_NAME[bank]) : std::string();
  }
  void RenameBank(std::int64_t bank, const std::string &name) override;
  // The bank becomes phan_BANK and its programs the working programs; the
  // window's lists are left as they are.
  bool Select_Bank(std::int64_t bank) override;
  void Send_and_edit();
  // The send arrow of a row: the program into the synthesizer's edit buffer,
  // shown; then all notes off. The status text, or empty when nothing was sent.
  std::string Send_Row(std::int64_t row);
  // The program menu: built from the selection and the copy buffer, shown at
  // (x, y), its choice run.
  void construct_PROG_Popmenu(int x, int y);
  // The menu itself; nothing when no bank and program are selected.
  std::optional<MenuNode> PROG_Popmenu();

  // ---- filling banks ----
  // text: "Obj_Bank", "Obj_Program" or "Obj_Library".
  void EXE_drag_ToPhantom(const std::string &text);
  // A file dropped on the program list: a bank collection file loads with
  // File > Load Bank Collection File, not by a drop, so the user is told what
  // the file is and where it loads, or why it is no collection.
  void EXE_DropFile(const std::string &path);
  // The programs of the drag buffer replace the bank's from `first` on, once
  // the user confirms.
  void ReplaceWithDragged(std::int64_t bank, std::int64_t first);
  void EXE_renamePhantomBank(std::int64_t row);
  void Change_FactoryList(std::int64_t index);
  // The factory view comes to the front again: the working programs are
  // those of factory bank `index` once more (another window may have loaded
  // a Phantom bank into them), while the program list keeps its rows and its
  // selected program.
  void Keep_FactoryList(std::int64_t index);

  // ---- menu commands ----
  void menu_EditAddCurrentProgram();
  void menu_EditAddIntializedbank();
  void menu_EditClearBank();
  void menu_EditCopyX() { EXE_CopyFromPhantom(); }
  void menu_EditNewCollection();
  void menu_EditPaste() { EXE_PasteToPhantom(); }
  void menu_EditRename() { EXE_ChangeName(); }
  void menu_EditInitialize() { EXE_InitializePhantom(); }
  void menu_FileLoadBankCollectionFile();
  void menu_FileSaveBankCollectionFile() { File_Save_Set(); }
  void menu_LoadBankFromFromFile();
  // Adds the bank file at the path; false, with a message naming the file,
  // when it cannot be read or holds no whole bank (nothing changes).
  bool LoadBankFile(const std::string &path);
  void menu_LoadFromGeneticsTopOffSpring();
  void menu_LoadFromProgramBank(std::int64_t bank);
  void menu_MIDIDumpBanktoBank(std::int64_t bank);
  // The export's suggested name; factoryLabel is the factory list's
  // selected label (empty when none or hidden).
  std::string ExportName(std::int64_t bank, const std::string &factoryLabel) const;
  // The 128 dumps for the bank, 600960 bytes; empty (message) when a working
  // program is not complete.
  Bytes ExportData(std::int64_t bank);
  void menu_ExportBank(std::int64_t bank, const std::string &factoryLabel);
  void Format_PhProgram_Bank(std::int64_t bank, bool fresh);

private:
  void Load(const std::string &path);
  void Assign(PhantomFile::Collection c);
  void WriteRow(std::int64_t bank, std::int64_t row);
  // The working programs from factory bank 0-3 of the shipped store; false
  // (they are left empty) when the store does not hold that bank.
  bool FactoryPrograms(std::int64_t index);
  void SelectRun(std::int64_t first, std::int64_t last);
  // The bank list bound, a row per bank (number, name as shown), none selected.
  void FillBankRows();
  void ReadBack();
  // A file that failed to load and could not be set aside, or whose banks
  // could not all be read: never written.
  mutable std::string protected_;
  // protected_ read in part at the start: what it is (kNotAsWritten).
  mutable std::string protectedHow_;
  // The collection file read at start-up, held open (a file renamed over it
  // leaves it readable), and for each bank its place there, kRead once the
  // bank is in DATA, or kLost once it can no longer be had (the file was
  // changed in place). Empty once the collection came from anywhere else.
  static constexpr std::size_t kRead = std::size_t(-1);
  static constexpr std::size_t kLost = std::size_t(-2);
  mutable std::shared_ptr<std::FILE> source_;
  std::string sourcePath_;
  std::size_t sourceFirst_ = 0; // where its first bank taken begins
  std::string heldStamp_; // the platform's stamp of source_ when it was opened
  // The file taken whole at the start has yet to be judged (JudgeRecords):
  // its banks from sourceFirst_ on.
  bool unjudged_ = false;
  std::size_t sourceBanks_ = 0;
  std::string judgedTold_; // what the judgement tells, until TellRecords
  void JudgeRecords();
  // The file at path renamed aside (or, when it cannot be, never written
  // over); the message telling so, that it `what` ("could not be read"), and
  // that the collection begins with one bank of initial programs.
  std::string KeepAside(const std::string &path, const std::string &what);
  // A bank of 128 initial programs.
  static Bytes InitialBank();
  mutable std::vector<std::size_t> unread_;
  // The collection file at diskPath_ as this editor last read or wrote it.
  using DiskStamp = ZZZZZ::DiskStamp;
  static DiskStamp StampOf(const std::string &path);
  std::string diskPath_;
  DiskStamp diskStamp_;
  // Another program put another file there (or rewrote it) since: the quit
  // does not write over it.
  mutable bool diskChanged_ = false;
  // Looks at the file on disk and at the file held open: a change is noted
  // (and told with `tell`, once), the banks the held file can no longer give
  // are lost. Whether the collection file was changed by another program.
  bool CheckDisk(bool tell) const;
  // The banks that can be had, written to path; the names of those that
  // cannot go to `omitted`. False when nothing could be written.
  bool WriteCollection(const std::string &path, bool tell, std::vector<std::string> *omitted);
  // This run's banks written beside the collection file that is left as it
  // is: the end of NotWritten's clause, saying where.
  std::string KeepRunAside(const std::string &path);
  // The file's banks no longer to be read (the collection was replaced).
  void ForgetSource();
  std::array<P3_program, 128> phanP_;
  // The Phantom bank the program list shows (-1: none, or factory programs).
  std::int64_t shownBank_ = -1;
  // Lives as long as the collection: work held for a synthesizer's answer
  // looks at it before touching the collection.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  bool HasBank(std::int64_t b) const { return b >= 0 && b <= uCount && b < std::int64_t(DATA.size()); }
};

namespace FileH {
// The one collection, made at start-up after the library.
extern std::unique_ptr<PhantomClass> PhC;
} // namespace FileH

} // namespace vez3
