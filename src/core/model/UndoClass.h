#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/model/Bytes.h"

namespace vez3 {

// The undo history of the edit buffer. Before an edit a caller records a copy
// of the edit buffer's 4096 bytes with a caption that names the edit; undo puts
// the newest copy back, redo reverses an undo. Above 100 copies the oldest 10
// are dropped. After each change the history reports the captions of the next
// undo and redo step through SetMenu_Undo and SetMenu_Redo.
class UndoClass {
public:
  static constexpr std::size_t kCopy = 4096;
  static constexpr std::size_t kMaxCopies = 100; // trimmed when more are held
  static constexpr std::size_t kDropped = 10;

  // What the history calls outside itself. Unset hooks do nothing, except
  // Send_UNDO, which by default makes the copy the edit buffer's data.
  struct Hooks {
    std::function<void(const std::string &)> SetMenu_Undo;
    std::function<void(const std::string &)> SetMenu_Redo;
    // Makes the copy the edit buffer's data, shows it and sends it.
    std::function<void(const Bytes &)> Send_UNDO;
  };
  Hooks hooks;

  std::array<std::string, 201> Description{};
  Bytes DATA_U;
  std::int64_t previous_ParNo = -1;
  std::int64_t previous_Desc = -1;
  Bytes DATA_R;
  bool Reseted = false;

  void Reset();
  void Add_Param(std::int64_t number);
  void Function_Undo();
  void Function_Redo();
  void ResetTotal();
  void Constructor();
  void Add_mParams(std::int64_t unused, const std::string &caption);
  void Add_Once(std::int64_t identifier, const std::string &caption);
  void Add_Data(const std::string &caption);

  std::size_t UndoCount() const { return DATA_U.size() / kCopy; }
  std::size_t RedoCount() const { return DATA_R.size() / kCopy; }

private:
  // Appends a copy of the edit buffer; false (nothing recorded) when the edit
  // buffer is not a complete program.
  bool Data_U_Add();
  void Record(const std::string &caption);
  void Menu_Undo(const std::string &text);
  void Menu_Redo(const std::string &text);
  void Restore(const Bytes &copy);
};

namespace newUpdateModule {
// The one undo history, made at start-up right after the edit buffer.
extern std::unique_ptr<UndoClass> UNDO_PARAM;
// The sequencer window's last bounds for this run (0 = none yet).
extern std::int64_t SeqGP_Left, SeqGP_Top, SeqGP_Width, SeqGP_Height;
// Back to the state at load time (tests).
void Reset();
} // namespace newUpdateModule

} // namespace vez3
