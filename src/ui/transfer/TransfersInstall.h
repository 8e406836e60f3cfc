#pragma once

namespace vez3::ui {

// Registers the transfer windows with the parts that open them: the main
// window's Receive and Transmit menus and its Write Program, the bank
// browser's bank transmit, receive and Send window, the Bank Loader's SEND,
// the edit-buffer answer of a write request, the librarian's OS Updater and
// the question box of the system-exclusive import.
void InstallTransfers();

} // namespace vez3::ui
