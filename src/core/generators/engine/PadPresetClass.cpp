/*
 * Keeps the pad presets as five parallel lists that share one index, and converts them to and from
 * 100-byte records and text. Access to the current preset goes through Cur(), which checks Cur_Pad
 * against the lists. Axes are stored as table rows and become parameter numbers only when
 * ParameterOfRow looks them up. Loading a pad takes two steps: PadFile yields a record, then
 * Pad_Apply or Pad_Add puts it into the lists.
 */
#include "core/generators/engine/PadPresetClass.h"

#include <cstdio>
#include <stdexcept>

#include "core/params/MenuTree.h"

namespace vez3 {

// Virtual calls made during construction stay in this class, so an override of Factory or
// AddPreset in a derived class does not run here.
PadPresetClass::PadPresetClass() { Factory(); }

void PadPresetClass::AddPreset(const std::string &name, std::int64_t xa, std::int64_t xb, std::int64_t ya,
                               std::int64_t yb) {
  PST_Name.push_back(name);
  PST_XA.push_back(xa);
  PST_XB.push_back(xb);
  PST_YA.push_back(ya);
  PST_YB.push_back(yb);
}

// An empty list gives -1, which is why loops over the presets run to i <= Size().
std::int64_t PadPresetClass::Size() const { return static_cast<std::int64_t>(PST_Name.size()) - 1; }

void PadPresetClass::Factory() {
  AddPreset("Osc 1-2 Shaping", 14, 27, 15, 26);
  AddPreset("Osc 3-4 Shaping", 16, 29, 17, 28);
  AddPreset("Osc Levels", 0, 1, 2, 3);
  AddPreset("Arp", 239, -1, -1, 240);
  AddPreset("Character Girth", 116, -1, -1, 119);
  AddPreset("Character Air Girth", 115, 116, -1, 119);
  AddPreset("Envelope Amt", 74, -1, 97, 104);
  // This is the highest factory index, 6 for the seven presets above, not their count, so it must
  // be taken after the last AddPreset.
  PST_Factory_Size = Size();
}

std::int64_t PadPresetClass::Select_Preset(std::int64_t x, std::int64_t y) {
  MenuNode root = MenuNode::Submenu("");
  for (std::int64_t i = 0; i <= Size(); ++i)
    root.children.push_back(MenuNode::Item(PST_Name[static_cast<std::size_t>(i)], static_cast<int>(i)));
  PopupPlace place;
  place.atMouse = false;
  place.x = static_cast<int>(x);
  place.y = static_cast<int>(y);
  const int tag = Declaration_Module::PopUp(std::move(root), place);
  // Item tags are the preset indices, so the tag is the result; every negative tag becomes -1.
  return tag < 0 ? -1 : tag;
}

// Cur_Pad and PST_Factory_Size stay as they are. Until presets are added again, whatever goes
// through Cur() throws.
void PadPresetClass::PST_Clear() {
  PST_Name.clear(), PST_XA.clear(), PST_XB.clear(), PST_YA.clear(), PST_YB.clear();
}

std::string PadPresetClass::CollectXYPresets() const {
  if (Size() == PST_Factory_Size) return {};
  std::string out;
  for (std::int64_t i = PST_Factory_Size + 1; i <= Size(); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    std::string entry = Declaration_Module::AssertString(PST_Name[k], 100);
    for (std::int64_t v : {PST_XA[k], PST_XB[k], PST_YA[k], PST_YB[k]}) {
      char text[32];
      std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(v));
      // The width in %04lld includes the sign, so -1 would come out as "-001". This second pass
      // writes "-0001", five characters, and the axes after it move one place along.
      if (v < 0) std::snprintf(text, sizeof text, "-%04lld", -static_cast<long long>(v));
      entry += text;
    }
    out += Declaration_Module::AssertString(entry, 300);
  }
  return out;
}

std::size_t PadPresetClass::Cur() const {
  if (Cur_Pad < 0 || Cur_Pad > Size()) throw std::out_of_range("No such pad preset.");
  return static_cast<std::size_t>(Cur_Pad);
}

Bytes PadPresetClass::Pad_Collect() const {
  const std::size_t c = Cur();
  Bytes r(kRecord, 0);
  const std::string &name = PST_Name[c];
  // A name of 60 bytes or more is cut and fills the field without a closing zero; a shorter one
  // leaves the zero fill behind it.
  for (std::size_t b = 0; b < name.size() && b < static_cast<std::size_t>(kNameBytes); ++b)
    r[b] = static_cast<std::uint8_t>(name[b]);
  // The record interleaves the axes as XA, YA, XB, YB, unlike the argument order of AddPreset. Row
  // 300 is stored as the bytes 1 and 44.
  const std::pair<int, std::int64_t> axes[4] = {{60, PST_XA[c]}, {70, PST_YA[c]}, {80, PST_XB[c]}, {90, PST_YB[c]}};
  for (const auto &[at, v] : axes) {
    if (v == kNone) {
      r[at] = r[at + 1] = 0xFF;
    } else {
      r[at] = static_cast<std::uint8_t>((v / 256) & 0xFF);
      r[at + 1] = static_cast<std::uint8_t>((v % 256) & 0xFF);
    }
  }
  return r;
}

