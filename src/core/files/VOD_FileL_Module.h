#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Bytes.h"

// The readers and writers of the editor's own data files: the section
// container, the two bank stores, system-exclusive files, program and
// all-banks content, snapshots and templates.
//
// A section is a 13-byte opening marker (12 characters and ">"), the payload
// and a closing marker ("<" and the same 12 characters), with no length field.
namespace vez3::VOD_FileL_Module {

// Markers.
inline constexpr const char *kDataOpen = "Vez 3   Data>";
inline constexpr const char *kDataClose = "<Vez 3   Data";
inline constexpr const char *kPListOpen = "VEZ 3  pList>";
inline constexpr const char *kPListClose = "<VEZ 3  pList";
inline constexpr const char *kLibrOpen = "VEZ 3   Libr>";
inline constexpr const char *kLibrClose = "<VEZ 3   Libr";
inline constexpr const char *kSeqOpen = "Vez3SeqTempl>";
inline constexpr const char *kSeqClose = "<Vez3SeqTempl";
inline constexpr const char *kArpOpen = "Vez3ArpTempl>";
inline constexpr const char *kArpClose = "<Vez3ArpTempl";
inline constexpr const char *kFltOpen = "Vez3FltTempl>";
inline constexpr const char *kFltClose = "<Vez3FltTempl";

inline constexpr std::size_t kImage = 4096;
inline constexpr std::size_t kBankLen = 128 * kImage;     // 524288
inline constexpr std::size_t kFourBanks = 4 * kBankLen;   // 2097152
inline constexpr std::size_t kLoaderSection = 405504;     // the other all-banks length the bank loader takes
inline constexpr std::size_t kPlayListsLen = 320;         // the play-list section of four lists the user store takes

inline constexpr const char *kNoProgramsData = "No Vez 3 Programs Data found in this file!";

// The chosen file's native path, which the bank loader shows as its title,
// and the title of the next kind dialog.
extern std::string FILEMANFileName;
extern std::string FILEMANDialogTitle;
// The messages of the last split, in file order (item 1 is element 0).
extern std::vector<Bytes> SysexCol;

// ---- section container --------------------------------------------------------
Bytes Marker(const char *text);
// The payload of the first section: the bytes strictly between the first
// opening marker and the first closing marker found from byte 15 on (counted
// from 1); empty when either is missing or the closing one does not follow.
// Serves the single bytes F0 and F7 too.
Bytes GET_DATA_FROM_FILE(const Bytes &open, const Bytes &close, const Bytes &data);
// A section whose payload may hold marker-like bytes (program names): a
// closing marker standing where one of the given payload lengths puts it ends
// the section; otherwise the plain search above.
Bytes SectionOfLength(const Bytes &open, const Bytes &close, const Bytes &data,
                      const std::vector<std::size_t> &lengths);
// A section of 4096-byte records: the first closing marker on a record
// boundary ends it; otherwise the plain search.
Bytes SectionOfRecords(const Bytes &open, const Bytes &close, const Bytes &data);

// ---- bank stores --------------------------------------------------------------
// The image a store writes for a slot: its 4096 bytes, or the initial program
// where the slot holds no complete program.
Bytes SlotImage(int bank, int program);
Bytes FormatRedav();   // banks 0-3, 2097152 bytes
Bytes FormatFactory(); // banks 4-7
// "Vez 3   Data>" FormatRedav "<Vez 3   Data" "VEZ 3  pList>" "<VEZ 3  pList":
// the user store and the all-banks file.
Bytes Save_Synth_All_Banks();
// "Vez 3   Data>" FormatFactory "<Vez 3   Data".
Bytes Save_Synth_Factory_Banks();
// 128 new programs from 524288 bytes of images into the bank (0-7), then the
// bank's views redraw. Other lengths or banks are refused (false).
bool Load_Synth_Bank_Data(int bank, const Bytes &data);
// A store is read where its layout puts each part: "Vez 3   Data>" at its
// start, four banks of 4096-byte programs, "<Vez 3   Data" after them and,
// in the user store, the play-list section right after that (empty, or of
// four play lists of 80 bytes). Where the sizes add up, its programs are
// read from its start, whatever they hold; where they do not, from the one
// place its layout leaves (from its start, or after the bytes before its
// opening marker), or where only one such place holds records that read as
// programs (RecordPlaces); else none. Either way none is taken from a store
// that holds no programs (next to none of its records reads as a program).
// A store cut short gives its whole programs from its start, the slots after
// them the shipped factory banks'. A user store longer than four banks
// between its markers gives its first four when they read as programs; a
// factory store's must be four. A store whose programs have a category byte
// above 25 (which the editor reads as 0, so the quit would write back other
// bytes) is told and kept aside as one read in part is.
//
// Banks 4-7 from a factory store's content; true when the shipped factory
// store (or, when that is unusable too, the initial program) was used.
bool PreLoad_Factory(const Bytes &content);
// Banks 0-3 from a user store's content (else the shipped factory banks); a
// play-list section of four play lists, where the layout puts it, is offered
// to the play lists and written back as it was by PreSave_User. Returns false.
bool PreLoad_User(const Bytes &content);
// Whether a store's content gives four whole banks.
bool FactoryStoreUsable(const Bytes &content);
bool UserStoreUsable(const Bytes &content);
// Write "VEZ_3_user.dat" / "VEZ_3_factory.dat" into the data folder; only a
// store loaded in this run is written (one that was not answers true, having
// nothing to save). A failed write keeps the old file and answers false. A
// store the start could neither read whole nor set aside is not written: the
// save answers true and says why in *left (kNotWrittenOver).
bool PreSave_User(std::string *left = nullptr);
bool PreSave_Factory(std::string *left = nullptr);
// The bank panel's open: the factory store, then the user store, read from the
// data folder, once per run, by the one rule of ReadStore. A store that is
// there but gives no program is kept under another name before the shipped
// banks replace it; one with bytes before or after its banks, or cut short
// inside them, gives what it holds whole, says what it is and what was left
// out, and is kept too; an empty one holds nothing and is passed over. The
// messages that tell the user so are returned, for the caller to show once it
// can.
std::vector<std::string> LoadBankStores();
// The quit's saves: the user store, then the factory store; each that fails,
// or is left as it was, is named to the user, and the other still runs.
void SaveBankStores();
// Whether the stores were loaded in this run (and so will be written).
bool UserStoreLoaded();
bool FactoryStoreLoaded();

// ---- system-exclusive data ----------------------------------------------------
// Splits data into its F0..F7 messages (bytes outside them dropped) into a new
// SysexCol; the number found.
std::int64_t SortSysexFile(const Bytes &data);
// Program dumps of a file into the bank loader, or "No Vez 3 Programs Data
// found in this file!". A file with a program dump that is not whole, or
// with bytes beside its messages, is refused, naming it and the fault, and
// so is one whose dumps hold no programs (RecordPlaces); the dumps whose
// programs do not read as programs are told once they are in the loader.
void LoadSysexFileToBanks(const Bytes &data);
// Loading a system-exclusive file into the library: nothing yet.
void LoadSysexFileToLibrary(const Bytes &data);
// The operating-system update window.
void OSUPDATER();
// True for a message of Vez 3 header F0 01 31 and that command and length.
bool IsProgramDump(const Bytes &message);
bool IsEditBufferDump(const Bytes &message);
// "No Vez 3 Programs Data found in this file!" and, on the next line, the
// file (or the source's title) it speaks of.
std::string NoProgramsData(const std::string &file);

// ---- program, bank and all-banks content --------------------------------------
// The sizes a program file may have: 4096, 4097, 4693-4696.
bool IsProgramFileSize(std::size_t size);
// A program file's content into the edit buffer and to the synthesizer (a raw
// 4096-byte image, or one framed edit-buffer or program dump); false when it
// holds no program (nothing changes), *why then telling a damaged dump, or
// a record that is no program at all (NoProgramAtAll). A program with a few
// values outside their ranges is taken as it stands.
bool Load_Program_Single_File(const Bytes &content, std::string *why = nullptr);
// Why a 4096-byte record is no program at all, for the user ("it holds no
// Vez 3 program: 146 of the 270 values of its record lie outside their
// ranges (the first: ...)"): more than a quarter of its values lie outside
// their ranges, as in bytes that are no program; empty when it reads as a
// program, or as one with a few values outside their ranges.
std::string NoProgramAtAll(const std::uint8_t *image);
// A bank file's programs: 128 messages (or 256, of which the first 128), each
// Vez 3 program dump giving its 4096 bytes in message order. False, with
// nothing collected, for any other message count, when a message of a
// program dump's length is not a whole program dump (a damaged file), and
// when its programs hold no programs (RecordPlaces; `why` then says so, with
// a full stop). `odd` tells those of a file taken that do not read as
// programs, for the user.
bool Load_Bank_File(const Bytes &content, Bytes &images, std::string *why = nullptr, std::string *odd = nullptr);
// A program file the user chose or dropped: Load_Program_Single_File for a
// file of a program file's size; of a longer one, its one whole Vez 3 dump
// where a program file's layout leaves it, at its start or at its end, when
// only one of the two holds one: taken, and *leftOut then tells the bytes
// after or before it ("the 1000 bytes before its Vez 3 edit-buffer dump were
// left out"; empty when none). False when it gives no program (nothing
// changes, nothing is sent); `why` then tells the user why, with a full stop:
// a dump in it that is not whole (cut short: "it is not a whole Vez 3
// edit-buffer dump: it is 3000 bytes long instead of 4693"), bytes before or
// after its one dump where it cannot be told which holds the program, a bank
// collection file (what it is and where it loads), a record that is no
// program at all, or no Vez 3 program in it.
bool Load_Program_File(const Bytes &content, std::string &why, std::string *leftOut = nullptr);
// Why content is not a program file as the editor writes it, for the user,
// with a full stop: empty content, the Vez 3 dump from its first F0 to the F7
// that ends it not whole, or bytes before or after that one message. Empty
// when it holds no Vez 3 dump at all (or only that one whole dump): the
// caller says in its own words that there is no program.
std::string ProgramFileProblem(const Bytes &content);
// An all-banks file's banks (2097152 or 405504 bytes) into the bank loader,
// titled FILEMANFileName. Only a file as the editor writes it is taken, read
// as a user store is (the content of its play-list section aside), and only
// when its programs hold programs; those that do not read as programs are
// told once they are in the loader. False otherwise, *why then saying what
// it holds and where, with a full stop: bytes before or after it, banks whose
// closing marker is not at its place, a file cut short, no programs.
bool Load_Synth_All(const Bytes &content, std::string *why = nullptr);
// All eight banks as 1024 program dumps, bank 0 to 7, program 0 to 127.
Bytes SaveAllBanksasSysexFile();

// ---- snapshots ----------------------------------------------------------------
// "VEZ 3   Libr>", the images, "<VEZ 3   Libr".
Bytes Format_Snap_File(const std::vector<Bytes> &images);
// Every record of a snapshot or library file goes to the snapshot list;
// false when it holds none, is not a whole library file as the editor writes
// it (Library_Class::ParseFile) or its records hold no programs, *why then
// saying why. Bytes before its opening marker are left out, and *leftOut says
// so, and which records do not read as programs (empty when none).
bool Load_Snap_File(const Bytes &content, std::string *why = nullptr, std::string *leftOut = nullptr);

// ---- templates ----------------------------------------------------------------
Bytes Save_Sequencer_Templates();
Bytes Save_Flt_Templates();
Bytes Save_Arp_Templates();
// Where the templates of a template file or store stand, by its layout: the
// opening marker at its start, whole 4096-byte templates, the closing marker
// at its end. A marker counts only where the layout puts one, never where a
// template's bytes happen to spell it (a template may be named like any
// marker), and a template is taken as it stands, whatever bytes it holds (a
// name received from the synthesizer keeps every byte, a value outside its
// range stays as it is).
struct TemplateReading {
  enum class Form {
    Whole,       // as the editor writes it: its templates from the start
    Cut,         // no closing marker: its whole templates from the start
    BytesAfter,  // the closing marker after whole templates, then more bytes
    BytesBefore, // the opening marker after the bytes before whole templates,
                 // the closing marker at its end
    BytesInside, // both markers at its ends, bytes among its templates: the
                 // templates that stand whole from its start, and those that
                 // stand whole before its end, the bytes between left out
    NotWhole,    // both markers at its ends, and no template between them
                 // stands whole in its place
    NoTemplates, // no opening marker where the layout gives one
  };
  Form form = Form::NoTemplates;
  std::size_t from = 0;  // where its first template begins
  std::size_t count = 0; // the templates taken (none when NotWhole or NoTemplates)
  // Of them, those before the bytes left out among them, and where the
  // others begin (BytesInside; else all of them stand from `from`).
  std::size_t before = 0, resume = 0;
  // The bytes not taken: before, after, among or between the markers
  // (NotWhole), or after the whole templates of one cut short.
  std::size_t extra = 0;
};
// Among bytes that are not whole templates between the two markers, which
// stand whole in their place: read from the start, or back from the closing
// marker, the place of the bytes beyond whole templates chosen where the
// most templates read as programs (RecordPlaces::ReadsAsProgram), judged over
// all of them. Where more than one place reads alike, the templates those
// places do not agree on are left out too, but for one with a few values
// outside their ranges where the other place holds bytes with many.
TemplateReading ReadTemplates(const Bytes &content, const char *open, const char *close);
// The templates the reading takes, back to back.
Bytes TemplateRecords(const Bytes &content, const char *open, const char *close);
// What a reader says of the templates among `records` (back to back) that
// do not read as programs, in the words every reader of program records uses
// (RecordPlaces::OddText): "36 of its 99 templates do not read as programs
// (the first, template 3: its parameter 11 (SHAPE) is 70, outside 0 to 69)";
// empty when every one does.
std::string OddTemplates(const Bytes &records);
// What a template store's reading tells: why none of it can be taken (a
// reason as KeepDamagedStore takes it), or what it left out (a clause as
// KeepPartlyReadStore takes it) and what the store is (its `how`); all empty
// for a whole one.
struct TemplateWords {
  std::string problem, leftOut, how;
};
TemplateWords TemplateStoreWords(const Bytes &content, const char *open, const char *close);
// Why a template file the user chose is not loaded: anything but one whole
// as the editor writes it, or one cut short that holds whole templates; empty
// when it is loaded.
std::string TemplateFileProblem(const Bytes &content, const char *open, const char *close);
// Add the templates of the kind that the reading takes, each as it stands;
// the number added.
std::int64_t Load_Sequencer_Templates(const Bytes &content);
std::int64_t Load_Flt_Templates(const Bytes &content);
// Adds the payload's whole records; the number added.
std::int64_t Load_Sequencer_Templates_Data(const Bytes &payload);
std::int64_t Load_Flt_Templates_Data(const Bytes &payload);
// The template stores "Vez3seqlib.ini" and "Vez3fltlib.ini" of the data folder:
// read and written. A store is read as ReadTemplates reads it, whatever its
// length (an empty list is written as the two markers alone; an empty file
// holds nothing). A store that cannot be read, or of which no template can be
// taken, is kept aside and adds nothing; one that gives its templates but is
// not whole (bytes before or after them, cut short) is kept aside too. The
// load returns the message telling so (empty when all went well). A store
// that could not be kept aside, or that another program put in place,
// rewrote or cut since the load, is never written over (WindowStore): its
// save leaves it, keeps the list beside it when it holds templates, answers
// true and says why in *left. A save that fails answers false.
inline constexpr const char *kSeqStoreName = "Vez3seqlib.ini";
inline constexpr const char *kFltStoreName = "Vez3fltlib.ini";
inline constexpr const char *kNotWrittenOver = "it could not be read in this run, so it was not written over";
std::string Load_Seq_Store();
std::string Load_Flt_Store();
bool Save_Seq_Store(std::string *left = nullptr);
bool Save_Flt_Store(std::string *left = nullptr);

// A store of the data folder that cannot be used ("what" names it: "wavetable
// store"): moved aside (ZZZZZ::KeepAside), so the quit cannot write over it.
// The message telling why and what happens instead ("the list starts empty");
// guarded is set when it could not be moved: it must not be written this run.
std::string KeepDamagedStore(const std::string &what, const std::string &path, const std::string &reason,
                             const std::string &instead, bool &guarded);
// A store of the data folder read as far as it goes, with `leftOut` (a clause:
// "the 1000 bytes after ... were left out") not taken: moved aside as
// KeepDamagedStore does, so the quit does not write over what was left out.
// The message telling so, with what the file is (`how`), and that `holder`
// ("the list") holds what could be read from it; guarded as KeepDamagedStore's.
std::string KeepPartlyReadStore(const std::string &what, const std::string &path, const std::string &leftOut,
                                const std::string &holder, bool &guarded,
                                const std::string &how = "is cut short or damaged");
// How a store or settings file of the data folder is judged when it is read:
// what it is ("bank store"), why its content cannot be used (a reason as
// KeepDamagedStore takes it; empty when it can), what its reading leaves out
// (a clause as KeepPartlyReadStore takes it; empty when nothing), and the
// words for what happens instead of it and for what holds what was read;
// for a file read in part, what it is (KeepPartlyReadStore's `how`; none:
// cut short or damaged).
struct StoreRule {
  std::string what;
  std::function<std::string(const Bytes &)> problem, leftOut;
  std::string instead, holder;
  std::function<std::string(const Bytes &)> partly;
};
// The one rule every such file is read by. A file that is not there, or is
// empty, holds nothing of anyone's: none, and nothing to tell. One that
// cannot be read, or that the rule's problem refuses, is kept aside
// (KeepDamagedStore): none. One of which the rule's leftOut tells a part not
// taken gives its content and is kept aside too (KeepPartlyReadStore).
// `told` gets the message for the user (empty when all went well); `guarded`
// is set when the file could not be moved aside: it is not to be written this
// run (kNotWrittenOver says why).
std::optional<Bytes> ReadStore(const std::string &path, const StoreRule &rule, std::string &told, bool &guarded);
// "the 1000 bytes <where> were left out" (one byte told as such): a clause
// for KeepPartlyReadStore.
std::string LeftOut(std::size_t n, const std::string &where);
// Clauses such as LeftOut's joined into one, by semicolons, empty ones left
// out; empty for none.
std::string Clauses(const std::vector<std::string> &parts);
// Back to the state at start-up (tests).
void Reset();

} // namespace vez3::VOD_FileL_Module
