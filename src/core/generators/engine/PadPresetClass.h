#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/generators/engine/GeneratParClass.h"
#include "core/model/Bytes.h"

namespace vez3 {

// The presets of one X-Y pad: a name and four axis assignments each (rows of
// the generator table, -1 for none). Seven factory presets, then the presets
// added from pad records; one is current.
//
// The pad record is 100 bytes: the name in 0-59 (zero-filled), then XA at 60,
// YA at 70, XB at 80 and YB at 90, each as a 16-bit number high byte first,
// FF FF for none; every other byte zero.
class PadPresetClass {
public:
  static constexpr int kRecord = 100;
  static constexpr int kNameBytes = 60;
  static constexpr std::int64_t kNone = -1;
  static constexpr std::int64_t kHighestRow = 10000; // read values above count as none

  std::vector<std::string> PST_Name;
  std::vector<std::int64_t> PST_XA;
  std::vector<std::int64_t> PST_XB;
  std::vector<std::int64_t> PST_YA;
  std::vector<std::int64_t> PST_YB;
  std::int64_t PST_Factory_Size = 0;
  std::int64_t Cur_Pad = 0;
  GeneratParClass GPC;

  PadPresetClass();
  virtual ~PadPresetClass() = default;

  virtual void AddPreset(const std::string &name, std::int64_t xa, std::int64_t xb, std::int64_t ya,
                         std::int64_t yb);
  // Highest preset index (count - 1).
  virtual std::int64_t Size() const;
  virtual void Factory();
  // A pop-up menu of the preset names at screen position (x, y): the chosen
  // index, or -1 when dismissed.
  virtual std::int64_t Select_Preset(std::int64_t x, std::int64_t y);
  virtual void PST_Clear();
  // The presets above the factory ones as text: per preset its name in 100
  // bytes and the four axes "0000", padded to 300 bytes.
  virtual std::string CollectXYPresets() const;
  // The current preset as a new 100-byte pad record.
  virtual Bytes Pad_Collect() const;
  // Record into preset n / appended and made current; a record under 100
  // bytes changes nothing.
  virtual void Pad_Apply(const Bytes &record, std::int64_t n);
  virtual void Pad_Add(const Bytes &record);
  // The program parameter an axis of the current preset drives; -1 when the
  // axis is unassigned or its stored row is outside the table.
  virtual std::int64_t Par_Pad_XA() const;
  virtual std::int64_t Par_Pad_XB() const;
  virtual std::int64_t Par_Pad_YA() const;
  virtual std::int64_t Par_Pad_YB() const;
  virtual std::string get_Pad_Name() const;
  virtual void set_Pad_XA(std::int64_t v);
  virtual void set_Pad_XB(std::int64_t v);
  virtual void set_Pad_YA(std::int64_t v);
  virtual void set_Pad_YB(std::int64_t v);
  virtual void set_CurPad(std::int64_t n);
  virtual std::int64_t get_Pad_XA() const;
  virtual std::int64_t get_Pad_XB() const;
  virtual std::int64_t get_Pad_YA() const;
  virtual std::int64_t get_Pad_YB() const;

  // The parameter of a stored row: a negative row stays as it is, a row
  // beyond the table counts as unassigned (-1).
  std::int64_t ParameterOfRow(std::int64_t row) const;

  // Whether 100 bytes read as a pad record the editor writes: each axis FF FF
  // or a row up to 10000, every byte between the axes zero (the name may hold
  // anything).
  static bool RecordReads(const std::uint8_t *record);

private:
  struct Preset {
    std::string name;
    std::int64_t xa, xb, ya, yb;
  };
  static bool ReadRecord(const Bytes &record, Preset &out);
  // The current preset's index checked against the lists (throws outside).
  std::size_t Cur() const;
};

// The pad file "soundPad.prfn": one pad record.
namespace PadFile {
inline constexpr const char *kName = "soundPad.prfn";
// The record of a pad file's content: its first 100 bytes; false (out
// untouched) for fewer than 100 bytes.
bool Read(const Bytes &file, Bytes &record);
// The pad file's form: one pad record (PadPresetClass::RecordReads); of a
// longer file, its first 100 bytes.
GeneratorFiles::Form FileForm();
// Reads the pad file from the data folder by its form, by the rule every
// store is read by (GeneratorFiles::Read): a file that cannot be read, or is
// not of 100 bytes, is kept aside, and `told` says so (of a longer one, that
// the bytes after its record were left out).
bool File_Load_Pad(Bytes &record, std::string &told);
// Writes the record as the pad file; false when the write failed.
bool File_Save_Pad(const Bytes &record);
} // namespace PadFile

} // namespace vez3
