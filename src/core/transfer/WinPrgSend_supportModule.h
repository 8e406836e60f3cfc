#pragma once
#include <cstdint>

namespace vez3 {
struct WinPrgSendQueue;
}

namespace vez3::WinPrgSend_supportModule {

// Milliseconds between two programs when banks are transmitted or programs
// written through the Send window; line 31 of the general settings file. The
// Transmit window keeps it within 100-1000, the Send window within 1-1000.
extern int TimerSpoolPeriod;

// The Send window's end step: the kept copy of each program among the first
// `sent` entries of the queue goes into the editor's bank store at the bank
// and slot its own dump names (bytes 4 and 5), and the views of the banks
// written refresh. Entries not sent are not stored.
//
// The Send window (WinPrgSend) works over the bank browser's queue
// (vez3::WinPrgSend(), NewLibrary_Module.h): fill it (set_Boxes, DATA_COUNT 0,
// reset_BCKP, Queue(caption, Make_Write_Program(...)) per slot, PushOK) and
// open the window modally with NewLibrary_Module::bankViews().ShowSendWindow,
// or use NewLibrary_Module::EXE_PasteToProgramBank / EXE_WriteProgramsFromLib /
// EXE_Initialize_Programs_In_Bank, which do both.
void StoreSent(const WinPrgSendQueue &queue, std::int64_t sent);

} // namespace vez3::WinPrgSend_supportModule
