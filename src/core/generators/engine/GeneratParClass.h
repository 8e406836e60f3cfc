#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/Bytes.h"
#include "core/model/Declaration_Module.h"

namespace vez3 {

// The patch generator's engine: the table of program parameters that
// breeding, the morph, the exclusion panel and the X-Y pad work through, the
// user's exclusions by row and by group, the pad record and parent slots of a
// breeding panel, breeding 128 kids, the 101 morph steps and the morph graph's
// columns. Each exclusion panel and each pad preset list owns one instance.
//
// A row is addressed by its number (0 to GenPar_Count); row numbers are stored
// in the settings files and pad records, so the table's order is fixed.
class GeneratParClass {
public:
  static constexpr int kBlock = 1000;  // GF_BUTSET, GF_FILTER
  static constexpr int kRecord = 100;  // GF_PADSET, GF_MOMDAD
  static constexpr int kKids = 128;
  static constexpr int kSteps = 101;
  static constexpr int kColours = 257;

  // Breeding modes (the mutator panel's button index).
  static constexpr int kMix = 0;
  static constexpr int kMorph = 1;
  static constexpr int kMutate = 2;
  static constexpr int kRandom = 3;

  // Settings files: what the two breeding panels write.
  static constexpr int kGenerator = 77;
  static constexpr int kMorpher = 88;
  static constexpr int kSettingsSize = 2100;     // as written: flags, switches, pad record
  static constexpr int kSettingsWithSlots = 2200; // a file this long also carries GF_MOMDAD
  static constexpr int kSwitchesRead = 121;       // switch bytes 0-120 are read back

  using Block = std::array<std::uint8_t, kBlock>;
  using Record = std::array<std::uint8_t, kRecord>;

  // ---- the table (position r of each list belongs to row r) ----
  std::vector<std::int64_t> GenPar_Inx;
  std::vector<std::string> GenPar_Desc;
  std::vector<std::int64_t> GenPar_Group;
  std::int64_t GenPar_Count = 0;       // last row: 286
  std::int64_t GenUsablePar_Count = 0; // last row before the name characters: 266

  // ---- the morph's two programs (the morpher panel sets copies) ----
  Declaration_Module::ProgramRef MOM_P12;
  Declaration_Module::ProgramRef DAD_P12;

  // ---- morph graph (the picture itself belongs to the view) ----
  std::int64_t mh_Height = 0;
  std::array<std::uint32_t, kColours> mh_Kolory{}; // 0xRRGGBB
  std::int64_t mh_Left = 0;
  std::int64_t mh_Par_End = 0;
  std::vector<std::int64_t> mh_Par_DA;
  std::vector<std::int64_t> mh_Par_G;
  std::vector<std::int64_t> mh_Par_MA;
  std::vector<std::int64_t> mh_Par_RA;
  float mh_Spacer = 0;
  std::int64_t mh_Top = 0;
  std::int64_t mh_Width = 0;

  std::string FiltterSet;
  bool Pref_Loaded = false;

  // ---- setting blocks ----
  Block GF_BUTSET{}; // byte k: group switch k on
  Block GF_FILTER{}; // byte r: row r excluded
  Record GF_PADSET{}; // the panel's pad record
  Record GF_MOMDAD{}; // the panel's parent slots
  std::array<bool, 2> LAY_F{};

  GeneratParClass();
  virtual ~GeneratParClass() = default;

  // Appends the table's rows (once, from the constructor).
  virtual void Init_Generator();

  // Steps 0-100 of the line from MOM_P12 to DAD_P12 into MorpherModule::Morphers.
  // Throws std::invalid_argument, with nothing written, when a program is
  // missing or is not a whole program.
  virtual void Morph_Function();

