// The editor's MIDI start-up against the simulated Vez 3 through the private
// JACK server: the port saved in the settings file is found again and opened,
// the identity poll shows the connected state, and Reset reconnects.
#include "support/SimVez3.h"

#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "platform/midi/MidiLayer.h"
#include "platform/toolkit/Dialogs.h"
#include "platform/toolkit/Folders.h"
#include "ui/midi/backends/MidiBackEnds.h"
#include "ui/midi/setup/MIDI_IO.h"
#include "ui/midi/setup/MidiListClass.h"
#include "ui/midi/setup/MidiStart.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

using namespace vez3;
using Module_MIDI::Role;

class SetupJackTest : public QObject {
  Q_OBJECT

  std::unique_ptr<sim::SimVez3Client> synth;
  std::string synthIn, synthOut; // display names of the synthesizer's ports

  static int openRow(Role r) { return Module_MIDI::Current()->OpenRow(r); }
  static bool connected() {
    return MIDI_IO().StatC->text().startsWith(" Vez Instruments - Vez 3 Kbd-  OS version: 1.6") &&
           MIDI_IO().StatC->isVisible() && !MIDI_IO().StatC->font().bold() && on_line_module::ON_LINE;
  }

private slots:
  void initTestCase() {
    QVERIFY2(!qEnvironmentVariable("JACK_DEFAULT_SERVER").isEmpty(), "run through ctest: the fixture starts JACK");
    const std::string name = "SimVez3-" + std::to_string(QCoreApplication::applicationPid());
    synth = std::make_unique<sim::SimVez3Client>(name);
    synthIn = name + ":in";
    synthOut = name + " out:out";
    SetDialogAnswerer([](const QString &kind, const QString &text) {
      qWarning("%s: %s", qPrintable(kind), qPrintable(text));
      return DialogAnswer{};
    });
    MidiLayer::SetClientName("Vez 3 Editor");

    // The choice saved at the last quit, in other letter case.
    Transport::ResetAll();
    Preferences_Module::SettingsFolder = ToStd(SettingsFolder(true));
    MIDI_Module::MIDI_IN_STRING = synthOut;
    for (char &c : MIDI_Module::MIDI_IN_STRING) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    MIDI_Module::MIDI_OUT_STRING = synthIn;
    QVERIFY(Preferences_Module::ReadWriteMIDI("W"));
    Transport::ResetAll();
  }

  void startUpFindsTheSavedPortsAndShowsTheSynthesizerConnected() {
    ui::StartMidi();
    QVERIFY(openRow(Role::Out) >= 0);
    QVERIFY(openRow(Role::In) >= 0);
    QCOMPARE(MIDI_Module::MIDIPORT_OUT_NAME[static_cast<size_t>(openRow(Role::Out) + 1)], synthIn);
    QCOMPARE(MIDI_Module::MIDI_IN_STRING, synthOut); // the listed spelling

    MIDI_IO_Window &w = MIDI_IO();
    w.show();
    w.ActivateMe(); // lists the ports, selects the open ones, polls
    QCOMPARE(w.Cbo->ListIndex(), openRow(Role::Out));
    QCOMPARE(w.cbi->ListIndex(), openRow(Role::In));
    QTRY_VERIFY_WITH_TIMEOUT(connected(), 5000);
    QVERIFY(w.StatC->isVisible());
  }

  void resetClosesThePortsAndReconnects() {
    MIDI_IO_Window &w = MIDI_IO();
    QTest::mouseClick(w.butRST, Qt::LeftButton);
    QCOMPARE(openRow(Role::Out), -1);
    QTRY_VERIFY_WITH_TIMEOUT(openRow(Role::Out) >= 0 && openRow(Role::In) >= 0, 3000);
    QTest::mouseClick(w.Gtt, Qt::LeftButton);
    QCOMPARE(w.StatC->text(), QString("Not Connected"));
    QTRY_VERIFY_WITH_TIMEOUT(connected(), 5000);
  }

  void cleanupTestCase() {
    ui::StopMidi();
    // Quitting saves the choice by name for the next start.
    MIDI_Module::MIDI_OUT_STRING.clear();
    Preferences_Module::ReadWriteMIDI("R");
    QCOMPARE(MIDI_Module::MIDI_OUT_STRING, synthIn);
    delete &MIDI_IO();
    MidiBackEnds::Reset();
    Module_MIDI::Reset();
    MidiLayer::Shutdown();
    synth.reset();
    SetDialogAnswerer(nullptr);
  }
};

QTEST_MAIN(SetupJackTest)
#include "SetupJack_test.moc"
