// The template and wavetable windows against the simulated Vez 3 through the
// private JACK server: a sequencer template's SEND puts its sequencer data,
// switched on, into the synthesizer's edit buffer; a filter template's SEND
// its filter group; choosing a user-slot wave sets oscillator 3's shape there
// (NRPN 11); SEND delivers the stored wavetable message unchanged.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/files/Seq_Module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/P3_program.h"
#include "core/midi/Transport.h"
#include "core/wavetables/WaveTModule.h"
#include "platform/toolkit/Dialogs.h"
#include "ui/controls/QvmBut.h"
#include "ui/templates/TemplateLibWin.h"
#include "ui/wavetables/WaveMan.h"

#include <QtTest>

using namespace vez3;
namespace DM = vez3::Declaration_Module;
namespace W = vez3::WaveTModule;

namespace {
// Builds a 1041-byte message: 8 header bytes with the slot in the last, 8 name characters, 1024
// data bytes and the closing F7. The name is padded with spaces or cut to exactly 8. The mask
// keeps data below 0x80, as SysEx requires, and the slot shifts the pattern so that waves differ:
// slot 5 starts 5, 12, 19.
Bytes Wave(int slot, const std::string &name) {
  Bytes m{0xF0, 0x01, 0x31, 0x6A, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(slot)};
  std::string n = name;
  n.resize(8, ' ');
  m.insert(m.end(), n.begin(), n.end());
  for (int i = 0; i < 1024; ++i) m.push_back(static_cast<std::uint8_t>((i * 7 + slot) & 0x7F));
  m.push_back(0xF7);
  return m;
}
} // namespace

