// The computer keyboard and the V-Piano against the simulated Vez 3 through
// the private JACK server: a key typed in the main window sounds there and
// stops when it comes up, space silences every channel, the V-Piano's keys and
// wheels reach it on the editor's channel, and notes it plays light the
// V-Piano's keys.
#include "support/EditorOnSim.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/keyboard/GrandPianoKeys.h"
#include "core/menus/ModPop.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/Transport.h"
#include "platform/toolkit/KeyState.h"
#include "ui/editor/EditX.h"
#include "ui/keyboard/GrandPiano_Class.h"
#include "ui/keyboard/ParameterP.h"
#include "ui/keyboard/VPiano.h"

#include <QtTest>

using namespace vez3;
namespace GK = vez3::GrandPianoKeys;

// Drives the editor with synthetic key and mouse input and judges the outcome by the channel
// messages the simulated synthesizer has logged. Input sent through the editor arrives
// asynchronously, so the tests clear the log, act, then poll it until the expected message turns
// up or the timeout ends. The slots share one rig, one editor window and the static MIDI channel,
// and Qt Test runs them in declaration order.
class KeyboardTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  ui::EditXWindow *w = nullptr;

  // Returns a copy made under the synthesizer's mutex, so callers can walk it without holding the
  // lock while more messages are logged.
  std::vector<sim::Message> log() {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    return rig.Synth().Synth().ChannelLog;
  }
  void clearLog() {
    std::lock_guard<std::mutex> lock(rig.Synth().Mutex());
    rig.Synth().Synth().ChannelLog.clear();
  }
  bool received(const sim::Message &m) {
    for (const sim::Message &x : log())
      if (x == m) return true;
    return false;
  }
  // A note off of the note on the channel (note off, or note on at velocity 0).
  bool noteOff(int channel, int note) {
    // For channel 4 this accepts status 0x84 with whatever velocity, or 0x94 with velocity 0.
    for (const sim::Message &x : log())
      if (x.size() == 3 && x[1] == note && (x[0] == 0x80 + channel || (x[0] == 0x90 + channel && x[2] == 0))) return true;
    return false;
  }
  // X and Y give a point inside a key: black keys are hit 5 from their left edge at height 30,
  // white keys 8 in at height 80.
  static int X(int key) { return GK::kLeft(key) + (GK::IsBlack(GK::kIndex(key)) ? 5 : 8); }
  static int Y(int key) { return GK::IsBlack(GK::kIndex(key)) ? 30 : 80; }

private slots:
  void initTestCase() {
    std::string error;
    w = sim::OpenEditor(rig, error);
    QVERIFY2(w, error.c_str());
    KeyState::Install();
    // Channels count from 0 here, so note ons are expected with status 0x90.
    Key_Piano_Module::MIDI_CH = 0;
  }

  void aKeyTypedInTheMainWindowSoundsUntilItComesUp() {
    clearLog();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    const int note = Key_Piano_Module::octave; // "z" plays the octave's C
    QTest::keyPress(w->content(), Qt::Key_Z, Qt::NoModifier);
    QTRY_VERIFY_WITH_TIMEOUT(received({0x90, std::uint8_t(note), std::uint8_t(Key_Piano_Module::MIDIVolume)}), 5000);
    QTest::qWait(200);
    QTest::keyRelease(w->content(), Qt::Key_Z, Qt::NoModifier);
    QTRY_VERIFY_WITH_TIMEOUT(noteOff(0, note), 5000);
  }

  void spaceSilencesEveryChannel() {
    clearLog();
    QTest::keyClick(w->content(), Qt::Key_Space, Qt::NoModifier);
    // Controller 0x7B (123) is All Notes Off; the status runs from 0xB0 to 0xBF, one per channel.
    for (int ch = 0; ch < 16; ++ch)
      QTRY_VERIFY2_WITH_TIMEOUT(received({std::uint8_t(0xB0 + ch), 0x7B, 0}), qPrintable(QString::number(ch)), 5000);
  }

  void thePianosKeysAndWheelsReachTheSynthesizerOnTheEditorsChannel() {
    ModPop::EditorsListMenu("Piano");
    QVERIFY(VPiano::Exists());
    VPianoWindow &piano = VPiano::VPiano();
    QVERIFY(QTest::qWaitForWindowExposed(&piano));
    Key_Piano_Module::MIDI_CH = 4;
    piano.Event_Activate();
    // Cleared after the activation, so that only what the gestures below send can satisfy the
    // checks.
    clearLog();
    GrandPiano_Class *keys = piano.GrandP();
    QVERIFY(keys->Event_MouseDown(X(0), Y(0)));
    keys->Event_MouseUp(X(0), Y(0));
    // Key 0 sounds the note number held in Transp.
    const std::uint8_t c = std::uint8_t(piano.Transp);
    QTRY_VERIFY_WITH_TIMEOUT(received({0x94, c, std::uint8_t(Key_Piano_Module::MIDIVolume)}), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(noteOff(4, c), 5000);
    ParameterP *mod = piano.ModC11();
    QVERIFY(mod->Event_MouseDown(5, 40));
    mod->Event_MouseDrag(5, 0);
    mod->Event_MouseUp(5, 0);
    QTRY_VERIFY_WITH_TIMEOUT(received({0xB4, 1, 127}), 5000);
    ParameterP *pitch = piano.WheelC11();
    pitch->Event_MouseDown(5, 40);
    pitch->Event_MouseDrag(5, 10);
    pitch->Event_MouseUp(5, 10);
    // The log accumulates, so this full bend is still found if the return to centre (64 * 128 =
    // 8192) has already been logged.
    QTRY_VERIFY_WITH_TIMEOUT(received({0xE4, 0, 127}), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(received({0xE4, 0, 64}), 5000); // back to the centre
    // The next test sends its notes on channel 0.
    Key_Piano_Module::MIDI_CH = 0;
  }

  void notesTheSynthesizerPlaysLightThePianosKeys() {
    VPianoWindow &piano = VPiano::VPiano();
    const int key = 7;
    const std::uint8_t note = std::uint8_t(piano.Transp + key);
    // This goes the other way, from the synthesizer to the editor, so the key's lit state is
    // polled instead of the log.
    rig.Synth().Send({0x90, note, 90});
    QTRY_VERIFY_WITH_TIMEOUT(piano.GrandP()->KON(key), 5000);
    rig.Synth().Send({0x80, note, 0});
    QTRY_VERIFY_WITH_TIMEOUT(!piano.GrandP()->KON(key), 5000);
  }

  void cleanupTestCase() {
    VPiano::VPiano().close();
    Transport::ResetAll();
  }
};

QTEST_MAIN(KeyboardTest)
#include "Keyboard_test.moc"
