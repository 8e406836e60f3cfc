/*
 * Runs the piano window against a recording MIDI system and compares the exact bytes each action
 * sends. One window is opened through the menu command in initTestCase, shared by the tests, and
 * destroyed at the end; closing it in between only hides it. Mouse presses, the computer keyboard
 * and received notes all draw keys down, but only the first two send anything. A key's note number
 * is its index plus Transp, and the module-wide channel and velocity complete the message, so init
 * sets those three before each test.
 */
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include "support/RecordingSynth.h"

#include "core/app/Preferences_Module.h"
#include "core/keyboard/GrandPianoKeys.h"
#include "core/keyboard/Key_Play_Module.h"
#include "core/menus/ModPop.h"
#include "core/midi/Call.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Folders.h"
#include "ui/editor/EditXServices.h"
#include "ui/keyboard/GrandPiano_Class.h"
#include "ui/keyboard/KeyboardInstall.h"
#include "ui/keyboard/ParameterP.h"
#include "ui/keyboard/VPiano.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/midi/setup/MidiStart.h"
#include "ui/midi/setup/StatWin.h"

using namespace vez3;
namespace GK = vez3::GrandPianoKeys;

// init does not raise keys, restore the window's width or hide the slider, so a test that changes
// these puts them back itself.
class VPianoTest : public QObject {
  Q_OBJECT
  RecordingMidiSystem *sys = nullptr;
  uint32_t synthOut = 0;
  // Stays valid from initTestCase to VPiano::Destroy, across close and reopen.
  VPianoWindow *w = nullptr;

  // All messages come back as one flat run of bytes, so a comparison checks their order and that
  // nothing extra was sent.
  MidiBytes sent() { return sys->SentBytes(synthOut); }
  // A point inside a key: a black key's upper part, a white key's lower part.
  static int X(int key) { return GK::kLeft(key) + (GK::IsBlack(GK::kIndex(key)) ? 5 : 8); }
  // At 80 a white key is hit below its black neighbours; at 30 the point lies on the black key.
  static int Y(int key) { return GK::IsBlack(GK::kIndex(key)) ? 30 : 80; }

private slots:
  void initTestCase() {
    const sim::RecordingSynth synth = sim::StartRecordingSynth(SettingsFolder(true).toStdString());
    QVERIFY(synth.sys);
    sys = synth.sys;
    synthOut = synth.out;
    Key_Piano_Module::Reset();
    Key_Play_Module::Reset();
    ui::InstallKeyboard();
    // Must be down here, or the later check that it is up would not show that opening raised it.
    QVERIFY(!Key_Piano_Module::VPiano_Win);
    ModPop::EditorsListMenu("Piano"); // the command of the "V-Piano" menu item and code 200
    QVERIFY(VPiano::Exists());
    w = &VPiano::VPiano();
    QVERIFY(QTest::qWaitForWindowExposed(w));
  }

  void init() {
    sys->ClearSent();
    // Counted from 0: channel 0 gives status byte 0x90 and is shown as 1.
    Key_Piano_Module::MIDI_CH = 0;
    Key_Piano_Module::MIDIVolume = 100;
    // The note of key 0, twelve per octave: 36 is shown as octave 3.
    w->Transp = 36;
  }

  void cleanupTestCase() {
    VPiano::Destroy();
    ui::ResetEditXServices();
    Key_Play_Module::ResetKeyPlayServices();
    MidiBackEnds::Reset();
    Module_MIDI::Reset();
    MidiLayer::Shutdown();
    Transport::ResetAll();
    Key_Piano_Module::Reset();
  }

