// The editor's transport against the simulated Vez 3 through the private JACK
// server: requests, dumps both ways, parameter changes, a whole bank and the
// identity poll, all through the real MIDI layer.
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include "support/SimVez3.h"
#include "support/SimVez3Rig.h"

#include "core/midi/Add_MIDI_Module.h"
#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/ModuleNew.h"
#include "core/midi/Transport.h"
#include "core/midi/VOD_MIDI_Module.h"
#include "core/midi/on_line_module.h"
#include "core/model/Declaration_Module.h"
#include "core/model/EditorViews.h"
#include "support/TimedReceive.h"
#include "core/model/ReceiveDumps.h"
#include "core/model/SendPrograms.h"
#include "core/params/Catalogue.h"
#include "ui/midi/OnLineClass.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

Bytes ToBytes(const sim::Program &p) { return Bytes(p.begin(), p.end()); }

} // namespace

// One synthesizer serves the whole run, so what a test writes to it stays for the tests after it;
// init() renews the editor's side and the synthesizer's Silent and Delay only. Qt Test runs the
// slots in the order they are declared.
class TransportTest : public QObject {
  Q_OBJECT

  sim::SimVez3Rig rig;
  // Points into rig: set once the rig has started, null again after it stops.
  sim::SimVez3Client *synth = nullptr;
  std::vector<std::string> messages;

  sim::Program SynthEdit() { return rig.SynthEdit(); }

private slots:
  // A failed start returns before synth is set, and Qt Test then runs none of the tests.
  void initTestCase() {
    std::string error;
    QVERIFY2(rig.Start(error), error.c_str());
    synth = &rig.Synth();
  }

  void init() {
    Transport::ResetAll();
    DM::Reset();
    if (Zaz_2_Module::ParV.empty()) Zaz_2_Module::Load_P12_Parameters();
    Declarations::BuildHeader();
    Declarations::MACX = true;
    DM::EVL_EDIT = std::make_shared<P3_program>();
    // All zeros, so a test that later finds the synthesizer's program here knows that a dump
    // brought it.
    DM::EVL_EDIT->SetData(Bytes(P3_program::kSize, 0));
    synth->Silent = false;
    synth->Delay = 0;
    messages.clear();

    auto &s = midiServices();
    rig.RouteTransportOutput();
    // Both timers are single shots of the Qt event loop: their actions run only while a test
    // waits, as the QTRY macros do.
    s.StartTimerREB = [] { QTimer::singleShot(100, [] { VOD_MIDI_Module::Dump_Request(6, 0, 0); }); };
    s.StartTimerED = [] { QTimer::singleShot(1000, [] { Add_MIDI_Module::TimerED_Action(); }); };
    DM::services().ShowMessage = [this](const std::string &m) { messages.push_back(m); };
  }

  void cleanup() { Transport::ResetAll(); }

  void identityPollPutsTheIndicatorOnLine() {
    OnLineClass indicator;
    ConnectMidiIndicators(nullptr, &indicator);
    std::string status;
    midiServices().SetStatusText = [&](const std::string &t) { status = t; };
    MIDI_Module::Poll();
    // Poll() returns before the answer can be handled, so the indicator still shows its first
    // state; the wait below runs the event loop that takes the answer in.
    QCOMPARE(OnLineClass::Text(), QString("OFF-LINE"));
    QTRY_VERIFY_WITH_TIMEOUT(!indicator.TimerONLINE->running(), 3000);
    QCOMPARE(OnLineClass::Text(), QString("ON-LINE"));
    QCOMPARE(status, std::string(VOD_MIDI_Module::kVezIdentity) + "1.6");
  }

