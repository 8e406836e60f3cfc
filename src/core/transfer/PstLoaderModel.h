#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Bytes.h"
#include "core/transfer/Transmit_Support.h"

namespace vez3 {

// What the bank loader window shows and chooses, apart from drawing: the
// window mirrors this state onto its controls.
class PstLoaderModel {
public:
  static constexpr int kRows = 10;
  static constexpr const char *kNoData = "No VEZ 3 Programs Data found in this file!";
  static constexpr const char *kSelectSource = "Please select source.";
  static constexpr const char *kSelectDestination = "Please select destination.";
  static constexpr const char *kEmpty = "          empty";
  // Tops of the bank rows: source buttons and counts (8 and 9 never shown).
  static constexpr std::array<int, kRows> kPushLTop = {60, 84, 108, 132, 162, 186, 210, 234, 263, 287};
  static constexpr std::array<int, kRows> kNoPTop = {60, 84, 108, 132, 162, 186, 210, 234, 264, 288};
  static constexpr std::array<int, kRows> kPushATop = {60, 84, 108, 132, 162, 186, 210, 234, 264, 287};
  static constexpr int kPushSendTop = 59;

  struct Row {
    std::string c0, c1, c2;
    bool operator==(const Row &) const = default;
  };

  explicit PstLoaderModel(Transmit_Support::BankSet &banks = Transmit_Support::LoaderBanks());

  std::int64_t source_Bank = -1;
  std::int64_t destin_Bank = -1;
  std::string StatC = "-";
  std::array<bool, kRows> PushL_Visible{}, PushL_Value{}, PushA_Visible{}, PushA_Value{}, NoP_Visible{};
  std::array<std::string, kRows> NoP_Text;
  bool PushSend_Visible = false;
  int PushSend_Top = kPushSendTop;
  bool PushAll_Visible = true;
  bool ContList_Visible = false;
  bool LDbank_Visible = false;
  std::vector<Row> ContRows;
  std::vector<Row> LDRows;

  // Both load into the bank set and fill the state; false (nothing loaded:
  // the caller shows NoDataMessage and not the window, and the bank set,
  // the title and the lists stay as they were) or true (show the window).
  bool Load_SysexToBanks(const std::vector<Bytes> &messages, const std::string &title, std::int64_t destination);
  bool Load_BanksToBanks(const Bytes &data, const std::string &title, std::int64_t destination);

  // kNoData and, on the next line, the title (the file) it speaks of.
  static std::string NoDataMessage(const std::string &title);

  void reset_ALL();
  void button_Source(std::int64_t bank);
  void button_Destination(std::int64_t bank);
  void display_Content(std::int64_t bank);

  // SEND: the message to show, or empty when the banks may be sent.
  std::string SendGuard() const;
  // The indices of the shown source buttons, ascending.
  std::vector<std::int64_t> LoadedBanks() const;
  // The pressed and shown source button; -1 for none.
  std::int64_t PressedSource() const;
  // The program list's context menu for the rows selected (in row order).
  std::vector<std::string> ContextItems(std::int64_t source, const std::vector<int> &rows) const;

  BankClass *Bank(std::int64_t index) const;

  static std::string BankNameShort(std::int64_t bank);

  // The overview's colours: every cell black; text black on the selected or
  // current row, else by column.
  static std::uint32_t ContTextColour(int column, bool selectedOrCurrent);

private:
  bool Take(Transmit_Support::BankSet &found, const std::string &title, std::int64_t destination, bool bankData);
  bool Show(std::int64_t destination, bool bankData);
  Transmit_Support::BankSet &banks_;
};

} // namespace vez3
