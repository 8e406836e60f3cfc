#include "core/transfer/WinPrgSend_supportModule.h"

namespace vez3::WinPrgSend_supportModule {

int TimerSpoolPeriod = 0;

} // namespace vez3::WinPrgSend_supportModule
