#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/app/Hooks.h"
#include "core/model/Bytes.h"

namespace vez3 {

class P3_program;

// The views of the edit buffer and the windows that the program model reaches
// when it applies, shows, receives or sends programs. The windows register
// these when they are built; every unset entry does nothing and every unset
// query answers "no" (panel hidden, window closed), so the model works and is
// tested without them.
#define VEZ3_EDITOR_VIEWS(HOOK)                                                                    \
  /* ---- parameter objects ---- */                                                                \
  /* setValue(value, do not send) of the object of the offset. */                                  \
  HOOK(ParamSetValue, std::function<void(int offset, std::int64_t value)>)                         \
  /* The object's shown value written directly (program display). */                               \
  HOOK(ParamShowValue, std::function<void(int offset, std::int64_t value)>)                        \
  /* ---- voice editor ---- */                                                                     \
  HOOK(GroupVisible, std::function<bool(int group)>)                                               \
  /* The panel reloads all its controls from the edit buffer. */                                   \
  HOOK(GroupReload, std::function<void(int group)>)                                                \
  /* The panel gives one control the value, without sending. */                                    \
  HOOK(GroupParSetValue, std::function<void(int group, int offset, std::int64_t value)>)           \
  /* The envelope graph of group 6-9 moves one stage (0 attack ... 3 release). */                  \
  HOOK(EnvelopeSetValue, std::function<void(int group, int stage, std::int64_t value)>)            \
  /* The envelope graph of group 6-9 reloads from the edit buffer. */                              \
  HOOK(EnvelopeRefresh, std::function<void(int group)>)                                            \
  /* The program display of the top strip: name, category, slot label. */                          \
  HOOK(SetLCD, std::function<void(const std::string &, const std::string &, const std::string &)>) \
  /* ---- sequencer window ---- */                                                                 \
  HOOK(SeqWinOpen, std::function<bool()>)                                                          \
  HOOK(SeqUpdateSeqMode, std::function<void()>)                                                    \
  HOOK(SeqSettingsReload, std::function<void()>)                                                   \
  HOOK(SeqSettingsParSetValue, std::function<void(int offset, std::int64_t value)>)                \
  /* The value strip of tempo (298), clock divide (351), paraphonic (64) or */                     \
  /* swing (302) re-reads the edit buffer. */                                                      \
  HOOK(SeqStripReload, std::function<void(int offset)>)                                            \
  HOOK(SeqSetValueAll, std::function<void()>)                                                      \
  HOOK(SeqUpdateSeqPar, std::function<void(int offset, std::int64_t value)>)                       \
  HOOK(SeqUpdateTrack, std::function<void(int track)>)                                             \
  HOOK(SeqSetParaSeq, std::function<void()>)                                                       \
  /* The sequence model reloads the tie and rest flags of note rows 0-2. */                        \
  HOOK(SeqReloadFlags, std::function<void()>)                                                      \
  /* ---- banks, transfers, library, Phantom banks, files ---- */                                  \
  HOOK(UpdateProgramBanks, std::function<void(int bank)>)                                          \
  /* The librarian's library list adds a 4096-byte program under a category. */                    \
  HOOK(AddToLibrary, std::function<void(const Bytes &, std::int64_t)>)                             \
  /* The Phantom banks store the edit buffer in the selected slot. */                              \
  HOOK(PhantomAddCurrentProg, std::function<void(const std::string &, std::int64_t, bool)>)        \
  HOOK(ShowWriteDialog, std::function<void()>)                                                     \
  /* The library's copy buffer: emptied, then a copy of the program. */                            \
  HOOK(CopyToLibraryClipboard, std::function<void(const P3_program &)>)                            \
  /* The save dialog for one program: the message and the proposed name. */                        \
  HOOK(SaveSingleProgramAs, std::function<void(const Bytes &, const std::string &)>)
struct EditorViews {
  VEZ3_HOOKS(VEZ3_EDITOR_VIEWS)
};

EditorViews &editorViews();
// Every entry unset again (tests).
void ResetEditorViews();

} // namespace vez3