  void opensAsDesignedAndRefreshesItsLabelsOnActivation() {
    QCOMPARE(w->windowTitle(), QStringLiteral("V-Piano"));
    QCOMPARE(w->size(), QSize(976, 120));
    // Both limits have height 120, so only the width can change.
    QCOMPARE(w->minimumSize(), QSize(200, 120));
    QCOMPARE(w->maximumSize(), QSize(1480, 120));
    // The designed layout, not the resize rule's: six octaves and C to E, the
    // slider inside the window.
    QCOMPARE(w->GrandP()->geometry(), QRect(70, 11, 810, 92));
    // The rule a resize follows would give keys 976 - 146 = 830 wide and the box at 70 + 830 + 6 =
    // 906, so 810 and 888 show that opening does not apply it.
    QCOMPARE(w->MIDIbox()->pos(), QPoint(888, 40));
    QCOMPARE(w->Slid()->geometry(), QRect(936, 30, 30, 82));
    QVERIFY(w->content()->rect().contains(w->Slid()->geometry()));
    QVERIFY(Key_Piano_Module::VPiano_Win);
    QCOMPARE(w->LabOct()->text(), QStringLiteral(" Oct + 3"));
    QCOMPARE(w->Stat()->text(), QStringLiteral("-"));
    QCOMPARE(w->WheelC11()->Value(), 64);
    QCOMPARE(w->ModC11()->Value(), 0);
    QCOMPARE(w->WheelC11()->size(), SliderVBlue().size());
    // Set directly in the module, so the labels catch up only at Event_Activate; channel 4 then
    // reads "Chn. 5".
    Key_Piano_Module::MIDI_CH = 4;
    Key_Piano_Module::MIDIVolume = 65;
    w->Event_Activate();
    QCOMPARE(w->MIDIbox()->text(), QStringLiteral("Chn. 5"));
    QCOMPARE(w->LabVol()->text(), QStringLiteral("Vel.65"));
    QVERIFY(sent().empty());
  }

  // The release draws every key up but ends only the notes the mouse sent.
  void keysSendNotesAndTheReleaseEndsEveryKeyDrawnDown() {
    GrandPiano_Class *p = w->GrandP();
    QVERIFY(p->Event_MouseDown(X(0), Y(0)));
    QCOMPARE(w->Stat()->text(), QStringLiteral("Play Chn: 1 Key: C3 Vel: 100"));
    // Dragging starts 36 + 2 = 38 without ending 36; both end together at the release.
    p->Event_MouseDrag(X(2), Y(2));
    w->NoteON(36 + 40); // a received note, drawn down
    QVERIFY(p->KON(40));
    p->Event_MouseUp(X(2), Y(2));
    QCOMPARE(sent(), (MidiBytes{0x90, 36, 100, 0x90, 38, 100, 0x80, 36, 0, 0x80, 38, 0}));
    QVERIFY(!p->KON(0) && !p->KON(2) && !p->KON(40));
    // At octave 6 keys from 56 send nothing and leave the status line, but are drawn.
    sys->ClearSent();
    // 72 + 55 = 127 is the highest MIDI note, so key 56 would need 128.
    w->Transp = 72;
    Key_Piano_Module::MIDI_CH = 2;
    QVERIFY(p->Event_MouseDown(X(56), Y(56)));
    QVERIFY(p->KON(56));
    // Still the text of the earlier drag, with channel 1 although MIDI_CH is now 2.
    QCOMPARE(w->Stat()->text(), QStringLiteral("Play Chn: 1 Key: D3 Vel: 100"));
    p->Event_MouseUp(X(56), Y(56));
    QVERIFY(p->Event_MouseDown(X(55), Y(55)));
    p->Event_MouseUp(X(55), Y(55));
    QCOMPARE(sent(), (MidiBytes{0x92, 127, 100, 0x82, 127, 0}));
  }