  void requestedEditBufferIsShownInTheEditBuffer() {
    // Were the two equal already, the wait below would pass without any dump.
    QVERIFY(DM::EVL_EDIT->GetData() != ToBytes(SynthEdit()));
    VOD_MIDI_Module::Dump_Request(6, 0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(DM::EVL_EDIT->GetData(), ToBytes(SynthEdit()), 5000);
    QVERIFY(on_line_module::ON_LINE);
    QVERIFY(!Declarations::GONOT);
  }

  void parameterChangeReachesTheSynthesizersEditBuffer() {
    ModuleNew::SendParamChange(1, 20, 0, 20, 99, true);
    ModuleNew::SendParamChange(1, 52, 0, 52, 1000, true); // 16-bit cutoff
    // Waits for the later of the two changes, so the earlier one can be checked at once. The low
    // byte comes first: 1000 = 3 * 256 + 232, so byte 52 is 232 and byte 53 is 3.
    QTRY_COMPARE_WITH_TIMEOUT(int(SynthEdit()[52]), 1000 % 256, 5000);
    QCOMPARE(int(SynthEdit()[53]), 1000 / 256);
    QCOMPARE(int(SynthEdit()[20]), 99);
    QCOMPARE(int(DM::EVL_EDIT->Byte(20)), 99);
  }

  void writtenProgramIsReadBack() {
    P3_program p;
    p.SetData(ToBytes(sim::SimVez3::Sample(42)));
    ZZZZZ::Send_Write_Program(p, 1, 5, false);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          // Taken anew at each try and released between tries, so the synthesizer can store the
          // program meanwhile.
          std::lock_guard<std::mutex> lock(synth->Mutex());
          return ToBytes(synth->Synth().Banks[1][5]) == p.GetData();
        }(),
        5000);
    // With the editor's own copy dropped, a filled slot can only come from the dump requested
    // next.
    DM::P3_PROG[1][5].reset();
    VOD_MIDI_Module::Dump_Request(5, 1, 5);
    QTRY_VERIFY_WITH_TIMEOUT(DM::Slot(1, 5) != nullptr, 5000);
    QCOMPARE(DM::Slot(1, 5)->GetData(), p.GetData());
    QCOMPARE(DM::EVL_EDIT->GetData(), p.GetData());
    QCOMPARE(Program_Module::Cur_SBn, std::int64_t(1));
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(5));
  }

  void wholeBankIsReceived() {
    // The receive of a Receive window whose pause between requests is none.
    sim::TimedReceive view;
    view.receive.Timer1Period = 0;
    const bool &closed = view.closed;
    // The receive state is set before the first request. Only program 0 is asked for here; the
    // others follow as the dumps come in, until the view closes.
    Program_Module::Receive_ON = true;
    MIDI_Module::Receive_TYPE = 7; // factory bank 6
    VOD_MIDI_Module::Dump_Request(5, 6, 0);
    QTRY_VERIFY_WITH_TIMEOUT(closed, 60000);
    std::lock_guard<std::mutex> lock(synth->Mutex());
    for (int p = 0; p < 128; ++p) {
      QVERIFY2(DM::Slot(6, p) != nullptr, qPrintable(QString::number(p)));
      QVERIFY(DM::Slot(6, p)->GetData() == ToBytes(synth->Synth().Banks[6][p]));
    }
  }

  void programChangeOnTheSynthesizerBringsItsEditBuffer() {
    synth->Select(2, 9);
    // The sample number is 1000 + 2 * 128 + 9 = 1265, for bank 2, program 9.
    QTRY_COMPARE_WITH_TIMEOUT(DM::EVL_EDIT->GetData(), ToBytes(sim::SimVez3::Sample(1000 + 2 * 128 + 9)), 5000);
    QCOMPARE(Program_Module::Cur_SBn, std::int64_t(2));
    QCOMPARE(Program_Module::Cur_SPr, std::int64_t(9));
  }

  void globalSettingsDumpCarriesItsHighBits() {
    Bytes dump;
    // Takes the raw message, so the packed bytes can be checked as they arrived.
    midiServices().Main_Dump = [&](const Bytes &m) { dump = m; };
    VOD_MIDI_Module::Dump_Request(14, 0, 0);
    // Four header bytes, 52 packed bytes and the closing byte: 57 in all.
    QTRY_COMPARE_WITH_TIMEOUT(dump.size(), size_t(4 + 52 + 1), 5000);
    QCOMPARE(Bytes(dump.begin(), dump.begin() + 4), (Bytes{0xF0, 0x01, 0x31, 0x0F}));
    // Position 34 is 200: its low seven bits, bit 7 in bit 1 of the lead byte at 32.
    QCOMPARE(dump[4 + 34] | (((dump[4 + 32] >> 1) & 1) << 7), 200);
    QCOMPARE(int(dump[4 + 3]), 1);
    QVERIFY(on_line_module::ON_LINE);
  }

  void slowAnswerComesAfterTheIndicatorShowedOffLine() {
    OnLineClass indicator;
    ConnectMidiIndicators(nullptr, &indicator);
    // Long enough for the indicator's timer to stop first. A stopped timer alone therefore does
    // not tell on-line from off-line, and the text is checked too; the late dump is still taken in
    // and turns it to ON-LINE.
    synth->Delay = 1500;
    VOD_MIDI_Module::Dump_Request(6, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!indicator.TimerONLINE->running(), 3000);
    QCOMPARE(OnLineClass::Text(), QString("OFF-LINE"));
    QTRY_COMPARE_WITH_TIMEOUT(DM::EVL_EDIT->GetData(), ToBytes(SynthEdit()), 5000);
    QCOMPARE(OnLineClass::Text(), QString("ON-LINE"));
    synth->Delay = 0;
  }

  void silentSynthesizerIsReportedAndServesNothing() {
    synth->Silent = true;
    int added = 0;
    // Counts what would be filed; it must still be 0 once the message has come.
    editorViews().AddToLibrary = [&](const Bytes &, std::int64_t) { ++added; };
    Add_MIDI_Module::req_DUMP_toLIB();
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), size_t(1), 3000);
    QCOMPARE(messages[0], std::string(Add_MIDI_Module::kCheckConnection));
    QVERIFY(!Add_MIDI_Module::WRITE_ADD_toLIB);
    QCOMPARE(added, 0);
    synth->Silent = false;
  }

  void cleanupTestCase() {
    rig.Stop();
    synth = nullptr;
  }
};

QTEST_MAIN(TransportTest)
#include "Transport_test.moc"
