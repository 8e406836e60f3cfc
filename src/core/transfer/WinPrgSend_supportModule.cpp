/*
 * Brings the editor's bank store in line with what was sent: StoreSent walks the front of the
 * queue, stores the kept copies and marks their banks, then refreshes each marked bank once, after
 * the storing is done.
 */
#include "core/transfer/WinPrgSend_supportModule.h"

#include <algorithm>
#include <array>

#include "core/banks/NewLibrary_Module.h"
#include "core/model/ProgramDumps.h"
#include "core/model/SendPrograms.h"

namespace vez3::WinPrgSend_supportModule {

int TimerSpoolPeriod = 0;

void StoreSent(const WinPrgSendQueue &queue, std::int64_t sent) {
  // The smallest of the three limits the walk: 5 sent, a count of 3 and 4 messages give 3; a
  // negative value stores nothing.
  const auto n = std::min<std::int64_t>({sent, queue.DATA_COUNT, std::int64_t(queue.DATA_DAT.size())});
  std::array<bool, 8> touched{};
  for (std::int64_t i = 0; i < n; ++i) {
    const Bytes &m = queue.DATA_DAT[static_cast<std::size_t>(i)];
    if (m.size() != kProgramDumpSize) continue;
    const std::int64_t bank = m[4], slot = m[5];
    if (bank > 7 || slot > 127) continue;
    // The kept copies are indexed by slot alone; the bank decides only where the copy goes.
    const auto &kept = queue.BCKP[static_cast<std::size_t>(slot)];
    if (!kept) continue;
    ZZZZZ::PUSHpr(*kept, bank, slot);
    touched[static_cast<std::size_t>(bank)] = true;
  }
  for (std::size_t b = 0; b < touched.size(); ++b)
    if (touched[b]) NewLibrary_Module::UpdateProgramBanks(static_cast<std::int64_t>(b));
}

} // namespace vez3::WinPrgSend_supportModule