  // Closing, hiding or losing the mouse ends the notes the mouse holds; an
  // octave change clears keys drawn for another octave's notes; nothing is
  // ended that the piano did not send.
  void thePianoLeavesNoNoteOrKeyBehind() {
    GrandPiano_Class *p = w->GrandP();
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(X(5), Y(5)));
    QVERIFY(p->KON(5));
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(sent(), (MidiBytes{0x90, 41, 100, 0x80, 41, 0}));
    QVERIFY(!p->KON(5));
    ModPop::EditorsListMenu("Piano");
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(X(5), Y(5))); // the release comes late: nothing more
    QCOMPARE(sent(), (MidiBytes{0x90, 41, 100, 0x80, 41, 0}));
    sys->ClearSent();
    // The mouse is lost while a key is held: the window no longer active.
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(X(7), Y(7)));
    // Sent straight to the window, so the test does not depend on the desktop really moving the
    // focus.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &deactivate);
    QCOMPARE(sent(), (MidiBytes{0x90, 43, 100, 0x80, 43, 0}));
    QVERIFY(!p->KON(7));
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(X(7), Y(7)));
    sys->ClearSent();
    // A note of the computer keyboard, then the octave changes.
    Key_Piano_Module::isShortcut("c", true);
    QVERIFY(p->KON(4));
    w->LabOct()->MouseUp();
    w->Slid()->setValue(4);
    QCOMPARE(w->Transp, 48);
    QVERIFY(!p->KON(4));
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(X(0), Y(0)));
    Key_Play_Module::PlayNoteOff(8); // the computer key comes up
    // The computer key ends note 40, the one it started, although Transp is now 48. Its note-off
    // carries velocity 100, the mouse's carries 0.
    QCOMPARE(sent(), (MidiBytes{0x90, 40, 100, 0x90, 48, 100, 0x80, 48, 0, 0x80, 40, 100}));
    for (int k = 0; k < 128; ++k) QVERIFY(!p->KON(k));
    w->Slid_MouseExit();
  }

  void wheelsSendModulationAndPitchAndThePitchWheelSpringsBack() {
    ParameterP *mod = w->ModC11();
    ParameterP *pitch = w->WheelC11();
    QVERIFY(mod->Event_MouseDown(5, 40));
    QVERIFY(sent().empty()); // a press alone changes nothing
    mod->Event_MouseDrag(5, 0);
    QCOMPARE(w->Stat()->text(), QStringLiteral("Modul: 127"));
    // A position far below the wheel is held at 0, and the release at the same place sends no
    // second message.
    mod->Event_MouseDrag(5, 500);
    mod->Event_MouseUp(5, 500);
    QCOMPARE(mod->Value(), 0);
    pitch->Event_MouseDown(5, 40);
    pitch->Event_MouseDrag(5, 10);
    QCOMPARE(w->Stat()->text(), QStringLiteral("Pitch: 127"));
    // Unlike the modulation wheel, which stays where it is left, this one returns to 64 and sends
    // that.
    pitch->Event_MouseUp(5, 10);
    QCOMPARE(pitch->Value(), 64);
    pitch->Event_MouseUp(5, 10); // released without moving: the centre again
    QCOMPARE(w->Stat()->text(), QStringLiteral("Pitch: 127"));
    // The pitch value goes in the high data byte with the low one 0: 64 * 128 = 8192, the centre
    // of the bend range.
    QCOMPARE(sent(), (MidiBytes{0xB0, 1, 127, 0xB0, 1, 0, 0xE0, 0, 127, 0xE0, 0, 64, 0xE0, 0, 64}));
  }

  void theSliderChangesOnlyWhatItsLabelOpenedAndSendsNothing() {
    w->LabVol()->MouseUp();
    QVERIFY(w->Slid()->isVisible());
    QCOMPARE(w->Slid()->maximum(), 127);
    QCOMPARE(w->Slid()->value(), 100);
    // From the velocity's 100 down to the channel's range: opening changes nothing.
    w->MIDIbox()->MouseUp();
    // Lowering a QSlider's maximum below its value clamps the value and signals a change; that
    // must not be taken for a choice of channel or velocity.
    QCOMPARE(Key_Piano_Module::MIDI_CH, 0);
    QCOMPARE(Key_Piano_Module::MIDIVolume, 100);
    QCOMPARE(w->Slid()->maximum(), 15);
    w->LabVol()->MouseUp();
    w->Slid()->setValue(0);
    QCOMPARE(w->LabVol()->text(), QStringLiteral("Vel.0"));
    QCOMPARE(Key_Piano_Module::MIDIVolume, 0);
    w->MIDIbox()->MouseUp();
    w->Slid()->setValue(9);
    QCOMPARE(w->MIDIbox()->text(), QStringLiteral("Chn. 10"));
    w->LabOct()->MouseUp();
    QCOMPARE(w->Slid()->value(), 3);
    w->Slid()->setValue(0);
    QCOMPARE(w->Transp, 0);
    QCOMPARE(w->LabOct()->text(), QStringLiteral(" Oct + 0"));
    w->Slid_MouseExit();
    QVERIFY(!w->Slid()->isVisible());
    QVERIFY(w->GrandP()->Event_MouseDown(X(0), Y(0)));
    w->GrandP()->Event_MouseUp(X(0), Y(0));
    // Only the key press sent anything: channel 9 gives 0x99 and 0x89, and velocity 0 still goes
    // out as a note-on with its own note-off.
    QCOMPARE(sent(), (MidiBytes{0x99, 0, 0, 0x89, 0, 0}));
  }

  void mirroredNotesFollowTheOctaveAndSkipKeysOutside() {
    GrandPiano_Class *p = w->GrandP();
    // 35 - 36 = -1 and, on the next line, 128: the indexes just outside keys 0 to 127.
    w->NoteON(35); // below Transp
    w->NoteON(36 + 128);
    for (int k = 0; k < 128; ++k) QVERIFY(!p->KON(k));
    // Computer-keyboard and received notes reach the window through the wiring.
    Key_Piano_Module::isShortcut("c", true);
    // A received note: 50 - 36 = key 14. It is drawn but not sent on, so only note 40 appears in
    // the bytes below.
    Call(midiServices().NoteON, 50);
    QVERIFY(p->KON(4) && p->KON(14));
    Call(midiServices().NoteOFF, 50);
    Key_Play_Module::PlayNoteOff(8);
    QVERIFY(!p->KON(4) && !p->KON(14));
    QCOMPARE(sent(), (MidiBytes{0x90, 40, 100, 0x80, 40, 100}));
  }

  void resizeLaysOutAndHidingKeepsTheWindowAndItsState() {
    w->resize(1400, 120);
    QCoreApplication::processEvents();
    // With content 1400 wide the keys get 1254, the box starts at 1330 and the slider at 1378.
    QCOMPARE(w->GrandP()->width(), w->content()->width() - 146);
    QCOMPARE(w->MIDIbox()->x(), 70 + w->GrandP()->width() + 6);
    QCOMPARE(w->Slid()->x(), w->MIDIbox()->x() + 48);
    QCOMPARE(w->GrandP()->BUFF().width(), w->GrandP()->width());
    w->Transp = 48;
    w->close();
    QVERIFY(!w->isVisible());
    // 60 - 48 = key 12, which must still be down when the window is shown again.
    w->NoteON(60); // mirrored on the hidden window
    VPianoWindow *before = w;
    ModPop::EditorsListMenu("Piano");
    QCOMPARE(&VPiano::VPiano(), before);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->Transp, 48);
    QVERIFY(w->GrandP()->KON(12));
    // Raised by hand, because the key would otherwise stay down for the following tests.
    w->GrandP()->PaintKeyUP(12, true);
    w->resize(976, 120);
  }

  void keysTypedInTheWindowPlayAndAreAllHandled() {
    QVERIFY(w->Event_KeyDown(QStringLiteral("q")));
    QVERIFY(w->Event_KeyDown(QStringLiteral(" ")));
    // The total for both keys together.
    QCOMPARE(sent().size(), size_t(48));
  }

  void octaveKeysShowTheStatusWindowWhichKeepsPlaying() {
    Key_Play_Module::Reset();
    QVERIFY(Key_Piano_Module::isShortcut("p", true));
    QVERIFY(StatWin_Exists());
    StatWinWindow &s = StatWin();
    QCOMPARE(s.Stat->text(), QStringLiteral("Octave 2"));
    QCOMPARE(s.Timer1->mode(), Timer::Single);
    QVERIFY(s.isVisible());
    // Lowers the velocity from init's 100 by 5.
    QVERIFY(s.Event_KeyDown(QStringLiteral("u"))); // keys typed there reach the note player
    QCOMPARE(s.Stat->text(), QStringLiteral("Note Velocity: 95"));
    Key_Play_Module::PlayNoteOff(35);
    QVERIFY(Key_Piano_Module::isShortcut("o", true));
    // "o" undoes the step of "p", which matters because init does not set this octave.
    QCOMPARE(Key_Piano_Module::octave, 36);
    Key_Play_Module::Reset();
    // Called directly instead of waiting for the single-shot timer.
    s.Timer1_Action();
    QVERIFY(sent().empty());
  }

  // Screenshots with keys down, at the design width and widened.
  void screenshots() {
    const QString dir = qEnvironmentVariable("VEZ3_SHOTS");
    if (dir.isEmpty()) QSKIP("VEZ3_SHOTS not set");
    for (int key : {0, 4, 7, 13, 30, 61}) w->GrandP()->PaintKeyDN(key, true);
    w->ModC11()->Event_MouseDrag(5, 40);
    w->resize(976, 120);
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/vpiano-976.png"));
    // The design width ends at key 76. White keys are 810 / 45 = 18 wide, so key 100, the 59th
    // white one, starts at 58 * 18 = 1044 and shows only once widened.
    w->GrandP()->PaintKeyDN(100, true);
    w->resize(1480, 120);
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(dir + "/vpiano-1480.png"));
    // Raises the keys painted above; the mouse sent no notes, so none are ended.
    w->GrandP()->Event_MouseUp(0, 0);
  }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file, not
// in a header.
QTEST_MAIN(VPianoTest)
#include "VPiano_test.moc"
