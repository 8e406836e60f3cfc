// The editor's MIDI start-up against the simulated Vez 3 through the private
// JACK server: the port saved in the settings file is found again and opened,
// the identity poll shows the connected state, Reset reconnects, and ports
// that go away are told and opened again once they are back.
//
// Each step opens or closes a JACK client (the editor's, the synthesizer's, or
// the fixture's check that a server answers). A synchronous server can run no
// cycle for as long as it waits for a client (jackd -t, 10 s here) while one
// opens or closes beside another, so every wait allows for that, and each
// says what did not come.
#include "support/JackServer.h"
#include "support/SimVez3.h"

#include "core/app/Preferences_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/Transport.h"
#include "core/midi/on_line_module.h"
#include "core/midi/ports/Module_MIDI.h"
#include "core/model/Declaration_Module.h"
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
  QStringList said;               // what the editor said

  static constexpr int kHeldUpMs = 25000;

  static int openRow(Role r) { return Module_MIDI::Current()->OpenRow(r); }
  static bool bothOpen() { return openRow(Role::Out) >= 0 && openRow(Role::In) >= 0; }
  // Why a port is not open, or what the status line says, when a wait ran out.
  static QByteArray notOpen(const char *what) {
    return QByteArray(what) + " within 25 s; the ports not open: " + QByteArray::fromStdString(Module_MIDI::ClosedPorts());
  }
  static QByteArray notConnected(const char *what) {
    return QByteArray(what) + ": the synthesizer's identity did not show in MIDI Setup within 25 s; its status line says \"" +
           MIDI_IO().StatC->text().toUtf8() + "\"";
  }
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
    synthOut = name + ":out";
    SetDialogAnswerer([this](const QString &kind, const QString &text) {
      qWarning("%s: %s", qPrintable(kind), qPrintable(text));
      said << kind + ": " + text;
      return DialogAnswer{};
    });
    // What the main window registers for the core's messages.
    Declaration_Module::services().ShowMessage = [](const std::string &text) { MsgBox(QString::fromStdString(text)); };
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
    // The input opens before the start returns; the output on its way out.
    QVERIFY2(bothOpen(), notOpen("the saved ports opened at once"));
    QCOMPARE(MIDI_Module::MIDIPORT_OUT_NAME[static_cast<size_t>(openRow(Role::Out) + 1)], synthIn);
    QCOMPARE(MIDI_Module::MIDI_IN_STRING, synthOut); // the listed spelling

    MIDI_IO_Window &w = MIDI_IO();
    w.show();
    w.ActivateMe(); // lists the ports, selects the open ones, polls
    QCOMPARE(w.Cbo->ListIndex(), openRow(Role::Out));
    QCOMPARE(w.cbi->ListIndex(), openRow(Role::In));
    QTRY_VERIFY2_WITH_TIMEOUT(connected(), notConnected("after the start"), kHeldUpMs);
    QVERIFY(w.StatC->isVisible());
  }

  void resetClosesThePortsAndReconnects() {
    MIDI_IO_Window &w = MIDI_IO();
    QTest::mouseClick(w.butRST, Qt::LeftButton);
    QCOMPARE(openRow(Role::Out), -1);
    QTRY_VERIFY2_WITH_TIMEOUT(bothOpen(), notOpen("Reset opened the ports again"), kHeldUpMs);
    QTest::mouseClick(w.Gtt, Qt::LeftButton);
    QCOMPARE(w.StatC->text(), QString("Not Connected"));
    QTRY_VERIFY2_WITH_TIMEOUT(connected(), notConnected("after Reset and Poll"), kHeldUpMs);
  }

  // The synthesizer's MIDI client stops and starts again under the same name:
  // its ports show closed and the user is told once, naming both; once they
  // are back they open again by themselves, the lists show them open, and the
  // synthesizer answers the poll that follows.
  void restartedSynthesizerIsToldAndOpensAgainByItself() {
    const std::string name = synth->Name();
    said.clear();
    synth.reset();
    MIDI_IO_Window &w = MIDI_IO();
    QTRY_VERIFY2_WITH_TIMEOUT(openRow(Role::Out) < 0 && openRow(Role::In) < 0,
                              "the ports of the synthesizer's first client still showed open within 25 s", kHeldUpMs);
    const QString gone = "message: " + QString::fromStdString(Module_MIDI::PortsGoneText(
                                           {"MIDI OUT PORT \"" + synthIn + "\"", "MIDI IN PORT \"" + synthOut + "\""}, true));
    QTRY_COMPARE_WITH_TIMEOUT(said, QStringList{gone}, 10000);
    QVERIFY(!on_line_module::ON_LINE);
    QCOMPARE(w.Cbo->ListIndex(), -1);
    QCOMPARE(w.cbi->ListIndex(), -1);

    synth = std::make_unique<sim::SimVez3Client>(name);
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());
    QTRY_VERIFY2_WITH_TIMEOUT(bothOpen(), notOpen("the ports of the new client opened by themselves"), kHeldUpMs);
    QTRY_VERIFY2_WITH_TIMEOUT(w.Cbo->ListIndex() == openRow(Role::Out) && w.cbi->ListIndex() == openRow(Role::In),
                              "MIDI Setup's lists did not show the ports open again within 25 s", kHeldUpMs);
    QCOMPARE(MIDI_Module::MIDIPORT_OUT_NAME[static_cast<size_t>(openRow(Role::Out) + 1)], synthIn);
    // The identity poll that follows reaches the new client and its answer comes back.
    QTRY_VERIFY2_WITH_TIMEOUT(synth->Received.load() >= 1,
                              "the synthesizer's new client received no identity request within 25 s", kHeldUpMs);
    QTRY_VERIFY2_WITH_TIMEOUT(connected(), notConnected("after the ports came back"), kHeldUpMs);
    QCOMPARE(said, QStringList{gone});
  }

  // The JACK server ends under the editor and starts again: Reset reconnects
  // and both port lists show the synthesizer's ports again; so does Poll.
  void afterTheServerCameBackResetAndPollListThePorts() {
    const QString server = qEnvironmentVariable("JACK_DEFAULT_SERVER");
    MIDI_IO_Window &w = MIDI_IO();
    auto lists = [](MidiListClass *list, const std::string &display) {
      for (int row = 0; row < list->rowCount() && row < static_cast<int>(list->PortName.size()); ++row)
        if (list->PortName[row].toStdString() == display) return true;
      return false;
    };
    const std::string name = synth->Name();
    said.clear();
    const auto stopped = sim::JackServer("stop", server);
    QVERIFY2(stopped.first, qPrintable(stopped.second));
    sim::RemoveJackSemaphores(server);
    QTRY_VERIFY2_WITH_TIMEOUT(openRow(Role::Out) < 0, "the output still showed open 25 s after its server ended",
                              kHeldUpMs);
    w.ActivateMe();
    QVERIFY(!lists(w.Cbo, synthIn));
    const auto started = sim::JackServer("start", server);
    QVERIFY2(started.first, qPrintable(started.second));
    synth.reset();
    synth = std::make_unique<sim::SimVez3Client>(name);
    QVERIFY2(synth->Error.empty(), synth->Error.c_str());

    // The last Reset's pause (3 s) is over.
    QTRY_VERIFY2_WITH_TIMEOUT(w.butRST->isEnabled(), "Reset stayed disabled for 10 s", 10000);
    QTest::mouseClick(w.butRST, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(bothOpen(), notOpen("Reset opened the ports on the new server"), kHeldUpMs);
    QTRY_VERIFY2_WITH_TIMEOUT(lists(w.Cbo, synthIn) && lists(w.cbi, synthOut),
                              "MIDI Setup's lists did not show the synthesizer's ports within 25 s", kHeldUpMs);
    QCOMPARE(w.Cbo->ListIndex(), openRow(Role::Out));
    QTRY_VERIFY2_WITH_TIMEOUT(connected(), notConnected("after Reset on the new server"), kHeldUpMs);
    QTest::mouseClick(w.Gtt, Qt::LeftButton);
    QVERIFY(lists(w.Cbo, synthIn) && lists(w.cbi, synthOut));
    QCOMPARE(w.cbi->ListIndex(), openRow(Role::In));
    QTRY_VERIFY2_WITH_TIMEOUT(connected(), notConnected("after Poll on the new server"), kHeldUpMs);
    // The ports that went with their server are not told as ports gone.
    for (const QString &text : said) QVERIFY2(!text.contains(QStringLiteral("went away")), qPrintable(text));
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
