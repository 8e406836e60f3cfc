// Both MIDI back ends over the recording MIDI system: listing, opening the
// three roles, sending, the synthesizer input, keyboard thru and shut-down.
#include <QtTest>
#include <filesystem>

#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/Key_Piano_Module.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/ReceiveDumps.h"
#include "platform/midi/MidiLayer.h"
#include "platform/midi/RecordingMidiSystem.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/midi/backends/MIDI_OSX_Module.h"
#include "ui/midi/backends/MIDI_PC_Module.h"
#include "ui/midi/backends/MidiBackEnds.h"

using namespace vez3;

class BackEndsTest : public QObject {
  Q_OBJECT

  RecordingMidiSystem *sys = nullptr;
  uint32_t otherOut = 0, synthOut = 0, synthIn = 0, keysIn = 0;
  std::vector<int> notesOn, notesOff;
  int outLamps = 0, kbdLamps = 0;
  QStringList boxes;

  void deliver() {
    QCoreApplication::processEvents();
    MidiLayer::DeliverPending();
  }
  MidiBytes sentTo(uint32_t d) { return sys->SentBytes(d); }

  // Saved names, then the start-up of MIDI with the back end MACX chooses.
  void startWith(bool macx, const std::string &in, const std::string &out, const std::string &kbd) {
    Declarations::MACX = macx;
    MIDI_Module::MIDI_IN_STRING = in;
    MIDI_Module::MIDI_OUT_STRING = out;
    MIDI_Module::MIDI_KBD_STRING = kbd;
    QVERIFY(Preferences_Module::ReadWriteMIDI("W"));
    Module_MIDI::MIDI_INITIALIZE();
  }

private slots:
  void init() {
    Transport::ResetAll();
    Module_MIDI::Reset();
    auto system = std::make_unique<RecordingMidiSystem>();
    sys = system.get();
    otherOut = sys->AddDestination("Through", "Port-0");
    synthOut = sys->AddDestination("Vez 3", "MIDI 1");
    synthIn = sys->AddSource("Vez 3", "MIDI 1");
    keysIn = sys->AddSource("Keys", "Port 1");
    MidiLayer::Install(std::move(system));
    MidiBackEnds::Install();
    Preferences_Module::SettingsFolder = SettingsFolder(true).toStdString();
    std::filesystem::remove(Preferences_Module::MIDI_File_Path());
    notesOn.clear();
    notesOff.clear();
    outLamps = kbdLamps = 0;
    boxes.clear();
    auto &svc = midiServices();
    svc.NoteON = [this](int n) { notesOn.push_back(n); };
    svc.NoteOFF = [this](int n) { notesOff.push_back(n); };
    svc.Trigger_OUT = [this] { ++outLamps; };
    MidiBackEnds::Trigger_KBD = [this] { ++kbdLamps; };
    SetDialogAnswerer([this](const QString &, const QString &text) {
      boxes << text;
      return DialogAnswer{};
    });
  }
  void cleanup() {
    MidiBackEnds::Reset();
    Module_MIDI::Reset();
    MidiLayer::Shutdown();
    SetDialogAnswerer(nullptr);
    Transport::ResetAll();
  }

