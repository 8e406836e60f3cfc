// The main window against the simulated Vez 3 through the private JACK server:
// activating the window requests the edit buffer, and the program that comes
// back is shown in the program display and on the panels; a program picked on
// the synthesizer is requested and shown the same way.
#include "platform/midi/MidiClientPlug.h"
#include "platform/midi/MidiLayer.h"
#include "support/SimVez3.h"

#include "core/midi/Declarations.h"
#include "core/midi/MIDI_Module.h"
#include "core/midi/MidiServices.h"
#include "core/midi/Transport.h"
#include "core/model/Declaration_Module.h"
#include "core/params/Catalogue.h"
#include "ui/controls/ShippedPictures.h"
#include "ui/editor/EditX.h"
#include "ui/params/QvmVirCont.h"

#include <QtTest>
#include <cstring>

using namespace vez3;
namespace DM = vez3::Declaration_Module;

namespace {

class SynthInput : public MidiPortPlug {
protected:
  void Event_Read(const MidiEndpointRef &, const MidiPacketListPlug &list) override {
    for (int i = 0; i < list.Count(); ++i) MIDI_Module::SysexFilter(list.Item(i).DataMemory);
  }
};

// A program named `name` whose amplifier attack (139) is `attack`.
sim::Program Named(int seed, const char *name, int attack) {
  sim::Program p = sim::SimVez3::Sample(seed);
  std::memset(&p[321], ' ', 20);
  std::memcpy(&p[321], name, std::strlen(name));
  p[139] = static_cast<std::uint8_t>(attack);
  return p;
}

} // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<sim::SimVez3Client> synth;
  MidiClientPlug client;
  MidiPortPlug outport;
  SynthInput inport;
  MidiEndpointRef synthIn, synthOut;
  ui::EditXWindow *w = nullptr;

  MidiEndpointRef Find(bool destinations, const std::string &display) {
    const int n = destinations ? client.NumberOfDestinations() : client.NumberOfSources();
    for (int i = 0; i < n; ++i) {
      MidiEndpointRef e = destinations ? client.GetDestination(i) : client.GetSource(i);
      if (e->StringProperty(kMIDIPropertyModel)->Str() + ":" + e->StringProperty(kMIDIPropertyName)->Str() ==
          display)
        return e;
    }
    return {};
  }

private slots:
  void initTestCase() {
    QVERIFY2(!qEnvironmentVariable("JACK_DEFAULT_SERVER").isEmpty(), "run through ctest: the fixture starts JACK");
    const std::string name = "SimVez3-" + std::to_string(QCoreApplication::applicationPid());
    synth = std::make_unique<sim::SimVez3Client>(name);
    MidiLayer::SetClientName("Vez 3 Editor");
    client.Init(CFStringPlug("CoreMIDI"));
    QVERIFY2(client.Handle() != 0, "no MIDI system answered");
    client.CreateOutputPort(CFStringPlug("outport"), outport);
    client.CreateInputPort(CFStringPlug("inport"), inport);
    synthIn = Find(true, name + ":in");
    synthOut = Find(false, name + " out:out");
    QVERIFY(synthIn && synthOut);
    outport.ConnectSource(synthIn);
    inport.ConnectSource(synthOut);

    Zaz_2_Module::Load_P12_Parameters();
    ui::BuildParObjects();
    ShippedPictures::PointDataFilesAtResourceFolder();
    DM::EVL_EDIT = std::make_shared<P3_program>();
    DM::EVL_EDIT->INITIALIZE();
    Declarations::BuildHeader();
    Transport::Connect();
    w = &ui::EditX();
    midiServices().Output = [this](const Bytes &bytes) {
      MidiPacketPlug packet;
      packet.DataMemory = bytes;
      MidiPacketListPlug list;
      list.FillList({packet});
      client.Send(outport, synthIn, list);
      return true;
    };
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The opening's own request, when the splash closes, is answered.
    QTRY_VERIFY_WITH_TIMEOUT(synth->Received.load() >= 1, 3000);
    QTest::qWait(300);
  }

  void activationRequestsTheEditBufferAndShowsIt() {
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().EditBuffer = Named(3, "E2E Lead", 77);
    }
    w->Blocked = false;
    const int before = synth->Received.load();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    QTRY_COMPARE_WITH_TIMEOUT(w->DSPL().OLED().CurSndT, QStringLiteral("E2E Lead"), 5000);
    QCOMPARE(synth->Received.load(), before + 1);
    QCOMPARE(int(DM::EVL_EDIT->Byte(139)), 77);
    QCOMPARE(ui::ParCont(139)->xValue, 77); // the amplifier envelope's attack knob
    QTRY_VERIFY_WITH_TIMEOUT(!w->DSPL().TimerONLINE().running(), 3000);
    QCOMPARE(OnLineClass::Text(), QStringLiteral("ON-LINE"));
  }

  void programPickedOnTheSynthesizerIsRequestedAndShown() {
    {
      std::lock_guard<std::mutex> lock(synth->Mutex());
      synth->Synth().Banks[1][5] = Named(9, "Picked Pad", 12);
    }
    synth->Select(1, 5);
    QTRY_COMPARE_WITH_TIMEOUT(w->DSPL().OLED().CurSndT, QStringLiteral("Picked Pad"), 5000);
    QCOMPARE(ui::ParCont(139)->xValue, 12);
  }

  void cleanupTestCase() { Transport::ResetAll(); }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindow_test.moc"