bool PadPresetClass::ReadRecord(const Bytes &record, Preset &out) {
  if (record.size() < static_cast<std::size_t>(kRecord)) return false;
  int last = -1;
  // The name ends at its last non-zero byte, not at the first zero, so zeros inside it survive. A
  // field of zeros leaves last at -1 and gives an empty name.
  for (int b = 0; b < kNameBytes; ++b)
    if (record[b] != 0) last = b;
  out.name.assign(record.begin(), record.begin() + (last + 1));
  auto axis = [&](int at) {
    // FF FF reads as 65535, which is above kHighestRow and so becomes kNone without a test of its
    // own.
    const std::int64_t v = record[at] * 256 + record[at + 1];
    return v > kHighestRow ? kNone : v;
  };
  out.xa = axis(60), out.ya = axis(70), out.xb = axis(80), out.yb = axis(90);
  return true;
}

// The caller must supply at least 100 bytes, since the last filler byte checked is 99. This is
// stricter than ReadRecord: a row such as 10001 is refused here but read there as none.
bool PadPresetClass::RecordReads(const std::uint8_t *record) {
  for (const int at : {60, 70, 80, 90}) {
    for (int b = at + 2; b < at + 10; ++b)
      if (record[b] != 0) return false;
    const int v = record[at] * 256 + record[at + 1];
    if (v != 0xFFFF && v > kHighestRow) return false;
  }
  return true;
}

void PadPresetClass::Pad_Apply(const Bytes &record, std::int64_t n) {
  Preset p;
  if (!ReadRecord(record, p)) return;
  // A negative n turns into a huge index, so at() throws for it just as for one past the end.
  // Cur_Pad does not change.
  const std::size_t k = static_cast<std::size_t>(n);
  PST_Name.at(k) = p.name;
  PST_XA.at(k) = p.xa, PST_XB.at(k) = p.xb, PST_YA.at(k) = p.ya, PST_YB.at(k) = p.yb;
}

void PadPresetClass::Pad_Add(const Bytes &record) {
  Preset p;
  if (!ReadRecord(record, p)) return;
  AddPreset(p.name, p.xa, p.xb, p.ya, p.yb);
  Cur_Pad = Size();
}

std::int64_t PadPresetClass::ParameterOfRow(std::int64_t row) const {
  if (row < 0) return row;
  if (!GPC.IsRow(row)) return kNone;
  return GPC.GenPar_Inx[static_cast<std::size_t>(row)];
}

std::int64_t PadPresetClass::Par_Pad_XA() const { return ParameterOfRow(get_Pad_XA()); }
std::int64_t PadPresetClass::Par_Pad_XB() const { return ParameterOfRow(get_Pad_XB()); }
std::int64_t PadPresetClass::Par_Pad_YA() const { return ParameterOfRow(get_Pad_YA()); }
std::int64_t PadPresetClass::Par_Pad_YB() const { return ParameterOfRow(get_Pad_YB()); }

std::string PadPresetClass::get_Pad_Name() const { return PST_Name[Cur()]; }
std::int64_t PadPresetClass::get_Pad_XA() const { return PST_XA[Cur()]; }
std::int64_t PadPresetClass::get_Pad_XB() const { return PST_XB[Cur()]; }
std::int64_t PadPresetClass::get_Pad_YA() const { return PST_YA[Cur()]; }
std::int64_t PadPresetClass::get_Pad_YB() const { return PST_YB[Cur()]; }
// Setters store the row unchecked; a row beyond the table shows up as unassigned once
// ParameterOfRow reads it.
void PadPresetClass::set_Pad_XA(std::int64_t v) { PST_XA[Cur()] = v; }
void PadPresetClass::set_Pad_XB(std::int64_t v) { PST_XB[Cur()] = v; }
void PadPresetClass::set_Pad_YA(std::int64_t v) { PST_YA[Cur()] = v; }
void PadPresetClass::set_Pad_YB(std::int64_t v) { PST_YB[Cur()] = v; }
// Any index is accepted here; a bad one throws at the next access through Cur().
void PadPresetClass::set_CurPad(std::int64_t n) { Cur_Pad = n; }

namespace PadFile {
bool Read(const Bytes &file, Bytes &record) {
  if (file.size() < static_cast<std::size_t>(PadPresetClass::kRecord)) return false;
  record.assign(file.begin(), file.begin() + PadPresetClass::kRecord);
  return true;
}
GeneratorFiles::Form FileForm() { return {PadPresetClass::kRecord, PadPresetClass::RecordReads, 0, nullptr, true}; }
bool File_Load_Pad(Bytes &record, std::string &told) {
  return Read(GeneratorFiles::Read(kName, FileForm(), "X-Y pad file", "the pad keeps its preset", "the pad", told),
              record);
}
bool File_Save_Pad(const Bytes &record) { return GeneratorFiles::Save(kName, record); }
} // namespace PadFile

} // namespace vez3
