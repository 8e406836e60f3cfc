// A first start with the synthesizer plugged in and no port saved: the
// editor's own start-up, as main() runs it, finds the synthesizer's ports by
// the names Linux gives them (here as the a2jmidid bridge shows them in JACK)
// and goes on line by itself. The device's first port, listed as well, is
// left alone; MIDI Setup shows the ports chosen, also those a Reset finds
// while it is open, and the quit saves them.
#include "support/QuietEditor.h"
#include "support/SimVez3.h"

#include "core/app/Preferences_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/editor/EditX.h"
#include "ui/midi/OnLineClass.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/MidiListClass.h"
#include "ui/midi/setup/MidiStart.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace vez3;

namespace {
// a2jmidid's names for the synthesizer's second port, as it shows it in JACK
// (one client, "a2j", for every bridged port).
const std::string kSynthIn = "Vez3 [24] (playback): Vez3 MIDI 2";
const std::string kSynthOut = "Vez3 [24] (capture): Vez3 MIDI 2";
// The same port once the synthesizer is plugged in again: a new ALSA client.
const std::string kAgainIn = "Vez3 [20] (playback): Vez3 MIDI 2";
const std::string kAgainOut = "Vez3 [20] (capture): Vez3 MIDI 2";

std::string Chosen(MidiListClass *list) {
  const int row = list->ListIndex();
  return row >= 0 && row < static_cast<int>(list->PortName.size()) ? list->PortName[row].toStdString()
                                                                    : std::string();
}
// The chosen row's name as the list draws it.
QString ChosenShown(MidiListClass *list) {
  return list->ShownName(list->ListIndex(), true, list->VisibleWidth(1, list->columnWidth(1)));
}
} // namespace

class FirstStartTest : public QObject {
  Q_OBJECT

  std::unique_ptr<sim::SimVez3Client> synth, firstPort;
  QStringList boxes;
  ui::EditXWindow *w = nullptr;

private slots:
  void initTestCase() {
    QVERIFY2(!qEnvironmentVariable("JACK_DEFAULT_SERVER").isEmpty(), "run through ctest: the fixture starts JACK");
    synth = std::make_unique<sim::SimVez3Client>("a2j", kSynthIn, kSynthOut);
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    // The device's first port, as PipeWire's bridge would show it: it would
    // answer too, were it asked.
    firstPort = std::make_unique<sim::SimVez3Client>("Midi-Bridge", "Vez3:(playback_0) Vez3 MIDI 1",
                                                     "Vez3:(capture_0) Vez3 MIDI 1");
    QVERIFY2(firstPort->Error.empty(), firstPort->Error.c_str());
    QVERIFY2(!QFile::exists(SettingsFolder(true) + "qvmmidivez3.ini"), "a first start: no port choice saved");
    QVERIFY(sim::StartEditorKeepingBoxes(boxes));
    w = &ui::EditX();
  }

  void theSynthesizerIsFoundAndGoesOnLineByItself() {
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE, 15000);
    QCOMPARE(OnLineClass::Text(), QStringLiteral("ON-LINE"));
    QCOMPARE(MIDI_Module::MIDI_OUT_STRING, "a2j:" + kSynthIn);
    QCOMPARE(MIDI_Module::MIDI_IN_STRING, "a2j:" + kSynthOut);
    QTRY_VERIFY_WITH_TIMEOUT(synth->Received.load() >= 1, 5000); // the identity request
    QCOMPARE(firstPort->Received.load(), 0);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
  }

  // Ctrl+M: MIDI Setup shows the two ports chosen and the synthesizer connected.
  void midiSetupShowsThePortsTheSearchChose() {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->content(), Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(MIDI_IO_Exists() && MIDI_IO().isVisible(), 5000);
    MIDI_IO_Window &setup = MIDI_IO();
    QTRY_COMPARE_WITH_TIMEOUT(Chosen(setup.Cbo), "a2j:" + kSynthIn, 5000);
    QCOMPARE(Chosen(setup.cbi), "a2j:" + kSynthOut);
    QTRY_VERIFY_WITH_TIMEOUT(setup.StatC->text().startsWith(" Vez Instruments - Vez 3 Kbd-") && setup.StatC->isVisible(),
                             5000);
  }

  // The synthesizer plugged in again under a new ALSA client number: the
  // saved ports are gone. Reset, with MIDI Setup left open, finds it, and the
  // lists mark its two ports as soon as they open, each drawn with the end of
  // its name.
  void resetWithMidiSetupOpenMarksThePortsItFinds() {
    MIDI_IO_Window &setup = MIDI_IO();
    synth.reset();
    synth = std::make_unique<sim::SimVez3Client>("a2j", kAgainIn, kAgainOut);
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    QTRY_VERIFY_WITH_TIMEOUT(setup.butRST->isEnabled(), 5000);
    QTest::mouseClick(setup.butRST, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(MIDI_Module::MIDI_OUT_STRING == "a2j:" + kAgainIn, 5000);
    QCOMPARE(MIDI_Module::MIDI_IN_STRING, "a2j:" + kAgainOut);
    QVERIFY(setup.isVisible());
    QCOMPARE(Chosen(setup.Cbo), "a2j:" + kAgainIn);
    QCOMPARE(Chosen(setup.cbi), "a2j:" + kAgainOut);
    QVERIFY2(ChosenShown(setup.Cbo).endsWith(" Vez3 MIDI 2"), qPrintable(ChosenShown(setup.Cbo)));
    QVERIFY2(ChosenShown(setup.cbi).endsWith(" Vez3 MIDI 2"), qPrintable(ChosenShown(setup.cbi)));
    QTRY_VERIFY_WITH_TIMEOUT(on_line_module::ON_LINE && synth->Received.load() >= 1, 5000);
    QCOMPARE(firstPort->Received.load(), 0);
  }

  void cleanupTestCase() {
    ui::StopMidi();
    // The quit saves the choice by name: the next start opens these ports.
    MIDI_Module::MIDI_OUT_STRING.clear();
    MIDI_Module::MIDI_IN_STRING.clear();
    Preferences_Module::ReadWriteMIDI("R");
    QCOMPARE(MIDI_Module::MIDI_OUT_STRING, "a2j:" + kAgainIn);
    QCOMPARE(MIDI_Module::MIDI_IN_STRING, "a2j:" + kAgainOut);
    SetDialogAnswerer(nullptr);
  }
};

QTEST_MAIN(FirstStartTest)
#include "FirstStart_test.moc"
