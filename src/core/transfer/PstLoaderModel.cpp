/*
 * Keeps the loader window's state as plain fields for the window to mirror. A load parses its
 * input into a local bank set; Take accepts it only if some bank holds data, then replaces the
 * referenced set, clears the lists and lets Show rebuild them. After that button_Source and
 * button_Destination record the choice, and SendGuard tells which of the two is still missing.
 * Choosing a source drops the destination, so the source has to come first. The bank set is held
 * by reference and must outlive the model.
 */
#include "core/transfer/PstLoaderModel.h"

#include <algorithm>

#include "core/model/Declaration_Module.h"

namespace vez3 {

PstLoaderModel::PstLoaderModel(Transmit_Support::BankSet &banks) : banks_(banks) {
  for (int i = 0; i < kRows; ++i) {
    PushL_Visible[i] = i <= 4;
    NoP_Visible[i] = i <= 7;
    PushA_Visible[i] = i <= 7;
    NoP_Text[i] = "0";
  }
}

std::string PstLoaderModel::BankNameShort(std::int64_t bank) {
  // The numbering runs on across the two groups: bank 3 gives U-4 and bank 4 gives F-5.
  return (bank < 4 ? "U-" : "F-") + std::to_string(bank + 1);
}

// Answers null for an index outside the set and for an empty slot alike, so callers test the
// pointer before use.
BankClass *PstLoaderModel::Bank(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(banks_.size())) return nullptr;
  return banks_[static_cast<std::size_t>(index)].get();
}

void PstLoaderModel::reset_ALL() {
  LDbank_Visible = false;
  source_Bank = destin_Bank = -1;
  for (int i = 0; i < 8; ++i) {
    PushL_Visible[i] = false;
    PushL_Value[i] = false;
    PushA_Value[i] = false;
    NoP_Visible[i] = false;
  }
  LDRows.clear();
  ContRows.clear();
}

std::string PstLoaderModel::NoDataMessage(const std::string &title) {
  return title.empty() ? std::string(kNoData) : std::string(kNoData) + "\n" + title;
}

bool PstLoaderModel::Load_SysexToBanks(const std::vector<Bytes> &messages, const std::string &title,
                                       std::int64_t destination) {
  Transmit_Support::BankSet found;
  Transmit_Support::LoadSysexColection(messages, found);
  return Take(found, title, destination, false);
}

bool PstLoaderModel::Load_BanksToBanks(const Bytes &data, const std::string &title, std::int64_t destination) {
  Transmit_Support::BankSet found;
  Transmit_Support::LoadBankColection(data, found);
  return Take(found, title, destination, true);
}

bool PstLoaderModel::Take(Transmit_Support::BankSet &found, const std::string &title, std::int64_t destination,
                          bool bankData) {
  // A source that loads nothing leaves the banks, the title and the lists as
  // they were.
  if (std::none_of(found.begin(), found.end(), [](const auto &b) { return b && b->Bank_OK; })) return false;
  // Copies the shared pointers, so the banks live on after the caller's local set is gone.
  banks_ = found;
  StatC = title;
  reset_ALL();
  return Show(destination, bankData);
}

bool PstLoaderModel::Show(std::int64_t destination, bool bankData) {
  int loaded = 0;
  for (int i = 0; i < 8; ++i)
    if (Bank(i) && Bank(i)->Bank_OK) ++loaded;
  if (loaded == 0) return false;
  PushAll_Visible = true;
  // Two blank rows come first, so the first loaded bank stands at index 2.
  ContRows.assign(2, Row{});
  for (int i = 0; i < 8; ++i) {
    const BankClass *b = Bank(i);
    if (!b || !b->Bank_OK) continue;
    ContRows.push_back({"", "Bank: " + BankNameShort(i), std::to_string(b->NumberOfProg) + "  programs."});
    PushL_Visible[i] = NoP_Visible[i] = true;
    NoP_Text[i] = std::to_string(b->NumberOfProg);
  }
  // Has to precede the preselection: button_Source runs display_Content, which hides this list
  // again in favour of the program list.
  ContList_Visible = true;
  // When bank data fills several banks nothing is preselected, whatever the destination;
  // source_Bank stays -1 and the bank list remains shown.
  if (!bankData) {
    if (destination >= 0) {
      button_Source(0);
      button_Destination(destination);
    }
  } else if (loaded == 1) {
    if (destination >= 0) {
      button_Source(0);
      button_Destination(destination);
    }
    PushAll_Visible = false;
  }
  return true;
}

void PstLoaderModel::button_Source(std::int64_t bank) {
  if (bank < 0 || bank > 7) return;
  for (int i = 0; i < 8; ++i) PushL_Value[i] = i == bank;
  source_Bank = bank;
  if (destin_Bank >= 0) PushA_Value[static_cast<std::size_t>(destin_Bank)] = false;
  destin_Bank = -1;
  display_Content(bank);
}

void PstLoaderModel::button_Destination(std::int64_t bank) {
  if (bank < 0 || bank > 7) return;
  for (int i = 0; i < 8; ++i) PushA_Value[i] = i == bank;
  destin_Bank = bank;
  PushSend_Top = kPushATop[static_cast<std::size_t>(bank)];
  PushSend_Visible = true;
}

void PstLoaderModel::display_Content(std::int64_t bank) {
  ContList_Visible = false;
  LDRows.clear();
  LDbank_Visible = false;
  BankClass *b = Bank(bank);
  // Empty slots and a null bank get rows too, so LDRows has 128 entries and a row's index is its
  // program number.
  for (int i = 0; i < 128; ++i) {
    Row r;
    if (b && b->PRG[i].OK()) {
      r.c0 = b->get_Prog_Format(i);
      r.c1 = P3_program::NameText(b->PRG[i].Name());
      r.c2 = b->PRG[i].Category();
    } else {
      r.c2 = kEmpty;
    }
    LDRows.push_back(r);
  }
  LDbank_Visible = true;
}

std::string PstLoaderModel::SendGuard() const {
  if (source_Bank < 0) return kSelectSource;
  if (destin_Bank < 0) return kSelectDestination;
  return {};
}

std::vector<std::int64_t> PstLoaderModel::LoadedBanks() const {
  std::vector<std::int64_t> out;
  // Rows 8 and 9 are not made visible by this class, so what it sets itself yields indices from 0
  // to 7.
  for (int i = 0; i < kRows; ++i)
    if (PushL_Visible[i]) out.push_back(i);
  return out;
}

std::int64_t PstLoaderModel::PressedSource() const {
  for (int i = 0; i < 8; ++i)
    if (PushL_Value[i] && PushL_Visible[i]) return i;
  return -1;
}

std::vector<std::string> PstLoaderModel::ContextItems(std::int64_t source, const std::vector<int> &rows) const {
  if (rows.size() > 1) return {"Copy  Programs"};
  if (rows.empty()) return {};
  const BankClass *b = Bank(source);
  // The mask keeps the index within the 128 programs: row 130 would read program 2.
  const std::string name =
      b ? P3_program::NameText(b->PRG[static_cast<std::size_t>(rows[0] & 127)].trimName()) : std::string();
  return {"Copy  " + Declaration_Module::FormatPrg(source, rows[0]) + "  " + name, "-", "Audit - send to edit buffer"};
}

std::uint32_t PstLoaderModel::ContTextColour(int column, bool selectedOrCurrent) {
  if (selectedOrCurrent) return 0x000000;
  switch (column) {
  case 0: return 0xB58B0F;
  case 1: return 0x0AD2F5;
  default: return 0x6098D7;
  }
}

} // namespace vez3