// The tests share one editor and synthesizer and run in declaration order; the last one clicks in
// the wave list that the one before it leaves.
class TemplatesTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;
  // Gathers dialogs over the whole run and is not cleared between tests, so the count of one
  // checked at the end also fails on an earlier, unexpected box.
  QStringList boxes;

  sim::Program synthEdit() { return rig.SynthEdit(); }
  // Returns a copy made under the lock, or an empty message while the slot holds nothing, so a
  // waiting comparison can simply try again.
  sim::Message synthWave(int slot) {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    const auto &waves = rig.Synth().Synth().Wavetables;
    const auto it = waves.find(slot);
    return it == waves.end() ? sim::Message() : it->second;
  }
  // A template: the edit buffer with every byte from 0 to 4095 changed.
  static Bytes Template(int seed) {
    Bytes b = DM::EVL_EDIT->Block();
    // Bytes 321 to 341 stay as they are. Elsewhere the shift is seed to seed + 4, so seed 3 adds 3
    // to 7, which never wraps a 7-bit value back to itself.
    for (std::size_t i = 0; i < b.size(); ++i)
      if (i < 321 || i > 341) b[i] = static_cast<std::uint8_t>((b[i] + seed + i % 5) & 0x7F);
    // Both values are the opposite of what the sequencer test expects after SEND, so neither
    // result can be a plain copy of the template.
    b[357] = 0;
    b[347] = 1;
    return b;
  }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    // Both sides must start equal, because the sequencer test compares the synthesizer with the
    // editor's earlier block.
    QVERIFY2(sim::SendEditBuffer(rig), "the edit buffer did not reach the synthesizer");
    InstallTemplateWindows();
    InstallWavetables();
    W::LoadWaves("R");
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      boxes << kind + ": " + text;
      return DialogAnswer{};
    });
  }

  void sequencerSendAppliesTheSequencerData() {
    const Bytes before = DM::EVL_EDIT->Block();
    const Bytes t = Template(3);
    TemplateLibWindow &s = Seq_Lib_Win::Seq_Lib_Win();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.SeqGrid()->SeqTemp_Add(t);
    s.Grid()->setVisible();
    // Clicks the last row, where the added template is expected; with 3 rows, y is 20 + 46 * 2 =
    // 112.
    QTest::mouseClick(s.Grid(), Qt::LeftButton, {}, QPoint(60, 20 + 46 * int(s.Grid()->Rows - 1)));
    s.ButSend()->Changed();
    QTRY_COMPARE_WITH_TIMEOUT(int(synthEdit()[357]), 1, 5000);
    const sim::Program edit = synthEdit();
    for (int i = 358; i < 4096; ++i) QCOMPARE(int(edit[std::size_t(i)]), int(t[std::size_t(i)]));
    // Byte 347 is left out because it must end at 0 whatever it held before.
    for (int i = 0; i < 357; ++i)
      if (i != 347) QCOMPARE(int(edit[std::size_t(i)]), int(before[std::size_t(i)]));
    QCOMPARE(int(edit[347]), 0);
  }

  void filterSendAppliesTheFilterGroup() {
    const Bytes t = Template(9);
    TemplateLibWindow &f = Flt_Lib_Win::Flt_Lib_Win();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.FltGrid()->FltTemp_Add(t);
    f.Grid()->setVisible();
    QTest::mouseClick(f.CheckAuto(), Qt::LeftButton); // Auto Send: the click applies it
    QTest::mouseClick(f.Grid(), Qt::LeftButton, {}, QPoint(60, 20 + 46 * int(f.Grid()->Rows - 1)));
    // Each byte gets its own wait, so the group need not arrive in one piece.
    for (int i = 52; i <= 60; ++i) QTRY_COMPARE_WITH_TIMEOUT(int(synthEdit()[std::size_t(i)]), int(t[std::size_t(i)]), 5000);
    QTest::mouseClick(f.CheckAuto(), Qt::LeftButton);
  }

  void aUserSlotWaveSetsOscillator3sShape() {
    WaveManWindow &m = WaveMan::WaveMan();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    W::WaveSysexCol = {Wave(5, "Factory"), Wave(40, "Bravo"), Wave(63, "Last")};
    m.WaveGrid()->setVisible();
    QTest::mouseClick(m.WaveGrid(), Qt::LeftButton, {}, QPoint(60, 20 + 46));
    // Row 1 holds slot 40, and the shape value is the slot plus 6, hence 46.
    QTRY_COMPARE_WITH_TIMEOUT(int(synthEdit()[11]), 46, 5000);
    QCOMPARE(int(DM::EVL_EDIT->Byte(11)), 46);
  }

  void sendDeliversTheStoredMessageUnchanged() {
    WaveManWindow &m = WaveMan::WaveMan();
    QTest::mouseClick(m.WaveGrid(), Qt::LeftButton, {}, QPoint(60, 20 + 92));
    m.ButSend()->Changed();
    QTRY_COMPARE_WITH_TIMEOUT(synthWave(63), sim::Message(Wave(63, "Last")), 5000);
    // The same offset of 6 puts slot 63 at index 69, while the label counts slots from 1.
    QCOMPARE(W::WaveNames[69], std::string("64 Last    "));
    // A program dump kept in the list is never sent.
    W::WaveSysexCol.push_back({0xF0, 0x01, 0x31, 0x02, 0x00, 0x05, 0x11, 0x22, 0xF7});
    m.WaveGrid()->setVisible();
    m.WaveGrid()->Row = 3;
    m.Send_Slot();
    QVERIFY2(boxes.size() == 1 && boxes[0].endsWith("so it cannot be sent."), qPrintable(boxes.join('|')));
    // A valid wave sent after the refusal shows that sending still works, and its arrival gives a
    // wrongly sent dump time to reach the log.
    m.WaveGrid()->Row = 0;
    m.Send_Slot();
    QTRY_COMPARE_WITH_TIMEOUT(synthWave(5), sim::Message(Wave(5, "Factory")), 5000);
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    for (const sim::Message &x : rig.Synth().Synth().SysexFull) QVERIFY(!(x.size() > 3 && x[3] == 0x02 && x.size() == 9));
  }

  void cleanupTestCase() {
    // The answerer captures this object, so it is removed before the object goes away.
    SetDialogAnswerer(nullptr);
    WaveMan::Destroy();
    Flt_Lib_Win::Destroy();
    Seq_Lib_Win::Destroy();
    Transport::ResetAll();
  }
};

QTEST_MAIN(TemplatesTest)
#include "Templates_test.moc"
