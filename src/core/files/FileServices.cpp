#include "core/files/FileServices.h"

#include "core/midi/Call.h"
#include "core/model/Declaration_Module.h"

namespace vez3 {

FileServices &fileServices() {
  static FileServices s;
  return s;
}

void ResetFileServices() { fileServices() = FileServices{}; }

void ShowFileMessage(const std::string &text) { Call(Declaration_Module::services().ShowMessage, text); }

} // namespace vez3