  void endpointBackEndListsFindsAndOpensTheSavedPorts() {
    startWith(true, "vez 3:midi 1", "VEZ 3:MIDI 1", "keys:port 1");
    using namespace MIDI_Module;
    QCOMPARE(MIDIPORT_OUT_COUNT, 2);
    QCOMPARE(MIDIPORT_OUT_NAME[1], std::string("Through:Port-0"));
    QCOMPARE(MIDIPORT_IN_NAME[2], std::string("Keys:Port 1"));
    QCOMPARE(MIDI_OUT_NUMBER, 1);
    QCOMPARE(MIDI_IN_NUMBER, 0);
    QCOMPARE(MIDI_KBD_NUMBER, 1);
    // Opening stores the listed spelling of the name.
    QCOMPARE(MIDI_OUT_STRING, std::string("Vez 3:MIDI 1"));
    QCOMPARE(MIDI_OSX_Module::OpenRow(Module_MIDI::Role::Kbd), 1);

    // Every sender reaches the chosen destination, byte for byte.
    Send_CC(0xB0, 99, 1);
    QCOMPARE(sentTo(synthOut), (MidiBytes{0xB0, 0x63, 0x01}));
    QVERIFY(sentTo(otherOut).empty());

    // Operating-system data waits 1 ms after each 3-byte slice: 20 slices here.
    sys->ClearSent();
    Bytes image(60, 0x22);
    image.front() = 0xF0;
    image.back() = 0xF7;
    QElapsedTimer clock;
    clock.start();
    Send_sysex_os(image);
    QVERIFY(clock.elapsed() >= 20);
    QCOMPARE(sentTo(synthOut), MidiBytes(image.begin(), image.end()));

    // The synthesizer input goes to the input parser.
    sys->Inject(synthIn, {0xC0, 0x05});
    deliver();
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(5));
  }

  void keyboardThruPassesPlayedDataAndShowsNotes() {
    Key_Piano_Module::VPiano_Win = true;
    Key_Piano_Module::MIDI_CH = 2;
    startWith(true, "Vez 3:MIDI 1", "Vez 3:MIDI 1", "Keys:Port 1");
    sys->ClearSent();
    outLamps = 0;
    for (MidiBytes m : {MidiBytes{0x92, 0x3C, 0x64}, MidiBytes{0x93, 0x3D, 0x64}, MidiBytes{0x92, 0x3C, 0x00},
                        MidiBytes{0xF8}, MidiBytes{0xF0, 0x01, 0xF7}})
      sys->Inject(keysIn, m);
    deliver();
    QCOMPARE(sentTo(synthOut), (MidiBytes{0x92, 0x3C, 0x64, 0x93, 0x3D, 0x64, 0x92, 0x3C, 0x00}));
    QCOMPARE(notesOn, std::vector<int>{60});
    QCOMPARE(notesOff, std::vector<int>{60});
    QCOMPARE(kbdLamps, 3);
    QCOMPARE(outLamps, 3);
    // Nothing from the keyboard reaches the parser.
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(0));

    MIDI_Module::ClockOn = true;
    sys->ClearSent();
    sys->Inject(keysIn, {0xF8});
    deliver();
    QCOMPARE(sentTo(synthOut), MidiBytes{0xF8});
    QCOMPARE(kbdLamps, 3);
  }

  void keyboardNeverListensOnTheSynthesizerInput() {
    using namespace MIDI_Module;
    startWith(true, "Vez 3:MIDI 1", "Vez 3:MIDI 1", "Vez 3:MIDI 1");
    QCOMPARE(MIDI_KBD_NUMBER, 0);
    QCOMPARE(MIDI_OSX_Module::OpenRow(Module_MIDI::Role::Kbd), -1);
    sys->Inject(synthIn, {0x90, 0x3C, 0x64});
    deliver();
    QVERIFY(sentTo(synthOut).empty()); // no loop back to the synthesizer

    // The keyboard on its own port, then the synthesizer input moved onto it.
    MIDI_KBD_NUMBER = 1;
    MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
    QCOMPARE(MIDI_OSX_Module::OpenRow(Module_MIDI::Role::Kbd), 1);
    Module_MIDI::REACTIVATE_MIDI(1, -1);
    QCOMPARE(MIDI_OSX_Module::OpenRow(Module_MIDI::Role::In), 1);
    QCOMPARE(MIDI_OSX_Module::OpenRow(Module_MIDI::Role::Kbd), -1);
    sys->ClearSent();
    sys->Inject(keysIn, {0x90, 0x3C, 0x64});
    deliver();
    QVERIFY(sentTo(synthOut).empty());
  }

  void negativeOutputClosesTheRoleAndEmptiesItsName() {
    startWith(true, "", "Vez 3:MIDI 1", "");
    MIDI_Module::MIDI_OUT_NUMBER = -1;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    QVERIFY(!MIDI_OSX_Module::currentDest);
    QCOMPARE(MIDI_Module::MIDI_OUT_STRING, std::string());
    sys->ClearSent();
    MIDI_Module::Send_CC(0xB0, 1, 2);
    QVERIFY(sys->Sent().empty());
    // A number beyond the listing changes nothing.
    MIDI_Module::MIDI_OUT_NUMBER = 7;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    QCOMPARE(MIDI_Module::MIDI_OUT_STRING, std::string());
  }

  void shutDownSavesClosesAndAResetStartsAgain() {
    startWith(true, "Vez 3:MIDI 1", "Vez 3:MIDI 1", "");
    MIDI_Module::ClockOn = true;
    Module_MIDI::KILL_MIDI();
    QCOMPARE(MIDI_Module::MIDI_OUT_NUMBER, 1);
    sys->ClearSent();
    MIDI_Module::Send_CC(0xB0, 1, 2);
    sys->Inject(synthIn, {0xC0, 0x07});
    deliver();
    QVERIFY(sys->Sent().empty());
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(0));

    Transport::ResetAll();
    Declarations::MACX = true;
    MidiBackEnds::Install();
    Module_MIDI::MIDI_INITIALIZE(); // from the file just written
    QVERIFY(MIDI_Module::ClockOn);
    QCOMPARE(MIDI_Module::MIDI_IN_NUMBER, 0);
    MIDI_Module::Send_CC(0xB0, 1, 2);
    QCOMPARE(sentTo(synthOut), (MidiBytes{0xB0, 0x01, 0x02}));
    QVERIFY(boxes.isEmpty());
  }

  void failuresAreToldToTheUser() {
    sys->SetAvailable(false);
    startWith(true, "", "", "");
    QCOMPARE(boxes, QStringList{"Couldn't create a MIDI Client..."});
    QCOMPARE(MIDI_Module::MIDIPORT_OUT_COUNT, 0);
    MIDI_Module::Send_CC(0xB0, 1, 2); // nothing to send to, nothing breaks

    // The port choice cannot be written: the user hears of it.
    const std::string file = Preferences_Module::MIDI_File_Path();
    Preferences_Module::SettingsFolder = file + "/";
    Module_MIDI::KILL_MIDI();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes[1].contains("could not be saved"));
  }

  void deviceListBackEndOpensByIndexAndPassesKeyboardData() {
    Key_Piano_Module::VPiano_Win = true;
    startWith(false, "Vez 3:MIDI 1", "vez 3:midi 1", "Keys:Port 1");
    using namespace MIDI_Module;
    QCOMPARE(MIDIPORT_OUT_NAME[2], std::string("Vez 3:MIDI 1"));
    QCOMPARE(MIDI_OUT_NUMBER, 1);
    QCOMPARE(MIDI_PC_Module::OpenRow(Module_MIDI::Role::In), 0);
    QCOMPARE(MIDI_PC_Module::OpenRow(Module_MIDI::Role::Kbd), 1);
    QVERIFY(MIDI_OSX_Module::client == nullptr); // the other back end stays untouched

    sys->ClearSent();
    MIDI_Module::Send_PR(0xC0, 9);
    MIDI_Module::Send_sysex({0xF0, 0x01, 0x31, 0x06, 0xF7});
    QCOMPARE(sentTo(synthOut), (MidiBytes{0xC0, 0x09, 0xF0, 0x01, 0x31, 0x06, 0xF7}));

    // A program change from the synthesizer reaches the parser.
    sys->Inject(synthIn, {0xC0, 0x0B});
    // Keyboard: notes pass and show; clock is dropped while clock thru is off.
    sys->Inject(keysIn, {0x90, 0x40, 0x50});
    sys->Inject(keysIn, {0xF8});
    deliver();
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(11));
    QCOMPARE(notesOn, std::vector<int>{64});
    QCOMPARE(kbdLamps, 1);
    QCOMPARE(sentTo(synthOut).size(), size_t(7 + 3));

    // The synthesizer input moved onto the keyboard's device closes the keyboard.
    Module_MIDI::REACTIVATE_MIDI(1, -1);
    QCOMPARE(MIDI_PC_Module::OpenRow(Module_MIDI::Role::Kbd), -1);
    MIDI_PC_Module::MIDI_KBD_PC_ACTIVATE(); // same number: refused
    QCOMPARE(MIDI_PC_Module::OpenRow(Module_MIDI::Role::Kbd), -1);
    Module_MIDI::KILL_MIDI();
    QVERIFY(!MIDI_PC_Module::MIDI_PC_OUTPUT_OUT->IsOpen());
  }

  // Long dumps leave the device-list back end in 256-byte slices; a short
  // last slice of data bytes and F7 must still close the message.
  void deviceListBackEndSendsEverySliceOfADump() {
    startWith(false, "", "Vez 3:MIDI 1", "");
    for (size_t length : {size_t(258), size_t(259), size_t(513)}) {
      sys->ClearSent();
      Bytes dump(length, 0x11);
      dump.front() = 0xF0;
      dump.back() = 0xF7;
      MIDI_Module::Send_sysex(dump);
      QVERIFY(MidiLayer::WaitUntilSent(std::chrono::milliseconds(2000)));
      QCOMPARE(sentTo(synthOut), MidiBytes(dump.begin(), dump.end()));
    }
  }
};

QTEST_MAIN(BackEndsTest)
#include "BackEnds_test.moc"
