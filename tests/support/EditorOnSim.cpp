/*
 * Drives the editor against the simulated synthesizer and reads back both sides. OpenEditor brings
 * up the rig, the model, the transport and the window in that order; other helpers then compare or
 * change the editor's store in Declaration_Module and the banks and logs behind rig.Synth(). Those
 * banks and logs are reached under the synthesizer's mutex, and the waits here run the event loop
 * so that the editor keeps working meanwhile.
 */
#include "support/GeneratedPrograms.h"
#include "support/EditorOnSim.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/model/SendPrograms.h"
#include "core/model/EditorViews.h"
#include "core/model/P3_program.h"
#include "core/midi/Add_MIDI_Module.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "support/Modal.h"
#include "support/QuietEditor.h"
#include "ui/controls/LcdListBox.h"
#include "ui/transfer/TransfersInstall.h"
#include "ui/transfer/WriteProgContainer.h"
#include "ui/transfer/writesnd.h"
#include "ui/editor/EditX.h"

namespace vez3::sim {

ui::EditXWindow *OpenEditor(SimVez3Rig &rig, std::string &error) {
  if (!rig.Start(error)) return nullptr;
  LoadCatalogueAndEditBuffer();
  Declarations::BuildHeader();
  Transport::Connect();
  // The transfer windows as the editor wires them (the Write Program dialog).
  ui::InstallTransfers();
  ui::EditXWindow *w = &ui::EditX();
  rig.RouteTransportOutput();
  w->show();
  if (!QTest::qWaitForWindowExposed(w)) {
    error = "the main window was not shown";
    return nullptr;
  }
  // The opening's own request, when the splash closes, is answered.
  QElapsedTimer waited;
  waited.start();
  // Counts anything received, not one particular message. qWait handles events between looks,
  // where a plain sleep would stall the window.
  while (rig.Synth().Received.load() < 1) {
    if (waited.elapsed() > 5000) {
      error = "the simulated synthesizer received nothing from the opening within 5 s";
      return nullptr;
    }
    QTest::qWait(20);
  }
  QTest::qWait(300);
  return w;
}

void KeepBoxes(QStringList &shown) {
  // The answerer holds `shown` by reference, so the list must outlive every dialog answered
  // through it.
  SetDialogAnswerer([&shown](const QString &kind, const QString &text) {
    shown << kind + ": " + text;
    return DialogAnswer{};
  });
}

ui::EditXWindow *OpenEditorKeepingBoxes(SimVez3Rig &rig, QStringList &shown, std::string &error) {
  // Set before the opening, so that boxes raised during start-up are kept too.
  KeepBoxes(shown);
  return OpenEditor(rig, error);
}

bool ChosenAtLastQuit(const std::string &client) {
  // The transport is reset on both sides of the write, so the names set here do not meet a
  // connection left from before, nor leave one behind.
  Transport::ResetAll();
  Preferences_Module::SettingsFolder = ToStd(SettingsFolder(true));
  MIDI_Module::MIDI_IN_STRING = client + ":out";
  MIDI_Module::MIDI_OUT_STRING = client + ":in";
  const bool saved = Preferences_Module::ReadWriteMIDI("W");
  Transport::ResetAll();
  return saved;
}

bool SendEditBuffer(SimVez3Rig &rig) {
  ZZZZZ::Send_Edit_Program(*Declaration_Module::EVL_EDIT, false);
  QElapsedTimer waited;
  waited.start();
  // Arrival is judged by the whole image: one differing byte keeps the wait going until the 5 s
  // are over.
  while (rig.SynthEditBytes() != Declaration_Module::EVL_EDIT->GetData()) {
    if (waited.elapsed() > 5000) return false;
    QTest::qWait(20);
  }
  return true;
}

Bytes ToBytes(const Program &p) { return Bytes(p.begin(), p.end()); }

Program HeldProgram(int seed, const std::string &name) {
  const Bytes image = NamedProgram(static_cast<std::uint32_t>(seed), name);
  Program program{};
  std::copy(image.begin(), image.end(), program.begin());
  return program;
}

Bytes EditorSlot(int bank, int program) {
  const auto slot = Declaration_Module::Slot(bank, program);
  return slot ? slot->GetData() : Bytes();
}

void PutInEditorStore(int bank, int program, const Program &p) {
  // A new object takes the slot's place instead of the old one being overwritten, so a pointer
  // held to the earlier program keeps its contents. Bank and program are used as indexes
  // unchecked.
  auto slot = std::make_shared<P3_program>();
  slot->SetData(ToBytes(p));
  Declaration_Module::P3_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)] = slot;
}

