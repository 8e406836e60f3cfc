#pragma once
#include <string>
#include <vector>

namespace vez3 {

// A kind of file the editor reads or writes: what open and save dialogs
// filter by and what windows accept when files are dropped on them.
struct FileType {
  std::string name;       // display name, also the type's string form
  std::string extensions; // ".vez3p", several separated by ";"
  std::string macType;
  std::string macCreator;
  std::string mime;
  std::string uti;
  std::string conforms;
  bool imported = true;

  // The extensions one by one, each with its dot.
  std::vector<std::string> Extensions() const;
  // True when the path ends in one of the extensions, letter case ignored.
  bool Matches(const std::string &path) const;
};

namespace P3_FileTypes {

// Builds the eleven types in their order; once (later calls do nothing).
// Linux has no type registry: the table drives the dialog filters and the
// drops; the desktop learns the extensions from the installed shared-MIME-info
// file.
void _Initialize();

const FileType *P3_SingleProgram(); // "Vez 3 Program"            .vez3p
const FileType *P3_ProgramBank();   // "Vez 3 Program Bank"       .vez3b
const FileType *P3_Library();       // "Vez 3 Program Library"    .vez3l
const FileType *RawSysex();         // "Raw Sysex Data"           .syx
const FileType *P3_AllData();       // "Vez 3 All Banks Data"     .vez3
const FileType *Vez3SequencerTemplates();
const FileType *Vez3FilterTemplates();
const FileType *Vez3ArpTemplates();
const FileType *Vez3Wavetables();
const FileType *Vez3Banks();        // "Vez 3 Banks"              .vez3b;.syx
const FileType *BankCollection();   // "Vez 3 Bank Collection"    .vez3_banks

// The eleven types in table order; empty before _Initialize.
const std::vector<const FileType *> &pAllFileTypes();

// A dialog filter: the display names joined by ";".
std::string Filter(const std::vector<const FileType *> &types);

} // namespace P3_FileTypes
} // namespace vez3
