#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/model/Bytes.h"

namespace vez3 {

class P3_program;

// The views of the edit buffer and the windows that the program model reaches
// when it applies, shows, receives or sends programs. The windows register
// these when they are built; every unset entry does nothing and every unset
// query answers "no" (panel hidden, window closed), so the model works and is
// tested without them.
struct EditorViews {
  // ---- parameter objects ----
  // setValue(value, do not send) of the object of the offset.
  std::function<void(int offset, std::int64_t value)> ParamSetValue;
  // The object's shown value written directly (program display).
  std::function<void(int offset, std::int64_t value)> ParamShowValue;

  // ---- voice editor ----
  std::function<bool(int group)> GroupVisible;
  // The panel reloads all its controls from the edit buffer.
  std::function<void(int group)> GroupReload;
  // The panel gives one control the value, without sending.
  std::function<void(int group, int offset, std::int64_t value)> GroupParSetValue;
  // The envelope graph of group 6-9 moves one stage (0 attack ... 3 release).
  std::function<void(int group, int stage, std::int64_t value)> EnvelopeSetValue;
  // The envelope graph of group 6-9 reloads from the edit buffer.
  std::function<void(int group)> EnvelopeRefresh;
  // The program display of the top strip: name, category, slot label.
  std::function<void(const std::string &, const std::string &, const std::string &)> SetLCD;

  // ---- sequencer window ----
  std::function<bool()> SeqWinOpen;
  std::function<void()> SeqUpdateSeqMode;
  std::function<void()> SeqSettingsReload;
  std::function<void(int offset, std::int64_t value)> SeqSettingsParSetValue;
  // The value strip of tempo (298), clock divide (351), paraphonic (64) or
  // swing (302) re-reads the edit buffer.
  std::function<void(int offset)> SeqStripReload;
  std::function<void()> SeqSetValueAll;
  std::function<void(int offset, std::int64_t value)> SeqUpdateSeqPar;
  std::function<void(int track)> SeqUpdateTrack;
  std::function<void()> SeqSetParaSeq;
  // The sequence model reloads the tie and rest flags of note rows 0-2.
  std::function<void()> SeqReloadFlags;
  // The window that lists the raw sequencer bytes.
  std::function<bool()> SeqListOpen;
  std::function<void()> SeqListRender;
  std::function<void(int offset)> SeqListSetOne;

  // ---- banks, transfers, library, Phantom banks, files ----
  std::function<void(int bank)> UpdateProgramBanks;
  // The bank-receive window: next request, progress bar, status text, close.
  std::function<void(int kind, int bank, int program)> Fire_Req;
  std::function<void(int)> ReceiveProgress;
  std::function<void(const std::string &)> ReceiveStatus;
  std::function<void()> ReceiveClose;
  // The librarian's library list adds a 4096-byte program under a category.
  std::function<void(const Bytes &, std::int64_t)> AddToLibrary;
  // The Phantom banks store the edit buffer in the selected slot.
  std::function<void(const std::string &, std::int64_t, bool)> PhantomAddCurrentProg;
  std::function<void()> ShowWriteDialog;
  // The library's copy buffer: emptied, then a copy of the program.
  std::function<void(const P3_program &)> CopyToLibraryClipboard;
  // The save dialog for one program: the message and the proposed name.
  std::function<void(const Bytes &, const std::string &)> SaveSingleProgramAs;
};

EditorViews &editorViews();
// Every entry unset again (tests).
void ResetEditorViews();

} // namespace vez3
