#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vez3 {
class P3_program;
}

namespace vez3::ui {

// What the main window's commands, keys and close call in other parts of the
// program. Each part registers its entries when it is built; an unset entry
// does nothing (a query answers no), so the window works and is tested before
// they exist.
struct EditXServices {
  // ---- menus and commands ----
  // The program command dispatcher: code, bank, program.
  std::function<void(int, std::int64_t, std::int64_t)> ProgramListMenu;
  // The rename dialog for a program: bank, program number, target "ED" or "BN".
  std::function<void(P3_program &, std::int64_t, std::int64_t, const std::string &)> Set_Rename;

  // ---- transfers ----
  // A new bank sender for bank n opens the transmit window, not started.
  std::function<void(int bank)> Write_Bank;
  // The sender of all user banks opens the transmit window, not started.
  std::function<void()> Write_Banks_USER;
  // The receive window prepared for a receive type (1-8 one bank, 10 all banks).
  std::function<void(int type)> ReceiveShowMe;
  // The write-program dialog.
  std::function<void()> ShowWriteDialog;

  // ---- files ----
  std::function<void()> App_Load_ALL_UserData;
  std::function<void()> App_Save_ALL_UserData;
  std::function<bool(int bank, const std::string &name)> Load_Single_Bank_As;
  std::function<bool(int bank, const std::string &name)> Save_Single_Bank_As;
  std::function<void(int kind, const std::string &name, int subKind, int unused)> F_LOAD;
  std::function<void(int kind, const std::string &name)> F_SAVE;

  // ---- other windows, by accessor name: "BankPreview", "ProgSearch",
  // "Seq_Lib_Win", "Flt_Lib_Win", "PatchMaker", "PrefWin" ----
  std::function<void(const std::string &)> ShowWindow;
  // The sequencer window at a position of its note editor.
  std::function<void(int)> SeqGP_ShowMe;
  // The splash and the About panel of the application shell.
  std::function<void()> ShowSplash;
  std::function<void()> ShowAbout;
  // The maker's web page; the help item does nothing while it is empty.
  std::string HelpAddress;

  // ---- computer keyboard notes ----
  // Offers a key to the note player; true when it used it.
  std::function<bool(const std::string &key, bool flag)> isShortcut;
  // True while the key of that code is marked as holding a note, octave or velocity.
  std::function<bool(int code)> NoteKeyHeld;
  // Ends the note of a released key and clears its mark.
  std::function<void(int code)> PlayNoteOff;

  // ---- window geometry and quitting ----
  // Sizes the window from the stored geometry.
  std::function<void()> set_EditXposition;
  // Stores the window's bounds and writes the preferences file.
  std::function<void(int left, int top, int width, int height)> StoreBounds;
  // The quit question and the saves; true keeps the window open.
  std::function<bool()> QuitApp;
  // The warning shown when the global settings view is left; true when the
  // user ticked "Don't show this again".
  std::function<bool()> GlbWarning;
};

EditXServices &editXServices();
// Every entry unset again (tests).
void ResetEditXServices();

} // namespace vez3::ui
