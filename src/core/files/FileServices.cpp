/*
 * Holds the program's single table of file services, created on first use and shared by reference,
 * so a reset shows everywhere at once.
 */
#include "core/files/FileServices.h"

#include "core/app/Hooks.h"
#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"

namespace vez3 {

FileServices &fileServices() {
  static FileServices s;
  return s;
}
VEZ3_REGISTER_HOOKS("FileServices", fileServices());

void ResetFileServices() { fileServices() = FileServices{}; }

void ShowFileMessage(const std::string &text) { Call(Declaration_Module::services().ShowMessage, text); }

} // namespace vez3
