#pragma once
// What the librarian window's tests share: the program model, the bank store
// filled with named programs, an empty library, and the lists' selections
// marked without selecting a program.
#include <QStringList>
#include <QTableWidget>
#include <vector>
#include <functional>
#include <initializer_list>
#include <string>

#include "support/ProgramImages.h"
#include "support/KnownSlots.h"
#include "core/banks/NewLibrary_Module.h"
#include "core/library/Library_Class.h"
#include "core/menus/ModPop.h"
#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/_x_BasicProgram.h"
#include "core/params/ValueMenus.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/app/MOKBox.h"
#include "ui/editor/EditXServices.h"
#include "ui/librarian/P_BANK.h"
#include "ui/menus/MenuBars.h"

namespace vez3::ui::LibrarianTestWorld {

// Everything the window reaches back to its start; the initial program is
// `initial`, and slot (b, p) of the bank store holds program(b, p).
inline void Build(const Bytes &initial, const std::function<Bytes(int, int)> &program) {
  Transport::ResetAll();
  Declaration_Module::Reset();
  NewLibrary_Module::Reset();
  ResetModPopServices();
  ResetEditXServices();
  Program_Module::Reset();
  Declarations::BuildHeader();
  Declarations::GONOT = false;
  Add_MIDI_Module::Reset();
  Key_Piano_Module::MIDI_CH = 0;
  _x_BasicProgram::SetImage(initial);
  Declaration_Module::EVL_EDIT = std::make_shared<P3_program>();
  Declaration_Module::EVL_EDIT->SetData(Bytes(4096, 0x20));
  for (int b = 0; b < 8; ++b)
    for (int p = 0; p < 128; ++p) {
      auto slot = std::make_shared<P3_program>();
      slot->SetData(program(b, p));
      Declaration_Module::P3_PROG[b][p] = slot;
    }
  NewLibrary_Module::PLIB = std::make_unique<Library_Class>(false);
}

inline void TearDown() {
  ZZZZZ::SetMOKBoxAnswerer(nullptr);
  SetDialogAnswerer(nullptr);
  DestroyLibrarian();
  NewLibrary_Module::PLIB.reset();
  ResetMenuBars();
  Windows::registry().clear();
  ResetModPopServices();
  ResetEditXServices();
  NewLibrary_Module::Reset();
  ResetMidiServices();
  Module_MIDI::Reset();
  Transport::ResetAll();
}

// What the window sends, the questions it asks (answered with `answer`) and
// the messages and dialogs it shows ("kind: text").
inline void Listen(std::vector<Bytes> &sent, QStringList &asked, int &answer, QStringList &shown) {
  midiServices().Output = [&sent](const Bytes &b) {
    sent.push_back(b);
    return true;
  };
  Module_MIDI::OutputOpen() = [] { return true; }; // the recording output stands for an open port
  sim::KnowEverySlot();
  ZZZZZ::SetMOKBoxAnswerer([&asked, &answer](const std::string &text, bool, bool, bool) {
    asked << QString::fromStdString(text);
    return answer;
  });
  SetDialogAnswerer([&shown](const QString &kind, const QString &text) {
    shown << kind + ": " + text;
    return DialogAnswer{};
  });
}

// A 4096-byte program with a name and a category byte.
inline Bytes Program(const std::string &name, int category, std::uint8_t fill = 0x10) {
  P3_program p;
  p.SetData(sim::ValuesInRange(Bytes(4096, fill), fill));
  p.SetNameA(name);
  Bytes d = p.GetData();
  d[341] = static_cast<std::uint8_t>(category);
  return d;
}

// The rows marked selected while data is shown, so nothing is selected or sent.
inline void Mark(QTableWidget &list, std::initializer_list<int> rows) {
  Declarations::GONOT = true;
  list.clearSelection();
  for (int r : rows)
    list.selectionModel()->select(list.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Declarations::GONOT = false;
}

} // namespace vez3::ui::LibrarianTestWorld
