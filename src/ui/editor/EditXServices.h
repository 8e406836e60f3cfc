#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/app/Hooks.h"

namespace vez3 {
class P3_program;
}

namespace vez3::ui {

// What the main window's commands, keys and close call in parts of the
// program built after it. Each part registers its entries when it is built
// (the running editor fills every one); an unset entry does nothing (a query
// answers no).
#define VEZ3_EDITX_SERVICES(HOOK)                                                                      \
  /* ---- menus and commands ---- */                                                                   \
  /* The program command dispatcher: code, bank, program. */                                           \
  HOOK(ProgramListMenu, std::function<void(int, std::int64_t, std::int64_t)>)                          \
  /* The rename dialog for a program: bank, program number, target "ED" or "BN". */                    \
  HOOK(Set_Rename, std::function<void(P3_program &, std::int64_t, std::int64_t, const std::string &)>) \
  /* ---- transfers ---- */                                                                            \
  /* A new bank sender for bank n opens the transmit window, not started. */                           \
  HOOK(Write_Bank, std::function<void(int bank)>)                                                      \
  /* The sender of all user banks opens the transmit window, not started. */                           \
  HOOK(Write_Banks_USER, std::function<void()>)                                                        \
  /* The receive window prepared for a receive type (1-8 one bank, 10 all banks). */                   \
  HOOK(ReceiveShowMe, std::function<void(int type)>)                                                   \
  /* The write-program dialog. */                                                                      \
  HOOK(ShowWriteDialog, std::function<void()>)                                                         \
  /* ---- files ---- */                                                                                \
  HOOK(App_Load_ALL_UserData, std::function<void()>)                                                   \
  HOOK(App_Save_ALL_UserData, std::function<void()>)                                                   \
  HOOK(Load_Single_Bank_As, std::function<bool(int bank, const std::string &name)>)                    \
  HOOK(Save_Single_Bank_As, std::function<bool(int bank, const std::string &name)>)                    \
  HOOK(F_LOAD, std::function<void(int kind, const std::string &name, int subKind, int unused)>)        \
  HOOK(F_SAVE, std::function<void(int kind, const std::string &name)>)                                 \
  /* The sequencer window at a position of its note editor. */                                         \
  HOOK(SeqGP_ShowMe, std::function<void(int)>)                                                         \
  /* The splash and the About panel of the application shell. */                                       \
  HOOK(ShowSplash, std::function<void()>)                                                              \
  HOOK(ShowAbout, std::function<void()>)                                                               \
  /* The maker's web page; the help item does nothing while it is empty. */                            \
  HOOK(HelpAddress, std::string)                                                                       \
  /* ---- computer keyboard notes ---- */                                                              \
  /* Offers a key to the note player; true when it used it. */                                         \
  HOOK(isShortcut, std::function<bool(const std::string &key, bool flag)>)                             \
  /* True while the key of that code is marked as holding a note, octave or velocity. */               \
  HOOK(NoteKeyHeld, std::function<bool(int code)>)                                                     \
  /* Ends the note of a released key and clears its mark. */                                           \
  HOOK(PlayNoteOff, std::function<void(int code)>)                                                     \
  /* ---- window geometry and quitting ---- */                                                         \
  /* Sizes the window from the stored geometry. */                                                     \
  HOOK(set_EditXposition, std::function<void()>)                                                       \
  /* Stores the window's bounds and writes the preferences file. */                                    \
  HOOK(StoreBounds, std::function<void(int left, int top, int width, int height)>)                     \
  /* The quit question and the saves; true keeps the window open. */                                   \
  HOOK(QuitApp, std::function<bool()>)
struct EditXServices {
  VEZ3_HOOKS(VEZ3_EDITX_SERVICES)
};

EditXServices &editXServices();
// Every entry unset again (tests).
void ResetEditXServices();

} // namespace vez3::ui
