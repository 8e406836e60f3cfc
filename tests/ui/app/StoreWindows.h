#pragma once
// The template and wavetable windows, once open, each given something its
// store keeps: a template in each list, a wavetable in the collection (as
// their ADD does); and the quit with them open.
#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Application.h"
#include "ui/app/App.h"
#include "ui/templates/ListGridCont.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"

namespace vez3::storewindows {

inline void GiveEachSomethingToKeep() {
  Seq_Lib_Win::Seq_Lib_Win().Grid()->Add(Bytes(4096, 0x22));
  Flt_Lib_Win::Flt_Lib_Win().Grid()->Add(Bytes(4096, 0x21));
  Bytes wave{0xF0, 0x01, 0x31, 0x6A, 0x00, 0x00, 0x00, 40, 'K', 'e', 'p', 't', ' ', ' ', ' ', ' '};
  wave.insert(wave.end(), 64, 0x10);
  wave.push_back(0xF7);
  WaveTModule::waveViews().WAVE_Add(wave);
}

// The quit's saves, then the three windows closed as the application's
// windows close at the quit.
inline void QuitWithThemOpen() {
  Miscellenous::SaveAll();
  Application::SetQuitting(true);
  Seq_Lib_Win::Seq_Lib_Win().close();
  Flt_Lib_Win::Flt_Lib_Win().close();
  WaveMan::WaveMan().close();
  Application::SetQuitting(false);
}

} // namespace vez3::storewindows