  // Morph graph: the rectangle and the colour table.
  virtual void mh_InitializeMe(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
  // The columns of a step: per row taking part, the values of A, B and the
  // step scaled to 0-127 and the parameter's catalogue group; then
  // mh_SetParams. False, with nothing changed, when the programs or the step
  // are not there.
  virtual bool mh_SetColumns(std::int64_t step);
  // Last column and column width (0 with fewer than two columns).
  virtual void mh_SetParams();

  // Settings file of a breeding panel (77 or 88). Loading refuses a missing
  // file, one shorter than 2100 bytes or a code without a file: false and
  // nothing changed. Saving answers whether the file was written.
  // The file is read by its form (GeneratorFiles::PanelForm, Take): one
  // that cannot be read, or is not of the written length, is kept aside;
  // FileReport then says so (empty when all went well).
  virtual bool File_Load_Instance(std::int64_t code);
  virtual bool File_Save_Instance(std::int64_t code);
  std::string FileReport;
  // The file name of a panel code; empty for other codes.
  static std::string SettingsFileName(std::int64_t code);
  // The loading rules on a file's content (the loader and the fuzz target).
  bool Load_Settings_Block(std::int64_t code, const Bytes &file);
  // Whether 2100 bytes read as the settings the editor writes: every row and
  // switch flag 0 or 1, then a pad record (PadPresetClass::RecordReads).
  static bool SettingsRead(const std::uint8_t *block);
  // Whether 100 bytes read as a panel's parent slots, the longer form's last
  // block: their unused bytes zero and byte 99 no panel code or one of the two.
  static bool SlotsRead(const std::uint8_t *record);
  Bytes Settings_Block() const;

  // Throw std::out_of_range outside 0-999 (layer: 0-1), writing nothing.
  virtual void set_ButFilter(std::int64_t k, bool on);
  virtual void set_ParFilter(std::int64_t row, bool on);
  virtual void set_LayerFilter(std::int64_t layer, bool on);

  // ---- parent slots (GF_MOMDAD) ----
  virtual void default_MOMDAD(std::int64_t code);
  virtual std::int64_t get_MOMDAD_BN_dad() const;
  virtual std::int64_t get_MOMDAD_BN_mom() const;
  virtual std::int64_t get_MOMDAD_fun() const;
  virtual std::string get_MOMDAD_name() const;
  virtual std::int64_t get_MOMDAD_perc() const;
  virtual std::int64_t get_MOMDAD_PR_dad() const;
  virtual std::int64_t get_MOMDAD_PR_mom() const;
  virtual void set_MOMDAD(std::int64_t code, const std::string &name, std::int64_t bankMom, std::int64_t progMom,
                          std::int64_t bankDad, std::int64_t progDad, std::int64_t fun, std::int64_t perc);
  virtual void set_MOMDAD_dad(std::int64_t code, std::int64_t bank, std::int64_t program);
  virtual void set_MOMDAD_fun(std::int64_t code, std::int64_t fun);
  virtual void set_MOMDAD_mom(std::int64_t code, std::int64_t bank, std::int64_t program);
  virtual void set_MOMDAD_name(std::int64_t code, const std::string &name);
  virtual void set_MOMDAD_perc(std::int64_t code, std::int64_t perc);

  // The X-Y pad's axis menu at screen position (x, y): "NONE" and the rows up
  // to GenUsablePar_Count in submenus named after their groups. The chosen
  // row (-1 for "NONE"), or kPadPopDismissed, which assigns nothing.
  static constexpr std::int64_t kPadPopDismissed = 1000;
  virtual std::int64_t Pad_Pop(std::int64_t x, std::int64_t y);

  // Breeds 128 kids of P3_PROG(bank1, prog1) and P3_PROG(bank2, prog2) into
  // Declaration_Module::MW_Kid by the mode. Throws std::invalid_argument, with
  // the previous kids kept, when a parent slot is empty, outside the store or
  // not a whole program.
  virtual void Generate_P3(std::int64_t mode, std::int64_t bank1, std::int64_t prog1, std::int64_t bank2,
                           std::int64_t prog2);

  // True for a row of the table.
  bool IsRow(std::int64_t row) const { return row >= 0 && row <= GenPar_Count; }

private:
  void AddRow(const std::string &name, std::int64_t inx, std::int64_t group);
};

namespace Generators_Module {
// Display name of a generator group code; empty for other codes.
std::string ParGroupName(std::int64_t code);
} // namespace Generators_Module

namespace MorpherModule {
// The steps of the last morph: entries 0-100; 101-127 stay empty.
extern std::array<Declaration_Module::ProgramRef, 128> Morphers;
void Reset();
} // namespace MorpherModule

// Where the settings files are read and written: whole files by name in the
// application's data folder, through the application's binary settings-file
// service. SetStore puts another store in its place (fuzzing); null restores it.
namespace GeneratorFiles {
using LoadBin = std::function<Bytes(const std::string &name)>;
using SaveBin = std::function<bool(const std::string &name, const Bytes &block)>;
void SetStore(LoadBin load, SaveBin save);
// Empty on a missing file or any failure.
Bytes Load(const std::string &name);
// What a settings file the editor writes is: its size, whether that many
// bytes read as what the editor writes (`reads`), a longer form it may be
// of (`longer` bytes, whose bytes from `size` on `longerReads` tells; 0:
// none), and whether a longer file is always read from its start
// (`firstOnly`: its first `size` bytes are taken, whatever follows them).
struct Form {
  std::size_t size = 0;
  std::function<bool(const std::uint8_t *)> reads;
  std::size_t longer = 0;
  std::function<bool(const std::uint8_t *)> longerReads;
  bool firstOnly = false;
};
// What of a file's content is taken, by the rule every file of the data
// folder is read by: a file of the form's size is taken whole, whatever it
// holds. One shorter is refused. One longer could hold the form from its
// start or after its first bytes: it is taken from the one place that reads
// as the form when the other does not (from its start when `firstOnly`),
// the bytes before or after left out; otherwise none (refused). One of the
// longer form's size whose last bytes read as that form is that form, taken
// whole; and whatever is read from a file's start takes the longer form's
// bytes too where the file holds them. What is taken and not written back
// is told. `from` and `count`: the bytes taken (count 0: none); `problem`:
// why none (empty when some); `leftOut` and `how`: what was left out and
// what the file is, for the user.
struct Taken {
  std::size_t from = 0, count = 0;
  std::string problem, leftOut, how;
};
Taken Take(const Bytes &content, const Form &form);
// The breeding panels' form: 2100 bytes (GeneratParClass::SettingsRead), or
// 2200 with parent slots (GeneratParClass::SlotsRead).
Form PanelForm();
// The settings file `name` read by the form (Take), by the rule every store
// of the data folder is read by (App::Preference_File_Read_Bin): the bytes
// taken; what is not taken whole is kept aside, with `told` the message
// naming it `what` and saying what is used instead, or that `holder` holds
// what could be read. Empty when there is nothing to take.
Bytes Read(const std::string &name, const Form &form, const std::string &what, const std::string &instead,
           const std::string &holder, std::string &told);
// True once the file is in place whole; false (old file kept) otherwise.
bool Save(const std::string &name, const Bytes &block);
} // namespace GeneratorFiles

} // namespace vez3
