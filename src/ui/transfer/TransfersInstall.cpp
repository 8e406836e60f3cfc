/*
 * Fills the service tables through which other parts of the program open the transfer windows, so
 * those parts need not know the window classes. Most entries simply pass the call on. The two
 * loader entries first put the loader's banks into P5_Bank, because the Transmit window finds a
 * bank by its slot number. InstallTransfers must run before any of these services is used.
 */
#include "ui/transfer/TransfersInstall.h"

#include "core/banks/NewLibrary_Module.h"
#include "core/files/FileServices.h"
#include "core/model/EditorViews.h"
#include "core/transfer/BankClass.h"
#include "core/transfer/SysexClass.h"
#include "core/transfer/Transmit_Support.h"
#include "ui/app/MOKBox.h"
#include "ui/editor/EditXServices.h"
#include "ui/transfer/ADOSUP.h"
#include "ui/transfer/M_REC.h"
#include "ui/transfer/M_TRN.h"
#include "ui/transfer/WinPrgSend.h"
#include "ui/transfer/writesnd.h"

namespace vez3::ui {

namespace TS = Transmit_Support;

namespace {
// The Transmit window reaches banks through their slots: a bank of the Bank
// Loader's own set is placed in the slot of its number for its transfer (the
// loader keeps it; later transmits put their own banks there).
void PlaceLoaderBank(BankClass &bank) {
  if (bank.bank_Index < 0 || bank.bank_Index > 7) return;
  // The slot shares ownership when the loader's set holds this bank. Otherwise it gets a pointer
  // with an empty deleter, which never frees the bank, so the caller has to keep it alive for as
  // long as the slot is used.
  std::shared_ptr<BankClass> held;
  for (const auto &b : TS::LoaderBanks())
    if (b.get() == &bank) held = b;
  if (!held) held = std::shared_ptr<BankClass>(&bank, [](BankClass *) {});
  TS::P5_Bank()[static_cast<std::size_t>(bank.bank_Index)] = held;
}
} // namespace

void InstallTransfers() {
  TS::transmitServices().ShowAndSend = M_TRN::ShowAndSend;
  TS::questionBox() = [](const std::string &text, bool c, bool o, bool n) { return ZZZZZ::MOKBox(text, c, o, n); };

  TS::LoaderServices &loader = TS::loaderServices();
  loader.Send_Bank = [](BankClass &bank, std::int64_t dest, bool start) {
    if (dest < 0 || dest > 7) return;
    PlaceLoaderBank(bank);
    bank.Send_Bank(dest, start);
  };
  loader.Send_Selected = [](const std::vector<BankClass *> &banks, const std::vector<std::int64_t> &dests,
                            bool start) {
    std::vector<std::int64_t> sources, destinations;
    BankClass *sender = nullptr;
    // A pair with a null bank or a destination outside 0 to 7 is dropped whole, so sources and
    // destinations stay parallel.
    for (std::size_t i = 0; i < banks.size() && i < dests.size(); ++i) {
      if (!banks[i] || dests[i] < 0 || dests[i] > 7) continue;
      PlaceLoaderBank(*banks[i]);
      if (!sender) sender = banks[i];
      sources.push_back(banks[i]->bank_Index);
      destinations.push_back(dests[i]);
    }
    // The first accepted bank serves as the object to call, while the lists carry the whole
    // selection. With no accepted pair nothing is sent.
    if (sender) sender->Send_Selected(sources, destinations, start);
  };

  EditXServices &s = editXServices();
  s.Write_Bank = [](int bank) { TS::Write_Bank(bank); };
  s.Write_Banks_USER = [] { TS::Write_Banks_USER(); };
  s.ReceiveShowMe = [](int type) { M_REC::ShowMe(type); };
  s.ShowWriteDialog = [] { writesnd::ShowWriteDialog(); };
  editorViews().ShowWriteDialog = [] { writesnd::ShowWriteDialog(); };

  NewLibrary_Module::BankViews &b = NewLibrary_Module::bankViews();
  b.TransmitBank = [](int bank) { TS::Write_Bank(bank); };
  b.ReceiveBank = [](int type) { M_REC::ShowMe(type); };
  b.ShowSendWindow = [] { WinPrgSendWindow::ShowQueue(); };

  fileServices().OSUPDATER = [] { ADOSUP::OSUPDATER(); };
}

} // namespace vez3::ui