Program SynthSlot(SimVez3Rig &rig, int bank, int program) {
  std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
  return rig.Synth().Synth().Banks[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)];
}

void PutInSynth(SimVez3Rig &rig, int bank, int program, const Program &p) {
  std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
  rig.Synth().Synth().Banks[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)] = p;
}

void ClearSynthLogs(SimVez3Rig &rig) {
  std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
  rig.Synth().Synth().SysexLog.clear();
  rig.Synth().Synth().ChannelLog.clear();
}

std::vector<Message> ChannelLogged(SimVez3Rig &rig) {
  std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
  // The returned copy is made before the lock is released, so callers can walk it while the
  // synthesizer logs more.
  return rig.Synth().Synth().ChannelLog;
}

int ProgramDumpsLogged(SimVez3Rig &rig) {
  std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
  int n = 0;
  // The size test comes first, so a message too short to have a fourth byte counts as 0 instead of
  // being read past its end.
  for (const Message &m : rig.Synth().Synth().SysexLog) n += m.size() > 3 && m[3] == 0x03;
  return n;
}

QStringList NotesLogged(SimVez3Rig &rig) {
  QStringList out;
  for (const Message &m : ChannelLogged(rig)) {
    if (m.size() != 3) continue;
    // For example, 90 3C 64 gives "on 60", while 90 3C 00 falls through to "off 60". Other
    // statuses, and note messages on other channels, match neither branch.
    if (m[0] == 0x90 && m[2] > 0) out << QStringLiteral("on %1").arg(m[1]);
    else if (m[0] == 0x80 || m[0] == 0x90) out << QStringLiteral("off %1").arg(m[1]);
  }
  return out;
}

void ExpectWriteReachesTheSlot(SimVez3Rig &rig, const std::function<void()> &press, int bank, int program) {
  int dialogs = 0;
  QString shownName;
  // Armed before press(), because a modal dialog may hold press() in its own loop until it is
  // answered.
  AnswerModal<ui::writesnd>(
      [&](ui::writesnd &d) {
        ++dialogs;
        shownName = d.WriteProg->sper->text();
        d.set_Type(false); // the synthesizer's banks, not the Phantom banks
        d.WriteProg->Combo_BNK()->selectRow(bank);
        // The bank's change handler is called before the program row is chosen, so the row is
        // picked after the handler has done its work.
        d.WriteProg->Combo_BNK_Change();
        d.WriteProg->Combo_PRG()->selectRow(program);
        QTest::mouseClick(d.oks, Qt::LeftButton);
      },
      15000);
  // Taken before the press, so the later check sees exactly the one request it causes, whatever
  // the opening asked for.
  const int requests = rig.EditBufferRequests();
  press();
  QTRY_COMPARE_WITH_TIMEOUT(dialogs, 1, 15000);
  QCOMPARE(rig.EditBufferRequests(), requests + 1);
  QVERIFY(!Add_MIDI_Module::WRITE_ADD_toWRITE);
  const Bytes edit = Declaration_Module::EVL_EDIT->GetData();
  QCOMPARE(shownName, QString::fromStdString(Declaration_Module::EVL_EDIT->trimName()));
  QCOMPARE(edit, rig.SynthEditBytes());
  // The synthesizer's slot is waited for, as the dump travels after the dialog closes; the
  // editor's own slot is compared once, after that.
  QTRY_COMPARE_WITH_TIMEOUT(ToBytes(SynthSlot(rig, bank, program)), edit, 15000);
  QCOMPARE(EditorSlot(bank, program), edit);
}

} // namespace vez3::sim
