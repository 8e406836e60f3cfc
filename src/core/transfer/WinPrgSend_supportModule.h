#pragma once

namespace vez3::WinPrgSend_supportModule {

// Milliseconds between two programs when banks are transmitted; kept in the
// general settings file.
extern int TimerSpoolPeriod;

} // namespace vez3::WinPrgSend_supportModule
